/*
 * Lays out ten tiles as one swipeable strip and moves it frame by frame, with the ruler and the
 * numbers derived from the strip's x. The input handlers record the finger and place the strip
 * during a drag, while onFrame decides whether a press is a drag, measures its speed, glides,
 * eases and finds the current tile. build has to come first, since it creates the display objects
 * and limits that onFrame uses. The tile index goes to the data model each frame, and a tap turns
 * it into a list request.
 */
#include "sky/stars/SunSliderPage.h"

#include "app/data/Model.h"
#include "app/nav/NavEvent.h"
#include "app/nav/NavRouter.h"
#include "app/shell/ActionBar.h"
#include "app/shell/BlueButton.h"
#include "app/style/BoldFont.h"
#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Create.h"
#include "platform/display/Matrix2D.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/graphics/FrameClip.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "sky/skyview/GraphicTextField.h"

#include <algorithm>
#include <cmath>

namespace sky {

using app::StyleDefinition;
using namespace platform::literals;

namespace {

platform::DisplayObjectContainer* container(const platform::DisplayObjectPtr& object)
{
    return dynamic_cast<platform::DisplayObjectContainer*>(object.get());
}

void takesNoTaps(const platform::DisplayObjectPtr& object)
{
    object->setMouseEnabled(false);
    if (auto* c = container(object))
        c->setMouseChildren(false);
}

double elapsedMs()
{
    platform::Runtime* runtime = platform::Runtime::current();
    return runtime ? runtime->scheduler().elapsed() : 0.0;
}

} // namespace

SunSliderPage::SunSliderPage() = default;

SunSliderPage::~SunSliderPage() = default;

// With offset 120 and tiles 400 wide, a strip at -940 gives q = -1060 / 400 = -2.65, floor(-2.15)
// = -3 and so tile 3.
int SunSliderPage::indexFor(double stripX, double offset, double tileWidth)
{
    // The negated comparison turns away NaN along with zero and negative widths.
    if (!(tileWidth > 0.0))
        return 0;
    // q: the tile widths moved, negative toward the last tile. Rounded as
    // floor(q + 0.5) and negated, so halfway between tiles 2 and 3 is 2 and
    // a strip carried past the first tile stays on tile 0.
    const double q = (stripX - offset) / (9.0 * tileWidth) * 9.0;
    const double index = -std::floor(q + 0.5);
    // Clamped while still a double, because casting a value outside the int range would be
    // undefined.
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(SLIDER_TILES - 1)));
}

QString SunSliderPage::tileLabel(int index)
{
    return QString::number(10 * index + 1) + QStringLiteral(" - ") + QString::number(10 * index + 10);
}

double SunSliderPage::stripX() const
{
    return strip_ ? strip_->x() : 0.0;
}

QStringList SunSliderPage::labels() const
{
    QStringList texts;
    auto* strip = container(numbers_);
    if (!strip)
        return texts;
    for (int i = 1; i <= SLIDER_TILES; ++i) {
        auto* label = container(strip->getChildByName(QStringLiteral("t") + QString::number(i)));
        const auto field =
            label ? std::dynamic_pointer_cast<platform::TextField>(label->getChildByName(QStringLiteral("txt")))
                  : nullptr;
        // A missing label or field adds an empty text, so later entries keep matching their tiles.
        texts.append(field ? field->text() : QString());
    }
    return texts;
}

void SunSliderPage::createPageContent(const std::optional<QVariantMap>&)
{
    if (onStage()) {
        build();
        return;
    }
    platform::ListenerOptions options;
    options.owner = lifeRef();
    addedListener_ = addEventListener(
        platform::Event::ADDED_TO_STAGE,
        [this](platform::Event& event) {
            if (event.target() == this)
                build();
        },
        options);
}

