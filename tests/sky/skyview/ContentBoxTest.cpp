// The star and planet info boxes: which rows, labels, units and colours they show, how they
// wrap and how high they are.
#include "app/data/Model.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/TextItem.h"
#include "sky/skyview/PlanetContentBox.h"
#include "sky/skyview/StarContentBox.h"
#include "toolkit/layout/LayoutGroup.h"

#include <QImage>

using namespace sky;
using app::StarVO;
using app::StyleDefinition;

namespace {

// Builds a complete record in which just the texts a test cares about vary; rank, constellation
// and suffix are fixed, and the expectations below repeat them.
StarVO starRecord(QString nameOV, QString distance, QString size, QString description = QStringLiteral("Notiz"))
{
    StarVO star;
    // Copied before the next line moves the argument away; in the other order the name would be
    // taken from a moved-from string.
    star.name = nameOV;
    star.nameOV = std::move(nameOV);
    star.rank = QStringLiteral("1");
    star.distance = std::move(distance);
    star.size = std::move(size);
    star.description = std::move(description);
    star.constellation = QStringLiteral("Großer Hund");
    star.constellationSuffix = QStringLiteral("(Canis Major)");
    return star;
}

class ContentBoxTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        advance(600.0);
        settle();
        // shown() puts its box into the current page's scroll container, so a page has to be open
        // before a test starts.
        open("PLANET_NAVI");
    }

    // The box on the page area, as the sheet holds it.
    template <class Box>
    std::shared_ptr<Box> shown(const StarVO& star)
    {
        // The box gets the real page width, so wrapping and right alignment come out as on the
        // page.
        const double width = pageStack().currentPage()->width();
        auto box = platform::create<Box>(star, width);
        pageStack().currentPage()->scrollContainer()->setPane(box);
        // Gives layout and drawing time to finish before positions and pixels are read.
        frames(30);
        return box;
    }

    // The text pixels in the rightmost eighth of a row, where only its value stands: how many
    // are light blue and how many white, and the right end of the text.
    struct Ink {
        int blue = 0;
        int white = 0;
        double rightEnd = 0.0;
    };
    Ink valueInk(const app::TextItem& value)
    {
        // At scale 1 a global coordinate is also a pixel coordinate, so the row's corners can
        // serve as loop bounds without conversion.
        const QImage image = runtime->renderToImage(1.0);
        // The row is two levels above the value, so the value must belong to a box placed by
        // shown().
        const auto* row = value.parent()->parent();
        const QPointF topLeft = row->localToGlobal(QPointF(0.0, 0.0));
        const QPointF bottomRight = row->localToGlobal(QPointF(row->width(), row->height()));
        Ink ink;
        for (int y = static_cast<int>(topLeft.y()); y < static_cast<int>(bottomRight.y()); ++y) {
            // For a row 400 wide that ends at x = 440 this scans columns 390 to 439.
            for (int x = static_cast<int>(bottomRight.x() - row->width() / 8.0); x < static_cast<int>(bottomRight.x());
                 ++x) {
                const QColor c = image.pixelColor(x, y);
                // The two colour tests cannot both hold, as white needs red above 225 and blue
                // needs it below 160. Background and blended edge pixels match neither and are
                // skipped, so they do not move the right end either.
                if (c.red() > 225 && c.green() > 225 && c.blue() > 225)
                    ++ink.white;
                else if (c.blue() > 200 && c.red() < 160 && c.green() > 140)
                    ++ink.blue;
                else
                    continue;
                // Pixel x covers the span from x to x + 1, hence the added 1 for its right edge.
                ink.rightEnd = std::max(ink.rightEnd, x + 1.0);
            }
        }
        return ink;
    }
};

