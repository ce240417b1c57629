// The controls under real pointer input on the hand clock, and the box builders.
#include "app/controls/BusyBox.h"
#include "app/controls/CheckBox.h"
#include "app/controls/LayoutUtils.h"
#include "app/controls/ListItem.h"
#include "app/controls/PaginationButton.h"
#include "app/controls/SearchButton.h"
#include "app/controls/Switch.h"
#include "app/controls/TextInputItem.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ModelRuntimeTest.h"
#include "app/widgets/TextItem.h"

#include "platform/display/Create.h"
#include "platform/graphics/FrameClip.h"
#include "platform/text/FocusEvent.h"
#include "platform/text/TextField.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/ScrollContainer.h"
#include "toolkit/skins/LayoutSkin.h"

#include <deque>

using namespace app;

namespace {

class ControlsTest : public apptest::ModelRuntimeTest {
protected:
    // Puts the box on the stage at (x, y) and lays it out.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> box, double x = 100, double y = 100)
    {
        box->setX(x);
        box->setY(y);
        box->updateLayout();
        stage().addChild(box);
        return box;
    }
    int counting(platform::EventDispatcher& target, const QString& type)
    {
        auto& n = counts_.emplace_back(0);
        target.addEventListener(type, [&n](platform::Event&) { ++n; });
        return static_cast<int>(counts_.size()) - 1;
    }
    int count(int handle) const { return counts_[static_cast<std::size_t>(handle)]; }