void SunSliderPage::build()
{
    // destructPageContent leaves built_ set, so one page object builds at most once.
    if (built_ || destroyed() || !stage())
        return;
    removeEventListener(addedListener_);
    addedListener_ = 0;
    built_ = true;
    updateLayout();

    const auto& stageObject = static_cast<const platform::Stage&>(*stage());
    const double ws = stageObject.stageWidth();
    const double hs = stageObject.stageHeight();
    const double pageW = width();
    const double pageH = height();
    const double p = StyleDefinition::PADDING();

    root_ = platform::create<platform::Sprite>();
    displayContainer()->addChild(root_);

    background_ = platform::create<platform::Shape>();
    background_->graphics().beginFill(0x000000, 1.0);
    background_->graphics().drawRect(0.0, 0.0, ws, hs);
    background_->graphics().endFill();
    root_->addChild(background_);

    // The stage height fixes the scale: at 640 x 1138, s_ is 1, w_ is 400 and d_ is (640 - 400) /
    // 2 = 120, which centres one tile. A tile wider than the stage gets d_ = 0 and starts at the
    // left edge.
    s_ = hs / SLIDER_TILE_H;
    w_ = SLIDER_TILE_W * hs / SLIDER_TILE_H;
    d_ = w_ < ws ? (ws - w_) / 2.0 : 0.0;

    strip_ = platform::create<platform::Sprite>();
    // Each tile's vector art is drawn once into a picture of its screen size: the strip
    // moves every frame, and its pictures then cost a copy each instead of all their paths.
    const int tileW = static_cast<int>(std::ceil(w_));
    const int tileH = static_cast<int>(std::ceil(hs));
    for (int i = 0; i < SLIDER_TILES; ++i) {
        auto tile = platform::NamedGraphics::createClip("SliderTileAsset"_graphic);
        tile->gotoAndStop(i + 1);
        tiles_.push_back(tile);
        auto pixels = std::make_shared<platform::BitmapData>(tileW, tileH, true, 0x00000000u);
        // An empty clip would make the scale a division by zero; its picture stays transparent
        // instead.
        if (tile->width() > 0.0 && tile->height() > 0.0)
            pixels->draw(*tile, platform::Matrix2D::scaling(w_ / tile->width(), hs / tile->height()), std::nullopt,
                         std::nullopt, true);
        auto picture = platform::create<platform::Bitmap>(pixels, true);
        picture->setX(i * w_);
        picture->setMouseEnabled(false);
        strip_->addChild(picture);
    }
    root_->addChild(strip_);

    // Created here because the ruler's position depends on it, but added to the root last so that
    // it lies above the drag area.
    button_ = platform::create<app::BlueButton>(pageW - 2.0 * p, BUTTON_CAPTION);
    button_->setX(p);
    button_->setY(pageH - 2.0 * p - button_->height());

    ruler_ = platform::NamedGraphics::create("SliderRulerAsset"_graphic);
    const double rulerY = button_->y() - (ruler_->height() + 2.0 * p);
    ruler_->setScaleX(s_);
    ruler_->setScaleY(s_);
    ruler_->setY(rulerY);
    takesNoTaps(ruler_);
    root_->addChild(ruler_);

    magnifier_ = platform::NamedGraphics::create("SliderMagnifierAsset"_graphic);
    const double magnifierW = magnifier_->width() * s_;
    const double magnifierH = magnifier_->height() * s_;
    magnifier_->setScaleX(s_);
    magnifier_->setScaleY(s_);
    magnifier_->setX((ws - magnifierW) / 2.0);
    magnifier_->setY(rulerY);
    takesNoTaps(magnifier_);
    root_->addChild(magnifier_);

    // The labels show only through the magnifier's window.
    const platform::DisplayObjectPtr mask = platform::NamedGraphics::create("SliderMagnifierMaskAsset"_graphic);
    numbersWindow_ = platform::create<platform::Sprite>();
    numbersWindow_->setX(magnifier_->x() + MASK_INSET * s_);
    numbersWindow_->setY(magnifier_->y() + MASK_INSET * s_);
    // Only the mask's size is used; the mask itself never joins the display list.
    numbersWindow_->setScrollRect(QRectF(0.0, 0.0, mask->width() * s_, mask->height() * s_));
    takesNoTaps(numbersWindow_);

    numbers_ = platform::NamedGraphics::create("SliderNumbersAsset"_graphic);
    platform::TextFormat labelFormat;
    labelFormat.font = app::BoldFont::name();
    labelFormat.bold = true;
    labelFormat.size = 40.0;
    labelFormat.color = 0xFFFFFF;
    labelFormat.align = platform::TextAlign::Center;
    double firstCentre = 0.0;
    if (auto* strip = container(numbers_)) {
        for (int i = 0; i < SLIDER_TILES; ++i) {
            const platform::DisplayObjectPtr label =
                strip->getChildByName(QStringLiteral("t") + QString::number(i + 1));
            auto* part = container(label);
            if (!part)
                continue;
            if (i == 0)
                firstCentre = label->x() + label->width() / 2.0;
            if (const auto field = GraphicTextField::replace(*part, QStringLiteral("txt"), labelFormat))
                field->setText(tileLabel(i));
        }
    }
    const double numbersW = numbers_->width();
    const double numbersH = numbers_->height();
    numbers_->setScaleX(s_);
    numbers_->setScaleY(s_);
    // Puts the first label's centre at the middle of the stage while the strip rests on tile 0.
    numbersBaseX_ = ws / 2.0 - firstCentre * s_;
    // One tile width of strip travel moves the numbers by a tenth of their scaled width, since w_
    // * numbersRatio_ is numbersW * s_ / 10.
    numbersRatio_ = numbersW * s_ / (SLIDER_TILES * w_);
    numbers_->setY(magnifier_->y() + magnifierH / 2.0 - numbersH * s_ / 2.0 - numbersWindow_->y());
    numbersWindow_->addChild(numbers_);
    root_->addChild(numbersWindow_);

    headline_ = platform::NamedGraphics::create("SliderHeadline"_graphic);
    if (auto* part = container(headline_)) {
        platform::TextFormat format = labelFormat;
        format.size = 40.0;
        if (const auto field = GraphicTextField::replace(*part, QStringLiteral("txt"), format))
            field->setText(HEADLINE);
    }
    // Leaves 4 * p on each side: a page 640 wide with p = 10 gives a headline 560 wide at x = 40.
    // The max keeps a very narrow page from producing a negative scale, which would mirror the
    // art.
    const double headlineScale = std::max(0.0, pageW - 8.0 * p) / headline_->width();
    headline_->setScaleX(headlineScale);
    headline_->setScaleY(headlineScale);
    headline_->setX((pageW - headline_->width()) / 2.0);
    headline_->setY(4.0 * p);
    takesNoTaps(headline_);
    root_->addChild(headline_);

    // The transparent fill gives the sprite an area to press on, over the upper three quarters of
    // the page. The magnifier button and the blue button are added after it, so they lie above it
    // and get their own clicks.
    dragArea_ = platform::create<platform::Sprite>();
    dragArea_->graphics().beginFill(0x000000, 0.0);
    dragArea_->graphics().drawRect(0.0, 0.0, ws, 0.75 * pageH);
    dragArea_->graphics().endFill();
    root_->addChild(dragArea_);

    magnifierButton_ = platform::NamedGraphics::create("SliderMagnifierButtonAsset"_graphic);
    magnifierButton_->setScaleX(s_);
    magnifierButton_->setScaleY(s_);
    magnifierButton_->setX(magnifier_->x());
    magnifierButton_->setY(magnifier_->y());
    magnifierButton_->setAlpha(0.0);
    root_->addChild(magnifierButton_);
    root_->addChild(button_);

    // With a stage 640 wide and tiles 400 wide the limits are 120 and -(4000 - 640) - 120 = -3480,
    // exactly where tiles 0 and 9 are centred (-9 * 400 + 120 = -3480).
    leftLimit_ = std::trunc(d_);
    rightLimit_ = std::trunc(-(SLIDER_TILES * w_ - ws) - d_);

    // A stored index outside 0 to 9 is pulled in, so the strip starts on an existing tile.
    index_ = std::clamp(app::Model::getInstance().sunSliderIndex(), 0, SLIDER_TILES - 1);
    setStripX(-index_ * w_ + d_);
    ruler_->setX((stripX() - d_) * 1.5);
    numbers_->setX(numbersBaseX_ + (stripX() - d_) * numbersRatio_ - numbersWindow_->x());

    // Nothing shows outside the stage.
    root_->setScrollRect(QRectF(0.0, 0.0, ws, hs));

    platform::ListenerOptions options;
    options.owner = lifeRef();
    pressListener_ = dragArea_->addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onPress(e); }, options);
    // Held weakly so that the stage listeners can still be removed once the page has left the
    // stage and stage() is null.
    stageRef_ = stage()->sharedSelf();
    releaseListener_ = stage()->addEventListener(
        platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onRelease(e); }, options);
    magnifierListener_ = magnifierButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event& e) { onButton(e); }, options);
    buttonListener_ = button_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event& e) { onButton(e); }, options);
    frameListener_ = addEventListener(
        platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); }, options);
}

