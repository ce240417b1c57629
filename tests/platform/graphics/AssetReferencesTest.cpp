#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/io/Directory.h"
#include "platform/io/PictureLoader.h"
#include "platform/io/XmlDocument.h"
#include "support/EventPump.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace platform;

namespace {

// The files the code and the app's articles name by a fixed address, each
// with the places that name it. Found are
// - string literals of src/ and lumesta/ that are a whole "app:/assets/..." or
//   "assets/..." address, or a whole picture file name ("Name.png"), which
//   the code puts behind "app:/assets/images/" (or "assets/textures/");
// - "app:/assets/..." addresses anywhere in assets/contents/*.xml.
// Names built at runtime ("app:/assets/images/" + name, "%1.png") are no
// whole literal and are left out.
using References = std::map<QString, std::set<QString>>;

const QString ADDRESS_PATH = QStringLiteral(R"(assets/[A-Za-z0-9_./-]+\.[A-Za-z0-9]+)");

// A picture named by its file name alone: a content picture, or a texture
// when only the textures have it.
QString barePicturePath(const QDir& root, const QString& name)
{
    const QString image = QStringLiteral("assets/images/") + name;
    const QString texture = QStringLiteral("assets/textures/") + name;
    return !QFileInfo(root.filePath(image)).isFile() && QFileInfo(root.filePath(texture)).isFile() ? texture : image;
}

References scanReferences(const QString& root)
{
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    static const QRegularExpression address(QStringLiteral("^(?:app:/)?(%1)$").arg(ADDRESS_PATH));
    static const QRegularExpression picture(QStringLiteral(R"(^[A-Za-z0-9_-]+\.(?:png|jpe?g)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression contentAddress(QStringLiteral("app:/(%1)").arg(ADDRESS_PATH));
    const QDir dir(root);
    References found;
    const auto scan = [&](const QString& folder, const QStringList& patterns, bool code) {
        QDirIterator it(dir.filePath(folder), patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            const QString file = dir.relativeFilePath(f.fileName());
            const auto place = [&](qsizetype offset) {
                return QStringLiteral("%1:%2").arg(file).arg(text.left(offset).count(QLatin1Char('\n')) + 1);
            };
            if (!code) {
                for (auto m = contentAddress.globalMatch(text); m.hasNext();) {
                    const auto match = m.next();
                    found[match.captured(1)].insert(place(match.capturedStart()));
                }
                continue;
            }
            for (auto m = literal.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                const QString value = match.captured(1);
                if (const auto a = address.match(value); a.hasMatch())
                    found[a.captured(1)].insert(place(match.capturedStart()));
                else if (picture.match(value).hasMatch())
                    found[barePicturePath(dir, value)].insert(place(match.capturedStart()));
            }
        }
    };
    scan(QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, true);
    scan(QStringLiteral("lumesta"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, true);
    scan(QStringLiteral("assets/contents"), {QStringLiteral("*.xml")}, false);
    return found;
}

// Loads a picture of the install folder the way the app does; its size, or
// the loader's failure text.
struct Loaded {
    std::optional<QSize> size;
    QString failure;
};

Loaded loadPicture(const QString& path)
{
    Loaded result;
    bool done = false;
    PictureLoader loader(
        PictureLoader::APP_SCHEME + path,
        [&](const BitmapData& bitmap) {
            result.size = QSize(bitmap.width(), bitmap.height());
            done = true;
        },
        [&](const QString& text) {
            result.failure = text;
            done = true;
        });
    loader.start();
    if (!testsupport::pumpUntil([&] { return done; }, 10000))
        result.failure = QStringLiteral("no answer from the picture loader");
    return result;
}

bool isPicture(const QString& path)
{
    static const QRegularExpression ext(QStringLiteral(R"(\.(?:png|jpe?g|gif|bmp|webp)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ext.match(path).hasMatch();
}

// Why the file does not load, or nothing.
std::optional<QString> loadProblem(const QString& root, const QString& path)
{
    if (!Directory::install().resolve(path) || !QFileInfo(QDir(root).filePath(path)).isFile())
        return QStringLiteral("missing");
    if (isPicture(path)) {
        const Loaded loaded = loadPicture(path);
        if (!loaded.size)
            return QStringLiteral("does not load (%1)").arg(loaded.failure);
        return std::nullopt;
    }
    QFile f(QDir(root).filePath(path));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QByteArray bytes = f.readAll();
    if (path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
        const XmlDocument doc = XmlDocument::parseBytes(bytes);
        if (!doc.ok())
            return QStringLiteral("not XML (%1)").arg(doc.error());
    } else if (path.startsWith(QLatin1String("assets/graphics/")) && path.endsWith(QLatin1String(".svg"))) {
        try {
            NamedGraphics::create(QFileInfo(path).completeBaseName());
        } catch (const Error& e) {
            return QStringLiteral("does not load (%1)").arg(e.text());
        }
    } else if (bytes.isEmpty()) {
        return QStringLiteral("empty");
    }
    return std::nullopt;
}

// One line per problem: the file, what is wrong, where it is named.
QStringList problems(const QString& root)
{
    RuntimeOptions options;
    options.installDir = root;
    Runtime runtime(options);
    NamedGraphics::clearCache();
    QStringList out;
    for (const auto& [path, places] : scanReferences(root)) {
        if (const auto problem = loadProblem(root, path))
            out << QStringLiteral("%1: %2, named at %3")
                       .arg(path, *problem, QStringList(places.begin(), places.end()).join(QStringLiteral(", ")));
    }
    NamedGraphics::clearCache();
    return out;
}

// The content pictures and their sizes in picture pixels (twice the master
// pixels of the boxes that show them); a picture may be a whole multiple of
// its size.
struct ListedPicture {
    const char* name;
    int width;
    int height;
};
constexpr ListedPicture LISTED[] = {
    {"Verteilerseite_Tavrel_Tavrel_Infos", 1212, 340},
    {"Verteilerseite_ISS_ISS_Infos", 1212, 340},
    {"Verteilerseite_Sternenhimmel_Sternenhimmel_Infos", 1212, 340},
    {"Verteilerseite_Sternenhimmel_StarView", 1212, 340},
    {"Verteilerseite_Tavrel_Raumfahrt", 590, 340},
    {"Verteilerseite_Tavrel_Luftfahrt", 590, 340},
    {"Verteilerseite_Tavrel_Energie", 590, 340},
    {"Verteilerseite_Tavrel_Verkehr", 590, 340},
    {"Verteilerseite_ISS_ISS_Livemap_in_3D", 590, 340},
    {"Verteilerseite_Sternenhimmel_100_hellsten_Sterne", 590, 340},
    {"Verteilerseite_Tavrel_Luftfahrt_Gross", 1280, 478},
    {"Verteilerseite_Tavrel_Raumfahrt_Gross", 1280, 478},
    {"Verteilerseite_Tavrel_Verkehr_Gross", 1280, 478},
    {"Verteilerseite_Tavrel_Energie_Gross", 1280, 478},
    {"Contentbild_First_View_ISS_Next_View", 1212, 478},
    {"Contentbild_First_View_Star_View_Sternenhimmel_Live", 1212, 478},
    {"Contentbild_First_View_ISS_Livemap_in_3D", 1212, 478},
    {"Contentbild_First_View_ISS_Sichtungen", 1212, 478},
    {"Contentbild_First_View_Star_View_Die_100_hellsten_Sterne", 1212, 478},
    {"Contentbild_First_View_ISS_Position", 1212, 478},
    {"Contentbild_ISS_Infos", 1212, 478},
    {"Contentbild_Sternenhimmel_Sternenhimmel_infos", 1212, 478},
    {"Contentbild_Was_ist_Lumesta", 1212, 478},
    {"EarthBg", 820, 520},
    {"feedIconTavrel", 102, 102},
    {"feedIconFb", 102, 102},
    {"feedIconTwitter", 102, 102},
    {"feedLogoTavrel", 590, 340},
    {"feedLogoFb", 590, 340},
};

bool hasListedSize(QSize size, const ListedPicture& p)
{
    return size.width() % p.width == 0 && size.height() % p.height == 0 && size.width() / p.width >= 1 &&
           size.width() / p.width == size.height() / p.height;
}

QString sourceRoot()
{
    return qEnvironmentVariable("LUMESTA_SOURCE_DIR");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The check itself, on a small tree: it names exactly the planted faults,
// with their places, and passes over what is present or built at runtime.
TEST(AssetReferencesTest, NamesExactlyWhatIsMissingOrBroken)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir root(tmp.path());
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("assets/images"))));
    ASSERT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(root.filePath(QStringLiteral("assets/images/Here.png"))));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("assets/textures"))));
    ASSERT_TRUE(QImage(8, 4, QImage::Format_RGB32).save(root.filePath(QStringLiteral("assets/textures/map.jpg"))));
    writeFile(root.filePath(QStringLiteral("assets/images/Broken.png")), "not a picture");
    writeFile(root.filePath(QStringLiteral("assets/contents/good.xml")),
              "<data><page><image>app:/assets/images/Here.png</image></page></data>");
    writeFile(root.filePath(QStringLiteral("assets/contents/article.xml")),
              "<data><page><image><![CDATA[app:/assets/images/Gone.jpg]]></image></page></data>");
    writeFile(root.filePath(QStringLiteral("src/area/Page.cpp")),
              "auto a = QStringLiteral(\"app:/assets/images/Here.png\");\n"
              "auto b = QStringLiteral(\"app:/assets/images/Missing.png\");\n"
              "auto c = QStringLiteral(\"app:/assets/images/\") + name + \".png\";\n"
              "auto d = QStringLiteral(\"app:/assets/images/%1.png\").arg(name);\n"
              "auto e = {\"Tile.png\", \"Here.png\"};\n"
              "auto f = QStringLiteral(\"assets/contents/good.xml\");\n"
              "auto g = QStringLiteral(\"app:/assets/images/Broken.png\");\n"
              "auto h = QStringLiteral(\"map.jpg\");\n");
    writeFile(root.filePath(QStringLiteral("lumesta/main.cpp")), "auto x = \"assets/contents/none.xml\";\n");

    const QStringList found = problems(root.path());
    ASSERT_EQ(found.size(), 5) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("assets/contents/none.xml: missing, named at lumesta/main.cpp:1")))
        << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith(QStringLiteral("assets/images/Broken.png: does not load")))
        << found[1].toStdString();
    EXPECT_TRUE(found[1].endsWith(QStringLiteral("named at src/area/Page.cpp:7"))) << found[1].toStdString();
    EXPECT_EQ(found[2], QStringLiteral("assets/images/Gone.jpg: missing, named at assets/contents/article.xml:1"));
    EXPECT_EQ(found[3], QStringLiteral("assets/images/Missing.png: missing, named at src/area/Page.cpp:2"));
    EXPECT_EQ(found[4], QStringLiteral("assets/images/Tile.png: missing, named at src/area/Page.cpp:5"));
}

