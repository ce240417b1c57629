#include "platform/text/EmbeddedFonts.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFontDatabase>

namespace platform {

namespace {
const QString SANS = QStringLiteral("DejaVu Sans");
const QString CONDENSED = QStringLiteral("DejaVu Sans Condensed");

QString fontDirectory()
{
    QString install;
    if (Runtime* rt = Runtime::current())
        install = rt->options().installDir;
    if (install.isEmpty())
        install = QStringLiteral(LUMESTA_SOURCE_DIR);
    return QDir(install).filePath(QStringLiteral("assets/fonts"));
}
} // namespace

void EmbeddedFonts::registerFonts()
{
    static bool registered = false;
    if (registered)
        return;
    const QDir dir(fontDirectory());
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"}) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        if (QFontDatabase::addApplicationFont(path) < 0)
            throw Error(QStringLiteral("[EmbeddedFonts] Cannot load the font file %1.").arg(path));
    }
    registered = true;
}

bool EmbeddedFonts::isBoldFace(const QString& name)
{
    return name == BOLD || name == BUTTON;
}

QFont EmbeddedFonts::font(const QString& name, double sizePx, bool bold, bool italic)
{
    registerFonts();
    QFont f(name == BUTTON ? CONDENSED : SANS);
    // Text is laid out for a 72 dpi device (TextDocument), where a point is a pixel.
    f.setPointSizeF(std::max(sizePx, 0.5));
    f.setBold(bold || isBoldFace(name));
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    f.setKerning(true);
    return f;
}

} // namespace platform
