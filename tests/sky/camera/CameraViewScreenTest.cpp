// The camera views as the host program draws them headless: the 3D scene over
// the camera stand-in's test pattern, read back at sample pixels.
#include "app/fixtures/PortalFixture.h"
#include "app/records/UserDataVO.h"
#include "app/style/RegularFont.h"
#include "astro/AstroLibExtensionInterface.h"
#include "platform/Runtime.h"
#include "platform/device/MotionReading.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Create.h"
#include "platform/display/Matrix2D.h"
#include "platform/display/Sprite.h"
#include "platform/filters/GlowFilter.h"
#include "platform/scene3d/Camera3D.h"
#include "sky/camera/CameraViewFrame.h"
#include "sky/camera/IssPath.h"
#include "sky/camera/PassPath.h"
#include "sky/camera/TextFieldMesh.h"
#include "sky/orientation/DeviceDirection.h"
#include "support/LoopbackServer.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using sky::CameraViewFrame;

// The observer's place and, below, the picture size. They repeat the --location and --size
// arguments in shoot(), so positions computed here fit the picture the program draws.
constexpr double LAT = 51.3090209;
constexpr double LNG = 9.4762981;
constexpr int W = 640;
constexpr int H = 920;
// The page area under the action bar (10 % of the height).
constexpr int PAGE_TOP = 92;
constexpr int PAGE_H = H - PAGE_TOP;

