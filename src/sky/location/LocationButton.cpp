/*
 * Shows the home place on two lines and fills in whatever is missing. drawCaption() is the centre:
 * it reads the stored home and either shows it, waits for a GPS change, or shows coordinates while
 * askForPlaceName() fetches a name. Both waits end by calling drawCaption() again, so the settings
 * are the one source of the caption and the callbacks carry no text of their own.
 */
#include "sky/location/LocationButton.h"

#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "sky/location/GeocodingParser.h"
#include "sky/location/ReverseGeocodingService.h"
#include "toolkit/skins/LayoutSkin.h"
#include "toolkit/utils/NumberText.h"

#include <cmath>

namespace sky {

using namespace platform::literals;
using app::Model;
using app::StyleDefinition;

namespace {
// The layout constants are multiples of PADDING(); the font sizes are master pixels, which
// fontSize() multiplies by SCALING().
constexpr double HEIGHT_PADDINGS = 6.0;
constexpr double ICON_LEFT_PADDINGS = 2.0;
constexpr double TEXT_LEFT_PADDINGS = 6.0;
constexpr double LINE_TWO_BOTTOM_PADDINGS = 0.5;
constexpr double LINE_ONE_FONT_SIZE = 36.0;
constexpr double LINE_TWO_FONT_SIZE = 28.0;

// Exact halves go up, for negative values too. 51.3127149 becomes 5131271.99 with the half added,
// is floored to 5131271 and gives 51.31271.
double roundToFiveDecimals(double value)
{
    return std::floor(value * 100000.0 + 0.5) / 100000.0;
}

QString fontSize(double masterPixels)
{
    return toolkit::NumberText::shortest(masterPixels * StyleDefinition::SCALING());
}

// The comparison is exact, so even the smallest move of the home counts as another place and
// allows a new request.
bool samePlace(const astro::LatLng& a, const astro::LatLng& b)
{
    return a.lat == b.lat && a.lng == b.lng;
}
} // namespace

LocationButton::LocationButton() : LayoutItem(QStringLiteral("100%"), HEIGHT_PADDINGS * StyleDefinition::PADDING()) {}

LocationButton::~LocationButton() = default;

void LocationButton::initDisplayList()
{
    LayoutItem::initDisplayList();
    const double p = StyleDefinition::PADDING();
    skin_ = platform::create<toolkit::LayoutSkin>(QStringLiteral("LocationButtonBgAsset"));
    setBackgroundSkin(skin_);

    // The icon at its own size x SCALING; the box's left margin lies inside it.
    const platform::DisplayObjectPtr iconArt = platform::NamedGraphics::create("LocationButtonIconAsset"_graphic);
    const double iconWidth = iconArt->width() * StyleDefinition::SCALING();
    const double iconHeight = iconArt->height() * StyleDefinition::SCALING();
    const toolkit::LayoutItemPtr icon = LayoutItem::wrapDisplayObject(
        iconArt, iconWidth + ICON_LEFT_PADDINGS * p, iconHeight, QStringLiteral("LEFT"), QStringLiteral("MIDDLE"));
    icon->left = ICON_LEFT_PADDINGS * p;
    // The icon and both lines are kept out of mouse handling; the press is listened for on the
    // button itself.
    icon->setMouseEnabled(false);
    addLayoutChild(icon);

    auto makeLine = [&](const QString& alignV) {
        auto line = platform::create<app::TextItem>(QString(), QString(), QStringLiteral("100%"),
                                                    QStringLiteral("LEFT"), QStringLiteral("TOP"));
        line->setSingleLine(true);
        line->setTextMouseEnabled(false);
        line->setMouseEnabled(false);
        line->left = TEXT_LEFT_PADDINGS * p;
        line->setAlignV(alignV);
        addLayoutChild(line);
        return line;
    };
    lineOneItem_ = makeLine(QStringLiteral("TOP"));
    lineTwoItem_ = makeLine(QStringLiteral("BOTTOM"));
    lineTwoItem_->bottom = LINE_TWO_BOTTOM_PADDINGS * p;
    // setLines() writes to both text items without a check, so it can run only once both exist.
    setLines(INITIAL_LINE_ONE, INITIAL_LINE_TWO);

    const platform::ListenerOptions mine {lifeRef()};
    addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); }, mine);
    drawCaption();
}