double SunSliderPage::pageX(QPointF stagePoint) const
{
    return root_ ? root_->globalToLocal(stagePoint).x() : stagePoint.x();
}

void SunSliderPage::setStripX(double x)
{
    if (strip_)
        strip_->setX(x);
}

// std::clamp needs rightLimit_ <= leftLimit_; build places them at least nine tile widths apart,
// before truncation.
double SunSliderPage::keptWithinLimits(double x) const
{
    return std::clamp(x, rightLimit_, leftLimit_);
}

void SunSliderPage::onPress(platform::Event& event)
{
    const auto* mouse = event.as<platform::MouseEvent>();
    if (!mouse || !strip_ || !stage())
        return;
    fingerDown_ = true;
    pressTime_ = elapsedMs();
    referenceX_ = mouse->stagePoint().x();
    // The point of the strip under the finger. With the strip at -280 and a press at x = 200 this
    // is 480, so a move to x = 150 puts the strip at -330.
    grabOffset_ = strip_->globalToLocal(mouse->stagePoint()).x();
    currentX_ = previousX_ = pageX(mouse->stagePoint());
    if (moveListener_ == 0) {
        platform::ListenerOptions options;
        options.owner = lifeRef();
        moveListener_ = stage()->addEventListener(
            platform::MouseEvent::MOUSE_MOVE, [this](platform::Event& e) { onMove(e); }, options);
    }
}

