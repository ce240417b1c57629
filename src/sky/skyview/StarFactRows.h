#pragma once

#include "app/records/StarVO.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace app {
class TextItem;
}

namespace sky {

// The rows that set out a bright-star record: fact rows (a label over a
// right-aligned value), the notes row and the constellation row. The star
// box, the planet box and the star detail page build their rows here.
//
// The record's texts go into the rows' HTML as they stand: the list is the
// app's own install file, and its texts carry their own markup.
class StarFactRows {
public:
    // A row and the text box of its value (or its one text).
    struct Row {
        toolkit::LayoutItemPtr box;
        std::shared_ptr<app::TextItem> text;
    };
    // The five star rows, in their order.
    struct StarRows {
        Row rank;
        Row distance;
        Row size;
        Row notes;
        Row constellation;
    };

    // A box 100 % wide and 4 × PADDING high (higher when a value that may wrap
    // needs more): the label (".cond", full width,
    // left) and the value ("h2", valueWidth wide, right-aligned text at the
    // right edge; one line unless it may wrap), both vertically centred.
    static Row factRow(const QString& labelHtml, const QString& valueHtml,
                       const toolkit::SizeInput& valueWidth = QStringLiteral("100%"), bool valueMayWrap = false);
    // "Anmerkungen" over the description in the small size, as high as its text.
    static Row notesRow(const QString& description);
    // "Sternbild" over the constellation and its Latin name, as high as its text.
    static Row constellationRow(const QString& constellation, const QString& suffix);

    // Rank, distance, size, notes and constellation of a star.
    static StarRows starRows(const app::StarVO& star);

    // The texts of the star rows.
    static QString rankLabel();
    static QString distanceLabel();
    static QString sizeLabel();
    static QString blue(const QString& html);
};

} // namespace sky
