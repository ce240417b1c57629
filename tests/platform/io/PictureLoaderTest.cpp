#include "IoTest.h"

#include "platform/io/PictureLoader.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

using platform::BitmapData;
using platform::PictureLoader;
using testsupport::LoopbackServer;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

QByteArray png(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PictureLoaderTest : public IoTest {
protected:
    std::unique_ptr<PictureLoader> loaderFor(const QString& url, qint64 maxBytes = PictureLoader::DEFAULT_MAX_BYTES)
    {
        return std::make_unique<PictureLoader>(
            url, [this](const BitmapData& b) { loaded.push_back(b); },
            [this](const QString& t) { failures.push_back(t); }, maxBytes);
    }
    bool finished() const { return !loaded.empty() || !failures.empty(); }
    void serveBytes(const QString& path, const QByteArray& bytes)
    {
        server.setReply(path, {200, bytes, "image/png", 0, false, {}});
    }

    std::vector<BitmapData> loaded;
    std::vector<QString> failures;
};

TEST_F(PictureLoaderTest, LoadsAPictureOfTheInstallDirectory)
{
    ASSERT_TRUE(QDir(installDir.path()).mkpath(QStringLiteral("assets/images")));
    QFile f(installDir.filePath(QStringLiteral("assets/images/EarthBg.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(6, 4, 0xFF336699));
    f.close();

    auto loader = loaderFor(QStringLiteral("app:/assets/images/EarthBg.png"));
    loader->start();
    EXPECT_TRUE(loaded.empty()) << "reported from the loop, not inside start()";
    advance(0);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].width(), 6);
    EXPECT_EQ(loaded[0].height(), 4);
    EXPECT_EQ(loaded[0].getPixel32(2, 2), 0xFF336699u);
    ASSERT_TRUE(loader->bitmap().has_value());
    loader->unload();
    EXPECT_FALSE(loader->bitmap().has_value());
}

// A picture loaded again is decoded once: the second load shares the first one's pixels, still
// answers from the loop, and a file written anew (another size) is read and decoded again.
TEST_F(PictureLoaderTest, AnInstallPictureIsDecodedOnceWhileItsFileStaysTheSame)
{
    ASSERT_TRUE(QDir(installDir.path()).mkpath(QStringLiteral("assets/images")));
    const QString path = installDir.filePath(QStringLiteral("assets/images/Kept.png"));
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    write(png(6, 4, 0xFF336699));
    const QString url = QStringLiteral("app:/assets/images/Kept.png");
    for (int i = 0; i < 2; ++i) {
        auto loader = loaderFor(url);
        loader->start();
        EXPECT_EQ(loaded.size(), static_cast<std::size_t>(i)) << "reported from the loop";
        advance(0);
    }
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].image().constBits(), loaded[1].image().constBits());
    EXPECT_EQ(loaded[1].getPixel32(2, 2), 0xFF336699u);

    write(png(8, 3, 0xFF00FF00));
    auto again = loaderFor(url);
    again->start();
    advance(0);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2].width(), 8);
    EXPECT_EQ(loaded[2].getPixel32(2, 2), 0xFF00FF00u);

    // The limit of the file's bytes still holds for a kept picture.
    auto limited = loaderFor(url, 10);
    limited->start();
    advance(0);
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(PictureLoaderTest, LoadsAPictureFromTheWeb)
{
    serveBytes(QStringLiteral("/bild.png"), png(3, 5, 0x80FF0000));
    auto loader = loaderFor(server.url(QStringLiteral("/bild.png")));
    loader->start();
    ASSERT_TRUE(pumpUntil([this] { return finished(); }));
    ASSERT_EQ(loaded.size(), 1u) << (failures.empty() ? "" : failures[0].toStdString());
    EXPECT_EQ(loaded[0].width(), 3);
    EXPECT_TRUE(loaded[0].transparent());
}

TEST_F(PictureLoaderTest, FailuresAreReportedOnce)
{
    serveBytes(QStringLiteral("/text"), "kein Bild");
    serveBytes(QStringLiteral("/big.png"), png(64, 64, 0xFF00FF00));
    server.setReply(QStringLiteral("/missing.png"), 404, "");
    const QByteArray big = png(64, 64, 0xFF00FF00);
    struct Case {
        QString url;
        qint64 maxBytes;
    };
    const Case cases[] = {
        {server.url(QStringLiteral("/text")), PictureLoader::DEFAULT_MAX_BYTES},
        {server.url(QStringLiteral("/missing.png")), PictureLoader::DEFAULT_MAX_BYTES},
        {server.url(QStringLiteral("/big.png")), big.size() - 1},
        {QStringLiteral("app:/assets/images/none.png"), PictureLoader::DEFAULT_MAX_BYTES},
        {QStringLiteral("app:/../outside.png"), PictureLoader::DEFAULT_MAX_BYTES},
        {QStringLiteral("ftp://127.0.0.1/x.png"), PictureLoader::DEFAULT_MAX_BYTES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        loaded.clear();
        failures.clear();
        auto loader = loaderFor(c.url, c.maxBytes);
        loader->start();
        ASSERT_TRUE(pumpUntil([this] { return finished(); }));
        pumpFor(20);
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_FALSE(loader->loading());
    }
}

TEST_F(PictureLoaderTest, APictureTooLargeToDecodeIsRefused)
{
    // A tiny PNG file that claims a huge raster.
    serveBytes(QStringLiteral("/huge.png"), png(PictureLoader::MAX_SIDE_PX + 1, 1, 0xFF000000));
    auto loader = loaderFor(server.url(QStringLiteral("/huge.png")));
    loader->start();
    ASSERT_TRUE(pumpUntil([this] { return finished(); }));
    EXPECT_TRUE(loaded.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("too large"))) << failures[0].toStdString();
}

TEST_F(PictureLoaderTest, UnloadStopsARunningLoad)
{
    server.setReply(QStringLiteral("/slow.png"), {200, png(2, 2, 0xFF000000), "image/png", 50, false, {}});
    auto web = loaderFor(server.url(QStringLiteral("/slow.png")));
    auto file = loaderFor(QStringLiteral("app:/assets/images/x.png"));
    web->start();
    file->start();
    web->unload();
    file->unload();
    pumpFor(150);
    advance(60000);
    EXPECT_FALSE(finished());
}

} // namespace