// Moves have no effect until onFrame has set dragging_, so a press that is not yet a drag leaves
// the strip still.
void SunSliderPage::onMove(platform::Event& event)
{
    const auto* mouse = event.as<platform::MouseEvent>();
    if (!mouse || !dragging_)
        return;
    setStripX(keptWithinLimits(pageX(mouse->stagePoint()) - grabOffset_));
}

void SunSliderPage::onRelease(platform::Event& event)
{
    if (!fingerDown_)
        return;
    fingerDown_ = false;
    if (const auto* mouse = event.as<platform::MouseEvent>())
        referenceX_ = mouse->stagePoint().x();
    if (const auto stageObject = stageRef_.lock(); stageObject && moveListener_ != 0)
        stageObject->removeEventListener(moveListener_);
    moveListener_ = 0;
}

void SunSliderPage::onButton(platform::Event& event)
{
    const auto* mouse = event.as<platform::MouseEvent>();
    if (!mouse)
        return;
    // Only beneath the action bar: the bar's own buttons lie above.
    const std::shared_ptr<app::ActionBar> bar = app::NavRouter::getInstance().actionBar();
    const double barHeight = bar ? bar->calcHeight() : 0.0;
    if (!(mouse->stagePoint().y() > barHeight))
        return;
    // For tile 2, labelled 21 - 30, the request carries 20 and 30. The page only dispatches it and
    // does not change pages itself.
    app::NavEvent request(
        app::NavEvent::NAV_TO_PAGE, QStringLiteral("SUN_LIST"),
        QVariantMap {{QStringLiteral("startValue"), 10 * index_}, {QStringLiteral("endValue"), 10 * index_ + 10}});
    dispatchEvent(request);
}

