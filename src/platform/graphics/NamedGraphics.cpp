#include "platform/graphics/NamedGraphics.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "platform/graphics/GraphicPart.h"
#include "platform/graphics/internal/GraphicDefinition.h"
#include "platform/io/Directory.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <map>

namespace platform {

namespace {

using Piece = GraphicDefinition::Piece;

std::map<QString, std::shared_ptr<const GraphicDefinition>>& cache()
{
    static std::map<QString, std::shared_ptr<const GraphicDefinition>> parsed;
    return parsed;
}

[[noreturn]] void fail(const QString& name, const QString& what)
{
    throw Error(QStringLiteral("[NamedGraphics] Graphic '%1': %2").arg(name, what));
}

double length(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1String("px")))
        t.chop(2);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : -1.0;
}

bool isShared(const QDomElement& e)
{
    return e.tagName() == QLatin1String("defs") || e.tagName() == QLatin1String("style");
}

bool isMetadata(const QDomElement& e)
{
    const QString t = e.tagName();
    return t == QLatin1String("title") || t == QLatin1String("desc") || t == QLatin1String("metadata");
}

// Editor graphics nest a few levels deep; deeper files are refused before
// anything walks them recursively.
constexpr int MAX_NESTING = 64;

// The depth of the deepest element below the root (the root counts 1),
// walked without recursion.
int nestingDepth(const QDomElement& root)
{
    int deepest = 0;
    int depth = 1;
    QDomElement e = root;
    while (!e.isNull()) {
        deepest = std::max(deepest, depth);
        if (depth > MAX_NESTING)
            return depth;
        if (QDomElement child = e.firstChildElement(); !child.isNull()) {
            e = child;
            ++depth;
            continue;
        }
        // Up until a following sibling is found.
        while (!e.isNull() && e != root && e.nextSiblingElement().isNull()) {
            e = e.parentNode().toElement();
            --depth;
        }
        if (e.isNull() || e == root)
            break;
        e = e.nextSiblingElement();
    }
    return deepest;
}

const QRegularExpression& frameId()
{
    static const QRegularExpression re(QStringLiteral("^frame([0-9]+)$"));
    return re;
}

class Parser {
public:
    Parser(QString name, const QDomDocument& doc) : name_(std::move(name)), root_(doc.documentElement()) {}