// Runs the real host program against a loopback server and examines its screenshot. SetUp()
// prepares server, configuration and storage; camera() and onScreen() repeat the projection in the
// test process, so a test can work out where a scene point must appear and near() can look for its
// colour.
class CameraViewScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::servePortal(server);
        // The constant holds both element lines without a break. Each line has 69 characters, so
        // cutting at 69 gives the two-line reply.
        const QString tle = app::UserDataVO::FALLBACK_TLE;
        server.setReply(QStringLiteral("/orbit/getOrbitElements.ashx"), 200,
                        (tle.left(69) + QStringLiteral("\n") + tle.mid(69) + QStringLiteral("\n")).toUtf8());
        server.setReply(QStringLiteral("/geo/reverse"), 200,
                        "<reversegeocode><addressparts><city>Kassel</city><state>Hessen</state>"
                        "</addressparts></reversegeocode>");
        // The shipped configuration keeps its other settings; only addresses are changed.
        // QString::replace reports nothing when it finds no match, so an address edited in the
        // shipped file must be edited here too.
        QFile shipped(QStringLiteral(LUMESTA_SOURCE_DIR "/assets/config.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(shipped.readAll());
        text.replace(QStringLiteral("https://portal.example.invalid\n"), server.url(QString()) + QStringLiteral("\n"));
        text.replace(QStringLiteral("https://orbit-elements.example.invalid/"), server.url(QStringLiteral("/orbit/")));
        text.replace(QStringLiteral("https://geocoding.example.invalid/"), server.url(QStringLiteral("/geo/")));
        // The public services of the defaults are never asked by a test.
        text.remove(QStringLiteral("url = https://celestrak.org/NORAD/elements/gp.php?CATNR=25544&FORMAT=TLE"));
        text.replace(QStringLiteral("https://nominatim.openstreetmap.org/"), server.url(QStringLiteral("/geo/")));
        text.replace(QStringLiteral("https://tile.openstreetmap.org/"), server.url(QStringLiteral("/tiles/")));
        QFile config(dir.filePath(QStringLiteral("test.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(text.toUtf8());
        config.close();
        // QFile::copy creates no directories and does not overwrite, hence the folder made first
        // inside a temporary directory that is new for each test.
        QDir().mkpath(dir.filePath(QStringLiteral("storage")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LUMESTA_SKY_FIXTURES "/userData.xml"),
                                dir.filePath(QStringLiteral("storage/userData.xml"))));
    }

    // Takes one screenshot of a page at a fixed moment and device direction. The event loop does
    // the waiting because, unlike waitForFinished(), it lets this process, which owns the server,
    // go on handling events. Without a written picture the result is a null image, which the
    // tests' size checks catch.
    QImage shoot(const QString& page, const QString& now, const QString& orientation)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The OpenGL driver's allocations in a library unloaded at exit are no leak of ours.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        // The page prints local times. In December this zone is one hour ahead of UTC, so 17:09
        // UTC reads 18:09.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        // Limits the wait to one minute. If it runs out, the program is still running and the
        // state check below fails instead of the test hanging.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        const QString shot = dir.filePath(page + QStringLiteral(".png"));
        program.start(QStringLiteral(LUMESTA_HOST_PROGRAM), {"--size",        "640x920",
                                                             "--page",        page,
                                                             "--now",         now,
                                                             "--location",    "51.3090209,9.4762981",
                                                             "--orientation", orientation,
                                                             "--camera",      "pattern",
                                                             "--config",      dir.filePath(QStringLiteral("test.ini")),
                                                             "--storage",     dir.filePath(QStringLiteral("storage")),
                                                             "--screenshot",  shot,
                                                             "--after",       "8000"});
        loop.exec();
        EXPECT_EQ(program.state(), QProcess::NotRunning);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QImage(shot).convertToFormat(QImage::Format_RGB32);
    }

    // The camera of a view whose reading is the rear camera at (az, alt).
    static std::unique_ptr<platform::scene3d::Camera3D> camera(double az, double alt)
    {
        auto c = std::make_unique<platform::scene3d::Camera3D>();
        // The scene fills the page area alone: 640 / 828 is about 0.773. The whole window's 0.696
        // would misplace points away from the centre.
        c->lens().aspectRatio = static_cast<float>(W) / PAGE_H;
        c->setTransform(sky::DeviceDirection::matrixOf(*platform::MotionReading::fromRearCamera(az, alt)));
        return c;
    }
    static QPoint onScreen(const platform::scene3d::Camera3D& c, const QVector3D& p)
    {
        // Projects with the half sizes 320 and 414 of the page, then adds PAGE_TOP to reach
        // picture rows: the page's centre comes out at (320, 506).
        const QPointF s = CameraViewFrame::getStagePosition(c.viewProjection(), p, W / 2, PAGE_H / 2);
        return QPoint(static_cast<int>(std::lround(s.x())), static_cast<int>(std::lround(s.y())) + PAGE_TOP);
    }
    static double utc(const char* iso)
    {
        return static_cast<double>(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch());
    }
    // Whether a pixel within `r` of the point is near the colour.
    static bool near(const QImage& image, QPoint at, QRgb colour, int r = 2, int tolerance = 40)
    {
        // Searches a square of 2r + 1 pixels a side: 25 pixels for r = 2, one for r = 0. The
        // tolerance applies to the sum over three channels: (236, 128, 32) is 10 + 10 + 10 = 30
        // away from orange (246, 118, 22) and passes at 40.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                // QImage::pixel needs a position inside the picture; a square wholly outside gives
                // false.
                if (!image.rect().contains(p))
                    continue;
                const QRgb c = image.pixel(p);
                if (std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
                        std::abs(qBlue(c) - qBlue(colour)) <=
                    tolerance)
                    return true;
            }
        return false;
    }

    testsupport::LoopbackServer server;
    QTemporaryDir dir;
};

