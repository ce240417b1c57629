/*
 * Checks the live map of an orbit at two levels: the globe with its painted 1024 x 512 overlay,
 * and the page that runs the globe, its timer and its texts. The globe tests feed paintIssOrbit
 * made-up tracks, in which index 30 is the present, and read back overlay pixels, the globe's turn
 * and the texture's version. NaN points leave parts of a track out, so that one segment or the
 * marker alone can be measured. The page tests drive the shell's clock through opening, minute
 * ticks and leaving.
 */
#include "sky/globe/IssLivemap.h"
#include "sky/globe/IssLivemapPage.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "support/RuntimeTest.h"
#include "toolkit/ToolkitSettings.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/skins/ColorSkin.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace sky;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double K = 1024.0 / 360.0;

// A track of 121 points from a function of the index.
template <class F>
std::vector<astro::LatLng> trackOf(F point)
{
    std::vector<astro::LatLng> track;
    for (int i = 0; i < IssLivemap::TRACK_POINTS; ++i)
        track.push_back(point(i));
    return track;
}

// Only the present point and the next one: nothing but the marker.
std::vector<astro::LatLng> markerOnly(astro::LatLng now, astro::LatLng next)
{
    // A segment needs both its end points, so the only one left joins 30 and 31, and that one has
    // opacity 0.
    return trackOf([&](int i) { return i == 30 ? now : i == 31 ? next : astro::LatLng(NaN, NaN); });
}

// Longitude 0 falls on column 512 and -180 on column 0. 180 gives 1024, one past the last column,
// so callers stay below it.
int column(double lng)
{
    return static_cast<int>(std::floor(512 + lng * K));
}

// The columns holding any painted pixel.
std::pair<int, int> paintedColumns(const platform::BitmapData& b)
{
    // These start values survive when nothing is painted: the result is then {width, -1}, with the
    // last column before the first, which callers can test for.
    int first = b.width();
    int last = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y) >> 24) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

class IssLivemapTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        style = std::make_unique<app::StyleDefinition>(std::make_shared<toolkit::DeviceInfo>(runtime->stagePtr()));
        map = platform::create<IssLivemap>(640, 920);
        map->init();
        stage().addChild(map);
    }
    void TearDown() override
    {
        if (map)
            map->die();
        map.reset();
        style.reset();
        toolkit::ToolkitSettings::reset();
        RuntimeTest::TearDown();
    }
    std::uint32_t at(int x, int y) const { return map->overlay()->getPixel32(x, y); }
    static unsigned alphaOf(std::uint32_t argb) { return argb >> 24; }

    std::unique_ptr<app::StyleDefinition> style;
    std::shared_ptr<IssLivemap> map;
};

