#include "platform/io/PictureLoader.h"

#include "platform/Runtime.h"
#include "platform/io/Directory.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <map>
#include <vector>

namespace platform {

namespace {

// Decoded install pictures by absolute file, with the file's bytes they were
// decoded from (a file written anew is decoded anew).
struct KeptPicture {
    QByteArray bytes;
    QImage image;
    qint64 cost() const { return bytes.size() + image.sizeInBytes(); }
};

// At most this many bytes (pixels and files) are kept; when full, the oldest go.
constexpr qint64 MAX_KEPT_BYTES = 48 * 1024 * 1024;

class PictureCache {
public:
    const QImage* find(const QString& file, const QByteArray& bytes) const
    {
        const auto it = kept_.find(file);
        return it != kept_.end() && it->second.bytes == bytes ? &it->second.image : nullptr;
    }

    void keep(const QString& file, const QByteArray& bytes, const QImage& image)
    {
        KeptPicture picture {bytes, image};
        if (picture.cost() > MAX_KEPT_BYTES)
            return;
        if (auto it = kept_.find(file); it != kept_.end())
            forget(it);
        while (!order_.empty() && bytes_ + picture.cost() > MAX_KEPT_BYTES)
            forget(kept_.find(order_.front()));
        bytes_ += picture.cost();
        kept_.emplace(file, std::move(picture));
        order_.push_back(file);
    }

private:
    void forget(std::map<QString, KeptPicture>::iterator it)
    {
        bytes_ -= it->second.cost();
        order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
        kept_.erase(it);
    }

    std::map<QString, KeptPicture> kept_;
    std::vector<QString> order_; // oldest first, the keys of kept_
    qint64 bytes_ = 0;
};

PictureCache& pictureCache()
{
    static PictureCache cache;
    return cache;
}

} // namespace

PictureLoader::PictureLoader(QString url, Completion onComplete, Failure onFailure, qint64 maxBytes, double timeoutMs)
    : url_(std::move(url)),
      onComplete_(std::move(onComplete)),
      onFailure_(std::move(onFailure)),
      maxBytes_(maxBytes),
      timeoutMs_(timeoutMs)
{
}

PictureLoader::~PictureLoader()
{
    unload();
}

void PictureLoader::start()
{
    unload();
    loading_ = true;
    if (url_.startsWith(APP_SCHEME)) {
        // Read at once but reported from the loop, as a download would be.
        const QString path = url_.mid(APP_SCHEME.size());
        fileTask_ = Runtime::instance().scheduler().callLater(
            0,
            [this, path] {
                fileTask_ = 0;
                const auto bytes = Directory::install().readBytes(path, maxBytes_);
                if (!bytes) {
                    fail(QStringLiteral("Cannot read %1").arg(url_));
                    return;
                }
                const QString file = Directory::install().resolve(path).value_or(QString());
                if (const QImage* kept = file.isEmpty() ? nullptr : pictureCache().find(file, *bytes))
                    complete(*kept);
                else
                    decode(*bytes, file);
            },
            lifetime_.ref());
        return;
    }
    transfer_.start(
        HttpRequest {url_, HttpRequest::Method::Get}, timeoutMs_, maxBytes_,
        [this](const QByteArray& body, const QString&) { decode(body); },
        [this](Transfer::Failure, const QString& text) { fail(text); });
}

void PictureLoader::unload()
{
    transfer_.close();
    if (fileTask_ != 0) {
        if (Runtime* runtime = Runtime::current())
            runtime->scheduler().cancel(fileTask_);
        fileTask_ = 0;
    }
    lifetime_.renew();
    loading_ = false;
    bitmap_.reset();
}

void PictureLoader::decode(const QByteArray& bytes, const QString& file)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MAX_SIDE_PX || size.height() > MAX_SIDE_PX)) {
        fail(QStringLiteral("Picture of %1 x %2 pixels is too large: %3")
                 .arg(size.width())
                 .arg(size.height())
                 .arg(url_));
        return;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        fail(QStringLiteral("Not a picture (%1): %2").arg(reader.errorString(), url_));
        return;
    }
    const BitmapData decoded(std::move(image));
    if (!file.isEmpty())
        pictureCache().keep(file, bytes, decoded.image());
    complete(decoded.image());
}

void PictureLoader::complete(const QImage& image)
{
    loading_ = false;
    bitmap_.emplace(image);
    // Copies (the pixels are shared): the callback may destroy this loader.
    const Completion callback = onComplete_;
    const BitmapData bitmap = *bitmap_;
    if (callback)
        callback(bitmap);
}

void PictureLoader::fail(const QString& text)
{
    loading_ = false;
    const Failure callback = onFailure_;
    if (callback)
        callback(text);
}

} // namespace platform
