#pragma once

#include "app/shell/PressWatch.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>

namespace toolkit {
class LayoutSkin;
}

namespace app {

class TextItem;

// A box on a skin that answers presses as a button: from a press while
// enabled until the finger is lifted anywhere on the stage it shows the
// skin's pressed look. Disabling dims its caption and icon and ends the
// pressed look; it does not stop the click: users test `enabled` themselves.
// The blue button and the side menu's rows are made so; each builds its own
// caption and icon and hands them over with setParts.
class SkinButton : public toolkit::LayoutItem {
public:
    ~SkinButton() override;

    const QString& caption() const { return caption_; }
    // Changes the text and lays the box out again.
    void setCaption(const QString& caption);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void die() override;

protected:
    // disabledAlpha: the opacity of caption and icon while disabled.
    SkinButton(const toolkit::SizeInput& width, const toolkit::SizeInput& height, QString caption,
               double disabledAlpha);

    // Puts the named graphic's skin behind the box and listens for presses on
    // it; called from initDisplayList.
    void initSkin(const QString& graphic);
    // The caption's text box and the icon's box that disabling dims; either may be none.
    void setParts(std::shared_ptr<TextItem> captionItem, toolkit::LayoutItemPtr iconItem);
    // The caption as its text box shows it: the caption itself unless a subclass styles it.
    virtual QString captionHtml(const QString& caption) const;

private:
    void onPress();

    QString caption_;
    double disabledAlpha_;
    bool enabled_ = true;
    std::shared_ptr<toolkit::LayoutSkin> skin_;
    std::shared_ptr<TextItem> captionItem_;
    toolkit::LayoutItemPtr iconItem_;
    PressWatch press_;
};

} // namespace app