TEST_F(IssLivemapTest, TheTrackFadesWithAgeLeavesAGapAroundThePresentAndFadesAtItsFarEnd)
{
    struct Case {
        int i;
        double alpha;
        std::uint32_t color;
    };
    // Segment i joins points i - 1 and i. The opacities fit two straight ramps of 0.0525 a
    // segment: up from 0.0025 at 12 to 0.0025 + 16 x 0.0525 = 0.8425 at 28, and down from 1 at 91
    // to 0.0025 at 110. Segments 29 to 32 around the present have none. The colour changes at 31,
    // the first segment after the present.
    const std::vector<Case> cases {
        {11, 0, 0x80B5F4},       {12, 0.0025, 0x80B5F4}, {28, 0.8425, 0x80B5F4}, {29, 0, 0x80B5F4}, {30, 0, 0x80B5F4},
        {31, 0, 0xF67616},       {32, 0, 0xF67616},      {33, 1, 0xF67616},      {60, 1, 0xF67616}, {91, 1, 0xF67616},
        {110, 0.0025, 0xF67616}, {111, 0, 0xF67616},     {120, 0, 0xF67616}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_NEAR(IssLivemap::segmentAlpha(c.i), c.alpha, 1e-9);
        EXPECT_EQ(IssLivemap::segmentColor(c.i), c.color);
    }

    // One segment alone (its two points, the others not numbers), along the equator
    // eastward: its middle shows its colour at its opacity.
    struct Stroke {
        int i;
        unsigned alpha;
        std::uint32_t rgb;
    };
    // The expected alpha is the opacity times 255: segment 20 has 0.0025 + 8 x 0.0525 = 0.4225,
    // about 108, and segment 100 has 0.5275, about 135. Segment 30 ends at the present but has no
    // next point, so its clear pixel, 4 px from the present, also rules out a marker there.
    for (const Stroke& s : {Stroke {20, 108, 0x80B5F4}, Stroke {50, 255, 0xF67616}, Stroke {100, 135, 0xF67616},
                            Stroke {115, 0, 0}, Stroke {5, 0, 0}, Stroke {30, 0, 0}}) {
        SCOPED_TRACE(s.i);
        map->paintIssOrbit(trackOf([&s](int i) {
            return i == s.i || i == s.i - 1 ? astro::LatLng(0, (i - 60) * 3.0) : astro::LatLng(NaN, NaN);
        }));
        const std::uint32_t px = at(column((s.i - 0.5 - 60) * 3.0), 256);
        EXPECT_NEAR(alphaOf(px), s.alpha, 2.0);
        if (s.alpha == 255) {
            EXPECT_EQ(px & 0xFFFFFFu, s.rgb);
        } else if (s.alpha > 0) {
            EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), static_cast<int>((s.rgb >> 16) & 0xFF), 3);
        }
    }

    map->paintIssOrbit(trackOf([](int i) { return astro::LatLng(0, (i - 30) * 1.5); }));
    // 12 px wide, square caps: 6 px on either side of the line and past its last end.
    const int x50 = column(19.5 * 1.5);
    EXPECT_EQ(alphaOf(at(x50, 256 - 5)), 255u);
    EXPECT_EQ(alphaOf(at(x50, 256 + 5)), 255u);
    EXPECT_EQ(alphaOf(at(x50, 256 - 8)), 0u);
    // Point 110, at 120 degrees, ends the last segment with any opacity. That is 0.0025 x 255, or
    // about 0.6, so the cap can only be tested for an alpha above 0.
    const int end110 = column(80 * 1.5);
    EXPECT_GT(alphaOf(at(end110 + 4, 256)), 0u) << "the cap reaches past the end";
    EXPECT_GT(alphaOf(at(end110 + 4, 256 - 5)), 0u) << "square, not round";
    EXPECT_EQ(alphaOf(at(end110 + 9, 256)), 0u);
    EXPECT_EQ(map->paintCount(), 7);
}

TEST_F(IssLivemapTest, ATrackOverTheDateLineIsDrawnAsTwoHalvesReachingTheEdges)
{
    // 179 E at minute 29 after the present, 179 W the minute after.
    map->paintIssOrbit(
        trackOf([](int i) { return i < 60 ? astro::LatLng(0, 150 + (i - 30)) : astro::LatLng(0, -179 + (i - 60)); }));
    EXPECT_EQ(at(1023, 256) & 0xFFFFFFu, 0xF67616u);
    EXPECT_EQ(alphaOf(at(1023, 256)), 255u);
    EXPECT_EQ(at(0, 256) & 0xFFFFFFu, 0xF67616u);
    EXPECT_EQ(alphaOf(at(0, 256)), 255u);
    // The visible track runs from 131 to 179 degrees and from -179 to -129, which is columns 884
    // and up and 145 and down, caps aside. Only a segment drawn the long way round from 179 to
    // -179 would cross the columns tested here.
    for (int x = 200; x < 800; ++x)
        ASSERT_EQ(at(x, 256), 0u) << "nothing across the middle at x " << x;
}

TEST_F(IssLivemapTest, AMarkerAtAnEdgeShowsOnBothEdges)
{
    // 179.5 degrees is column 1022, so nearly half of the marker falls past the right edge and has
    // to appear at the left one.
    map->paintIssOrbit(markerOnly(astro::LatLng(0, 179.5), astro::LatLng(0.5, -179.5)));
    int left = 0;
    int right = 0;
    for (int y = 226; y < 286; ++y) {
        for (int x = 0; x < 12; ++x)
            left += alphaOf(at(x, y)) > 0;
        for (int x = 1012; x < 1024; ++x)
            right += alphaOf(at(x, y)) > 0;
    }
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
    for (int x = 30; x < 990; ++x)
        for (int y = 0; y < 512; y += 8)
            ASSERT_EQ(at(x, y), 0u) << x << "," << y;
}