// Every asset the code and the articles name is there and loads.
TEST(AssetReferencesTest, EveryNamedAssetExistsAndLoads)
{
    ASSERT_FALSE(sourceRoot().isEmpty());
    const QStringList found = problems(sourceRoot());
    EXPECT_TRUE(found.isEmpty()) << "assets named but missing or broken:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

// Every content picture is there, loads, and has its size (or a whole
// multiple of it in the same aspect).
TEST(AssetReferencesTest, EveryContentPictureHasItsSize)
{
    ASSERT_FALSE(sourceRoot().isEmpty());
    RuntimeOptions options;
    options.installDir = sourceRoot();
    Runtime runtime(options);
    QStringList wrong;
    for (const ListedPicture& p : LISTED) {
        const QString path = QStringLiteral("assets/images/%1.png").arg(QLatin1String(p.name));
        const Loaded loaded = loadPicture(path);
        if (!loaded.size)
            wrong << QStringLiteral("%1: does not load (%2)").arg(path, loaded.failure);
        else if (!hasListedSize(*loaded.size, p))
            wrong << QStringLiteral("%1: %2 x %3, wanted %4 x %5 or a whole multiple")
                         .arg(path)
                         .arg(loaded.size->width())
                         .arg(loaded.size->height())
                         .arg(p.width)
                         .arg(p.height);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    // The size check itself.
    EXPECT_TRUE(hasListedSize(QSize(2424, 680), LISTED[0]));
    EXPECT_FALSE(hasListedSize(QSize(1212, 680), LISTED[0]));
    EXPECT_FALSE(hasListedSize(QSize(606, 170), LISTED[0]));
}

} // namespace
