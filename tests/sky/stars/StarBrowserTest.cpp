// The star list and the star detail page: rows, bounds, taps, missing data.
#include "app/controls/ListItem.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/ListTitleBar.h"
#include "app/widgets/TextItem.h"
#include "sky/stars/StarRecordData.h"
#include "sky/stars/SunDetailPage.h"
#include "sky/stars/SunListPage.h"
#include "toolkit/layout/LayoutGroup.h"

using namespace sky;

namespace {

// Opens the list and detail pages through the shell's navigation and checks what they build. SetUp
// binds both page classes to their ids before a test opens them. The list takes its range as
// navigation data, while the detail page is reached either by a tap on a row or by opening it
// directly with unusable data. The helpers reduce a page to its texts, so that a whole page can be
// compared with a list of strings.
class StarBrowserTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bind<SunListPage>(QStringLiteral("SUN_LIST"));
        bind<SunDetailPage>(QStringLiteral("SUN_DETAIL"));
        advance(600.0);
        settle();
    }

    // The start is zero-based and the end exclusive: 0 and 10 give the rows numbered 1 to 10. The
    // page belongs to the page stack, so use the reference only until the next page is opened.
    SunListPage& listPage(int start, int end)
    {
        open(QStringLiteral("SUN_LIST"), QVariantMap {{"startValue", start}, {"endValue", end}});
        auto* page = dynamic_cast<SunListPage*>(pageStack().currentPage().get());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static QStringList captions(const SunListPage& page)
    {
        QStringList texts;
        for (const auto& row : page.rows())
            texts.append(row->link()->title);
        return texts;
    }
    // The texts of the page's own boxes (outside its scroll box).
    static QStringList ownTexts(const app::PageBase& page)
    {
        QStringList texts;
        // Only direct children that are text items count; others are skipped, and texts nested
        // deeper are not found.
        for (const auto& child : page.layoutChildren())
            if (const auto text = std::dynamic_pointer_cast<app::TextItem>(child))
                texts.append(text->text());
        return texts;
    }
};

TEST_F(StarBrowserTest, RowsNumberTheirPositionsWithAlignedBlanks)
{
    // Each further digit takes away two blanks: five after "1.", three after "10.", one after
    // "100.". At 1000 the full stop goes as well.
    const std::vector<std::pair<int, QString>> texts {{1, "1.     "}, {9, "9.     "}, {10, "10.   "},
                                                      {99, "99.   "}, {100, "100. "}, {1000, "1000"}};
    for (const auto& [position, text] : texts)
        EXPECT_EQ(SunListPage::positionText(position), text) << position;

    SunListPage& first = listPage(0, 10);
    const QStringList firstRows = captions(first);
    ASSERT_EQ(firstRows.size(), 10);
    EXPECT_EQ(firstRows.front(), QStringLiteral("1.     Sirius"));
    EXPECT_TRUE(firstRows.back().startsWith(QStringLiteral("10.   ")));

    SunListPage& last = listPage(90, 100);
    // Index 90 is position 91, so the ten rows run from 91 to 100.
    const QStringList lastRows = captions(last);
    ASSERT_EQ(lastRows.size(), 10);
    EXPECT_TRUE(lastRows.front().startsWith(QStringLiteral("91.   ")));
    EXPECT_TRUE(lastRows.back().startsWith(QStringLiteral("100. ")));
    const auto column = std::dynamic_pointer_cast<toolkit::LayoutGroup>(last.scrollContainer()->pane());
    ASSERT_TRUE(column);
    const auto bar = std::dynamic_pointer_cast<app::ListTitleBar>(column->items().at(0));
    ASSERT_TRUE(bar);
    // The heading counts from one like the rows: start 90 becomes 91, while the exclusive end 100
    // already equals the last position.
    EXPECT_EQ(bar->heading(), QStringLiteral("<span class='blue'>Die 100 hellsten Sterne: 91-100</span>"));
    // The caption box under the rows only adds its height.
    EXPECT_FALSE(column->items().at(3)->visible());
    EXPECT_GT(column->items().at(3)->height(), 0.0);
}

