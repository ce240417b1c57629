#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLineMetrics.h"

#include <memory>

namespace platform {

class TextDocument;

enum class TextFieldAutoSize { None, Left, Right, Center };
enum class TextFieldType { Dynamic, Input };
enum class AntiAliasType { Normal, Advanced };

// A text field: plain or HTML text (HtmlDocumentBuilder has the dialect)
// laid out by the text engine in a box of width × height px with a 2 px
// gutter, drawn with the embedded fonts only.
//
// Layout happens when something that affects it changes, never when the
// field is painted: a repaint of an unchanged field draws the kept layout.
// Autosize: when the text or its format changes, the box takes the text's
// size plus the gutter (only the height when words wrap), keeping its left
// edge, right edge or centre; a width written later stays (the height follows
// the text laid out in it), a height written later stays.
// A tap on an anchor whose address starts with "event:" sends TextEvent
// "link" with the rest of the address; other addresses do nothing. A tap is a
// press and a release on the same anchor with the pointer never more than
// TAP_SLOP pixels away from the press along x or y in between, so a press on
// plain text that slides onto a link, or a drag of a scroll box that ends on
// one, opens nothing.
// Input fields (type Input) take the focus when pressed, send "focusIn" and
// "focusOut", and accept typed text up to maxChars code units.
class TextField : public DisplayObject {
public:
    // Stage pixels a press may move along x or y and still be a tap (as far as
    // a press may move before a scroll box takes it for a drag).
    static constexpr double TAP_SLOP = 3.0;

    TextField();
    ~TextField() override;
    void postConstruct();

    // Plain text; paragraphs are separated by "\n".
    QString text() const;
    void setText(const QString& text);
    // The HTML last set (or the plain text last set).
    const QString& htmlText() const { return source_; }
    void setHtmlText(const QString& html);
    // Texts count 16-bit code units.
    int length() const;

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    // Applies to text set afterwards.
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the format's set properties to the characters begin..end
    // (end excluded) of the current text; -1 for the whole text.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);

    const std::shared_ptr<const StyleSheet>& styleSheet() const { return styleSheet_; }
    void setStyleSheet(std::shared_ptr<const StyleSheet> sheet);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize mode);
    // The app's fields always use the embedded fonts; the flag is kept for
    // what the code sets.
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    AntiAliasType antiAliasType() const { return antiAliasType_; }
    void setAntiAliasType(AntiAliasType t) { antiAliasType_ = t; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool mouseWheelEnabled() const { return mouseWheelEnabled_; }
    void setMouseWheelEnabled(bool v) { mouseWheelEnabled_ = v; }
    TextFieldType type() const { return type_; }
    void setType(TextFieldType t) { type_ = t; }
    // 0: no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = std::max(0, n); }

    // The box, px in the field's space: writing sets it (not the scale).
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The text's size, px, the gutter excluded.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // A programming error for a line that does not exist.
    TextLineMetrics getLineMetrics(int line) const;

    // Input fields: the keyboard focus.
    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    // Text typed into a focused input field: appended up to maxChars, then
    // "change" is sent. Answers whether anything was added.
    bool typeText(const QString& typed);

    // The address of the anchor at a point in the field's space, or empty.
    QString anchorAt(QPointF local) const;
    // How many times the field's text was laid out (a repaint lays nothing out).
    int layoutCount() const { return layoutCount_; }
    const TextDocument& document() const { return *document_; }

    bool isInteractive() const override { return true; }
    QRectF contentBounds() const override { return QRectF(0, 0, boxWidth_, boxHeight_); }
    bool hitContent(QPointF local) const override { return contentBounds().contains(local); }
    void paintContent(QPainter& painter) const override;

private:
    void rebuild();
    // fitWidth: autosize may change the width (not when the width was just set).
    void relayout(bool fitWidth = true);
    void onClick(Event& event);
    void onPress(Event& event);
    void watchPressedLink();
    void endPressedLink();

    std::unique_ptr<TextDocument> document_;
    QString source_;
    bool sourceIsHtml_ = false;
    TextFormat defaultFormat_;
    std::shared_ptr<const StyleSheet> styleSheet_;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool embedFonts_ = false;
    bool selectable_ = true;
    bool mouseWheelEnabled_ = true;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    AntiAliasType antiAliasType_ = AntiAliasType::Normal;
    TextFieldType type_ = TextFieldType::Dynamic;
    int maxChars_ = 0;
    double boxWidth_ = 100, boxHeight_ = 100;
    std::vector<TextLineMetrics> lines_;
    double textWidth_ = 0, textHeight_ = 0;
    int layoutCount_ = 0;
    // The anchor under the current press (empty: none), where the press began
    // (stage pixels) and whether it has moved beyond TAP_SLOP since.
    QString pressedAnchor_;
    QPointF pressPoint_;
    bool pressMoved_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