    std::shared_ptr<GraphicDefinition> parse()
    {
        if (root_.tagName() != QLatin1String("svg"))
            fail(name_, QStringLiteral("the root element is not <svg>."));
        auto def = std::make_shared<GraphicDefinition>();
        def->name = name_;
        readSize(*def);
        for (QDomElement e = root_.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (isShared(e))
                shared_.push_back(e);

        std::vector<QDomElement> before, after;
        std::map<int, QDomElement> frames;
        for (QDomElement e = root_.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (isShared(e) || isMetadata(e))
                continue;
            const auto m = frameId().match(e.attribute(QStringLiteral("id")));
            if (e.tagName() == QLatin1String("g") && m.hasMatch()) {
                const int n = m.captured(1).toInt();
                if (frames.count(n))
                    fail(name_, QStringLiteral("frame %1 is defined twice.").arg(n));
                frames[n] = e;
            } else {
                (frames.empty() ? before : after).push_back(e);
            }
        }
        int expected = 1;
        for (const auto& [n, e] : frames)
            if (n != expected++)
                fail(name_, QStringLiteral("frames must be numbered 1, 2, 3 ... without gaps (frame %1 is missing).")
                                .arg(expected - 1));

        def->before = pieces(before, {});
        def->after = pieces(after, {});
        for (const auto& [n, e] : frames) {
            GraphicDefinition::Frame frame;
            frame.label = e.attribute(QStringLiteral("data-label"));
            frame.pieces = pieces(childElements(e), {e});
            def->frames.push_back(std::move(frame));
        }
        return def;
    }

private:
    static std::vector<QDomElement> childElements(const QDomElement& parent)
    {
        std::vector<QDomElement> out;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (!isMetadata(e))
                out.push_back(e);
        return out;
    }

    void readSize(GraphicDefinition& def)
    {
        const QStringList vb = root_.attribute(QStringLiteral("viewBox"))
                                   .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (vb.size() == 4)
            viewBox_ = QRectF(vb[0].toDouble(), vb[1].toDouble(), vb[2].toDouble(), vb[3].toDouble());
        def.width = length(root_.attribute(QStringLiteral("width")));
        def.height = length(root_.attribute(QStringLiteral("height")));
        if (def.width <= 0 || def.height <= 0) {
            def.width = viewBox_.width();
            def.height = viewBox_.height();
        }
        if (def.width <= 0 || def.height <= 0)
            fail(name_, QStringLiteral("the root needs a width and height (or a viewBox)."));
        if (viewBox_.isEmpty())
            viewBox_ = QRectF(0, 0, def.width, def.height);
        size_ = QSizeF(def.width, def.height);
    }

    // The pieces of sibling elements under `chain` (their ancestors below the root).
    std::vector<Piece> pieces(const std::vector<QDomElement>& elements, const std::vector<QDomElement>& chain)
    {
        std::vector<Piece> out;
        std::vector<QDomElement> unnamed;
        auto flushArt = [&] {
            if (!unnamed.empty())
                out.push_back(art(unnamed, chain));
            unnamed.clear();
        };
        for (const QDomElement& e : elements) {
            if (isShared(e))
                continue;
            const QString id = e.attribute(QStringLiteral("id"));
            if (id.isEmpty()) {
                unnamed.push_back(e);
                continue;
            }
            flushArt();
            if (e.attribute(QStringLiteral("data-placeholder")) == QLatin1String("text")) {
                Piece p = art({e}, chain);
                p.kind = Piece::Kind::Placeholder;
                p.renderer.reset();
                p.name = id;
                out.push_back(std::move(p));
                continue;
            }
            Piece part;
            part.kind = Piece::Kind::Part;
            part.name = id;
            if (e.tagName() == QLatin1String("g")) {
                std::vector<QDomElement> inner = chain;
                inner.push_back(e);
                part.children = pieces(childElements(e), inner);
            } else {
                part.children.push_back(art({e}, chain));
            }
            for (const Piece& c : part.children)
                part.bounds = part.bounds.isNull() ? c.bounds : part.bounds.united(c.bounds);
            out.push_back(std::move(part));
        }
        flushArt();
        return out;
    }

    // A renderer for the elements alone, with their ancestors' attributes
    // (transforms, styles) and the shared definitions.
    Piece art(const std::vector<QDomElement>& elements, const std::vector<QDomElement>& chain)
    {
        QDomDocument sub;
        QDomNode top = sub.importNode(root_, false);
        sub.appendChild(top);
        for (const QDomElement& s : shared_)
            top.appendChild(sub.importNode(s, true));
        QDomNode at = top;
        for (const QDomElement& a : chain) {
            QDomElement shallow = sub.importNode(a, false).toElement();
            shallow.removeAttribute(QStringLiteral("id"));
            at = at.appendChild(shallow);
        }
        QDomElement wrapper = sub.createElement(QStringLiteral("g"));
        wrapper.setAttribute(QStringLiteral("id"), QStringLiteral("piece"));
        at.appendChild(wrapper);
        for (const QDomElement& e : elements) {
            QDomElement copy = sub.importNode(e, true).toElement();
            copy.removeAttribute(QStringLiteral("id"));
            wrapper.appendChild(copy);
        }
        // No indentation: it would add white space growing with the depth.
        auto renderer = std::make_shared<QSvgRenderer>(sub.toByteArray(-1));
        if (!renderer->isValid())
            fail(name_, QStringLiteral("a piece of the file cannot be drawn."));
        const QRectF doc = renderer->transformForElement(QStringLiteral("piece"))
                               .mapRect(renderer->boundsOnElement(QStringLiteral("piece")));
        const double sx = size_.width() / viewBox_.width(), sy = size_.height() / viewBox_.height();
        Piece p;
        p.kind = Piece::Kind::Art;
        p.bounds =
            QRectF((doc.x() - viewBox_.x()) * sx, (doc.y() - viewBox_.y()) * sy, doc.width() * sx, doc.height() * sy);
        p.renderer = std::move(renderer);
        return p;
    }

    QString name_;
    QDomElement root_;
    std::vector<QDomElement> shared_;
    QRectF viewBox_;
    QSizeF size_;
};

std::shared_ptr<const GraphicDefinition> definitionFor(const QString& name)
{
    const QString file = NamedGraphics::fileFor(name);
    auto& parsed = cache();
    if (auto it = parsed.find(file); it != parsed.end())
        return it->second;
    QFile f(file);
    // A name is a file name in the folder, never a path.
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    if (!plain || !f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("[NamedGraphics] Unknown graphic '%1': there is no file %2.").arg(name, file));
    QDomDocument doc;
    QString message;
    int line = 0;
    if (!doc.setContent(&f, false, &message, &line))
        fail(name, QStringLiteral("the file is not valid SVG (%1, line %2).").arg(message).arg(line));
    if (nestingDepth(doc.documentElement()) > MAX_NESTING)
        fail(name, QStringLiteral("its elements are nested more than %1 levels deep.").arg(MAX_NESTING));
    std::shared_ptr<const GraphicDefinition> def = Parser(name, doc).parse();
    parsed.emplace(file, def);
    return def;
}

} // namespace

DisplayObjectPtr NamedGraphics::create(const QString& name)
{
    auto def = definitionFor(name);
    DisplayObjectPtr object;
    if (!def->frames.empty()) {
        object = platform::create<FrameClip>(def);
    } else {
        std::vector<Piece> all = def->before;
        all.insert(all.end(), def->after.begin(), def->after.end());
        object = platform::create<GraphicPart>(all, QPointF(), QSizeF(def->width, def->height));
    }
    return object;
}

FrameClipPtr NamedGraphics::createClip(const QString& name)
{
    auto def = definitionFor(name);
    if (def->frames.empty())
        fail(name, QStringLiteral("it has no frames, so it is not a frame clip."));
    return platform::create<FrameClip>(def);
}

bool NamedGraphics::exists(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFileInfo::exists(fileFor(name));
}

QString NamedGraphics::directory()
{
    // Resolving checks every step of the path for links; the install folder stays the same for
    // a run, so its graphics folder is resolved once per install folder, not at every create.
    static QString root;
    static QString resolved;
    const Directory install = Directory::install();
    if (install.root() != root || resolved.isEmpty()) {
        root = install.root();
        resolved = install.resolve(QStringLiteral("assets/graphics")).value_or(QString());
    }
    return resolved;
}

QString NamedGraphics::fileFor(const QString& name)
{
    return QDir(directory()).filePath(name + QStringLiteral(".svg"));
}

namespace {
std::uint64_t generation = 0;
}

void NamedGraphics::clearCache()
{
    cache().clear();
    ++generation;
}

std::uint64_t NamedGraphics::cacheGeneration()
{
    return generation;
}

} // namespace platform
