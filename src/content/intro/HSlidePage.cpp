/*
 * Builds the three introduction slides of a feature page as one horizontal strip seen through a
 * window one page wide. createPageContent checks the owner, then createSubContents makes the
 * slides and createSubPages lays them in the strip with dots and a swipe area. Drags move the
 * strip directly, and releasing one or tapping a dot ends in setCurrentSubPage, which tweens it to
 * a whole slide. currentSubPage_ and pageWidth_ together define the resting position, which each
 * layout pass restores. The button on the last slide requests the feature page itself.
 */
#include "content/intro/HSlidePage.h"

#include "app/controls/CheckBox.h"
#include "app/controls/PaginationButton.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavEvent.h"
#include "app/shell/BlueButton.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/TextItem.h"
#include "content/articles/ArticleParts.h"
#include "content/intro/IntroSlides.h"
#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "platform/tween/Tweens.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"
#include "toolkit/scroll/MouseSwipeEvent.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using namespace platform::literals;

namespace {

// The owner id is also the id of the page that the button opens. One picture serves all slides of
// the set, and the number of headlines sets the number of slides.
struct SlideSet {
    const char* ownerId;
    const char* title;
    const char* picture;
    std::array<const char*, 3> headlines;
};

const std::array<SlideSet, 6>& slideSets()
{
    static const std::array<SlideSet, 6> sets = {{
        {"ISS_VIEW",
         "ISS Next View",
         "Contentbild_First_View_ISS_Next_View.png",
         {"Der nächste ISS-Überflug", "Folge den Pfeilen", "Noch mehr Infos?"}},
        {"STARS_VIEW",
         "Star View",
         "Contentbild_First_View_Star_View_Sternenhimmel_Live.png",
         {"Sternenhimmel Live", "Der Blick zum Himmel", "Was ist was?"}},
        {"ISS_LIVE",
         "ISS Livemap",
         "Contentbild_First_View_ISS_Livemap_in_3D.png",
         {"Die ISS von oben", "Und sie fliegt ...", "Mehr Infos"}},
        {"ISS_PASSES",
         "ISS Sichtungen",
         "Contentbild_First_View_ISS_Sichtungen.png",
         {"Wann sehe ich die ISS?", "Wie lange und woher?", "Ich bin hier."}},
        {"SUN_SLIDER",
         "Star View",
         "Contentbild_First_View_Star_View_Die_100_hellsten_Sterne.png",
         {"Die 100 hellsten Sterne", "Top 1 bis 100", "Was ist was?"}},
        {"ISS_POS",
         "Wo ist die ISS?",
         "Contentbild_First_View_ISS_Position.png",
         {"Wo ist die ISS?", "Folge dem Pfeil", "Noch mehr Infos?"}},
    }};
    return sets;
}

// Gives null for a page without an introduction. createPageContent turns that into an error,
// titleOf into an empty string.
const SlideSet* setOf(const QString& ownerId)
{
    for (const SlideSet& set : slideSets())
        if (ownerId == QLatin1String(set.ownerId))
            return &set;
    return nullptr;
}

// Sets a margin of one PADDING on both sides. The first slide passes a fixed width so that the
// text can be measured before any layout.
app::TextItemPtr bodyText(const QString& html, const toolkit::SizeInput& width = QStringLiteral("100%"))
{
    const double p = app::StyleDefinition::PADDING();
    auto body = platform::create<app::TextItem>(html, QStringLiteral("body"), width);
    body->left = body->right = p;
    return body;
}

} // namespace

HSlidePage::HSlidePage() = default;

HSlidePage::~HSlidePage() = default;

QString HSlidePage::titleOf(const QString& ownerId)
{
    const SlideSet* set = setOf(ownerId);
    return set ? QString::fromUtf8(set->title) : QString();
}

// Both checks come before any member changes. The slides must exist before createSubPages runs,
// because it divides by their number.
void HSlidePage::createPageContent(const std::optional<QVariantMap>& navData)
{
    if (!navData || !navData->contains(QStringLiteral("ownerId")))
        throw platform::Error(QStringLiteral("HSlidePage requires an init Object with the property 'ownerId'"));
    const QString ownerId = navData->value(QStringLiteral("ownerId")).toString();
    const SlideSet* set = setOf(ownerId);
    if (!set)
        throw platform::Error(QStringLiteral("[HSlidePage] There is no introduction for the page '%1'").arg(ownerId));
    // Stored only after the lookup succeeded; createSubContents dereferences the same lookup
    // without testing it.
    ownerId_ = ownerId;
    actionBarState.titleText = QString::fromUtf8(set->title);
    createSubContents();
    createSubPages();
}

