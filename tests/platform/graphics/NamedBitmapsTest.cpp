#include "platform/graphics/NamedBitmaps.h"

#include "platform/core/Error.h"
#include "platform/display/BitmapData.h"
#include "support/RuntimeTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace platform;

namespace {

class NamedBitmapsTest : public testsupport::RuntimeTest {};

TEST_F(NamedBitmapsTest, EachLoadIsABitmapOfItsOwnOverTheFilesPixels)
{
    const auto a = NamedBitmaps::load(QStringLiteral("Glow"));
    const auto b = NamedBitmaps::load(QStringLiteral("Glow"));
    ASSERT_EQ(a->width(), 512);
    ASSERT_EQ(a->height(), 512);
    EXPECT_TRUE(a->transparent());
    EXPECT_EQ(a->getPixel32(256, 256), 0u) << "clear inside the ring";
    a->setPixel32(256, 256, 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(256, 256), 0u) << "painting one leaves the other alone";
    EXPECT_EQ(NamedBitmaps::load(QStringLiteral("Glow"))->getPixel32(256, 256), 0u);

    const auto earth = NamedBitmaps::load(QStringLiteral("EAT"));
    EXPECT_EQ(earth->width(), 2048);
    EXPECT_EQ(earth->height(), 1024);
    EXPECT_FALSE(earth->transparent());
}

TEST_F(NamedBitmapsTest, AnUnknownOrPathLikeNameIsAProgrammingError)
{
    for (const char* name : {"NoSuchTexture", "", "../textures/Glow", "textures/Glow", "Glow.png", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(NamedBitmaps::exists(QString::fromLatin1(name)));
        try {
            NamedBitmaps::load(QString::fromLatin1(name));
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("[NamedBitmaps] Bitmap '%1'").arg(QString::fromLatin1(name))))
                << e.text().toStdString();
        }
    }
}

// Every bitmap the code names with a literal has its file, and every file in
// the folder reads as a picture with power-of-two sides.
TEST_F(NamedBitmapsTest, EveryBitmapTheCodeNamesExists)
{
    const QString root = qEnvironmentVariable("LUMESTA_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty());
    static const QRegularExpression call(
        QString::fromLatin1(R"re(NamedBitmaps::load\(\s*(?:QStringLiteral\(\s*)?"([^"\n]*)")re"));
    int named = 0;
    for (const char* folder : {"src", "lumesta"}) {
        QDirIterator it(QDir(root).filePath(QString::fromLatin1(folder)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                if (name == QLatin1String("Name")) // the example in the registry's own comment
                    continue;
                ++named;
                EXPECT_TRUE(NamedBitmaps::exists(name))
                    << name.toStdString() << " named in " << f.fileName().toStdString();
            }
        }
    }
    EXPECT_GE(named, 6);
    QDirIterator files(NamedBitmaps::directory(), {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files);
    int count = 0;
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        const auto bitmap = NamedBitmaps::load(name);
        EXPECT_GT(bitmap->width(), 0);
        EXPECT_EQ(bitmap->width() & (bitmap->width() - 1), 0);
        EXPECT_EQ(bitmap->height() & (bitmap->height() - 1), 0);
        ++count;
    }
    EXPECT_GE(count, 16);
}

} // namespace
