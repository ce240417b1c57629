#pragma once

#include "platform/core/Lifetime.h"
#include "platform/display/BitmapData.h"
#include "platform/io/Transfer.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Loads one picture (PNG, JPEG, ...) from the install directory ("app:/"
// addresses, such as "app:/assets/images/EarthBg.png") or from the web
// (http, https) and decodes it. Exactly one callback runs per start, from
// the event loop: the completion with the bitmap, or the failure with its
// text. A file or reply above maxBytes, or a picture wider or higher than
// MAX_SIDE_PX, is refused before it is decoded. Callbacks may destroy the
// loader. Pictures of the install directory are decoded once per run and
// their pixels shared (copy on write) while the file's bytes stay the same:
// a page built again shows them without decoding them again.
class PictureLoader {
public:
    using Completion = std::function<void(const BitmapData& bitmap)>;
    using Failure = std::function<void(const QString& text)>;

    static constexpr qint64 DEFAULT_MAX_BYTES = 16 * 1024 * 1024;
    static constexpr int MAX_SIDE_PX = 8192;
    inline static const QString APP_SCHEME = QStringLiteral("app:/");

    PictureLoader(QString url, Completion onComplete, Failure onFailure, qint64 maxBytes = DEFAULT_MAX_BYTES,
                  double timeoutMs = Transfer::DEFAULT_TIMEOUT_MS);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Starts loading; a running load is stopped first.
    void start();
    // Stops a running load (no callback afterwards) and drops the bitmap.
    void unload();

    const QString& url() const { return url_; }
    bool loading() const { return loading_; }
    // The decoded picture after a completion.
    const std::optional<BitmapData>& bitmap() const { return bitmap_; }

private:
    // `file`: the install file decoded, kept for the next loads of it; empty for the web.
    void decode(const QByteArray& bytes, const QString& file = QString());
    void complete(const QImage& image);
    void fail(const QString& text);

    QString url_;
    Completion onComplete_;
    Failure onFailure_;
    qint64 maxBytes_;
    double timeoutMs_;
    Transfer transfer_;
    std::optional<BitmapData> bitmap_;
    bool loading_ = false;
    TaskId fileTask_ = 0;
    Lifetime lifetime_;
};

} // namespace platform
