#pragma once

#include "app/pages/PageBase.h"
#include "platform/tween/Tweens.h"
#include "toolkit/stack/FactoryStackItem.h"

#include <QString>

#include <functional>
#include <memory>

namespace app {

class PageVO;

// The page stack's entry for one page record. At every visit it makes a new
// page object of the record's class (a record whose class no library has
// bound is a programming error), gives it the page container as layout parent, builds
// it with the navigation data and takes its slide, turned to the item's
// direction. It runs the page's fade hooks around the slides and destroys the
// page after it has left; then it lets the page go.
//
// Its creation and destruction reports follow the page's own 0.05 s later
// (delayed calls owned by the item: destroying a page during the creation
// delay cancels the creation report).
class PageStackItem : public toolkit::FactoryStackItem {
public:
    // onConstructFailed: told when a page's construction raised, before the
    // error goes on to the stack.
    PageStackItem(const PageVO& pageVo, toolkit::LayoutItemPtr pageContainer,
                  std::function<void()> onConstructFailed = {});
    ~PageStackItem() override;

    void transitionIn() override;
    void transitionOut() override;

    // Tests that bind only some records give the others a page of their own
    // (an empty function: an unbound record raises).
    using UnboundPageFactory = std::function<PageBasePtr(const PageVO&)>;
    static void setUnboundPageFactory(UnboundPageFactory factory);

    // The page of the current visit, or null.
    const PageBasePtr& page() const { return page_; }
    platform::DisplayObjectPtr child() const override { return page_; }
    const PageVO& pageVo() const { return *pageVo_; }

    // True: the direction "ltr" (backwards), false: "rtl"; applied at once to
    // the current page's slide too.
    void setAnimateBackwards(bool backwards);
    const QString& direction() const { return direction_; }

    // The navigation data a view stack's init object carries (a QVariantMap), or none.
    static std::optional<QVariantMap> navDataOf(const toolkit::InitObject& initObject);

protected:
    void constructChild(const toolkit::InitObject& initObject) override;
    void destructChild() override;
    void onTransitionInComplete() override;
    void onTransitionOutComplete() override;

private:
    static UnboundPageFactory& unboundPageFactory();
    PageBasePtr makePage() const;
    void cancelReports();

    const PageVO* pageVo_;
    std::weak_ptr<toolkit::LayoutItem> pageContainer_;
    std::function<void()> onConstructFailed_;
    QString direction_;
    PageBasePtr page_;
    platform::TweenId creationReport_ = 0;
    platform::TweenId destructionReport_ = 0;
};

using PageStackItemPtr = std::shared_ptr<PageStackItem>;

} // namespace app