    std::deque<int> counts_;
};

TEST_F(ControlsTest, ACheckBoxTogglesAtTheReleaseWhereverItHappens)
{
    ASSERT_DOUBLE_EQ(StyleDefinition::PADDING(), 17.0);
    auto box = show(platform::create<CheckBox>());
    EXPECT_DOUBLE_EQ(box->width(), 68.0);
    EXPECT_DOUBLE_EQ(box->height(), 68.0);
    EXPECT_TRUE(box->buttonMode());
    EXPECT_EQ(box->clip()->currentFrame(), 2);
    const int changes = counting(*box, CheckBox::CHANGE);

    press(120, 120);
    EXPECT_EQ(box->clip()->currentFrame(), 3);
    move(400, 600);
    frames(5);
    release(400, 600);
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(box->clip()->currentFrame(), 1);
    EXPECT_EQ(count(changes), 1);

    // A release with no press on the box does nothing; writing sends nothing.
    press(500, 800);
    release(120, 120);
    box->setSelected(false);
    EXPECT_EQ(box->clip()->currentFrame(), 2);
    EXPECT_EQ(count(changes), 1);
}

TEST_F(ControlsTest, AControlDestroyedBetweenPressAndReleaseIsNeverCalled)
{
    auto check = show(platform::create<CheckBox>(), 0, 0);
    auto onOff = show(platform::create<Switch>(), 100, 0);
    auto row = show(platform::create<ListItem>(LinkVO(QStringLiteral("Zeile"), QStringLiteral("CONTENT"))), 0, 200);
    row->defineOuterWidth(640);
    row->updateLayout();
    auto search = show(platform::create<SearchButton>(), 0, 400);
    for (const std::shared_ptr<toolkit::LayoutItem>& control :
         std::initializer_list<std::shared_ptr<toolkit::LayoutItem>> {check, onOff, row, search}) {
        const QPointF at = control->localToGlobal({5, 5});
        press(at.x(), at.y());
        frames(20);
        stage().removeChild(control.get());
        control->die();
        release(at.x(), at.y());
        frames(20);
    }
    check.reset();
    onOff.reset();
    row.reset();
    search.reset();
    // Once more with the objects gone altogether.
    auto lone = show(platform::create<CheckBox>(), 0, 0);
    press(5, 5);
    stage().removeChild(lone.get());
    lone.reset();
    release(5, 5);
    frames(5);
    EXPECT_TRUE(platform::ErrorBoundary::reported().empty());
}

// Counts the "change" events a switch sends, also those of its own construction.
class CountingSwitch : public Switch {
public:
    using Switch::Switch;
    bool dispatchEvent(platform::Event& event) override
    {
        if (event.type() == CHANGE)
            ++changes;
        return Switch::dispatchEvent(event);
    }
    int changes = 0;
};

class SwitchTest : public ControlsTest {
protected:
    // A switch at (100, 100); at P = 17 it is 102 wide, exactly the clip's units.
    std::shared_ptr<CountingSwitch> make(bool value)
    {
        auto s = show(platform::create<CountingSwitch>(value));
        frames(10);
        return s;
    }
    double right(const Switch& s) const { return Switch::BORDER + s.trackSpace(); }
    // Presses at the knob's middle height, moves by dx over a few frames, releases.
    void drag(double dx, double fromX = 130)
    {
        press(fromX, 110);
        frames(2);
        move(fromX + dx, 110);
        frames(3);
        release(fromX + dx, 110);
        frames(10);
    }
};

TEST_F(SwitchTest, ASwitchBuiltOnSendsChangeAtOnceAndShowsTheKnobRight)
{
    auto s = make(true);
    EXPECT_EQ(s->changes, 1);
    EXPECT_DOUBLE_EQ(s->width(), 102.0);
    EXPECT_DOUBLE_EQ(s->height(), 50.0);
    EXPECT_DOUBLE_EQ(s->trackSpace(), 52.0);
    EXPECT_DOUBLE_EQ(s->knobX(), right(*s));
    // Every write sends "change", also an unchanged one.
    s->setValue(true);
    EXPECT_EQ(s->changes, 2);
}

TEST_F(SwitchTest, ATapToggles)
{
    auto s = make(false);
    press(130, 110);
    release(130, 110);
    EXPECT_TRUE(s->value());
    EXPECT_EQ(s->changes, 2);
    frames(10);
    EXPECT_DOUBLE_EQ(s->knobX(), right(*s));
    press(130, 110);
    release(130, 110);
    EXPECT_FALSE(s->value());
}

TEST_F(SwitchTest, ADragSetsTheSideTheKnobStandsOnPastHalfTheTrack)
{
    // Knob from x 1 (off): half the track space is 26.
    struct Case {
        double dx;
        bool value;
    };
    for (const Case c : {Case {30, true}, Case {26, true}, Case {25, false}, Case {5, false}, Case {200, true}}) {
        SCOPED_TRACE(c.dx);
        auto s = make(false);
        drag(c.dx);
        EXPECT_EQ(s->value(), c.value);
        EXPECT_DOUBLE_EQ(s->knobX(), c.value ? right(*s) : 1.0);
        EXPECT_EQ(s->changes, 2);
        stage().removeChild(s.get());
        s->die();
    }
    // Back from the right: a drag to the left past the middle switches off.
    auto s = make(true);
    drag(-40, 170);
    EXPECT_FALSE(s->value());
}

TEST_F(SwitchTest, ALongPressWithoutMovingKeepsTheValueAndStillSendsChange)
{
    for (const bool value : {false, true}) {
        auto s = make(value);
        press(130, 110);
        advance(400);
        release(130, 110);
        EXPECT_EQ(s->value(), value);
        EXPECT_EQ(s->changes, 2);
        stage().removeChild(s.get());
        s->die();
    }
}

TEST_F(SwitchTest, AClipShrunkToNothingIgnoresTheDrag)
{
    auto s = make(false);
    s->clip()->setScaleX(0.0);
    drag(40);
    EXPECT_DOUBLE_EQ(s->knobX(), 1.0);
    EXPECT_FALSE(s->value());
}

// A page-like scroll box with a tall pane holding the switch.
class SwitchInScrollTest : public SwitchTest {
protected:
    void build(bool switchAddedLater)
    {
        pane = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
        scroll = platform::create<toolkit::ScrollContainer>(640, 920);
        onOff = platform::create<Switch>();
        auto filler = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 3000);
        // The switch sits in a row of the page, at its own size.
        auto row = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 100);
        if (!switchAddedLater)
            row->addLayoutChild(onOff);
        pane->setItems({row, filler});
        scroll->setPane(pane);
        stage().addChild(scroll);
        if (switchAddedLater) {
            // Into a page that scrolls already: its detector hears presses before the switch's.
            row->addLayoutChild(onOff);
            row->updateLayout();
        }
        onOff->setScrollParent(scroll);
        frames(10);
    }
    double paneY() const { return pane->localToGlobal({0, 0}).y(); }

    toolkit::LayoutGroupPtr pane;
    std::shared_ptr<toolkit::ScrollContainer> scroll;
    SwitchPtr onOff;
};