TEST_F(ContentBoxTest, StarRowsShowRankBlueDistancePlainSizeBlueRightAligned)
{
    const auto box =
        shown<StarContentBox>(starRecord(QStringLiteral("Sirius"), QStringLiteral("8,6"), QStringLiteral("1,7")));
    const double p = StyleDefinition::PADDING();
    // The column lies inside a margin of 2 P, so the rows end that far left of the box's own right
    // edge.
    const double rowRight = box->localToGlobal(QPointF(box->width() - 2.0 * p, 0.0)).x();

    struct Case {
        const char* row;
        std::shared_ptr<app::TextItem> field;
        QString text;
        bool blue;
    };
    const std::vector<Case> cases {
        {"rank", box->rankField(), QStringLiteral("1"), true},
        {"distance", box->distanceField(), QStringLiteral("8,6"), false},
        {"size", box->sizeField(), QStringLiteral("1,7"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.field->textField()->text().trimmed(), c.text) << c.row;
        EXPECT_EQ(c.field->textField()->numLines(), 1) << c.row;
        const Ink ink = valueInk(*c.field);
        if (c.blue) {
            // A minimum count proves that text was drawn at all. The other colour may still reach
            // a quarter of it, which leaves room for blended glyph edges.
            EXPECT_GT(ink.blue, 20) << c.row;
            EXPECT_LT(ink.white, ink.blue / 4) << c.row;
        } else {
            EXPECT_GT(ink.white, 20) << c.row;
            EXPECT_LT(ink.blue, ink.white / 4) << c.row;
        }
        EXPECT_NEAR(ink.rightEnd, rowRight, 8.0) << c.row << ": the value ends at the row's right edge";
    }
    EXPECT_TRUE(box->descriptionField()->text().startsWith(QStringLiteral("Anmerkungen<br>")));
    // A non-breaking space joins the name and its suffix, so a line break cannot part them.
    EXPECT_TRUE(
        box->constellationField()->textField()->text().endsWith(QStringLiteral("Großer Hund\u00A0(Canis Major)")));
}

// Planet rows by the catalogue key, in any letter case: labels and units.
TEST_F(ContentBoxTest, PlanetRowsTakeTheirLabelsAndUnitsFromTheKey)
{
    struct Case {
        QString key;
        QString distance; // the value's plain text
        bool inAu;
        QString sizeNote;
        QString size;
    };
    // The same two record texts go into each case, so differences come from the key alone. "149,6
    // Mio." gains " km" for the Sun and the Moon, while for the planets the label names the unit.
    // The size gains " km" for the Moon, Venus and Mercury but stays bare for the rest. "Sun" and
    // "SUN" must give the same result.
    const std::vector<Case> cases {
        {"Sun", "149,6 Mio. km", false, "(Durchmesser am Äquator)", "1392700"},
        {"SUN", "149,6 Mio. km", false, "(Durchmesser am Äquator)", "1392700"},
        {"Moon", "149,6 Mio. km", false, "(Durchmesser)", "1392700 km"},
        {"Venus", "149,6 Mio.", true, "(Durchmesser)", "1392700 km"},
        {"Mercury", "149,6 Mio.", true, "(Durchmesser)", "1392700 km"},
        {"Jupiter", "149,6 Mio.", true, "(Durchmesser am Äquator)", "1392700"},
        {"Saturn", "149,6 Mio.", true, "(Durchmesser am Äquator)", "1392700"},
        {"Pluto", "149,6 Mio.", true, "(Durchmesser in Kilometer)", "1392700"},
    };
    // The label is the first child of its row and the value comes after it. A row built in another
    // order would make the cast fail or return the wrong text.
    const auto labelOf = [](const toolkit::LayoutItemPtr& row) {
        return std::dynamic_pointer_cast<app::TextItem>(row->layoutChildren().at(0))->textField()->text();
    };
    for (const Case& c : cases) {
        // Only texts and structure are read here, so the box needs no page and any fixed width
        // will do.
        const auto box = platform::create<PlanetContentBox>(
            starRecord(c.key, QStringLiteral("149,6 Mio."), QStringLiteral("1392700")), 600);
        const std::string key = c.key.toStdString();
        // The rows are then addressed by position: 0 is the distance, 1 the size.
        ASSERT_EQ(box->column()->items().size(), 3u) << key << ": distance, size and notes";
        EXPECT_EQ(box->distanceField()->textField()->text().trimmed(), c.distance) << key;
        EXPECT_EQ(box->sizeField()->textField()->text().trimmed(), c.size) << key;
        const QString distanceLabel = labelOf(box->column()->items()[0]);
        EXPECT_TRUE(distanceLabel.startsWith(QStringLiteral("Entfernung"))) << key;
        // Compares both ways: the note must be present for the planets and absent for the Sun and
        // the Moon.
        EXPECT_EQ(distanceLabel.contains(QStringLiteral("(in Astronomischen Einheiten)")), c.inAu) << key;
        EXPECT_TRUE(labelOf(box->column()->items()[1]).endsWith(c.sizeNote)) << key;
        EXPECT_TRUE(box->descriptionField()->text().startsWith(QStringLiteral("Anmerkungen<br>"))) << key;
    }
}

// A planet's long distance wraps inside its 40 % field; a star's stays on one line, as do the
// Sun's and the Moon's.
TEST_F(ContentBoxTest, OnlyAPlanetDistanceWraps)
{
    const QString longDistance = QStringLiteral("zwischen 0,26 und 1,74 je nach Stellung zur Erde");
    const auto venus =
        shown<PlanetContentBox>(starRecord(QStringLiteral("Venus"), longDistance, QStringLiteral("12103")));
    const auto& field = venus->distanceField();
    EXPECT_GT(field->textField()->numLines(), 1);
    // The width stays at its share of the column, so the extra text has to go into further lines
    // rather than widen the field.
    EXPECT_NEAR(field->width(), 0.4 * venus->column()->width(), 1.0);
    const auto& row = venus->column()->items()[0];
    // The half pixel here and in the next check absorbs rounding of sizes and positions.
    EXPECT_GE(row->height() + 0.5, field->height()) << "the row grows with its wrapped value";
    EXPECT_GE(venus->column()->items()[1]->y() + 0.5, row->y() + field->height()) << "the next row starts below it";

    // The same text and a width of 600 again, so the single line comes from the kind of body and
    // not from a shorter value.
    const auto moon = platform::create<PlanetContentBox>(
        starRecord(QStringLiteral("Moon"), longDistance, QStringLiteral("3474")), 600);
    EXPECT_EQ(moon->distanceField()->textField()->numLines(), 1);
    const auto star = platform::create<StarContentBox>(
        starRecord(QStringLiteral("Sirius"), longDistance, QStringLiteral("1,7")), 600);
    EXPECT_EQ(star->distanceField()->textField()->numLines(), 1);
}

// The height is the rows, the 0.5 P gaps between them and the 2 P margins; an empty note keeps
// its heading, a missing Latin name shows "()".
TEST_F(ContentBoxTest, HeightIsRowsGapsAndMargins)
{
    // The empty string replaces the helper's default note.
    StarVO bare = starRecord(QStringLiteral("Sirius"), QStringLiteral("8,6"), QStringLiteral("1,7"), QString());
    bare.constellationSuffix = QStringLiteral("()");
    const double p = StyleDefinition::PADDING();
    const auto star = platform::create<StarContentBox>(bare, 600);
    const auto planet = platform::create<PlanetContentBox>(bare, 600);
    // Both boxes are measured through their common base type; column() is called on the concrete
    // types, so the pointer comparison picks the matching one.
    for (const toolkit::LayoutItem* box :
         {static_cast<toolkit::LayoutItem*>(star.get()), static_cast<toolkit::LayoutItem*>(planet.get())}) {
        const auto& items = box == star.get() ? star->column()->items() : planet->column()->items();
        double rows = 0.0;
        for (const auto& item : items)
            rows += item->height();
        // With n rows there are n - 1 gaps, and the margin of 2 P counts at the top and at the
        // bottom. Three rows would give their heights plus 2 * 0.5 P plus 4 P, that is 5 P on top
        // of the rows.
        const double expected = rows + 0.5 * p * static_cast<double>(items.size() - 1) + 4.0 * p;
        // The calculated height and the height actually set must agree, as a container may use
        // either. The cast is needed because calcHeight() is not const.
        EXPECT_NEAR(const_cast<toolkit::LayoutItem*>(box)->calcHeight(), expected, 0.05)
            << "sizes are kept to a tenth of a pixel";
        EXPECT_NEAR(box->height(), expected, 0.05) << "sizes are kept to a tenth of a pixel";
    }
    // Nothing but the heading is left once the white space after it is trimmed.
    EXPECT_EQ(star->descriptionField()->textField()->text().trimmed(), QStringLiteral("Anmerkungen"));
    EXPECT_TRUE(star->constellationField()->textField()->text().endsWith(QStringLiteral("Großer Hund\u00A0()")));
}

// The record texts go into the rows' HTML unescaped: the app's own list must read back through
// the HTML reader as the very text it holds, every character kept, no tag met.
TEST_F(ContentBoxTest, EveryRecordTextReadsBackThroughTheHtmlReader)
{
    app::Model& model = app::Model::getInstance();
    const std::vector<StarVO> stars = model.getStarVOArray(0, model.getStarsLength());
    // Guards against an empty or shortened list, with which the loop would prove little.
    ASSERT_GE(stars.size(), 107u);
    int texts = 0;
    for (const StarVO& star : stars) {
        // The original-value name is left out of the list and serves to identify the record in a
        // failure message.
        for (const QString* text : {&star.name, &star.rank, &star.distance, &star.size, &star.description,
                                    &star.constellation, &star.constellationSuffix}) {
            // A new field for each text, so no content or format carries over from the one before.
            auto field = platform::create<platform::TextField>();
            field->setHtmlText(*text);
            EXPECT_EQ(field->text(), *text) << star.nameOV.toStdString();
            // A lenient reader might hand back a lone "&" unchanged, so equality alone would not
            // show that the text is free of markup characters.
            EXPECT_FALSE(text->contains(QLatin1Char('<')) || text->contains(QLatin1Char('&')))
                << star.nameOV.toStdString();
            ++texts;
        }
    }
    // Seven fields for each star, so a list of 107 gives 749 texts.
    EXPECT_EQ(texts, static_cast<int>(stars.size()) * 7);
}

} // namespace