void HSlidePage::createSubContents()
{
    const SlideSet& set = *setOf(ownerId_);
    const double p = app::StyleDefinition::PADDING();
    // Gives innerRect its current width for the sums below. hSlider_ is still null at this point,
    // so the override stops after the base class's pass.
    updateLayout();
    // The width left inside 3 × PADDING on each side. On the first slide that is the slide's own
    // margin of p plus the row's 2p; on the last slide the controls' margin of 3p. With a width of
    // 320 and p = 5, a is 290.
    const double a = innerRect().width() - 6.0 * p;
    const std::array<QString, IntroSlides::SLIDE_COUNT> bodies = IntroSlides::texts(ownerId_);
    const QString picture = QStringLiteral("app:/assets/images/") + QString::fromUtf8(set.picture);

    subPages_.clear();
    for (std::size_t i = 0; i < set.headlines.size(); ++i) {
        auto slide = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
        slide->left = slide->right = slide->top = slide->bottom = p;

        auto image = platform::create<app::ImageItem>(picture, app::StyleDefinition::IMG_WIDTH,
                                                      app::StyleDefinition::IMG_HEIGHT);
        auto headline = platform::create<app::TextItem>(QString::fromUtf8(set.headlines[i]), QStringLiteral("h1"));
        headline->left = headline->right = p;

        toolkit::LayoutItemPtr body;
        if (i == 0) {
            // The help graphic beside the first text.
            const platform::DisplayObjectPtr icon = platform::NamedGraphics::create("PlanetNaviHelpAsset"_graphic);
            // The graphic is measured in its own units, so both sides are scaled before they enter
            // the layout.
            const double iconWidth = icon->width() * app::StyleDefinition::SCALING();
            const double iconHeight = icon->height() * app::StyleDefinition::SCALING();
            // Centred in its cell, the icon has 2 × PADDING free on either side.
            const double cellWidth = iconWidth + 4.0 * p;
            // On a page narrower than the icon cell the difference would be negative; the text
            // then gets width 0.
            auto text = bodyText(bodies[i], std::max(0.0, a - cellWidth));
            // Measured while the text still has its fixed width, since the row below needs a
            // height in numbers. Afterwards the text is switched to 100 % of its cell.
            const double textHeight = text->calcHeight();
            auto iconCell = platform::create<toolkit::LayoutItem>(cellWidth, QStringLiteral("100%"));
            iconCell->createSingleChild(icon, iconWidth, iconHeight, toolkit::Align::CENTER, toolkit::Align::TOP);
            iconCell->singleChild()->setAlignH(toolkit::Align::CENTER);
            iconCell->singleChild()->setAlignV(toolkit::Align::TOP);
            auto textCell = platform::create<toolkit::LayoutItem>(std::max(0.0, a - cellWidth), QStringLiteral("100%"));
            text->defineOuterWidth(QStringLiteral("100%"));
            textCell->addLayoutChild(text);
            // As high as the taller of text and icon, so neither is cut off when the other is
            // shorter.
            auto row = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), std::max(textHeight, iconHeight),
                                                              QStringLiteral("h"), 0.0);
            row->left = row->right = 2.0 * p;
            row->setItems({iconCell, textCell});
            body = row;
        } else {
            body = bodyText(bodies[i]);
        }
        slide->setItems({image, headline, ArticleParts::separator(p, p, p, p), body});
        slide->updateLayout();

        // All slides but the last are finished here; only the last goes on to receive the
        // controls.
        if (i + 1 < set.headlines.size()) {
            subPages_.push_back(slide);
            continue;
        }

        // The last slide: the controls lie over the slide, at its bottom.
        auto last = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
        last->addLayoutChild(slide);
        // A second box of the same size over the slide. The controls can thus stick to the bottom
        // without taking part in the slide's vertical flow.
        auto overlay = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));

        // Its state is read once, when the button is clicked.
        hideCb_ = platform::create<app::CheckBox>(false);
        hideCb_->setAlignV(toolkit::Align::MIDDLE);
        const double boxWidth = hideCb_->width();
        // What the check box leaves free is split 60 to 40 between label and button, each giving
        // up 2p for the two gaps of 2p in the row. With a = 290, a box 30 wide and p = 5, the
        // label gets 146 and the button 94; 30 + 146 + 94 plus gaps of 20 make 290 again.
        auto label = platform::create<app::TextItem>(QStringLiteral("In Zukunft nicht mehr anzeigen."),
                                                     QStringLiteral("body"), (a - boxWidth) * 0.6 - 2.0 * p);
        label->setAlignV(toolkit::Align::MIDDLE);
        nextBt_ = platform::create<app::BlueButton>((a - boxWidth) * 0.4 - 2.0 * p, QStringLiteral("weiter"));
        nextBt_->setAlignV(toolkit::Align::MIDDLE);
        const double rowHeight = std::max({hideCb_->height(), label->calcHeight(), nextBt_->height()});
        // Gives the check box a cell of the row's full height to be centred in.
        auto boxCell = platform::create<toolkit::LayoutItem>(boxWidth, QStringLiteral("100%"));
        boxCell->addLayoutChild(hideCb_);

        // Margins lie inside a box's size: the row is as high as its controls plus its bottom margin.
        auto controls = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), rowHeight + 6.0 * p,
                                                               QStringLiteral("h"), 2.0 * p);
        controls->left = controls->right = 3.0 * p;
        controls->bottom = 6.0 * p;
        controls->setAlignV(toolkit::Align::BOTTOM);
        controls->setItems({boxCell, label, nextBt_});
        overlay->addLayoutChild(controls);
        last->addLayoutChild(overlay);

        platform::ListenerOptions options;
        options.owner = lifeRef();
        nextListener_ = nextBt_->addEventListener(
            platform::MouseEvent::CLICK, [this](platform::Event&) { nextClickListener(); }, options);
        subPages_.push_back(last);
    }
    // Every later step counts slides by this number: the limits, the cell widths, the dots and the
    // clamping in snap.
    numItems_ = static_cast<int>(subPages_.size());
}

