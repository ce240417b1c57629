/*
 * Opens the ISS position page inside the app fixture and checks its track, marker, text bar, radar
 * arrow and clean-up. Each test opens the page, fetches it through page() and reads its state;
 * expected track pieces come from IssPath::draw, fed with the page's own samples. Time, frames and
 * device direction move only when a test drives them through advance(), frames() or the sensor, so
 * a changed value needs such a step before it is checked.
 */
#include "sky/camera/IssPositionPage.h"

#include "app/pages/PageStack.h"
#include "app/pages/PageStackItem.h"
#include "sky/camera/IssPath.h"
#include "sky/orientation/DeviceDirection.h"
#include "sky/support/SkyViewTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using sky::IssPath;
using sky::IssPositionPage;

class IssPositionPageTest : public skytest::SkyViewTest {
protected:
    // Gives null when the current page is missing or of another type, so callers assert first. The
    // pointer owns nothing and must not be used once the page has been left.
    IssPositionPage* page()
    {
        const auto item = pageStack().pageItem(pageStack().currentId());
        return item ? dynamic_cast<IssPositionPage*>(item->page().get()) : nullptr;
    }
};

TEST_F(IssPositionPageTest, TrackOfNinetyOneSamplesColouredAtNowAndTapered)
{
    openAndWait(QStringLiteral("ISS_POS"));
    IssPositionPage* view = page();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->issTimes().size(), 91u);
    EXPECT_EQ(view->issTimes()[30], view->now());
    EXPECT_EQ(view->issTimes().back(), view->now() + 3600000.0);

    const IssPath::Drawing drawing =
        IssPath::draw(view->issTimes(), view->issPositions(), view->issPosition(), view->now());
    ASSERT_FALSE(drawing.pieces.empty());
    // Outline then line for every drawn step, as in the scene.
    ASSERT_EQ(view->path()->numSegments(), static_cast<int>(2 * drawing.pieces.size()));
    const IssPath::Piece* firstOrange = nullptr;
    for (const IssPath::Piece& p : drawing.pieces) {
        const bool future = view->issTimes()[p.sample] > view->now();
        EXPECT_EQ(p.line.startColor, future ? IssPath::FUTURE_COLOR : IssPath::PAST_COLOR) << p.sample;
        EXPECT_EQ(p.outline.startColor, IssPath::OUTLINE_COLOR);
        if (future && !firstOrange)
            firstOrange = &p;
        // Nothing of the track inside the marker's rim (the ends reach past a
        // clipped point by the 2.5 % lengthening of the step only).
        const QVector3D a = p.line.start.normalized();
        const QVector3D b = p.line.end.normalized();
        // Rounding can lift the dot product of two unit vectors just above 1, where acos would
        // give NaN; hence the clamp.
        const double step = std::acos(std::clamp(QVector3D::dotProduct(a, b), -1.0f, 1.0f));
        const double rim = std::acos(IssPath::rimInside());
        for (const QVector3D& end : {a, b}) {
            // Angle between the ISS and an end of the piece. The rim lies about 9 degrees out; for
            // a step of 4 degrees an end may reach 0.12 degrees inside it.
            const double off = std::acos(std::clamp(QVector3D::dotProduct(view->issPosition(), end), -1.0f, 1.0f));
            EXPECT_GT(off, rim - 0.03 * step - 1e-4) << p.sample;
        }
    }
    ASSERT_NE(firstOrange, nullptr);
    EXPECT_EQ(firstOrange->sample, 31);

    struct Width {
        int sample;
        float factor;
    };
    // The track thins toward both ends: the early factors are (sample + 1) / 25, the late ones (91
    // - sample) / 25. Sample 1 therefore has an outline of 22 * 2 / 25 = 1.76, and sample 67 a
    // line of 18 * 24 / 25 = 17.28.
    for (const Width w : {Width {1, 2.0f / 25}, Width {24, 1.0f}, Width {67, 24.0f / 25}, Width {90, 1.0f / 25}}) {
        for (const IssPath::Piece& p : drawing.pieces) {
            if (p.sample != w.sample)
                continue;
            EXPECT_FLOAT_EQ(p.outline.startThickness, 22.0f * w.factor) << w.sample;
            EXPECT_FLOAT_EQ(p.line.endThickness, 18.0f * w.factor) << w.sample;
        }
    }
    // The marker stands at the ISS, turned to face the observer.
    EXPECT_TRUE(view->marker()->visible());
    EXPECT_NEAR((view->marker()->position() - view->issPosition() * 1125.0f).length(), 0.0, 1e-2);
}