void LocationButton::drawCaption()
{
    // die() releases the text items, so a late reply or GPS change must stop here.
    if (destroyed())
        return;
    Model& model = Model::getInstance();
    // Drawing also changes the model: an EXTERNAL setting is switched to INTERNAL before the home
    // is read.
    if (model.setLocationBy() == Model::EXTERNAL)
        model.setSetLocationBy(Model::INTERNAL);
    const app::UserData& settings = model.userData();
    const astro::LatLng home = settings.homeLatLng();
    const QString name = settings.homeGeoString();

    if (!home.isValid()) {
        if (!model.gpsData().canAppUseGPS()) {
            setLines(QStringLiteral("Kein GPS"), QStringLiteral("Ortung ist deaktiviert"));
        } else {
            setLines(QStringLiteral("Einen Moment bitte ..."), QStringLiteral("Warte auf Ortung"));
            waitForGps();
        }
        return;
    }
    if (name.isEmpty()) {
        setLines(QStringLiteral("Koordinaten"), coordinatesText(home));
        // This check ends the cycle of reply and redraw. A reply without a usable name stores an
        // empty one and draws again; as askedFor_ still equals the home, no second request goes
        // out.
        if (!askedFor_ || !samePlace(*askedFor_, home))
            askForPlaceName(home);
        return;
    }
    // "Dorf,Deutschland" fills both lines. "Deutschland" alone has one piece, so the coordinates
    // take line two, while "Weiler," has an empty second piece and leaves line two blank.
    const QStringList pieces = name.split(QLatin1Char(','));
    setLines(pieces.at(0), pieces.size() > 1 ? pieces.at(1) : coordinatesText(home));
}

QString LocationButton::coordinatesText(const astro::LatLng& location)
{
    return toolkit::NumberText::shortest(roundToFiveDecimals(location.lat)) + QStringLiteral(", ") +
           toolkit::NumberText::shortest(roundToFiveDecimals(location.lng));
}

void LocationButton::setLines(const QString& one, const QString& two)
{
    lineOne_ = one;
    lineTwo_ = two;
    // Place names come from outside and the items read HTML, so the text is escaped here; lineOne_
    // and lineTwo_ keep it unescaped.
    lineOneItem_->setText(QStringLiteral("<h1><font size='") + fontSize(LINE_ONE_FONT_SIZE) + QStringLiteral("'>") +
                          one.toHtmlEscaped() + QStringLiteral("</font></h1>"));
    lineTwoItem_->setText(QStringLiteral("<h2><font size='") + fontSize(LINE_TWO_FONT_SIZE) + QStringLiteral("'>") +
                          two.toHtmlEscaped() + QStringLiteral("</font></h2>"));
    updateLayout();
}

void LocationButton::waitForGps()
{
    // Several draws may happen while no home is known; the id makes sure that they share one
    // listener.
    if (gpsListener_ != 0)
        return;
    const platform::ListenerOptions mine {lifeRef()};
    gpsListener_ = Model::getInstance().gpsData().addEventListener(
        platform::Event::CHANGE,
        [this](platform::Event&) {
            // Stopping must come before drawing: if the home is still invalid, drawCaption() waits
            // again, and waitForGps() registers only while the id is 0.
            stopWaitingForGps();
            drawCaption();
        },
        mine);
}

void LocationButton::stopWaitingForGps()
{
    if (gpsListener_ == 0)
        return;
    Model::getInstance().gpsData().removeEventListener(gpsListener_);
    gpsListener_ = 0;
}

void LocationButton::askForPlaceName(const astro::LatLng& location)
{
    const std::shared_ptr<ReverseGeocodingService> service = ReverseGeocodingService::send(location.lat, location.lng);
    if (!service)
        return;
    // Set only once a request exists, so a send that gave no service is tried again at the next
    // draw.
    askedFor_ = location;
    // The reply outlives the button: it holds the button weakly and is owned by the service.
    const std::weak_ptr<LocationButton> button = std::static_pointer_cast<LocationButton>(shared_from_this());
    // A shared pointer in the service's own listener would keep the service alive for good, hence
    // the plain one.
    const ReverseGeocodingService* raw = service.get();
    const platform::ListenerOptions ownedByService {service->lifeRef()};
    service->addEventListener(
        platform::Event::COMPLETE,
        [button, raw, location](platform::Event&) {
            app::UserData& settings = Model::getInstance().userData();
            // The home may have changed while the request ran; its answer would then name the
            // wrong place and is dropped.
            if (!samePlace(settings.homeLatLng(), location))
                return;
            // The name is stored even if the button has gone, so the next button finds it in the
            // settings.
            settings.setHomeGeoString(GeocodingParser::readHomeGeoString(raw->reply()));
            if (const std::shared_ptr<LocationButton> alive = button.lock())
                alive->drawCaption();
        },
        ownedByService);
}

void LocationButton::onPress()
{
    press_.showPressedLook(lifeRef(), skin_);
}

void LocationButton::die()
{
    stopWaitingForGps();
    // The pressed look was given skin_, so it is cancelled before the skin is released.
    press_.cancel();
    lineOneItem_.reset();
    lineTwoItem_.reset();
    skin_.reset();
    LayoutItem::die();
}

} // namespace sky