void HSlidePage::createSubPages()
{
    const double w = innerRect().width();
    const double h = innerRect().height();
    const int n = numItems_;
    pageWidth_ = w;
    pageHeight_ = h;
    // The strip may be dragged half a page past either end. With w = 320 and three slides the last
    // rests at -640, so min_ is -800 and max_ is 160.
    min_ = -w * (n - 1) - w / 2.0;
    max_ = w / 2.0;

    std::vector<toolkit::LayoutItemPtr> cells;
    // A share of the strip, not of the page: for three slides the strip is 300 % wide and a cell
    // 33.3333333333333 % of it, which is one page. The 15 digits keep the rounding error far below
    // a pixel.
    const QString cellWidth = QString::number(100.0 / n, 'g', 15) + QLatin1Char('%');
    for (const toolkit::LayoutItemPtr& slide : subPages_) {
        auto cell = platform::create<toolkit::LayoutItem>(cellWidth, QStringLiteral("100%"));
        cell->addLayoutChild(slide);
        cells.push_back(cell);
    }
    hSlider_ = platform::create<toolkit::LayoutGroup>(QString::number(n * 100) + QLatin1Char('%'),
                                                      QStringLiteral("100%"), QStringLiteral("h"), 0.0);
    hSlider_->setItems(cells);
    hSlider_->setAlignH(toolkit::Align::LEFT);
    hSlider_->setAlignV(toolkit::Align::TOP);

    // The runtime clips by a window rather than a mask: the frame shows one page of the strip.
    frame_ = platform::create<toolkit::LayoutItem>(w, h);
    // Cuts off the neighbouring slides, which would otherwise show beside the frame.
    frame_->setScrollRect(QRectF(0.0, 0.0, w, h));
    frame_->addLayoutChild(hSlider_);
    addLayoutChild(frame_);

    createPagination(n);

    mouseSwipe_ = platform::create<toolkit::MouseSwipeArea>(w, h, false, false);
    // The swipe area is a plain display object, so it is wrapped in a layout box. followWidth has
    // to resize both.
    mouseSwipeBox_ = toolkit::LayoutItem::wrapDisplayObject(mouseSwipe_, w, h);
    addLayoutChild(mouseSwipeBox_);
    platform::ListenerOptions options;
    options.owner = lifeRef();
    // Only start and stop are listened to permanently; the listener for moves exists just for the
    // length of a drag.
    startListener_ = mouseSwipe_->addEventListener(
        toolkit::MouseSwipeEvent::START, [this](platform::Event&) { onDragStart(); }, options);
    stopListener_ = mouseSwipe_->addEventListener(
        toolkit::MouseSwipeEvent::STOP,
        [this](platform::Event& e) {
            if (const auto* swipe = e.as<toolkit::MouseSwipeEvent>())
                onDragStop(*swipe);
        },
        options);

    // The slides are sized to the page, and the page's own scroll box is kept from reacting to the
    // same drags.
    if (scrollContainer())
        scrollContainer()->setAllowScrolling(false);
    // With hSlider_ set, this pass now also runs followWidth, which kills tweens on the strip. It
    // therefore comes before setCurrentSubPage, which starts one.
    updateLayout();
    setCurrentSubPage(0);
}