TEST_F(SwitchInScrollTest, ThePageStandsStillWhileTheKnobIsDraggedAndScrollsAfterwards)
{
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "switch added to a page already shown" : "switch built with the page");
        build(later);
        const double before = paneY();
        const QPointF knob = onOff->localToGlobal({20, 25});
        ASSERT_NE(runtime->pointer().targetAt(knob), &stage());
        press(knob.x(), knob.y());
        for (int i = 1; i <= 10; ++i) {
            move(knob.x() + 4 * i, knob.y() - 30 * i);
            frames(1);
        }
        EXPECT_DOUBLE_EQ(paneY(), before);
        EXPECT_TRUE(scroll->scrollingLocked);
        release(knob.x() + 40, knob.y() - 300);
        frames(60);
        EXPECT_DOUBLE_EQ(paneY(), before);
        EXPECT_FALSE(scroll->scrollingLocked);
        EXPECT_TRUE(onOff->value());

        // Away from the switch the page scrolls again.
        press(300, 800);
        for (int i = 1; i <= 10; ++i) {
            move(300, 800 - 30 * i);
            frames(1);
        }
        release(300, 500);
        frames(60);
        EXPECT_LT(paneY(), before - 50);
        stage().removeChild(scroll.get());
        scroll->die();
    }
}

