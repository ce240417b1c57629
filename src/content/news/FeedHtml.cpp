/*
 * Filters feed HTML and escapes plain text for display. sanitize walks the anchor tags from left
 * to right and asks linksToTheWeb about each opening one, which decodes an href value's entities
 * before isWebAddress tests it, so an address written with entities is judged by what it spells.
 * escape is the separate route for text that is not HTML yet. Nothing is kept between calls except
 * the compiled patterns.
 */
#include "content/news/FeedHtml.h"

#include <QRegularExpression>

#include <vector>

namespace content {

namespace {

// The five predefined entities and numeric references, enough to read an
// address the way the text engine reads it.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]{2,6});"));
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString decoded;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Code 0 and codes above 0x10FFFF are left undecoded. The captured name #x3A is read
            // as hexadecimal 3A, code 58, and gives a colon.
            if (ok && code > 0 && code <= 0x10FFFF)
                decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (name == QLatin1String("amp")) {
            decoded = QStringLiteral("&");
        } else if (name == QLatin1String("lt")) {
            decoded = QStringLiteral("<");
        } else if (name == QLatin1String("gt")) {
            decoded = QStringLiteral(">");
        } else if (name == QLatin1String("quot")) {
            decoded = QStringLiteral("\"");
        } else if (name == QLatin1String("apos")) {
            decoded = QStringLiteral("'");
        }
        // An empty result means the reference was not understood, so it stays as written; nbsp is
        // such a name.
        out += decoded.isEmpty() ? m.captured(0) : decoded;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// Whether the tag's attributes hold at least one href and every href is a web address
// (a tag that names href twice is judged by both).
bool linksToTheWeb(const QString& attributes)
{
    static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    bool any = false;
    QRegularExpressionMatchIterator it = href.globalMatch(attributes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value;
        // Only one of the three groups (double-quoted, single-quoted, bare) takes part in a match,
        // and the others report a start of -1. An empty quoted value still has a start, so it is
        // tested and fails.
        for (int i = 1; i <= 3; ++i)
            if (m.capturedStart(i) >= 0)
                value = m.captured(i);
        if (!FeedHtml::isWebAddress(decodeEntities(value)))
            return false;
        any = true;
    }
    // Still false when the tag has no href, so such an anchor loses its tags too.
    return any;
}

} // namespace

bool FeedHtml::isWebAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    return trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString FeedHtml::escape(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // Qt's escaping leaves the single quote alone, but the links built in NewsFeedPage put href in
    // single quotes. Done second, because the ampersand added here would otherwise be escaped
    // again.
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

QString FeedHtml::sanitize(const QString& html)
{
    // An anchor's opening or closing tag; like the text engine, a tag ends at the next ">".
    static const QRegularExpression anchorTag(QStringLiteral("<\\s*(/?)\\s*a(?=[\\s/>])([^>]*)>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    // For each open anchor: whether its tags are kept.
    std::vector<bool> open;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = anchorTag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        if (closing) {
            // A closing tag shares the fate of the latest open anchor; one without an open anchor
            // is dropped.
            const bool kept = !open.empty() && open.back();
            if (!open.empty())
                open.pop_back();
            if (kept)
                out += m.captured(0);
            continue;
        }
        const bool kept = linksToTheWeb(m.captured(2));
        // Dropped anchors are recorded as well, otherwise their closing tag would take the entry
        // of an anchor around them.
        open.push_back(kept);
        if (kept)
            out += m.captured(0);
    }
    out += html.mid(last);
    return out;
}

} // namespace content
