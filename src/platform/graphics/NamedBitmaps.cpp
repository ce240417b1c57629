#include "platform/graphics/NamedBitmaps.h"

#include "platform/core/Error.h"
#include "platform/io/Directory.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <map>

namespace platform {

namespace {

// Pictures by file path, already in the bitmaps' own pixel format.
std::map<QString, QImage>& cache()
{
    static std::map<QString, QImage> read;
    return read;
}

bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<BitmapData> NamedBitmaps::load(const QString& name)
{
    const QString file = fileFor(name);
    if (file.isEmpty())
        throw Error(QStringLiteral("[NamedBitmaps] Bitmap '%1': there is no file %1.png or %1.jpg in %2.")
                        .arg(name, directory()));
    auto& pictures = cache();
    auto it = pictures.find(file);
    if (it == pictures.end()) {
        QImageReader reader(file);
        QImage image = reader.read();
        if (image.isNull())
            throw Error(QStringLiteral("[NamedBitmaps] Bitmap '%1': %2 cannot be read (%3).")
                            .arg(name, file, reader.errorString()));
        image =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        it = pictures.emplace(file, std::move(image)).first;
    }
    return std::make_shared<BitmapData>(it->second);
}

bool NamedBitmaps::exists(const QString& name)
{
    return !fileFor(name).isEmpty();
}

QString NamedBitmaps::directory()
{
    // The install folder stays the same for a run: its textures folder is resolved once per
    // install folder, not at every load.
    static QString root;
    static QString resolved;
    const Directory install = Directory::install();
    if (install.root() != root || resolved.isEmpty()) {
        root = install.root();
        resolved = install.resolve(QStringLiteral("assets/textures")).value_or(QString());
    }
    return resolved;
}

QString NamedBitmaps::fileFor(const QString& name)
{
    // Only plain names: nothing outside the textures folder can be reached.
    if (!isPlainName(name) || directory().isEmpty())
        return {};
    const QDir dir(directory());
    for (const char* ext : {".png", ".jpg"}) {
        const QString path = dir.filePath(name + QLatin1String(ext));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void NamedBitmaps::clearCache()
{
    cache().clear();
}

} // namespace platform
