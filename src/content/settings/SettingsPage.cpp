#include "content/settings/SettingsPage.h"

#include "app/controls/LayoutUtils.h"
#include "app/controls/ListItem.h"
#include "app/controls/Switch.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavRouter.h"
#include "app/records/LinkVO.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"
#include "toolkit/skins/LayoutSkin.h"

namespace content {

using namespace platform::literals;

SettingsPage::SettingsPage() = default;

SettingsPage::~SettingsPage() = default;

void SettingsPage::createPageContent(const std::optional<QVariantMap>&)
{
    const double p = app::StyleDefinition::PADDING();
    const double pageWidth = width() > 0.0 ? width() : model->deviceInfo().width();

    auto intro = app::LayoutUtils::createBlackBox(
        pageWidth, platform::create<app::TextItem>(INTRO_TEXT, QStringLiteral("body")), p);

    // The location box.
    const double panelWidth = pageWidth - 2.0 * p;
    const double rowWidth = panelWidth - 4.0 * p;
    auto panel = platform::create<toolkit::LayoutGroup>(panelWidth, nullptr, QStringLiteral("v"), 1.5 * p);
    panel->left = panel->right = 2.0 * p;
    panel->top = panel->bottom = 3.0 * p;
    panel->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("DarkFondAsset"_graphic));
    switch_ = platform::create<app::Switch>(model->userData().enableGeolocation());
    switch_->setAlignV(toolkit::Align::MIDDLE);
    auto title = platform::create<app::TextItem>(LOCATION_TITLE, QStringLiteral("h2"),
                                                 std::max(0.0, rowWidth - switch_->width()), toolkit::Align::LEFT,
                                                 toolkit::Align::MIDDLE);
    title->setAlignV(toolkit::Align::MIDDLE);
    auto titleRow = platform::create<toolkit::LayoutGroup>(rowWidth, nullptr, QStringLiteral("h"), 0.0);
    titleRow->setItems({title, switch_});
    const platform::DisplayObjectPtr line = platform::NamedGraphics::create("SeperatorDarkAsset"_graphic);
    auto separator = toolkit::LayoutItem::wrapDisplayObject(line, QStringLiteral("100%"),
                                                            line->height() * app::StyleDefinition::SCALING());
    auto text = platform::create<app::TextItem>(LOCATION_TEXT, QStringLiteral("body"), rowWidth);
    panel->setItems({titleRow, separator, text});
    panel->updateLayout();
    auto locationBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), panel->height() + p);
    locationBox->left = locationBox->top = locationBox->right = p;
    locationBox->addLayoutChild(panel);

    // The two rows.
    updateRow_ = platform::create<app::ListItem>(app::LinkVO(UPDATE_CAPTION), 2.0 * p);
    resetRow_ = platform::create<app::ListItem>(app::LinkVO(RESET_CAPTION), 2.0 * p);
    const double rowBoxHeight = updateRow_->height() + 2.0 * p;
    auto updateBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), rowBoxHeight);
    updateBox->left = updateBox->top = updateBox->right = updateBox->bottom = p;
    updateBox->addLayoutChild(updateRow_);
    auto resetBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), rowBoxHeight);
    resetBox->left = resetBox->top = resetBox->right = p;
    resetBox->addLayoutChild(resetRow_);

    auto pane = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
    pane->setItems({intro, locationBox, updateBox, resetBox});
    setScrollPane(pane);
    switch_->setScrollParent(scrollContainer());

    platform::ListenerOptions options;
    options.owner = lifeRef();
    // Added only now: the switch's own "change" at construction is no user's choice.
    switchListener_ = switch_->addEventListener(
        app::Switch::CHANGE,
        [this](platform::Event&) {
            if (switch_)
                model->userData().setEnableGeolocation(switch_->value());
        },
        options);
    updateListener_ = updateRow_->addEventListener(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onUpdate(); }, options);
    resetListener_ = resetRow_->addEventListener(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onReset(); }, options);
}

bool SettingsPage::pressWasDrag() const
{
    return scrollContainer() && scrollContainer()->mouseSwipe && scrollContainer()->mouseSwipe->wasDragDetected();
}

void SettingsPage::onUpdate()
{
    if (pressWasDrag())
        return;
    app::NavRouter& router = app::NavRouter::getInstance();
    if (!model->cache()) {
        // Before the start-up load there is no cache to update.
        router.alert(app::Model::UPDATE_FAILED_TEXT);
        return;
    }
    router.navToPopup(QStringLiteral("BUSY"), QVariantMap {{QStringLiteral("msg"), UPDATE_BUSY_TEXT}});
    model->updateContents(true);
}

void SettingsPage::onReset()
{
    if (pressWasDrag())
        return;
    app::NavRouter::getInstance().confirm(
        RESET_QUESTION, QString(), [] { app::Model::getInstance().resetUserData(); }, false);
}

void SettingsPage::destructPageContent()
{
    if (switch_)
        switch_->removeEventListener(switchListener_);
    if (updateRow_)
        updateRow_->removeEventListener(updateListener_);
    if (resetRow_)
        resetRow_->removeEventListener(resetListener_);
    switchListener_ = updateListener_ = resetListener_ = 0;
    switch_.reset();
    updateRow_.reset();
    resetRow_.reset();
}

} // namespace content