// Makes one dot per slide, in slide order, so a dot's index is the index of its slide.
void HSlidePage::createPagination(int count)
{
    const double p = app::StyleDefinition::PADDING();
    paginationContainer_ = platform::create<toolkit::LayoutGroup>(nullptr, nullptr, QStringLiteral("h"), 0.0);
    paginationContainer_->setAlignH(toolkit::Align::CENTER);
    paginationContainer_->setAlignV(toolkit::Align::BOTTOM);
    paginationContainer_->bottom = 2.0 * p;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    std::vector<toolkit::LayoutItemPtr> dots;
    for (int i = 0; i < count; ++i) {
        auto dot = platform::create<app::PaginationButton>();
        // The bare pointer only identifies the dot in onDotClick; capturing the shared pointer
        // would make the dot keep itself alive.
        const app::PaginationButton* raw = dot.get();
        dotListeners_.push_back(dot->addEventListener(
            platform::MouseEvent::CLICK, [this, raw](platform::Event&) { onDotClick(raw); }, options));
        paginationItems_.push_back(dot);
        dots.push_back(dot);
    }
    paginationContainer_->setItems(dots);
    addLayoutChild(paginationContainer_);
}

// Expects an index from 0 to numItems_ - 1 and does not clamp it; snap clamps before the call and
// onDotClick takes the index from the dot list.
void HSlidePage::setCurrentSubPage(int index)
{
    currentSubPage_ = index;
    for (std::size_t i = 0; i < paginationItems_.size(); ++i)
        paginationItems_[i]->setSelected(static_cast<int>(i) == index);
    if (!hSlider_)
        return;
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    // A tween still running from an earlier change would go on writing x against the new one.
    tweens.killTweensOf(*hSlider_);
    // Starts from wherever the strip is, also from the middle of a drag. Index 2 on a page 320
    // wide leads to x = -640.
    tweens.to(*hSlider_, SNAP_SECONDS, {{QStringLiteral("x"), -index * pageWidth_}});
}

// Also called while the slides are being built, when there is no strip yet; then just the base
// class's pass takes place.
void HSlidePage::updateLayout()
{
    PageBase::updateLayout();
    if (destroyed() || !hSlider_)
        return;
    followWidth(innerRect().width());
}

// Brings everything that was sized in numbers to the new page size; the slides follow by their
// percentages. Called on every layout pass, it resizes only after a real change but sets the
// strip's position each time.
void HSlidePage::followWidth(double width)
{
    const double height = innerRect().height();
    if (width != pageWidth_ || height != pageHeight_) {
        pageWidth_ = width;
        pageHeight_ = height;
        // The same formula as in createSubPages; the two must stay alike, or the drag limits would
        // shift after a resize.
        min_ = -width * (numItems_ - 1) - width / 2.0;
        max_ = width / 2.0;
        frame_->defineOuterSize(width, height);
        frame_->setScrollRect(QRectF(0.0, 0.0, width, height));
        mouseSwipe_->setW(width);
        mouseSwipe_->setH(height);
        mouseSwipeBox_->defineOuterSize(width, height);
        // The boxes have new sizes, so a second pass is due. It calls the base class directly, as
        // the override would enter this method again.
        PageBase::updateLayout();
    }
    // A layout pass puts the strip back at the frame's edge: it goes to the slide shown.
    platform::Runtime::instance().tweens().killTweensOf(*hSlider_);
    // Set at once rather than tweened. A slide change still in motion therefore jumps to its end
    // when a layout pass comes in between.
    hSlider_->setX(-currentSubPage_ * pageWidth_);
}

void HSlidePage::onDragStart()
{
    // The distance counts from the start of each drag, since snap compares it with the page width.
    totalDragX_ = 0.0;
    // If a start arrives without a stop before it, the existing listener is kept. A second one
    // would move the strip twice per step.
    if (moveListener_ != 0)
        return;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    moveListener_ = mouseSwipe_->addEventListener(
        toolkit::MouseSwipeEvent::MOVE,
        [this](platform::Event& e) {
            if (const auto* swipe = e.as<toolkit::MouseSwipeEvent>())
                onDragMove(*swipe);
        },
        options);
}