TEST_F(IssPositionPageTest, BarShowsDirectionUtcTimeSpeedAndHeight)
{
    openAndWait(QStringLiteral("ISS_POS"));
    IssPositionPage* view = page();
    ASSERT_NE(view, nullptr);
    const std::vector<QString> texts = view->barTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], QStringLiteral("<span class='small'>Richtung</span><br><b>W</b>"));
    EXPECT_EQ(texts[1], QStringLiteral("<span class='small'>Zeit</span><br>17:10 <span class='small'>UTC</span></b>"));
    const QString speed = texts[2].section(QStringLiteral("<br>"), 1).section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double kmh = speed.toDouble(&ok);
    ASSERT_TRUE(ok) << speed.toStdString();
    EXPECT_GT(kmh, 27000);
    EXPECT_LT(kmh, 28500);
    // Without a decimal point the section is empty, so whole numbers pass as well as one or two
    // decimals.
    EXPECT_LE(speed.section(QLatin1Char('.'), 1).size(), 2);
    const QString height = texts[3].section(QStringLiteral("<b>"), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_FALSE(height.contains(QLatin1Char('.')));
    EXPECT_GT(height.toInt(), 300);
}

TEST_F(IssPositionPageTest, EveryFiveSecondsTheTrackMovesOnAndTheFixThatTurnedUnsetStays)
{
    openAndWait(QStringLiteral("ISS_POS"));
    IssPositionPage* view = page();
    ASSERT_NE(view, nullptr);
    const double first = view->now();
    const QVector3D before = view->issPosition();
    // If the page took over the unset position, the ISS direction could turn NaN; the finite check
    // below shows that the last fix is kept.
    app::Model::getInstance().gpsData().setEnabledByUser(false); // gpsLatLng turns unset
    advance(5000);
    frames(1);
    EXPECT_GE(view->now(), first + 5000);
    EXPECT_TRUE(IssPath::isFinite(view->issPosition()));
    EXPECT_GT((view->issPosition() - before).length(), 1e-3); // the ISS moved
    EXPECT_TRUE(view->marker()->visible());
}

TEST_F(IssPositionPageTest, RadarArrowFadesWithTheIssInViewAndTurnsTowardIt)
{
    openAndWait(QStringLiteral("ISS_POS"));
    IssPositionPage* view = page();
    ASSERT_NE(view, nullptr);
    // Looking at the ISS: the arrow fades out.
    frames(60);
    EXPECT_LT(view->radar()->alpha(), 0.05);
    // Looking north: the ISS stands to the west (left), the arrow turns there and shows.
    sky::DeviceDirection::getInstance().sensor().deliverEuler(90, 0, 0);
    frames(60);
    EXPECT_GT(view->radar()->alpha(), 0.95);
    // Brings a negative angle into 0 to 360: -90 becomes 270, which points left.
    const double r = std::fmod(view->radarArrow()->rotation() + 360.0, 360.0);
    EXPECT_NEAR(r, 270, 30);
}

TEST_F(IssPositionPageTest, LeavingStopsTheCameraAndReleasesEverything)
{
    openAndWait(QStringLiteral("ISS_POS"));
    IssPositionPage* view = page();
    ASSERT_NE(view, nullptr);
    // Fetched before leaving, because the page can no longer be asked for its camera afterwards.
    const auto camera = view->frame()->camBg();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->started());
    EXPECT_TRUE(sky::DeviceDirection::getInstance().enabled());
    open(QStringLiteral("PLANET_NAVI"));
    EXPECT_FALSE(camera->started());
    EXPECT_FALSE(sky::DeviceDirection::getInstance().enabled());
    EXPECT_EQ(pageStack().currentId(), QStringLiteral("PLANET_NAVI"));
    advance(10000); // no timer or frame step calls into the page gone
    frames(10);
}

} // namespace