// The order matters: the speed is measured or applied first, then the tile is found from the new
// position, because that tile is the target of the easing. Ruler and numbers come after the limits
// so that they follow the final x.
void SunSliderPage::onFrame()
{
    if (!strip_)
        return;
    dragging_ = false;
    if (fingerDown_) {
        // Read from the stage rather than from move events, so a finger held still measures a
        // speed of 0 and causes no glide when lifted.
        const QPointF pointer = stage() ? static_cast<const platform::Stage&>(*stage()).pointer() : QPointF();
        if (elapsedMs() - pressTime_ > MIN_MOUSE_TIME || std::abs(pointer.x() - referenceX_) > MIN_DRAG_DIST) {
            dragging_ = true;
            previousX_ = currentX_;
            currentX_ = pageX(pointer);
            v_ = currentX_ - previousX_;
        }
    } else {
        // Skipped while the finger is down, so a press halts a gliding strip; a tap too short to
        // be a drag lets it glide on with the remaining speed.
        setStripX(stripX() + v_);
    }
    // Applies to a measured speed too: 20 pixels per frame glide on with 18.4 after release, then
    // 16.93.
    v_ *= FRICTION;
    if (std::abs(v_) < 1.0)
        v_ = 0.0;
    index_ = indexFor(stripX(), d_, w_);
    if (v_ == 0.0 && !fingerDown_) {
        // Easing brings a strip that is 40 pixels off closer by 8, then 6.4, then 5.12.
        const double target = std::trunc(-index_ * w_ + d_);
        setStripX(stripX() + (target - stripX()) * SNAP);
    }
    // A glide that reaches a limit is held there while v_ keeps shrinking.
    setStripX(keptWithinLimits(stripX()));
    ruler_->setX((stripX() - d_) * 1.5);
    numbers_->setX(numbersBaseX_ + (stripX() - d_) * numbersRatio_ - numbersWindow_->x());
    app::Model::getInstance().setSunSliderIndex(index_);
}

// Runs after the fade-out and again from destructPageContent, so the ids are zeroed to leave the
// second call nothing to remove. The null checks cover a page that was never built.
void SunSliderPage::stopInput()
{
    removeEventListener(addedListener_);
    removeEventListener(frameListener_);
    addedListener_ = frameListener_ = 0;
    if (dragArea_)
        dragArea_->removeEventListener(pressListener_);
    if (magnifierButton_)
        magnifierButton_->removeEventListener(magnifierListener_);
    if (button_)
        button_->removeEventListener(buttonListener_);
    if (const auto stageObject = stageRef_.lock()) {
        stageObject->removeEventListener(moveListener_);
        stageObject->removeEventListener(releaseListener_);
    }
    pressListener_ = magnifierListener_ = buttonListener_ = moveListener_ = releaseListener_ = 0;
    fingerDown_ = false;
}

void SunSliderPage::onFadeOutComplete()
{
    PageBase::onFadeOutComplete();
    stopInput();
}

// Input stops first, while the objects carrying the listeners still exist, and root_ is detached
// from its parent before it is released.
void SunSliderPage::destructPageContent()
{
    stopInput();
    if (root_ && root_->parent())
        root_->parent()->removeChild(root_.get());
    if (button_)
        button_->die();
    button_.reset();
    root_.reset();
    background_.reset();
    strip_.reset();
    tiles_.clear();
    ruler_.reset();
    magnifier_.reset();
    numbersWindow_.reset();
    numbers_.reset();
    headline_.reset();
    dragArea_.reset();
    magnifierButton_.reset();
}

} // namespace sky