TEST_F(IssLivemapTest, TheMarkerIsStretchedAcrossByTheLatitudeAndTheGlobeTurnsToThePresent)
{
    // Heading north: the marker stands upright, 40 x 0.65 = 26 px wide at the equator.
    map->paintIssOrbit(markerOnly(astro::LatLng(0, 7), astro::LatLng(1, 7)));
    const auto [a0, b0] = paintedColumns(*map->overlay());
    const int equator = b0 - a0 + 1;
    EXPECT_NEAR(equator, 26, 3);
    EXPECT_NEAR((a0 + b0) / 2.0, 512 + 7 * K, 2);
    // The turn is the longitude minus 90: 7 gives -83 and, further down, -20 gives -110.
    EXPECT_NEAR(map->globeContainer()->rotationY(), 7 - 90, 1e-3);
    EXPECT_EQ(map->globeContainer()->rotationX(), 0.0f);
    EXPECT_EQ(map->globeContainer()->rotationZ(), 0.0f);

    map->paintIssOrbit(markerOnly(astro::LatLng(60, -20), astro::LatLng(61, -20)));
    const auto [a60, b60] = paintedColumns(*map->overlay());
    // Wrapped on the globe, the row at latitude 60 shrinks to cos 60 = half its length, so the
    // marker is painted twice as wide, about 52 px, to keep its shape.
    EXPECT_NEAR((b60 - a60 + 1) / static_cast<double>(equator), 2.0, 0.15);
    EXPECT_NEAR(map->globeContainer()->rotationY(), -20 - 90, 1e-3);

    // Near the pole the stretch stays finite (|cos| at least 0.05: 13 x wide).
    map->paintIssOrbit(markerOnly(astro::LatLng(90, 0), astro::LatLng(89, 10)));
    const auto [ap, bp] = paintedColumns(*map->overlay());
    EXPECT_GT(bp, ap);
    EXPECT_TRUE(std::isfinite(map->globeContainer()->rotationY()));
}

TEST_F(IssLivemapTest, PointsThatAreNoNumbersBreakTheTrackAndAMissingPresentKeepsTheTurn)
{
    map->paintIssOrbit(markerOnly(astro::LatLng(10, 40), astro::LatLng(11, 41)));
    const float turned = map->globeContainer()->rotationY();
    EXPECT_NEAR(turned, 40 - 90, 1e-3);

    // The whole track except the present and the next: a line but no marker.
    // 3 degrees a minute, up to 120 E.
    map->paintIssOrbit(trackOf([](int i) {
        return i == 30 || i == 31 || i == 60 || i > 70 ? astro::LatLng(NaN, NaN) : astro::LatLng(0, (i - 30) * 3.0);
    }));
    EXPECT_EQ(map->globeContainer()->rotationY(), turned);
    EXPECT_EQ(alphaOf(at(column(0), 256)), 0u) << "no marker";
    // Point 60 is missing, so the line stops at 87 degrees and resumes at 93. With caps of 6 px
    // the painted parts end near column 765 and start again near 770, which leaves column 768
    // clear.
    EXPECT_EQ(alphaOf(at(column(90), 256)), 0u) << "segments 60 and 61 are left out";
    EXPECT_EQ(alphaOf(at(column(80), 256)), 255u);
    EXPECT_EQ(alphaOf(at(column(100), 256)), 255u);

    // An empty track clears the overlay.
    map->paintIssOrbit({});
    EXPECT_EQ(paintedColumns(*map->overlay()).second, -1);
}

TEST_F(IssLivemapTest, TheOverlayIsUploadedPerPaintNeverPerFrame)
{
    map->pause(false);
    frames(3);
    // Read after a few frames, so that work done when rendering starts does not count as a
    // repaint.
    const auto version = map->overlayTexture()->stamp().version();
    frames(30);
    EXPECT_EQ(map->overlayTexture()->stamp().version(), version);
    map->paintIssOrbit(markerOnly(astro::LatLng(0, 0), astro::LatLng(1, 1)));
    EXPECT_GT(map->overlayTexture()->stamp().version(), version);
    const auto painted = map->overlayTexture()->stamp().version();
    frames(30);
    EXPECT_EQ(map->overlayTexture()->stamp().version(), painted);
}

