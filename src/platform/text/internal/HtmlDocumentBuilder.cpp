#include "platform/text/internal/HtmlDocumentBuilder.h"

#include "platform/text/EmbeddedFonts.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace platform {

namespace {

// The longest entity name looked for after "&" (the longest known one,
// "#x10FFFF", has 8 characters; leading zeros are allowed up to this).
constexpr qsizetype MAX_ENTITY_LENGTH = 11;

// The engine breaks a word longer than its line anywhere, but finding the
// places takes time growing with the square of the word's length (a word of
// 200,000 characters takes seconds). Such a word gets a break opportunity of
// its own, an invisible zero-width space, after every WORD_CHUNK characters:
// far more than any line holds, so ordinary words never see one.
constexpr qsizetype WORD_CHUNK = 200;

// The resolved format of a piece of text.
struct Run {
    QString font = EmbeddedFonts::REGULAR;
    double size = 12;
    std::uint32_t color = 0;
    bool bold = false, italic = false, underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0, letterSpacing = 0, leftMargin = 0, rightMargin = 0, indent = 0;
    QString href;
};

void merge(Run& r, const TextFormat& f)
{
    if (f.font)
        r.font = *f.font;
    if (f.size)
        r.size = *f.size;
    if (f.color)
        r.color = *f.color;
    if (f.bold)
        r.bold = *f.bold;
    if (f.italic)
        r.italic = *f.italic;
    if (f.underline)
        r.underline = *f.underline;
    if (f.align)
        r.align = *f.align;
    if (f.leading)
        r.leading = *f.leading;
    if (f.letterSpacing)
        r.letterSpacing = *f.letterSpacing;
    if (f.leftMargin)
        r.leftMargin = *f.leftMargin;
    if (f.rightMargin)
        r.rightMargin = *f.rightMargin;
    if (f.indent)
        r.indent = *f.indent;
}

QTextCharFormat charFormat(const Run& r)
{
    QTextCharFormat cf;
    QFont font = EmbeddedFonts::font(r.font, r.size, r.bold, r.italic);
    font.setUnderline(r.underline);
    if (r.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, r.letterSpacing);
    cf.setFont(font, QTextCharFormat::FontPropertiesAll);
    cf.setForeground(QColor::fromRgb(static_cast<QRgb>(r.color)));
    if (!r.href.isEmpty()) {
        cf.setAnchor(true);
        cf.setAnchorHref(r.href);
    }
    return cf;
}

Qt::Alignment alignment(TextAlign a)
{
    switch (a) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat blockFormat(const Run& r)
{
    QTextBlockFormat bf;
    bf.setAlignment(alignment(r.align));
    bf.setLeftMargin(r.leftMargin);
    bf.setRightMargin(r.rightMargin);
    bf.setTextIndent(r.indent);
    setParagraphLeading(bf, r.leading);
    return bf;
}

std::optional<std::uint32_t> htmlColor(QString t)
{
    t = t.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    return ok && t.size() == 6 ? std::optional<std::uint32_t>(v) : std::nullopt;
}

bool isVoid(const QString& tag)
{
    return tag == QLatin1String("br") || tag == QLatin1String("img") || tag == QLatin1String("hr") ||
           tag == QLatin1String("meta") || tag == QLatin1String("link") || tag == QLatin1String("input");
}

// Tags whose content is never text.
bool isHiddenContent(const QString& tag)
{
    return tag == QLatin1String("script") || tag == QLatin1String("style") || tag == QLatin1String("head") ||
           tag == QLatin1String("title");
}

QString decodeEntity(const QString& name, bool& ok)
{
    ok = true;
    if (name == QLatin1String("amp"))
        return QStringLiteral("&");
    if (name == QLatin1String("lt"))
        return QStringLiteral("<");
    if (name == QLatin1String("gt"))
        return QStringLiteral(">");
    if (name == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (name == QLatin1String("apos"))
        return QStringLiteral("'");
    if (name == QLatin1String("nbsp"))
        return QString(QChar(0x00A0));
    if (name.startsWith(QLatin1Char('#'))) {
        bool num = false;
        const uint code = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
                              ? name.mid(2).toUInt(&num, 16)
                              : name.mid(1).toUInt(&num, 10);
        if (num && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    ok = false;
    return {};
}

// Where "&" starts an entity that decodes: its text and the position after
// the ";". Looks no further than the longest entity, so a text full of "&"
// without ";" is read in linear time.
bool entityAt(const QString& text, qsizetype amp, QString& decoded, qsizetype& after)
{
    const qsizetype limit = std::min(text.size(), amp + 2 + MAX_ENTITY_LENGTH);
    for (qsizetype j = amp + 1; j < limit; ++j) {
        if (text[j] != QLatin1Char(';'))
            continue;
        if (j == amp + 1)
            return false;
        bool ok = false;
        decoded = decodeEntity(text.mid(amp + 1, j - amp - 1), ok);
        after = j + 1;
        return ok;
    }
    return false;
}

} // namespace

bool isWordBreakMark(const QTextCharFormat& format)
{
    return format.boolProperty(WORD_BREAK_PROPERTY);
}

struct HtmlDocumentBuilder::Impl {
    QTextDocument& doc;
    const StyleSheet* sheet;
    QTextCursor cursor;
    bool blockHasText = false;
    bool blockStarted = false; // the current paragraph has its format
    bool pendingBlock = false;
    bool anyContent = false;
    qsizetype wordLength = 0; // characters since the last white space
    // How many open elements carry each tag, so that a closing tag without
    // its opening one is dropped at once.
    QHash<QString, int> openTags;

    struct Element {
        QString tag;
        Run run;
        bool block = false;
        bool hidden = false;
    };
    std::vector<Element> stack;

    Impl(QTextDocument& d, const StyleSheet* s, const Run& base) : doc(d), sheet(s), cursor(&d)
    {
        cursor.movePosition(QTextCursor::End);
        anyContent = !d.isEmpty();
        stack.push_back({QString(), base, false, false});
    }

    const Run& run() const { return stack.back().run; }
    bool hidden() const { return stack.back().hidden; }

    void startParagraphIfNeeded()
    {
        if (pendingBlock && anyContent) {
            cursor.insertBlock(blockFormat(run()), charFormat(run()));
            blockHasText = false;
            blockStarted = false;
        }
        pendingBlock = false;
        if (!blockStarted) {
            cursor.setBlockFormat(blockFormat(run()));
            cursor.setBlockCharFormat(charFormat(run()));
            blockStarted = true;
        }
    }

    void text(const QString& t)
    {
        if (hidden() || t.isEmpty())
            return;
        QString piece;
        auto flush = [&] {
            if (piece.isEmpty())
                return;
            startParagraphIfNeeded();
            cursor.insertText(piece, charFormat(run()));
            blockHasText = true;
            anyContent = true;
            piece.clear();
        };
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                flush();
                if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                    ++i;
                lineBreak();
            } else {
                if (c.isSpace()) {
                    wordLength = 0;
                } else {
                    if (wordLength >= WORD_CHUNK && wordLength % WORD_CHUNK == 0 && !c.isLowSurrogate()) {
                        flush();
                        wordBreakMark();
                    }
                    ++wordLength;
                }
                piece.append(c);
            }
        }
        flush();
    }

    // A break opportunity inside an overlong word; marked, so that the
    // field's text leaves it out.
    void wordBreakMark()
    {
        startParagraphIfNeeded();
        QTextCharFormat format = charFormat(run());
        format.setProperty(WORD_BREAK_PROPERTY, true);
        cursor.insertText(QString(QChar(0x200B)), format);
    }

    void lineBreak()
    {
        if (hidden())
            return;
        startParagraphIfNeeded();
        cursor.insertBlock(blockFormat(run()), charFormat(run()));
        blockHasText = false;
        blockStarted = false;
        anyContent = true;
        wordLength = 0;
    }

    static void display(Element& e, const std::optional<TextDisplay>& d)
    {
        if (!d)
            return;
        e.block = *d == TextDisplay::Block;
        e.hidden = e.hidden || *d == TextDisplay::None;
    }

    void applySheet(Element& e, const QString& tag, const QString& cls)
    {
        if (!sheet)
            return;
        if (const TextStyle* s = sheet->getStyle(tag)) {
            merge(e.run, s->format);
            display(e, s->display);
        }
        if (!cls.isEmpty())
            for (const QString& one : cls.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (const TextStyle* s = sheet->getStyle(QLatin1Char('.') + one)) {
                    merge(e.run, s->format);
                    display(e, s->display);
                }
    }

    void open(const QString& tag, const QMap<QString, QString>& attrs, bool selfClosing)
    {
        if (tag == QLatin1String("br")) {
            lineBreak();
            return;
        }
        if (isVoid(tag))
            return; // img and the like: no content, nothing loaded
        Element e {tag, run(), tag == QLatin1String("p") || tag == QLatin1String("li"),
                   hidden() || isHiddenContent(tag)};
        Run& r = e.run;
        if (tag == QLatin1String("b"))
            r.bold = true;
        else if (tag == QLatin1String("i"))
            r.italic = true;
        else if (tag == QLatin1String("u"))
            r.underline = true;
        else if (tag == QLatin1String("a"))
            r.href = attrs.value(QStringLiteral("href"));
        else if (tag == QLatin1String("font")) {
            if (auto c = htmlColor(attrs.value(QStringLiteral("color"))))
                r.color = *c;
            const QString face = attrs.value(QStringLiteral("face")).trimmed();
            if (!face.isEmpty())
                r.font = face;
            const QString size = attrs.value(QStringLiteral("size")).trimmed();
            bool ok = false;
            const double v = size.toDouble(&ok);
            if (ok && std::isfinite(v))
                r.size = (size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'))) ? r.size + v : v;
        }
        applySheet(e, tag, attrs.value(QStringLiteral("class")));
        if (tag == QLatin1String("p")) {
            const QString align = attrs.value(QStringLiteral("align")).trimmed().toLower();
            if (align == QLatin1String("left"))
                r.align = TextAlign::Left;
            else if (align == QLatin1String("center"))
                r.align = TextAlign::Center;
            else if (align == QLatin1String("right"))
                r.align = TextAlign::Right;
            else if (align == QLatin1String("justify"))
                r.align = TextAlign::Justify;
        }
        // A paragraph starts after text; it takes its format from its own
        // first character.
        if (e.block && !e.hidden && blockHasText)
            pendingBlock = true;
        ++openTags[e.tag];
        stack.push_back(std::move(e));
        if (selfClosing)
            close(tag);
    }

    void close(const QString& tag)
    {
        // A closing tag without its opening one is ignored.
        if (openTags.value(tag) == 0)
            return;
        // The innermost open element of the tag closes with everything
        // opened inside it; each element is searched and dropped once.
        std::size_t i = stack.size();
        while (i-- > 1 && stack[i].tag != tag) {
        }
        bool endsBlock = false;
        for (std::size_t j = i; j < stack.size(); ++j) {
            endsBlock = endsBlock || (stack[j].block && !stack[j].hidden);
            --openTags[stack[j].tag];
        }
        stack.resize(i);
        if (endsBlock && blockHasText)
            pendingBlock = true;
    }

    void parse(const QString& html)
    {
        const qsizetype n = html.size();
        QString textRun;
        auto flushText = [&] {
            text(textRun);
            textRun.clear();
        };
        qsizetype i = 0;
        // The next ">" at or after a position: found once, used by every "<"
        // before it (n: there is none), so the scan stays linear.
        qsizetype nextGt = -1;
        while (i < n) {
            const QChar c = html[i];
            if (c == QLatin1Char('&')) {
                QString decoded;
                qsizetype after = 0;
                if (entityAt(html, i, decoded, after)) {
                    textRun += decoded;
                    i = after;
                    continue;
                }
                textRun += c;
                ++i;
                continue;
            }
            if (c != QLatin1Char('<')) {
                textRun += c;
                ++i;
                continue;
            }
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            if (nextGt != n && nextGt < i + 1) {
                nextGt = html.indexOf(QLatin1Char('>'), i + 1);
                if (nextGt < 0)
                    nextGt = n;
            }
            const qsizetype close = nextGt == n ? -1 : nextGt;
            if (close < 0 || i + 1 >= n ||
                !(html[i + 1].isLetter() || html[i + 1] == QLatin1Char('/') || html[i + 1] == QLatin1Char('!') ||
                  html[i + 1] == QLatin1Char('?'))) {
                textRun += c; // a lone "<" is text
                ++i;
                continue;
            }
            flushText();
            tag(html.mid(i + 1, close - i - 1));
            i = close + 1;
        }
        flushText();
    }

    void tag(QString inside)
    {
        if (inside.startsWith(QLatin1Char('!')) || inside.startsWith(QLatin1Char('?')))
            return;
        bool closing = false, selfClosing = false;
        if (inside.startsWith(QLatin1Char('/'))) {
            closing = true;
            inside.remove(0, 1);
        }
        if (inside.endsWith(QLatin1Char('/'))) {
            selfClosing = true;
            inside.chop(1);
        }
        qsizetype p = 0;
        const qsizetype n = inside.size();
        while (p < n && !inside[p].isSpace())
            ++p;
        const QString name = inside.left(p).toLower();
        if (name.isEmpty())
            return;
        if (closing) {
            close(name);
            return;
        }
        QMap<QString, QString> attrs;
        while (p < n) {
            while (p < n && inside[p].isSpace())
                ++p;
            const qsizetype start = p;
            while (p < n && !inside[p].isSpace() && inside[p] != QLatin1Char('='))
                ++p;
            const QString key = inside.mid(start, p - start).toLower();
            while (p < n && inside[p].isSpace())
                ++p;
            QString value;
            if (p < n && inside[p] == QLatin1Char('=')) {
                ++p;
                while (p < n && inside[p].isSpace())
                    ++p;
                if (p < n && (inside[p] == QLatin1Char('"') || inside[p] == QLatin1Char('\''))) {
                    const QChar q = inside[p];
                    const qsizetype end = inside.indexOf(q, p + 1);
                    value = inside.mid(p + 1, (end < 0 ? n : end) - p - 1);
                    p = end < 0 ? n : end + 1;
                } else {
                    const qsizetype vs = p;
                    while (p < n && !inside[p].isSpace())
                        ++p;
                    value = inside.mid(vs, p - vs);
                }
            }
            if (!key.isEmpty())
                attrs.insert(key, decodeAttr(value));
        }
        open(name, attrs, selfClosing);
    }

    static QString decodeAttr(const QString& v)
    {
        QString out;
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (v[i] == QLatin1Char('&')) {
                QString decoded;
                qsizetype after = 0;
                if (entityAt(v, i, decoded, after)) {
                    out += decoded;
                    i = after - 1;
                    continue;
                }
            }
            out += v[i];
        }
        return out;
    }
};

HtmlDocumentBuilder::HtmlDocumentBuilder(QTextDocument& document, const StyleSheet* sheet, const TextFormat& defaults)
    : document_(document),
      sheet_(sheet),
      defaults_(defaults)
{
}

TextFormat HtmlDocumentBuilder::baseFormat()
{
    TextFormat f;
    f.font = EmbeddedFonts::REGULAR;
    f.size = 12;
    f.color = 0x000000;
    f.bold = f.italic = f.underline = false;
    f.align = TextAlign::Left;
    f.leading = f.letterSpacing = f.leftMargin = f.rightMargin = f.indent = 0.0;
    return f;
}

void HtmlDocumentBuilder::appendHtml(const QString& html)
{
    Run base;
    merge(base, defaults_);
    Impl impl(document_, sheet_, base);
    // One edit block: the text is laid out once at its end, not after
    // every insertion.
    impl.cursor.beginEditBlock();
    impl.parse(html);
    keepShapedGlyphs();
    impl.cursor.endEditBlock();
}

void HtmlDocumentBuilder::appendPlain(const QString& text)
{
    Run base;
    merge(base, defaults_);
    Impl impl(document_, nullptr, base);
    impl.cursor.beginEditBlock();
    impl.text(text);
    keepShapedGlyphs();
    impl.cursor.endEditBlock();
}

void HtmlDocumentBuilder::keepShapedGlyphs()
{
    // The layout at the end of the edit shapes every line; a block's layout throws the glyphs
    // away afterwards unless told to keep them, and every paint (a shadow layer's too) would
    // shape the text once more. Kept, they cost a few bytes a character.
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

namespace {
constexpr int LEADING_PROPERTY = QTextFormat::UserProperty + 1;
} // namespace

void setParagraphLeading(QTextBlockFormat& format, double leadingPx)
{
    format.setProperty(LEADING_PROPERTY, leadingPx);
    format.setLineHeight(leadingPx, QTextBlockFormat::LineDistanceHeight);
}

double paragraphLeading(const QTextBlockFormat& format)
{
    return format.hasProperty(LEADING_PROPERTY) ? format.doubleProperty(LEADING_PROPERTY) : 0.0;
}

void applyTextFormat(QTextDocument& document, const TextFormat& f, int begin, int end)
{
    QTextCursor cursor(&document);
    const int last = document.characterCount() - 1; // without the final paragraph mark
    begin = std::clamp(begin, 0, last);
    end = std::clamp(end, begin, last);
    if (begin == end)
        return;
    // Each fragment keeps what the format leaves unset; the edits are
    // collected first, as changing formats splits and merges fragments.
    struct Edit {
        int begin, end;
        QTextCharFormat format;
    };
    std::vector<Edit> edits;
    std::vector<int> blocks;
    for (QTextBlock b = document.findBlock(begin); b.isValid() && b.position() < end; b = b.next()) {
        blocks.push_back(b.position());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int s = std::max(begin, frag.position()), e = std::min(end, frag.position() + frag.length());
            if (s >= e)
                continue;
            const QTextCharFormat cf = frag.charFormat();
            const QFont old = cf.font();
            Run r;
            r.font =
                old.family() == QLatin1String("DejaVu Sans Condensed") ? EmbeddedFonts::BUTTON : EmbeddedFonts::REGULAR;
            r.size = EmbeddedFonts::pixelSize(old);
            r.bold = old.bold();
            r.italic = old.italic();
            r.underline = old.underline();
            r.letterSpacing = old.letterSpacingType() == QFont::AbsoluteSpacing ? old.letterSpacing() : 0.0;
            r.color = cf.foreground().color().rgb() & 0xFFFFFFu;
            r.href = cf.anchorHref();
            merge(r, f);
            edits.push_back({s, e, charFormat(r)});
        }
    }
    for (const Edit& edit : edits) {
        cursor.setPosition(edit.begin);
        cursor.setPosition(edit.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(edit.format);
    }
    if (f.align || f.leading || f.leftMargin || f.rightMargin || f.indent) {
        for (int position : blocks) {
            QTextBlockFormat bf = document.findBlock(position).blockFormat();
            if (f.align)
                bf.setAlignment(alignment(*f.align));
            if (f.leading)
                setParagraphLeading(bf, *f.leading);
            if (f.leftMargin)
                bf.setLeftMargin(*f.leftMargin);
            if (f.rightMargin)
                bf.setRightMargin(*f.rightMargin);
            if (f.indent)
                bf.setTextIndent(*f.indent);
            cursor.setPosition(position);
            cursor.setBlockFormat(bf);
        }
    }
}

} // namespace platform
