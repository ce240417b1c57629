#pragma once

#include "astro/IssPass.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>

namespace sky {

// One row of the pass list: a dark box (the row's width − 2 P) holding the header (date and
// local start time, the countdown) over the facts (duration, greatest height, direction). The
// texts are made when the row is built, from the clock's time then:
//
//   <h2><span class='blue'>21.12.2012</span>&nbsp;&nbsp;<body>18:06 Uhr</body></h2><br><b>In 6 Stunden, 6 Minuten</b>
//   Dauer der Sichtbarkeit:   4 min
//   Höhe über Horizont:       82 °
//   Aus Richtung:             W
//
// (the style sheet's h2 is inline: the line break keeps the countdown off the time's line).
// The height is rounded to whole degrees as floor(h + 0.5); the duration is the whole minutes
// of the visible part (mod 60).
class IssPassItem : public toolkit::LayoutItem {
public:
    // width: px; heightDeg: the greatest elevation in degrees; direction: a compass point.
    IssPassItem(double width, const astro::IssPass& pass, double heightDeg, QString direction);
    ~IssPassItem() override;

    const astro::IssPass& pass() const { return pass_; }
    int heightDegrees() const { return heightDeg_; }
    const QString& headerText() const { return headerText_; }
    const QString& labelsText() const { return labelsText_; }
    const QString& valuesText() const { return valuesText_; }

    // "In 1 Tag, 2 Stunden, 1 Minute" for a time of 1 d 2 h 1 min ahead; empty parts are left
    // out, the comma after days and hours stays ("In 3 Stunden, ").
    static QString countdownText(double aheadMs);

protected:
    void initDisplayList() override;

private:
    double rowWidth_;
    astro::IssPass pass_;
    int heightDeg_;
    QString direction_;
    QString headerText_;
    QString labelsText_;
    QString valuesText_;
};

using IssPassItemPtr = std::shared_ptr<IssPassItem>;

} // namespace sky
