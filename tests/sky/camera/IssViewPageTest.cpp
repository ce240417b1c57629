/*
 * Checks the page of the next ISS pass: its times, place names, labels and edge arrows, the alerts
 * when no pass can be shown, and replies that come too late. The page works from two server
 * replies, the orbit elements for the pass and the geocoder's for the place. Tests that change a
 * reply do so before opening the page, since opening it sends the requests. openView() then waits
 * until either a pass or an alert is there.
 */
#include "sky/camera/IssViewPage.h"

#include "app/pages/PageStack.h"
#include "app/pages/PageStackItem.h"
#include "app/pages/PopupStack.h"
#include "app/pages/PopupStackItem.h"
#include "sky/camera/BusyWindow.h"
#include "sky/camera/OrientationCompass.h"
#include "sky/camera/TextFieldMesh.h"
#include "sky/orientation/DeviceDirection.h"
#include "sky/support/SkyViewTest.h"

#include <gtest/gtest.h>

namespace {

using sky::IssViewPage;

// Two-line element checksum: digits count, a minus counts 1, modulo 10.
QString withChecksum(QString line)
{
    // Sums the first 68 characters and writes the last digit of the sum into the 69th, so a sum of
    // 47 gives 7. The line must already have 69 characters.
    int sum = 0;
    for (int i = 0; i < 68; ++i) {
        const QChar c = line[i];
        if (c.isDigit())
            sum += c.digitValue();
        else if (c == QLatin1Char('-'))
            sum += 1;
    }
    line[68] = QChar(QLatin1Char('0' + sum % 10));
    return line;
}

// Starts at noon UTC, about five hours before the pass, with the device facing 274 / 32, close to
// the middle of the pass at 273.7 / 31.8.
class IssViewPageTest : public skytest::SkyViewTest {
protected:
    double startMs() const override { return utc("2012-12-21T12:00:00Z"); }
    double azimuth() const override { return 274.0; }
    double altitude() const override { return 32.0; }

    IssViewPage* page()
    {
        const auto item = pageStack().pageItem(pageStack().currentId());
        return item ? dynamic_cast<IssViewPage*>(item->page().get()) : nullptr;
    }
    bool waiting() const override { return false; }
    // Waits for the pass or the alert.
    void openView()
    {
        openAndWait(QStringLiteral("ISS_VIEW"));
        // Up to 500 rounds of 2 ms, about a second, each followed by a frame. page() is asked anew
        // in each round because the current page may change; the loop also ends when it is gone.
        for (int i = 0; i < 500 && page() && !page()->issPass() && !router().isPopupVisible(); ++i) {
            testsupport::pumpFor(2);
            frames(1);
        }
        settle();
    }
    // Gives an empty string when there is no recorded popup, no navigation data or no target, so a
    // comparison with a page id then fails.
    QString alertTarget()
    {
        const app::PopupStackItemPtr item = popupStack().popupItem(popupStack().currentId());
        const auto* popup = item ? dynamic_cast<apptest::RecordingPopup*>(item->popup().get()) : nullptr;
        return popup && popup->navData ? popup->navData->value(QStringLiteral("targetId")).toString() : QString();
    }
};

TEST_F(IssViewPageTest, ShowsTheNextPassWithItsTimesAndThePlace)
{
    openView();
    IssViewPage* view = page();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->issPass());
    // Pass start 17:09:24 UTC by an independent reference: 18:09 in Kassel.
    EXPECT_NEAR(view->issPass()->getStartTime(), utc("2012-12-21T17:09:24Z"), 30000);
    EXPECT_EQ(view->dateText(), QStringLiteral("21.12.2012"));
    EXPECT_EQ(view->startTimeText(), QStringLiteral("18:09"));
    const std::vector<QString> bar = view->barTexts();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0], QStringLiteral("<span class='small'>Nächster Überflug:</span><br><b>21.12.2012</b><br><b>"
                                     "18:09 Uhr</b>"));
    // The place as the geocoder names it, escaped.
    testsupport::pumpUntil([&] { return view->barTexts()[1].contains(QStringLiteral("Kassel")); }, 3000);
    EXPECT_EQ(view->barTexts()[1], QStringLiteral("<span class='small'>Gewählter Ort:</span><br><b>Kassel</b><br><b>"
                                                  "Hessen &lt;Nord&gt;</b>"));
    // The busy window went; the path, the labels and the horizon are in the scene.
    EXPECT_FALSE(view->busyWindow());
    ASSERT_TRUE(view->frame());
    EXPECT_EQ(view->curve().size(), 128u);
    // 128 curve points have 127 steps between them, so the path must hold more than one segment
    // per step.
    EXPECT_GT(view->path()->numSegments(), 127);
    EXPECT_EQ(view->startLabel()->text(), view->startTimeText());
    EXPECT_EQ(view->endLabel()->text(), view->endTimeText());
    EXPECT_NEAR(view->startLabel()->scaleX(), 2.0, 1e-6);
    EXPECT_TRUE(view->frame()->horizon());
}

TEST_F(IssViewPageTest, PlaceStaysInCoordinatesWhenTheGeocoderFails)
{
    server.setReply(QStringLiteral("/geo/reverse"), 500, "");
    openView();
    IssViewPage* view = page();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->issPass());
    testsupport::pumpFor(100);
    frames(5);
    // Exactly one request: the failure is not followed by a second try, and the place stays in
    // coordinates.
    EXPECT_EQ(server.requestCount(QStringLiteral("/geo/reverse")), 1);
    EXPECT_EQ(view->barTexts()[1], QStringLiteral("<span class='small'>Gewählter Ort:</span><br><b>LAT: 51.3090209</b>"
                                                  "<br><b>LON: 9.4762981</b>"));
}