TEST_F(ControlsTest, ADisabledRowWithoutTargetIsDimmedAndShowsNoPressedLook)
{
    auto holder = show(platform::create<toolkit::LayoutItem>(640, 920), 0, 0);
    auto row = platform::create<ListItem>(LinkVO(QStringLiteral("Ohne Ziel")));
    holder->addLayoutChild(row);
    holder->updateLayout();
    row->setEnabled(false);
    EXPECT_EQ(row->caption()->text(), "<b>Ohne Ziel</b>");
    EXPECT_TRUE(row->caption()->isSingleLine());
    EXPECT_DOUBLE_EQ(row->caption()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(row->arrow()->alpha(), 0.5);
    press(300, 40);
    EXPECT_FALSE(row->skin()->hover());
    release(300, 40);

    // Enabled, a press shows the pressed look until the release anywhere.
    row->setEnabled(true);
    EXPECT_DOUBLE_EQ(row->caption()->alpha(), 1.0);
    press(300, 40);
    EXPECT_TRUE(row->skin()->hover());
    move(300, 600);
    release(300, 600);
    EXPECT_FALSE(row->skin()->hover());
}

TEST_F(ControlsTest, ARowWithoutLinkIsEmptyAndDisabled)
{
    auto holder = show(platform::create<toolkit::LayoutItem>(640, 920), 0, 0);
    auto row = platform::create<ListItem>();
    holder->addLayoutChild(row);
    holder->updateLayout();
    EXPECT_FALSE(row->enabled());
    EXPECT_EQ(row->caption()->text(), "<b></b>");
    EXPECT_DOUBLE_EQ(row->width(), 640.0);
    EXPECT_DOUBLE_EQ(row->height(), 85.0);
    // Indent 0 means 3 P; the arrow box is 4 P wide, 2 P from the right.
    EXPECT_DOUBLE_EQ(row->caption()->left, 51.0);
    EXPECT_DOUBLE_EQ(row->arrow()->width(), 68.0);
    EXPECT_DOUBLE_EQ(row->arrow()->x() + row->arrow()->width(), 640.0);
    EXPECT_DOUBLE_EQ(row->arrow()->x() + row->arrow()->innerRect().right(), 640.0 - 34.0);
}

TEST_F(ControlsTest, TheBusyBoxShowsTheBoldDefaultOverARunningBar)
{
    auto parent = platform::create<toolkit::LayoutItem>(600, 400);
    auto busy = platform::create<BusyBox>(parent, QString());
    EXPECT_EQ(busy->busyText(), "<b>Einen Moment bitte ...</b>");
    EXPECT_TRUE(busy->barEnabled());
    EXPECT_TRUE(busy->bar()->isPlaying());
    EXPECT_DOUBLE_EQ(busy->bar()->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(busy->width(), 600.0);
    EXPECT_GT(busy->height(), 2 * LayoutUtils::BOX_PADDING_V());
    frames(3);
    EXPECT_NE(busy->bar()->currentFrame(), 1);

    busy->setBarEnabled(false);
    EXPECT_FALSE(busy->bar()->isPlaying());
    EXPECT_EQ(busy->bar()->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(busy->bar()->alpha(), 0.5);
    frames(3);
    EXPECT_EQ(busy->bar()->currentFrame(), 1);

    // A text written later replaces the shown one as given, without resizing the box.
    const double height = busy->height();
    busy->setBusyText(QStringLiteral("Daten werden aktualisiert<br>und noch eine Zeile<br>und noch eine"));
    EXPECT_EQ(busy->busyText(), "Daten werden aktualisiert<br>und noch eine Zeile<br>und noch eine");
    EXPECT_DOUBLE_EQ(busy->height(), height);
    auto own = platform::create<BusyBox>(parent, QStringLiteral("Daten werden aktualisiert"));
    EXPECT_EQ(own->busyText(), "<b>Daten werden aktualisiert</b>");
}

TEST_F(ControlsTest, TheBusyBoxTakesItsSizeAtItsFirstLayoutPass)
{
    // Made before anything is sized: nothing is built yet.
    auto early = platform::create<BusyBox>(nullptr, QString());
    EXPECT_EQ(early->bar(), nullptr);
    auto below = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 50);
    auto column = platform::create<toolkit::LayoutGroup>(400, nullptr, QStringLiteral("v"), 0.0);
    column->setItems({early, below});
    column->updateLayout();
    ASSERT_NE(early->bar(), nullptr);
    EXPECT_TRUE(early->bar()->isPlaying());
    EXPECT_DOUBLE_EQ(early->width(), 400.0);
    EXPECT_GT(early->height(), 2 * LayoutUtils::BOX_PADDING_V());
    EXPECT_DOUBLE_EQ(below->y(), early->height()) << "the next item stands below it in the same pass";
    EXPECT_DOUBLE_EQ(column->height(), early->height() + 50.0);

    // A parent sized at once still builds it at once.
    auto parent = platform::create<toolkit::LayoutItem>(300, 200);
    auto sized = platform::create<BusyBox>(parent, QString());
    ASSERT_NE(sized->bar(), nullptr);
    EXPECT_DOUBLE_EQ(sized->width(), 300.0);
}

TEST_F(ControlsTest, TheBlackBoxAtPadding17)
{
    auto content = platform::create<toolkit::LayoutItem>(nullptr, 100);
    auto outer = LayoutUtils::createBlackBox(600, content, 10);
    ASSERT_EQ(outer->layoutChildren().size(), 1u);
    const auto& dark = outer->layoutChildren().front();
    EXPECT_DOUBLE_EQ(outer->width(), 600.0);
    EXPECT_DOUBLE_EQ(dark->width(), 580.0);
    EXPECT_DOUBLE_EQ(content->width(), 512.0);
    EXPECT_DOUBLE_EQ(dark->height(), 100.0 + 2 * 51.0);
    EXPECT_DOUBLE_EQ(outer->height(), 100.0 + 2 * 51.0 + 20.0);
    EXPECT_DOUBLE_EQ(dark->x(), 10.0);
    EXPECT_DOUBLE_EQ(content->x(), 34.0);
    EXPECT_DOUBLE_EQ(content->y(), 51.0);
}

TEST_F(ControlsTest, TheTeaserAndTheColumns)
{
    auto content = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    auto tile = LayoutUtils::createTeaser(QStringLiteral("ISS"), content);
    auto left = LayoutUtils::createTeaser(QStringLiteral("Links"), nullptr);
    auto right = LayoutUtils::createTeaser(QStringLiteral("Rechts"), nullptr);
    auto row = LayoutUtils::createColumns(left, right);
    auto page = platform::create<toolkit::LayoutItem>(640, 920);
    page->addLayoutChild(tile);
    page->addLayoutChild(row);
    page->updateLayout();

    EXPECT_DOUBLE_EQ(tile->height(), 13 * 17.0);
    ASSERT_EQ(tile->items().size(), 2u);
    EXPECT_DOUBLE_EQ(tile->items()[0]->height(), 3 * 17.0);
    EXPECT_DOUBLE_EQ(tile->items()[1]->height(), 10 * 17.0);
    EXPECT_DOUBLE_EQ(content->height(), 10 * 17.0);
    const auto caption = std::dynamic_pointer_cast<TextItem>(tile->items()[0]->layoutChildren().front());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "<b>ISS</b>");
    EXPECT_EQ(caption->styleId(), ".blue");

    // Two columns P apart and P from the edges.
    EXPECT_DOUBLE_EQ(row->height(), 13 * 17.0);
    EXPECT_DOUBLE_EQ(left->localToGlobal({0, 0}).x() - page->localToGlobal({0, 0}).x(), 17.0);
    EXPECT_DOUBLE_EQ(right->localToGlobal({0, 0}).x() - (left->localToGlobal({0, 0}).x() + left->width()), 17.0);
    EXPECT_DOUBLE_EQ(640.0 - (right->localToGlobal({0, 0}).x() + right->width()), 17.0);
}

TEST_F(ControlsTest, TheBuildersReadThePaddingWhenTheyRun)
{
    EXPECT_DOUBLE_EQ(LayoutUtils::TEASER_HEIGHT(), 13 * 17.0);
    platform::Stage& s = stage();
    s.setSize(480, 800);
    const StyleDefinition small(std::make_shared<toolkit::DeviceInfo>(runtime->stagePtr()));
    EXPECT_DOUBLE_EQ(StyleDefinition::PADDING(), 12.8);
    EXPECT_DOUBLE_EQ(LayoutUtils::BOX_PADDING_H(), 25.6);
    EXPECT_DOUBLE_EQ(LayoutUtils::TEASER_HEIGHT(), 13 * 12.8);
    EXPECT_DOUBLE_EQ(LayoutUtils::createTeaser(QStringLiteral("x"), nullptr)->height(), 13 * 12.8);
}

TEST_F(ControlsTest, ThePagerDotShowsFrameOneWhenSelectedAndThreeOtherwise)
{
    auto dot = platform::create<PaginationButton>();
    EXPECT_FALSE(dot->selected());
    EXPECT_EQ(dot->clip()->currentFrame(), 3);
    dot->setSelected(true);
    EXPECT_EQ(dot->clip()->currentFrame(), 1);
    dot->setSelected(false);
    EXPECT_EQ(dot->clip()->currentFrame(), 3);
    EXPECT_GT(dot->width(), 0.0);
}

TEST_F(ControlsTest, TheSearchButtonShowsItsLastFrameWhileHeld)
{
    auto search = show(platform::create<SearchButton>(), 0, 0);
    press(10, 10);
    EXPECT_EQ(search->clip()->currentFrame(), search->clip()->totalFrames());
    move(300, 300);
    release(300, 300);
    EXPECT_EQ(search->clip()->currentFrame(), 1);
}

TEST_F(ControlsTest, TheTextInputTakesItsLimitAtOnceAndSendsItsFocusFromItself)
{
    auto holder = show(platform::create<toolkit::LayoutItem>(640, 920), 0, 0);
    auto input = platform::create<TextInputItem>(QStringLiteral("Start"), 400);
    holder->addLayoutChild(input);
    holder->updateLayout();
    ASSERT_NE(input->textField(), nullptr);
    EXPECT_EQ(input->textField()->type(), platform::TextFieldType::Input);
    EXPECT_EQ(input->inputText(), "Start");
    EXPECT_EQ(input->textField()->text(), "Start") << "plain text, no wrapping";

    int focusIn = 0;
    int focusOut = 0;
    const platform::EventDispatcher* inTarget = nullptr;
    holder->addEventListener(platform::FocusEvent::FOCUS_IN, [&](platform::Event& e) {
        ++focusIn;
        inTarget = e.target();
    });
    holder->addEventListener(platform::FocusEvent::FOCUS_OUT, [&](platform::Event&) { ++focusOut; });

    input->setMaxChars(7);
    input->textField()->setFocus();
    EXPECT_EQ(focusIn, 1);
    EXPECT_EQ(inTarget, input.get());
    input->textField()->typeText(QStringLiteral("abcdef"));
    EXPECT_EQ(input->inputText(), "Startab");
    input->textField()->clearFocus();
    EXPECT_EQ(focusOut, 1);

    // A new layout builds a new field with the box's own text.
    holder->updateLayout();
    EXPECT_EQ(input->inputText(), "Start");
    EXPECT_EQ(input->textField()->maxChars(), 7);
}

} // namespace