// Adds up the pointer's whole travel, even where the strip is held at its limit, so snap judges
// the gesture and not the strip's position.
void HSlidePage::onDragMove(const toolkit::MouseSwipeEvent& event)
{
    totalDragX_ += event.deltaDrag.x();
    // A new drag may begin while the strip is still gliding; without this the tween would pull
    // against the finger.
    platform::Runtime::instance().tweens().killTweensOf(*hSlider_);
    hSlider_->setX(hSlider_->x() + event.deltaDrag.x());
    validateScrollPos();
}

// Holds the strip within half a page beyond its ends: with a page 320 wide, x = 200 becomes 160.
// std::clamp needs min_ <= max_, which holds for one or more slides.
void HSlidePage::validateScrollPos()
{
    hSlider_->setX(std::clamp(hSlider_->x(), min_, max_));
}

// The move listener goes in any case, but a press without a drag leaves the strip where it is.
void HSlidePage::onDragStop(const toolkit::MouseSwipeEvent& event)
{
    if (moveListener_ != 0) {
        mouseSwipe_->removeEventListener(moveListener_);
        moveListener_ = 0;
    }
    if (event.wasDragDetected)
        snap();
}

// Moves by one slide at most, however long the drag. A drag to the left has a negative total and
// leads to the next slide; one below SNAP_SHARE of the page width glides back to the current
// slide.
void HSlidePage::snap()
{
    int target = currentSubPage_;
    // A page 0 wide has no share to measure: the slide stays.
    if (pageWidth_ > 0.0 && std::abs(totalDragX_) / pageWidth_ >= SNAP_SHARE)
        target = totalDragX_ < 0.0 ? currentSubPage_ + 1 : currentSubPage_ - 1;
    // Dragging left on the last of three slides asks for 3 and gets 2. The inner max keeps the
    // upper bound from falling below 0, where std::clamp would be undefined.
    setCurrentSubPage(std::clamp(target, 0, std::max(0, numItems_ - 1)));
}

// Finds the dot by its address and does nothing if it is not in the list.
void HSlidePage::onDotClick(const app::PaginationButton* dot)
{
    for (std::size_t i = 0; i < paginationItems_.size(); ++i) {
        if (paginationItems_[i].get() == dot) {
            setCurrentSubPage(static_cast<int>(i));
            return;
        }
    }
}

void HSlidePage::nextClickListener()
{
    if (nextRequested_)
        return;
    // Set before the event goes out, so a second click, even one during the dispatch, sends no
    // second request.
    nextRequested_ = true;
    // Saved before the request: a feature page refused for a missing sensor keeps it hidden all the same.
    if (hideCb_ && hideCb_->selected())
        model->userData().hideContent(ownerId_);
    // The owner id doubles as the page id: the introduction for "ISS_POS" requests the page
    // "ISS_POS".
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, ownerId_);
    dispatchEvent(request);
}

void HSlidePage::stopDragListening()
{
    if (!mouseSwipe_)
        return;
    // The move listener may still be there when the page is taken down in the middle of a drag.
    // Setting the ids to 0 makes a repeated call harmless.
    for (platform::ListenerId* id : {&startListener_, &stopListener_, &moveListener_}) {
        if (*id != 0)
            mouseSwipe_->removeEventListener(*id);
        *id = 0;
    }
}

// Detaches every listener registered by this class and stops the tween. The null checks matter
// because creation can end early with an error, leaving the strip, dots and button unset.
void HSlidePage::destructPageContent()
{
    for (std::size_t i = 0; i < paginationItems_.size() && i < dotListeners_.size(); ++i)
        paginationItems_[i]->removeEventListener(dotListeners_[i]);
    dotListeners_.clear();
    // Empties the container before the page lets go of its own references to the dots.
    if (paginationContainer_)
        paginationContainer_->setItems({});
    paginationItems_.clear();
    // Otherwise a running slide change would go on moving the strip of a page that is being taken
    // down.
    if (hSlider_)
        platform::Runtime::instance().tweens().killTweensOf(*hSlider_);
    stopDragListening();
    if (nextBt_ && nextListener_ != 0)
        nextBt_->removeEventListener(nextListener_);
    nextListener_ = 0;
}

} // namespace content
