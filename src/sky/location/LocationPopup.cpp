/*
 * Asks the user for a place and leads on by navigation events. createPopupContent reads the owner
 * page from the navigation data and stacks the text, the location button and the OK button. Both
 * ways out dispatch a NAV_TO_PAGE request and then close the popup. A handler of that request may
 * destroy the popup, so each way out checks that it is still alive before it touches itself again.
 */
#include "sky/location/LocationPopup.h"

#include "app/nav/NavEvent.h"
#include "app/popups/PopupArgs.h"
#include "app/shell/BlueButton.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "sky/location/LocationButton.h"

namespace sky {

namespace {
const QString OWNER_ID = QStringLiteral("ownerId");
const QString MAP_PAGE = QStringLiteral("MAP");
const QString ISS_VIEW_PAGE = QStringLiteral("ISS_VIEW");
constexpr double MARGIN_PADDINGS = 2.0;
} // namespace

LocationPopup::LocationPopup() = default;

LocationPopup::~LocationPopup() = default;

void LocationPopup::createPopupContent(const std::optional<QVariantMap>& navData)
{
    app::PopupArgs::require(navData, CLASS_NAME, OWNER_ID);
    ownerId_ = app::PopupArgs::text(navData, OWNER_ID);
    const double margin = MARGIN_PADDINGS * app::StyleDefinition::PADDING();

    auto text = platform::create<app::TextItem>(ownerId_ == ISS_VIEW_PAGE ? ISS_VIEW_TEXT : GENERAL_TEXT,
                                                QStringLiteral("h2"), QStringLiteral("100%"));
    text->left = text->right = text->top = text->bottom = margin;

    locationButton_ = platform::create<LocationButton>();

    okButton_ = platform::create<app::BlueButton>(QStringLiteral("100%"), QStringLiteral("OK"));
    auto okBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), okButton_->height() + 2.0 * margin);
    okBox->left = okBox->right = okBox->top = okBox->bottom = margin;
    okBox->addLayoutChild(okButton_);

    window()->setItems({text, locationButton_, okBox});
    setCloseButton(okButton_);

    // The callback captures a bare this, so the listener is bound to the popup's life.
    const platform::ListenerOptions mine {lifeRef()};
    locationListener_ = locationButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { onLocationButtonClick(); }, mine);
}

void LocationPopup::onLocationButtonClick()
{
    // Removed before the dispatch, so that a second click cannot request the map twice; the zero
    // id tells destructPopupContent that nothing is left to remove.
    locationButton_->removeEventListener(locationListener_);
    locationListener_ = 0;
    const platform::LifeRef self = identityRef();
    // The owner id travels along because the map page requires it to know where its own OK leads.
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, MAP_PAGE, QVariantMap {{OWNER_ID, ownerId_}});
    dispatchEvent(request);
    if (!self.alive())
        return;
    closePopup();
}

void LocationPopup::closeClickListener()
{
    const platform::LifeRef self = identityRef();
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, ownerId_);
    dispatchEvent(request);
    if (!self.alive())
        return;
    closePopup();
}

void LocationPopup::destructPopupContent()
{
    // Skipped when no button was built, and after a click on the location button, which has
    // already removed the listener.
    if (locationButton_ && locationListener_ != 0)
        locationButton_->removeEventListener(locationListener_);
    locationListener_ = 0;
    locationButton_.reset();
    okButton_.reset();
    PopupBase::destructPopupContent();
}

} // namespace sky