// Positions outside the list, or a reversed range, give no rows and read nothing out of range.
TEST_F(StarBrowserTest, BoundsStayWithinTheList)
{
    // Ranges are cut to the list: -5 to 3 leaves the indices 0, 1 and 2, and 104 to 200 leaves
    // 104, 105 and 106. A start past the end, a reversed range and an empty one give nothing.
    const std::vector<std::tuple<int, int, int>> ranges {
        {-5, 3, 3}, {110, 120, 0}, {20, 10, 0}, {104, 200, 3}, {10, 10, 0}}; // the list holds 107 records
    for (const auto& [start, end, rows] : ranges) {
        SunListPage& page = listPage(start, end);
        EXPECT_EQ(static_cast<int>(page.rows().size()), rows) << start << ".." << end;
    }
    SunListPage& page = listPage(-5, 3);
    // The start is cut to 0 before the rows are numbered, so the first is 1 and not -4.
    EXPECT_TRUE(captions(page).front().startsWith(QStringLiteral("1.     "))) << "numbered from the list's start";
}

TEST_F(StarBrowserTest, MissingDataShowsTheNote)
{
    // No data at all, then each of the two keys without the other: the list needs both.
    const std::vector<std::optional<QVariantMap>> data {std::nullopt, QVariantMap {{"startValue", 0}},
                                                        QVariantMap {{"endValue", 10}}};
    for (const auto& navData : data) {
        open(QStringLiteral("SUN_LIST"), navData);
        EXPECT_EQ(ownTexts(*pageStack().currentPage()), QStringList {SunListPage::NO_DATA_TEXT});
    }
    // No data, an empty map, and a map holding a plain string instead of a star record.
    const std::vector<std::optional<QVariantMap>> detailData {std::nullopt, QVariantMap {},
                                                              QVariantMap {{"sVO", QStringLiteral("Sirius")}}};
    for (const auto& navData : detailData) {
        open(QStringLiteral("SUN_DETAIL"), navData);
        // Comparing the whole list also proves that the note is the only text placed directly on
        // the page. The detail page uses the list page's wording.
        EXPECT_EQ(ownTexts(*pageStack().currentPage()), QStringList {SunListPage::NO_DATA_TEXT});
    }
}

// A plain tap on a row opens the star's detail page; a press that moved the list opens nothing.
TEST_F(StarBrowserTest, ATapOpensTheDetailADragDoesNot)
{
    SunListPage& page = listPage(0, 10);
    const auto row = page.rows().at(0);
    const QPointF p = row->localToGlobal({row->width() / 2, row->height() / 2});
    press(p.x(), p.y());
    frames(2);
    // Two steps of 40 pixels, with frames between them, make this a drag. The release then comes
    // 80 pixels above the press and must not count as a tap.
    move(p.x(), p.y() - 40);
    frames(2);
    move(p.x(), p.y() - 80);
    frames(2);
    release(p.x(), p.y() - 80);
    settle();
    EXPECT_EQ(pageStack().currentId(), "SUN_LIST");

    // Gives the list time to come to rest. The row's centre is then worked out again, because the
    // drag may have moved it.
    frames(120);
    const QPointF q = row->localToGlobal({row->width() / 2, row->height() / 2});
    press(q.x(), q.y());
    release(q.x(), q.y());
    settle();
    ASSERT_EQ(pageStack().currentId(), "SUN_DETAIL");
    auto* detail = dynamic_cast<SunDetailPage*>(pageStack().currentPage().get());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->column());
    // The headline and the five fact rows, on the page itself.
    const auto& items = detail->column()->items();
    ASSERT_EQ(items.size(), 6u);
    // The headline is nested: the column's first item is a container, and the text is that
    // container's first child.
    const auto headline = std::dynamic_pointer_cast<app::TextItem>(items[0]->layoutChildren().at(0));
    ASSERT_TRUE(headline);
    EXPECT_EQ(headline->text(), QStringLiteral("Sirius"));
    EXPECT_EQ(headline->styleId(), QStringLiteral("h1"));
    EXPECT_EQ(detail->column()->parent(), detail->childContainer().get()) << "the detail page does not scroll";
    const double p2 = 2.0 * app::StyleDefinition::PADDING();
    EXPECT_DOUBLE_EQ(detail->column()->x(), p2);
    // Two paddings are left free on each side, so the column is four paddings narrower than the
    // page.
    EXPECT_DOUBLE_EQ(detail->column()->width(), detail->width() - 2.0 * p2);
}

} // namespace
