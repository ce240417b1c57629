#include "content/welcome/WelcomePage.h"

#include "app/controls/CheckBox.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavEvent.h"
#include "app/nav/NavRouter.h"
#include "app/shell/BlueButton.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/PageLogos.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"

namespace content {

WelcomePage::WelcomePage() = default;

WelcomePage::~WelcomePage() = default;

void WelcomePage::createPageContent(const std::optional<QVariantMap>&)
{
    actionBarState.showLogo = true;
    actionBarState.showBackBt = false;
    actionBarState.showMenuBt = false;
    accepted_ = false;
    started_ = false;

    const double p = app::StyleDefinition::PADDING();
    const double pageWidth = width() > 0.0 ? width() : model->deviceInfo().width();

    auto earthBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    auto earth = platform::create<app::ImageItem>(QStringLiteral("app:/assets/images/EarthBg.png"), 410, 260);
    earth->setAlignH(toolkit::Align::RIGHT);
    earth->setAlignV(toolkit::Align::BOTTOM);
    earthBox->addLayoutChild(earth);

    auto logos = platform::create<app::PageLogos>(QStringLiteral("100%"));

    auto middle = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    column->left = column->right = 2.0 * p;
    column->setAlignV(toolkit::Align::MIDDLE);

    auto welcome = platform::create<app::TextItem>(WELCOME_TEXT, QString(), QStringLiteral("100%"));
    welcome->left = welcome->right = p;

    checkBox_ = platform::create<app::CheckBox>(false);
    const double boxSize = checkBox_->height();
    auto termsRow = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), boxSize + 7.0 * p);
    termsRow->top = 2.0 * p;
    termsRow->bottom = 3.0 * p;
    checkBox_->setAlignH(toolkit::Align::LEFT);
    checkBox_->setAlignV(toolkit::Align::MIDDLE);
    const double rowInner = pageWidth - 4.0 * p;
    auto terms = platform::create<app::TextItem>(TERMS_TEXT, QString(), std::max(0.0, rowInner), toolkit::Align::LEFT);
    terms->left = boxSize + p;
    terms->setAlignH(toolkit::Align::LEFT);
    terms->setAlignV(toolkit::Align::MIDDLE);
    termsRow->addLayoutChild(checkBox_);
    termsRow->addLayoutChild(terms);

    startButton_ = platform::create<app::BlueButton>(QStringLiteral("100%"), START_CAPTION);
    startButton_->setEnabled(false);
    auto buttonBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), startButton_->height());
    buttonBox->left = buttonBox->right = 3.0 * p;
    startButton_->setAlignH(toolkit::Align::CENTER);
    buttonBox->addLayoutChild(startButton_);

    column->setItems({welcome, termsRow, buttonBox});
    middle->addLayoutChild(column);

    layers_ = {earthBox, logos, middle};
    for (const toolkit::LayoutItemPtr& layer : layers_)
        addLayoutChild(layer);
    if (scrollContainer())
        scrollContainer()->setScrollingEnabled(false);
    updateLayout();

    platform::ListenerOptions options;
    options.owner = lifeRef();
    checkListener_ = checkBox_->addEventListener(
        app::CheckBox::CHANGE,
        [this](platform::Event&) {
            accepted_ = checkBox_ && checkBox_->selected();
            if (startButton_)
                startButton_->setEnabled(accepted_);
        },
        options);
    startListener_ = startButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { onStart(); }, options);
}

void WelcomePage::onStart()
{
    if (!accepted_ || started_)
        return;
    started_ = true;
    model->userData().hideContent(QStringLiteral("WELCOME"));
    app::NavEvent open(app::NavEvent::NAV_TO_PAGE, app::NavRouter::HOME_PAGE);
    // Last act: the router replaces this page.
    dispatchEvent(open);
}

void WelcomePage::destructPageContent()
{
    if (checkBox_)
        checkBox_->removeEventListener(checkListener_);
    if (startButton_)
        startButton_->removeEventListener(startListener_);
    checkListener_ = startListener_ = 0;
    for (const toolkit::LayoutItemPtr& layer : layers_)
        removeLayoutChild(layer);
    layers_.clear();
    checkBox_.reset();
    startButton_.reset();
}

} // namespace content