// The device points at where the ISS stands at this moment, so the marker must be in the page's
// centre. The track point is computed from the same elements the server hands to the program.
TEST_F(CameraViewScreenTest, IssPositionViewDrawsMarkerTrackAndHorizonOverThePicture)
{
    const QImage image =
        shoot(QStringLiteral("ISS_POS"), QStringLiteral("2012-12-21T17:10:00Z"), QStringLiteral("270.9,14.6"));
    ASSERT_EQ(image.size(), QSize(W, H));
    const auto cam = camera(270.9, 14.6);
    const platform::scene3d::Camera3D& c = *cam;

    // The marker at the view's centre: the white ISS figure in its middle.
    EXPECT_TRUE(near(image, QPoint(W / 2, PAGE_TOP + PAGE_H / 2), qRgb(255, 255, 255), 4)) << "marker";

    // Orange where sample 31 (a minute ahead) projects.
    astro::AstroLibExtensionInterface lib;
    const std::string tle = app::UserDataVO::FALLBACK_TLE.toStdString();
    const double now = utc("2012-12-21T17:10:00Z");
    const QVector3D next = CameraViewFrame::get3DPos(sky::IssPath::INNER_LINE_RADIUS,
                                                     lib.getTopographicISSPosition(tle, now + 60000, LAT, LNG));
    const QPoint orange = onScreen(c, next);
    ASSERT_TRUE(image.rect().contains(orange));
    EXPECT_TRUE(near(image, orange, qRgb(0xF6, 0x76, 0x16), 2)) << "track at " << orange.x() << "," << orange.y();

    // The ring's colour where the horizon straight ahead projects.
    const double az = 270.9 * 3.14159265358979 / 180.0;
    // Azimuth 0 is +z and 90 degrees is +x; y = 0 is the horizon. At 270.9 degrees x is about
    // -1389.8 and z about 21.8, almost due west.
    const QPoint horizon =
        onScreen(c, QVector3D(static_cast<float>(1390 * std::sin(az)), 0.0f, static_cast<float>(1390 * std::cos(az))));
    ASSERT_TRUE(image.rect().contains(horizon));
    EXPECT_TRUE(near(image, horizon, qRgb(0x82, 0x94, 0xA6), 3, 30)) << "horizon at " << horizon.y();

    // The test pattern behind the scene, away from everything drawn: saturated bars, not the app background.
    int saturated = 0;
    // Reads ten rows, 242 to 692, in column 40. More than 100 between strongest and weakest
    // channel counts as saturated, which grey, white and black never reach; five hits suffice, so
    // some rows may be pale.
    for (int y = PAGE_TOP + 150; y < PAGE_TOP + 650; y += 50) {
        const QRgb p = image.pixel(40, y);
        if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 100)
            ++saturated;
    }
    EXPECT_GE(saturated, 5);
}

TEST_F(CameraViewScreenTest, NextPassViewDrawsThePathThroughTheMiddleOfThePass)
{
    const QImage image =
        shoot(QStringLiteral("ISS_VIEW"), QStringLiteral("2012-12-21T12:00:00Z"), QStringLiteral("273.7,31.8"));
    ASSERT_EQ(image.size(), QSize(W, H));
    // Facing the middle of the pass: the orange path crosses the row of the view's centre near the middle.
    const int y = PAGE_TOP + PAGE_H / 2 - 60;
    // The scanned row is 446, 60 above the page centre. With no orange pixel the value stays -1
    // and fails the lower bound of 200; the upper bound is 440. The scan stops at the path's left
    // edge.
    int orangeAt = -1;
    for (int x = 0; x < W; ++x)
        if (near(image, QPoint(x, y), qRgb(0xF6, 0x76, 0x16), 0, 40)) {
            orangeAt = x;
            break;
        }
    EXPECT_GT(orangeAt, W / 2 - 120);
    EXPECT_LT(orangeAt, W / 2 + 120);
}

