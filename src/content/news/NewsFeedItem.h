#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace toolkit {
class LayoutGroup;
}

namespace app {
class TextItem;
}

namespace content {

// One message of a news stream: a box 100 % wide on the message-box
// background, margins 5 P left, 2 P right and 3 P top and bottom (P the
// padding unit), holding a vertical group (gap 2 P) of the message text and,
// only when there is one, the time line (".orange", single line). Both texts
// are as wide as the screen's shorter side minus 9 P, which is the inner box
// of a message in the stream's pane (margins P each side).
//
// The box is as high as the message, plus 2 P and the time line when there is
// one, plus its top and bottom margins.
class NewsFeedItem : public toolkit::LayoutItem {
public:
    NewsFeedItem(QString message, QString time);
    ~NewsFeedItem() override;

    const QString& body() const { return body_; }
    // Replaces the message and lays the box out again.
    void setBody(const QString& message);
    const QString& time() const { return time_; }
    // Replaces the time text (empty: no time line) and lays the box out again.
    void setTime(const QString& time);

    const std::shared_ptr<app::TextItem>& bodyItem() const { return bodyItem_; }
    // Null while the time text is empty.
    const std::shared_ptr<app::TextItem>& timeItem() const { return timeItem_; }

    void die() override;

protected:
    void initDisplayList() override;

private:
    void rebuild();

    QString body_;
    QString time_;
    std::shared_ptr<toolkit::LayoutGroup> group_;
    std::shared_ptr<app::TextItem> bodyItem_;
    std::shared_ptr<app::TextItem> timeItem_;
};

using NewsFeedItemPtr = std::shared_ptr<NewsFeedItem>;

} // namespace content