TEST_F(IssLivemapTest, ADragTiltsHalfADegreePerPixelAndTheTiltStays)
{
    map->pause(false);
    frames(3);
    EXPECT_EQ(map->cameraController()->minTiltAngle(), -24.0f);
    EXPECT_EQ(map->cameraController()->maxTiltAngle(), 36.0f);
    // 20 px down give 10 degrees. The camera adds the tilt offset of 6, hence 16, and its limits
    // of -24 and 36 are -30 and 30 moved by that offset.
    press(320, 300);
    move(320, 320);
    frames(1);
    EXPECT_NEAR(map->camTilt(), 10.0, 1e-9);
    EXPECT_EQ(map->cameraController()->tiltAngle(), 16.0f);
    EXPECT_EQ(map->lightController()->tiltAngle(), 16.0f) << "the camera's tilt, offset included";
    move(320, 600);
    frames(1);
    EXPECT_NEAR(map->camTilt(), 30.0, 1e-9) << "dy is clamped to 60 px";
    EXPECT_EQ(map->cameraController()->tiltAngle(), 36.0f);
    release(320, 600);
    const double pan = map->cameraController()->panAngle();
    frames(10);
    EXPECT_NEAR(map->camTilt(), 30.0, 1e-9) << "no spring back";
    EXPECT_NEAR(map->cameraController()->panAngle(), pan + 1.0, 1e-3);

    // A drag starts from the tilt already held and adds at most 30 either way: the first full drag
    // up takes 30 to 0, the second takes 0 to -30, which with the offset is the camera's lower
    // limit of -24.
    press(320, 600);
    move(320, 0);
    frames(1);
    EXPECT_NEAR(map->camTilt(), 0.0, 1e-9);
    release(320, 0);
    press(320, 600);
    move(320, 0);
    frames(1);
    EXPECT_EQ(map->cameraController()->tiltAngle(), -24.0f);
    release(320, 0);
}

TEST_F(IssLivemapTest, DieFreesTheOverlayAndIsHarmlessTwice)
{
    map->pause(false);
    frames(3);
    const auto view = map->view();
    map->die();
    EXPECT_TRUE(view->disposed());
    EXPECT_EQ(map->overlay(), nullptr);
    map->die();
    // The dead map is still a child of the stage, so calls and frames can reach it and have to
    // cope without the overlay.
    map->paintIssOrbit(markerOnly(astro::LatLng(0, 0), astro::LatLng(1, 1)));
    map->renderFrame();
    map->resizeTo(10, 10);
    frames(2);
}