TEST_F(IssViewPageTest, EdgeArrowsPointToTheMiddleOfThePassAndFadeNearIt)
{
    openView();
    IssViewPage* view = page();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->issPass());
    // Facing the middle of the pass (az 273.7, alt 31.8): the arrows fade out.
    frames(90);
    EXPECT_LT(view->compass()->alpha(), 0.1);
    // Looking north along the horizon: the pass is up and to the left.
    sky::DeviceDirection::getInstance().sensor().deliverEuler(90, 0, 0);
    frames(90);
    EXPECT_GT(view->compass()->alpha(), 0.9);
    const QString arrow = sky::OrientationCompass::arrowFor(view->compass()->rotation());
    EXPECT_TRUE(arrow == QStringLiteral("ml") || arrow == QStringLiteral("tl")) << arrow.toStdString();
}

TEST_F(IssViewPageTest, FailedElementRequestAlertsAndLeadsHome)
{
    server.setReply(QStringLiteral("/orbit/getOrbitElements.ashx"), 500, "");
    openView();
    EXPECT_EQ(shownMessage(), IssViewPage::TLE_FAILED);
    EXPECT_EQ(alertTarget(), QStringLiteral("PLANET_NAVI"));
    IssViewPage* view = page();
    // The page is still the current one under the alert, with no pass and its busy window open.
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->issPass());
    EXPECT_TRUE(view->busyWindow());
}

TEST_F(IssViewPageTest, NoVisiblePassAlertsNoSightings)
{
    // An equatorial orbit never rises over Kassel.
    const QString tle = app::UserDataVO::FALLBACK_TLE;
    // Characters 9 to 16 of the second line hold the inclination. The new value has eight
    // characters too, so the later fields keep their columns, but the checksum must be renewed. At
    // ISS height such an orbit is visible only to about 20 degrees of latitude, and Kassel lies at
    // 51.
    QString line2 = tle.mid(69);
    line2.replace(8, 8, QStringLiteral("000.0000"));
    server.setReply(QStringLiteral("/orbit/getOrbitElements.ashx"), 200,
                    (tle.left(69) + QStringLiteral("\n") + withChecksum(line2) + QStringLiteral("\n")).toUtf8());
    openView();
    EXPECT_EQ(shownMessage(), IssViewPage::NO_PASS);
    EXPECT_EQ(alertTarget(), QStringLiteral("PLANET_NAVI"));
}

TEST_F(IssViewPageTest, AnswersAfterLeavingAreIgnored)
{
    const QString tle = app::UserDataVO::FALLBACK_TLE;
    testsupport::LoopbackServer::Reply late;
    late.body = (tle.left(69) + QStringLiteral("\n") + tle.mid(69) + QStringLiteral("\n")).toUtf8();
    late.delayMs = 400;
    server.setReply(QStringLiteral("/orbit/getOrbitElements.ashx"), late);
    // openView() would wait for the pass and so for the delayed reply; here the page has to be
    // left before it arrives.
    openAndWait(QStringLiteral("ISS_VIEW"));
    const auto item = pageStack().pageItem(QStringLiteral("ISS_VIEW"));
    ASSERT_TRUE(item);
    // Shared ownership keeps the page object alive after the stack lets go of it, so its state can
    // still be read when the reply arrives.
    const std::shared_ptr<app::PageBase> kept = item->page();
    open(QStringLiteral("PLANET_NAVI"));
    auto* view = dynamic_cast<IssViewPage*>(kept.get());
    ASSERT_NE(view, nullptr);
    testsupport::pumpFor(800); // the reply arrives now
    frames(10);
    EXPECT_EQ(server.requestCount(QStringLiteral("/orbit/getOrbitElements.ashx")), 1);
    EXPECT_FALSE(view->issPass());
    view->setPlace(QStringLiteral("Kassel"), QStringLiteral("Hessen"));
    EXPECT_TRUE(view->barTexts().empty());
    EXPECT_FALSE(router().isPopupVisible());
    EXPECT_FALSE(sky::DeviceDirection::getInstance().enabled());
}

} // namespace

namespace {

class IssViewLateGeocoderTest : public IssViewPageTest {};

TEST_F(IssViewLateGeocoderTest, AGeocodingReplyAfterLeavingIsIgnored)
{
    testsupport::LoopbackServer::Reply late;
    late.body = "<reversegeocode><addressparts><city>Kassel</city></addressparts></reversegeocode>";
    late.delayMs = 400;
    server.setReply(QStringLiteral("/geo/reverse"), late);
    // Here the pass must be found first. The geocoder's reply is held back for 400 ms, so it is
    // still due when the page is left; the count of one below shows that it was requested.
    openView();
    const auto item = pageStack().pageItem(QStringLiteral("ISS_VIEW"));
    ASSERT_TRUE(item);
    const std::shared_ptr<app::PageBase> kept = item->page();
    auto* view = dynamic_cast<IssViewPage*>(kept.get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->issPass());
    open(QStringLiteral("PLANET_NAVI"));
    testsupport::pumpFor(800);
    frames(5);
    EXPECT_EQ(server.requestCount(QStringLiteral("/geo/reverse")), 1);
    EXPECT_TRUE(view->barTexts().empty());
    EXPECT_EQ(pageStack().currentId(), QStringLiteral("PLANET_NAVI"));
}

} // namespace
