#pragma once

#include "platform/text/StyleSheet.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <QTextFormat>

class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

namespace platform {

// Fills a text document from the HTML dialect of the app's texts:
//   a (href), b, i, u, br, p (align, class), span (class), font (color, face,
//   size: px, or +n / -n relative), and any other tag, which is styled by
//   the sheet only (its tag selector, then its class) and shows inline
//   unless the sheet makes it a block (display: block) or hides it.
// p is a paragraph of its own. A line feed (LF, CR or CR LF) in the text
// is a line break, as is br. Entities: &amp; &lt; &gt; &quot; &apos; &nbsp;
// and numeric ones. Everything else (img, script, unknown markup) adds no
// content and loads nothing. Paragraph properties (alignment, leading,
// margins, indent) come from the format at the paragraph's first character.
// A word longer than any line gets a marked zero-width space every few
// hundred characters, so that laying it out stays linear; the marks are no
// part of the text (isWordBreakMark).
class HtmlDocumentBuilder {
public:
    HtmlDocumentBuilder(QTextDocument& document, const StyleSheet* sheet, const TextFormat& defaults);

    void appendHtml(const QString& html);
    // Plain text in the default format; line feeds break lines.
    void appendPlain(const QString& text);

    // The format of text with nothing set: RegularFont, 12 px, black, left.
    static TextFormat baseFormat();

private:
    void keepShapedGlyphs();
    struct Impl;
    QTextDocument& document_;
    const StyleSheet* sheet_;
    TextFormat defaults_;
};

// The character property of the break marks inside overlong words.
constexpr int WORD_BREAK_PROPERTY = QTextFormat::UserProperty + 2;
bool isWordBreakMark(const QTextCharFormat& format);

// The leading of a paragraph, px below each line (negative: lines overlap).
void setParagraphLeading(QTextBlockFormat& format, double leadingPx);
double paragraphLeading(const QTextBlockFormat& format);

// Applies the properties the format sets to the characters begin..end
// (end excluded) and their paragraphs.
void applyTextFormat(QTextDocument& document, const TextFormat& format, int begin, int end);

} // namespace platform
