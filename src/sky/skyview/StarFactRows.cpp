/*
 * Makes the rows of the info boxes from HTML strings and returns each with its text item, so that
 * callers can keep both. Two private box types carry the rows: one takes its height from its text,
 * the other has a fixed height that a wrapping value can raise. starRows combines the label and
 * row builders for a whole star record.
 */
#include "sky/skyview/StarFactRows.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "toolkit/layout/Align.h"

#include <algorithm>

namespace sky {

using app::StyleDefinition;
using app::TextItem;

namespace {

// A box 100 % wide, as high as its one text: the text measures itself, so
// the box asks it for its height.
class TextRow : public toolkit::LayoutItem {
public:
    explicit TextRow(std::shared_ptr<TextItem> text) : LayoutItem(QStringLiteral("100%")), text_(std::move(text)) {}

    // The height is asked from the text at each call, so it follows the text's current wrapping.
    // Once die has dropped the text, the base class answers instead.
    double calcHeight() override
    {
        if (!text_ || destroyed())
            return LayoutItem::calcHeight();
        return text_->calcHeight() + spacingV();
    }

    void die() override
    {
        if (destroyed())
            return;
        text_.reset();
        LayoutItem::die();
    }

protected:
    void initDisplayList() override
    {
        LayoutItem::initDisplayList();
        // The text becomes a child only here, after the base class has set up its own display
        // list; a null text leaves the box empty.
        if (text_)
            addLayoutChild(text_);
    }

private:
    std::shared_ptr<TextItem> text_;
};

// A fact row: 4 × PADDING high, or as high as a value that wraps to more
// lines, so that it never runs into the next row.
class FactRow : public toolkit::LayoutItem {
public:
    FactRow() : LayoutItem(QStringLiteral("100%"), 4.0 * StyleDefinition::PADDING()) {}

    // Only tells the row which item to measure; factRow adds the value to the layout separately,
    // and both calls are needed.
    void setValue(std::shared_ptr<TextItem> value) { value_ = std::move(value); }

    double calcHeight() override
    {
        const double fixed = LayoutItem::calcHeight();
        // A single-line value cannot grow in height, so it is not measured and the fixed height
        // stands.
        if (!value_ || destroyed() || value_->isSingleLine())
            return fixed;
        // With a fixed height of 40 and no spacing, a wrapped value 46 high gives 46, and one 30
        // high leaves 40.
        return std::max(fixed, value_->calcHeight() + spacingV());
    }

    void die() override
    {
        if (destroyed())
            return;
        // Dropping the value first makes a later calcHeight fall back to the fixed height.
        value_.reset();
        LayoutItem::die();
    }

private:
    std::shared_ptr<TextItem> value_;
};

StarFactRows::Row textRow(const QString& html)
{
    auto text =
        platform::create<TextItem>(html, QString(), QStringLiteral("100%"), toolkit::Align::LEFT, toolkit::Align::TOP);
    text->setAlignH(toolkit::Align::LEFT);
    auto box = platform::create<TextRow>(text);
    return {box, text};
}

} // namespace

QString StarFactRows::blue(const QString& html)
{
    return QStringLiteral("<span class='blue'>") + html + QStringLiteral("</span>");
}

QString StarFactRows::rankLabel()
{
    return blue(QStringLiteral("Rang unter den hellsten Sternen<br><span class='small'>(von der Erde gesehen)</span>"));
}

// Unlike the rank and size labels this one is not wrapped in blue, and starRows leaves its value
// plain to match, so the rows alternate in colour.
QString StarFactRows::distanceLabel()
{
    return QStringLiteral("Entfernung von der Erde<br><span class='small'>(in Lichtjahren)</span>");
}

QString StarFactRows::sizeLabel()
{
    return blue(QStringLiteral("Größe<br><span class='small'>(Radius im Verhältnis zur Sonne)</span>"));
}

StarFactRows::Row StarFactRows::factRow(const QString& labelHtml, const QString& valueHtml,
                                        const toolkit::SizeInput& valueWidth, bool valueMayWrap)
{
    // Label and value are both children of the same row and by default both span its full width;
    // they stay apart only through their opposite alignment. A long value that may wrap therefore
    // needs a narrower width, such as the 40% the planet box passes.
    auto row = platform::create<FactRow>();

    auto label = platform::create<TextItem>(labelHtml, QStringLiteral(".cond"), QStringLiteral("100%"),
                                            toolkit::Align::LEFT, toolkit::Align::TOP);
    label->setAlignH(toolkit::Align::LEFT);
    label->setAlignV(toolkit::Align::MIDDLE);
    label->setTextMouseEnabled(false);
    row->addLayoutChild(label);

    // The paragraph aligns the text to the field's right edge, and the field
    // stands at the row's right edge, so the value grows to the left.
    auto value =
        platform::create<TextItem>(QStringLiteral("<p align='right'>") + valueHtml + QStringLiteral("</p>"),
                                   QStringLiteral("h2"), valueWidth, toolkit::Align::RIGHT, toolkit::Align::TOP);
    // This flag also decides the row's height, because FactRow measures the value only when it is
    // not single-line.
    value->setSingleLine(!valueMayWrap);
    value->setAlignH(toolkit::Align::RIGHT);
    value->setAlignV(toolkit::Align::MIDDLE);
    value->setTextMouseEnabled(false);
    row->addLayoutChild(value);
    row->setValue(value);
    return {row, value};
}

StarFactRows::Row StarFactRows::notesRow(const QString& description)
{
    return textRow(QStringLiteral("Anmerkungen<br><span class='small'>") + description + QStringLiteral("</span>"));
}

StarFactRows::Row StarFactRows::constellationRow(const QString& constellation, const QString& suffix)
{
    return textRow(QStringLiteral("<span class='blue'>Sternbild</span><br><h2><span class='blue'>") + constellation +
                   QStringLiteral("&nbsp;<span class='small'>") + suffix + QStringLiteral("</span></h2>"));
}

StarFactRows::StarRows StarFactRows::starRows(const app::StarVO& star)
{
    // The struct only groups the rows by name; their order on screen is the order in which
    // StarContentBox lists them for the column.
    StarRows rows;
    rows.rank = factRow(rankLabel(), blue(star.rank));
    rows.distance = factRow(distanceLabel(), star.distance);
    rows.size = factRow(sizeLabel(), blue(star.size));
    rows.notes = notesRow(star.description);
    rows.constellation = constellationRow(star.constellation, star.constellationSuffix);
    return rows;
}

} // namespace sky
