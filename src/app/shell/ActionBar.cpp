#include "app/shell/ActionBar.h"

#include "app/nav/NavEvent.h"
#include "app/nav/NavRouter.h"
#include "app/shell/ActionbarBackBt.h"
#include "app/shell/ActionbarMenuBt.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/OneLineFit.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/skins/LayoutSkin.h"

#include <algorithm>

namespace app {

namespace {
constexpr double FADE_SECONDS = 0.3;
constexpr double TITLE_SIZE = 36.0; // the "h2" style's size at the master width

void fade(platform::DisplayObject& object, double to)
{
    platform::Runtime::instance().tweens().to(object, FADE_SECONDS, {{QStringLiteral("autoAlpha"), to}});
}

// The title is centred in its line.
QString centred(const QString& title)
{
    return QStringLiteral("<p align='center'>") + title + QStringLiteral("</p>");
}

void hideNow(platform::DisplayObject& object)
{
    object.setAlpha(0.0);
    object.setVisible(false);
}
} // namespace

ActionBar::ActionBar()
    : LayoutGroup(QStringLiteral("100%"), QString::number(StyleDefinition::TOP_BAR_PERCENT_HEIGHT) + QLatin1Char('%'),
                  QStringLiteral("h"))
{
}

ActionBar::~ActionBar() = default;

void ActionBar::initDisplayList()
{
    LayoutGroup::initDisplayList();
    auto skin = platform::create<toolkit::LayoutSkin>(QStringLiteral("ActionbarBgAsset"));
    skin->setApplyNoise(true);
    setBackgroundSkin(skin);

    const double padding = StyleDefinition::PADDING();
    auto leftPart = platform::create<toolkit::LayoutItem>(QStringLiteral("23%"), QStringLiteral("100%"));
    leftPart->left = padding;
    menuBt_ = platform::create<ActionbarMenuBt>();
    menuBt_->setAlignV(QStringLiteral("MIDDLE"));
    leftPart->addLayoutChild(menuBt_);

    auto centre = platform::create<toolkit::LayoutItem>(QStringLiteral("54%"), QStringLiteral("100%"));
    logo_ = LayoutItem::wrapDisplayObject(platform::NamedGraphics::create(QStringLiteral("LumestaLogoAsset")));
    title_ = platform::create<TextItem>(centred(QStringLiteral("Title")), QStringLiteral("h2"));
    title_->setSingleLine(true);
    title_->setAlignH(QStringLiteral("CENTER"));
    title_->setAlignV(QStringLiteral("MIDDLE"));
    centre->addLayoutChild(logo_);
    centre->addLayoutChild(title_);
    hideNow(*logo_);
    hideNow(*title_);

    auto rightPart = platform::create<toolkit::LayoutItem>(QStringLiteral("23%"), QStringLiteral("100%"));
    rightPart->right = padding;
    backBt_ = platform::create<ActionbarBackBt>();
    backBt_->setAlignH(QStringLiteral("RIGHT"));
    backBt_->setAlignV(QStringLiteral("MIDDLE"));
    rightPart->addLayoutChild(backBt_);

    setItems({leftPart, centre, rightPart});

    platform::ListenerOptions options;
    options.owner = lifeRef();
    menuBt_->addEventListener(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onMenuRelease(); }, options);
    backBt_->addEventListener(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onBackRelease(); }, options);
}

void ActionBar::setState(const ActionBarStateVO& state)
{
    state_ = state;
    titleSet_ = true;
    const NavRouter* router = NavRouter::current();
    state_.showBackBt = state.showBackBt && router && !router->historyIds().isEmpty();
    showTitle();
}

void ActionBar::updateLayout()
{
    LayoutGroup::updateLayout();
    showTitle();
}

double ActionBar::titleRoom() const
{
    // The title is centred on the bar; the back button, wider than its part on narrow screens,
    // reaches into the centre. The room is what stays clear of both buttons, P / 2 from each.
    const double middle = width() / 2.0;
    const double menuRight = globalToLocal(menuBt_->localToGlobal(QPointF(menuBt_->width(), 0.0))).x();
    const double backLeft = globalToLocal(backBt_->localToGlobal(QPointF(0.0, 0.0))).x();
    const double clear = 2.0 * std::min(middle - menuRight, backLeft - middle) - StyleDefinition::PADDING();
    return std::min(title_->innerRect().width(), clear);
}

void ActionBar::showTitle()
{
    // Until a page gives its state the title keeps its first text.
    if (destroyed() || !title_ || !menuBt_ || !backBt_ || !titleSet_)
        return;
    const double room = titleRoom();
    if (state_.titleText == shownTitle_ && room == shownTitleRoom_)
        return;
    shownTitle_ = state_.titleText;
    shownTitleRoom_ = room;
    // Measured at the style's own size first: a title set smaller for a narrower bar must not
    // stay small when the bar grows.
    title_->setText(centred(state_.titleText));
    const platform::TextFieldPtr& field = title_->textField();
    const double needed = field ? field->textWidth() : 0.0;
    const QString fitted = fitOnOneLine(state_.titleText, needed, room, StyleDefinition::applyScaling(TITLE_SIZE));
    if (fitted != state_.titleText)
        title_->setText(centred(fitted));
}

void ActionBar::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!title_ || !logo_)
        return;
    if (enabled) {
        fade(*title_, state_.showLogo ? 0.0 : 1.0);
        fade(*logo_, state_.showLogo ? 1.0 : 0.0);
        backBt_->setEnabled(state_.showBackBt);
        menuBt_->setEnabled(state_.showMenuBt);
    } else {
        fade(*title_, 0.0);
        fade(*logo_, 0.0);
        backBt_->setEnabled(false);
        menuBt_->setEnabled(false);
    }
}

void ActionBar::onMenuRelease()
{
    if (!enabled_ || !menuBt_->enabled())
        return;
    NavEvent toggle(NavEvent::NAV_TO_INTERNAL, NavRouter::MENU_TOGGLE_REQUEST);
    dispatchEvent(toggle);
}

void ActionBar::onBackRelease()
{
    if (!enabled_ || !backBt_->enabled())
        return;
    NavEvent back(NavEvent::NAV_TO_INTERNAL, NavRouter::PAGE_BACK_REQUEST);
    dispatchEvent(back);
}

void ActionBar::die()
{
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        if (title_)
            runtime->tweens().killTweensOf(*title_);
        if (logo_)
            runtime->tweens().killTweensOf(*logo_);
    }
    menuBt_.reset();
    backBt_.reset();
    title_.reset();
    logo_.reset();
    LayoutGroup::die();
}

} // namespace app