TEST(IssLivemapBar, TextsFollowTheirRules)
{
    struct Case {
        const char* what;
        QString got;
        QString expected;
    };
    // Coordinates are cut, not rounded, to two decimals and lose their sign: 51.678 gives 51.67
    // and -12.3456 gives 12.34. Only values above 0 are Nord or Ost; 0 itself is Süd or West.
    // Speed is multiplied by 3600, from km/s to km/h, so 7.6667 gives 27600.12, and a whole result
    // has no decimals. Heights lose their fraction, and NaN becomes 0. The time is given in
    // milliseconds since the epoch.
    const std::vector<Case> cases {
        {"north", IssLivemapPage::latitudeValue(51.678), QStringLiteral("51.67° <span class='small'>Nord</span>")},
        {"zero latitude", IssLivemapPage::latitudeValue(0), QStringLiteral("0.00° <span class='small'>Süd</span>")},
        {"south", IssLivemapPage::latitudeValue(-12.3456), QStringLiteral("12.34° <span class='small'>Süd</span>")},
        {"east", IssLivemapPage::longitudeValue(7), QStringLiteral("7.00° <span class='small'>Ost</span>")},
        {"zero longitude", IssLivemapPage::longitudeValue(0), QStringLiteral("0.00° <span class='small'>West</span>")},
        {"west", IssLivemapPage::longitudeValue(-6.2), QStringLiteral("6.20° <span class='small'>West</span>")},
        {"speed", IssLivemapPage::speedValue(7.6667), QStringLiteral("27600.12")},
        {"whole speed", IssLivemapPage::speedValue(7.66), QStringLiteral("27576")},
        {"height", IssLivemapPage::heightValue(408.97), QStringLiteral("408")},
        {"no height", IssLivemapPage::heightValue(NaN), QStringLiteral("0")},
        {"position unknown", IssLivemapPage::positionText(std::nullopt),
         QStringLiteral("<span class='small'>Koordinaten</span><br><b>0<br>0</b>")},
        {"time unknown", IssLivemapPage::timeText(std::nullopt),
         QStringLiteral("<span class='small'>Zeit</span><br>--:-- <span class='small'>UTC</span>")},
        {"time", IssLivemapPage::timeText(1356109800000.0),
         QStringLiteral("<span class='small'>Zeit</span><br>17:10 <span class='small'>UTC</span>")},
        {"height text", IssLivemapPage::heightText(408.97),
         QStringLiteral("<span class='small'>Höhe</span><br><b>408</b> <span class='small'>km</span>")},
        {"speed text", IssLivemapPage::speedText(7.66),
         QStringLiteral("<span class='small'>Geschwindigkeit</span><br>27576 <span class='small'>km/h</span>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

// The page in the real shell, its introduction hidden.
class IssLivemapPageTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bind<IssLivemapPage>(QStringLiteral("ISS_LIVE"));
        app::Model::getInstance().userData().hideContent(QStringLiteral("ISS_LIVE"));
        advance(600.0);
        settle();
    }
    std::shared_ptr<IssLivemapPage> page()
    {
        // Null when the current page is of another class, so the tests assert the result before
        // using it.
        return std::dynamic_pointer_cast<IssLivemapPage>(pageStack().currentPage());
    }
};

TEST_F(IssLivemapPageTest, TheGlobeStartsAfterTheFadeInAndUpdatesAtRenderStartAndEveryMinute)
{
    open(QStringLiteral("ISS_LIVE"));
    const auto livemap = page();
    ASSERT_TRUE(livemap);
    ASSERT_TRUE(livemap->globe());
    EXPECT_TRUE(livemap->globe()->running());
    EXPECT_EQ(livemap->updateCount(), 1) << "one update at once";
    EXPECT_EQ(livemap->globe()->paintCount(), 1);
    ASSERT_TRUE(livemap->timer());
    EXPECT_TRUE(livemap->timer()->running());
    EXPECT_EQ(livemap->globe()->sceneWidth(), livemap->width());
    EXPECT_EQ(livemap->globe()->offsetY(), -180.0);
    EXPECT_EQ(livemap->globe()->tiltOffset(), 6.0);
    advance(400);
    EXPECT_EQ(livemap->blackSkin()->alpha(), 0.0) << "faded out over 0.3 s";
    const auto shellBackground = livemap->layoutParent()->backgroundSkin();
    EXPECT_FALSE(shellBackground->visible()) << "nothing 2D between the globe and the page";
    EXPECT_NE(livemap->positionItem()->text(), IssLivemapPage::positionText(std::nullopt));

    // The next tick within a minute of the first update, then one a minute.
    const double start = clock().elapsed();
    // The first tick can come anywhere within the minute, so the clock moves in steps of 10 ms
    // until it is seen. The limit of 61 s ends the loop if the timer stays silent, and the next
    // check then fails.
    while (livemap->updateCount() < 2 && clock().elapsed() - start < 61000)
        advance(10);
    EXPECT_EQ(livemap->updateCount(), 2);
    EXPECT_EQ(livemap->globe()->paintCount(), 2);
    // The loop stops at most 10 ms after the tick, so this lands no later than 59990 ms after it,
    // still short of a minute. The 40 ms that follow carry the clock past 60000.
    advance(60000 - 20);
    EXPECT_EQ(livemap->updateCount(), 2);
    advance(40);
    EXPECT_EQ(livemap->updateCount(), 3);
    frames(120);
    EXPECT_EQ(livemap->globe()->paintCount(), 3) << "nothing painted per frame";

    // Leaving: the globe goes when the fade-out is over, the timer with the page.
    const std::weak_ptr<IssLivemap> globe = livemap->globe();
    open(QStringLiteral("SETTINGS"));
    EXPECT_TRUE(shellBackground->visible());
    EXPECT_TRUE(globe.expired());
    EXPECT_EQ(livemap->timer(), nullptr);
}

TEST_F(IssLivemapPageTest, LeavingWithinTheStartDelayMakesNoGlobe)
{
    open(QStringLiteral("ISS_LIVE"));
    const auto livemap = page();
    ASSERT_TRUE(livemap);
    // The hooks are called directly from here on, to stop between them at a moment that open()
    // would run past.
    livemap->onFadeOutComplete(); // the globe of the first visit goes
    ASSERT_FALSE(livemap->globe());
    livemap->onFadeInComplete();
    advance(30);
    // The globe is not made yet at 30 ms; the start of the fade-out has to cancel the pending
    // start, or a globe would appear on a page that is leaving.
    livemap->onFadeOutStart();
    advance(200);
    EXPECT_FALSE(livemap->globe());
    EXPECT_EQ(livemap->updateCount(), 1);
}

} // namespace
