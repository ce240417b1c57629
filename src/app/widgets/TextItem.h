#pragma once

#include "platform/text/TextField.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <optional>

namespace platform {
class Event;
}

namespace app {

// A box showing a piece of HTML text in the app's style sheet. Its height
// follows the text; its width is the desired one ("100%" when none is
// given). The style id decides how the text is wrapped before it goes into
// the field:
//
//   ""            <body>text</body>
//   ".image"      <span class='image'>text</span>        (no body: own font and size)
//   ".small"      <body><span class='small'>text</span></body>   (any other ".id")
//   "h2"          <body><h2>text</h2></body>             (any other id, as a tag)
//
// The field is rebuilt at every layout pass and placed at the top of the
// inner box, horizontally by childAlignH.
//
// Links: a tap on "event:openPopup,<title>,<text>" opens the alert with the
// title, a line break and the text (further parts dropped, missing parts
// empty); "event:openNextPage,<uid>" opens the article page for the uid with
// the backward slide (nothing without a uid); "event:openTermsOfUse" opens
// the alert with the terms of use; other actions do nothing. An http or
// https anchor opens in the system browser (NAV_TO_URL); any other address
// does nothing.
class TextItem : public toolkit::LayoutItem {
public:
    inline static const QString TERMS_OF_USE = QStringLiteral(
        "Für die Nutzung dieser App des Tavrel wird eine Netzwerkverbindung benötigt. Dadurch fallen je nach "
        "Mobilfunkvertrag eventuell zusätzliche Kosten an. Um alle Funktionen dieser App nutzen zu können, müssen "
        "die Ortungsdienste deines Smartphones aktiviert sein.");

    // width: an empty, zero or missing width means "100%".
    explicit TextItem(QString text = QString(), QString styleId = QString(),
                      const toolkit::SizeInput& width = QStringLiteral("100%"),
                      const QString& childAlignH = QStringLiteral("CENTER"),
                      const QString& childAlignV = QStringLiteral("TOP"));
    ~TextItem() override;

    // Replaces the text and lays the box out again.
    void setText(const QString& html);
    const QString& text() const { return text_; }

    // Single-line mode (no word wrap); writing rebuilds the field at once.
    bool isSingleLine() const { return isSingleLine_; }
    void setSingleLine(bool singleLine);

    // The wrapping of the text; applies to the next field built.
    const QString& styleId() const { return styleId_; }
    void setStyleId(const QString& id);

    // The field shown now; replaced at every layout pass that changes what it shows (text,
    // style, mode or width). A pass that changes none of them keeps it: a page is laid out
    // several times while it is built, and a new field would lay its text out again each time.
    // A wrapped text in a box without width (a box sized by the parent it does not have yet)
    // is laid out only once a pass gives it a width, or when its field is asked for here.
    const platform::TextFieldPtr& textField();

    // The box's own flag and the current field's; a field built later
    // reacts to the pointer again.
    void setTextMouseEnabled(bool enabled);

    void updateLayout() override;
    // The larger of the desired height (0 while none is set) and the text's
    // height plus the top and bottom margins.
    double calcHeight() override;
    // The height of the text alone, measured in a field of the box's width; 0 for a wrapped
    // text while the box has no width to wrap it in.
    double calcTextHeight();
    void die() override;

    // The text as it goes into the field for the current style id.
    QString wrappedText() const;

protected:
    // A new field for the current text, ready to show (the extra 10 px).
    virtual platform::TextFieldPtr newTextField();
    // A field set up as every field of a text box.
    virtual platform::TextFieldPtr createTf();
    virtual void initTf(platform::TextField& field);
    // Puts the wrapped text into the field; `measuring` leaves the field
    // autosized (no extra 10 px). A box that keeps its shown field shows the
    // field that measured the same text, made ready as a shown one (10 px
    // more, autosize off), so an override must not differ otherwise.
    virtual void setTextInto(platform::TextField& field, bool measuring);
    // Whether a layout pass may keep the shown field while what it shows stays the same;
    // a box whose fields carry state of their own (typed text) says no.
    virtual bool keepsShownField() const { return true; }

private:
    double availableWidth();
    // A wrapped text with no width to wrap in: nothing to lay out yet.
    bool waitsForWidth();
    void showField(platform::TextFieldPtr field);
    void placeField();
    void onLink(const QString& action);
    void onFieldClick(platform::Event& event);

    QString text_;
    QString styleId_;
    bool isSingleLine_ = false;
    platform::TextFieldPtr textField_;
    platform::ListenerId linkListener_ = 0;
    platform::ListenerId clickListener_ = 0;

    // What a field shows: its text, style, mode and width in pixels.
    struct FieldKey {
        QString text;
        QString styleId;
        bool singleLine = false;
        double width = 0.0;
        bool operator==(const FieldKey&) const = default;
    };
    FieldKey fieldKey();
    // The last measurement, kept while its key stays.
    struct Measured {
        FieldKey key;
        double height = 0.0;
        // The measuring field, until it becomes the shown one.
        platform::TextFieldPtr field;
    };
    std::optional<Measured> measured_;
    // What the shown field was built for.
    std::optional<FieldKey> shownKey_;
};

using TextItemPtr = std::shared_ptr<TextItem>;

} // namespace app