// Pearson correlation of two profiles, each cut to its lit extent and resampled to `bins`.
double correlation(std::vector<double> a, std::vector<double> b, int bins = 40)
{
    // Drops both ends below a tenth of the peak and reads the rest at even spacing, which takes
    // out the differing margins and scale of screen and field.
    auto trimmed = [bins](const std::vector<double>& v) {
        const double peak = *std::max_element(v.begin(), v.end());
        std::size_t first = 0, last = v.size();
        while (first < v.size() && v[first] < 0.1 * peak)
            ++first;
        while (last > first && v[last - 1] < 0.1 * peak)
            --last;
        std::vector<double> out(static_cast<std::size_t>(bins), 0.0);
        const double span = static_cast<double>(last - first);
        for (int i = 0; i < bins; ++i) {
            // Reads the middle of each bin: with first = 10, span = 80 and 40 bins, bin 0 reads
            // index 11 and bin 39 index 89.
            const double at = first + (i + 0.5) * span / bins;
            out[static_cast<std::size_t>(i)] = v[std::min(v.size() - 1, static_cast<std::size_t>(at))];
        }
        return out;
    };
    a = trimmed(a);
    b = trimmed(b);
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / a.size();
    const double mb = std::accumulate(b.begin(), b.end(), 0.0) / b.size();
    // The result lies between -1 and 1 and ignores offset and scale, so counts of white pixels can
    // be compared with sums of alpha. A profile without variation would give 0 / 0.
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

// The end label of the next pass reads as its text does, not mirrored: the
// white of the label along its reading direction on screen follows the
// text's own column profile, not the reversed one.
TEST_F(CameraViewScreenTest, TimeLabelReadsUnmirrored)
{
    const QImage image =
        shoot(QStringLiteral("ISS_VIEW"), QStringLiteral("2012-12-21T12:00:00Z"), QStringLiteral("78,45"));
    ASSERT_EQ(image.size(), QSize(W, H));

    // The label as the page places it.
    astro::AstroLibExtensionInterface lib;
    const std::string tle = app::UserDataVO::FALLBACK_TLE.toStdString();
    const double now = utc("2012-12-21T12:00:00Z");
    const double from = now + sky::PassPath::SEARCH_DELAY;
    // Repeats the search with the elements the server delivers and the same moment as the shot, so
    // the label is expected at the end of the same pass.
    const auto pass =
        sky::PassPath::choosePass(lib.computeISSPasses(tle, from, from + sky::PassPath::SEARCH_LENGTH, LAT, LNG),
                                  [&](double t) { return lib.getHorizonHeight(t, tle, LAT, LNG); });
    ASSERT_TRUE(pass);
    std::vector<QVector3D> samples;
    for (double t : sky::PassPath::sampleTimes(pass->getStartTime(), pass->getEndTime()))
        samples.push_back(CameraViewFrame::get3DPos(1.0, lib.getTopographicISSPosition(tle, t, LAT, LNG)));
    const sky::PassPath::Label place = sky::PassPath::endLabel(sky::PassPath::catmullRomVector(samples));

    platform::Runtime runtime;
    sky::TextFieldProperties props;
    platform::TextFormat format;
    format.font = app::RegularFont::name();
    format.size = 40.0;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = platform::TextAlign::Center;
    props.defaultTextFormat = format;
    props.wordWrap = false;
    sky::TextFieldMesh label(128, 45, props);
    label.setText(QStringLiteral("18:13"));
    label.setScale(2.0f);
    label.setPosition(place.position);
    label.lookAt(QVector3D(0, 0, 0), place.up);
    const QMatrix4x4 toScene = label.sceneTransform();

    // The text's own columns, left to right: the field drawn plainly on its own.
    platform::BitmapData plain(128, 64, true, 0x00000000u);
    auto holder = platform::create<platform::Sprite>();
    holder->addChild(label.textField());
    platform::Matrix2D m;
    // Stretches the field's 45 rows to the bitmap's 64 and leaves the width alone, so bitmap
    // column x is still field column x.
    m.d = 64.0 / 45.0;
    plain.draw(*holder, m, std::nullopt, std::nullopt, true);
    // Ink per column: the bitmap starts transparent, so alpha marks drawn text, and a column's sum
    // lies between 0 and 64.
    std::vector<double> text(128, 0.0);
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 64; ++y)
            text[static_cast<std::size_t>(x)] += qAlpha(plain.image().pixel(x, y)) / 255.0;

    // White along the label's reading direction on screen (its local −x, seen from behind).
    const auto cam = camera(78.0, 45.0);
    // Scans the middle of the label in 81 steps from local x = 32 to -32, each with 21 points from
    // y = -8 to 8. The first entry is therefore where reading starts on screen.
    std::vector<double> seen;
    for (int i = -40; i <= 40; ++i) {
        double white = 0.0;
        for (int j = -10; j <= 10; ++j) {
            const QVector3D local(-0.8f * i, 0.8f * j, 0.0f); // field pixels across and along
            const QPoint p = onScreen(*cam, toScene.map(local));
            if (!image.rect().contains(p))
                continue;
            const QRgb c = image.pixel(p);
            white += std::min({qRed(c), qGreen(c), qBlue(c)}) > 200 ? 1.0 : 0.0;
        }
        seen.push_back(white);
    }
    // Asks for at least four white points of 21 in some column. An all-zero profile would leave
    // the correlations without a value.
    ASSERT_GT(*std::max_element(seen.begin(), seen.end()), 3.0) << "no label where it should stand";
    std::vector<double> reversed(text.rbegin(), text.rend());
    const double forward = correlation(seen, text);
    const double backward = correlation(seen, reversed);
    EXPECT_GT(forward, backward + 0.1) << "forward " << forward << " backward " << backward;
}

} // namespace
