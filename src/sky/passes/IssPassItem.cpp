/*
 * Turns one pass into a finished row: the constructor only keeps the values and rounds the height,
 * and initDisplayList builds the three texts and lays them out in a box. The countdown reads the
 * clock once, at that point, and does not run on. Widths are worked out from the outside in and
 * heights from the inside out, so the row's height is known only once the box exists.
 */
#include "sky/passes/IssPassItem.h"

#include "app/controls/LayoutUtils.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/utils/TimeUtils.h"

#include <algorithm>
#include <cmath>

namespace sky {

using app::StyleDefinition;
using toolkit::TimeUtils;

namespace {
// v, a blank and the word for one or many; nothing for 0.
QString part(long long v, const char* one, const char* many)
{
    // A zero part vanishes together with its comma, which belongs to the word passed in. Only
    // exactly 1 takes the singular.
    if (v == 0)
        return {};
    return QString::number(v) + QLatin1Char(' ') + QString::fromUtf8(v == 1 ? one : many);
}
} // namespace

IssPassItem::IssPassItem(double width, const astro::IssPass& pass, double heightDeg, QString direction)
    : LayoutItem(width, {}),
      rowWidth_(width),
      pass_(pass),
      heightDeg_(static_cast<int>(std::floor(heightDeg + 0.5))),
      direction_(std::move(direction))
{
}

IssPassItem::~IssPassItem() = default;

QString IssPassItem::countdownText(double aheadMs)
{
    // Each part is cut, not rounded, and the larger units are taken off by the modulo: 180000000
    // ms is 50 h, so 2 days, 50 mod 24 = 2 hours and 3000 mod 60 = 0 minutes, giving "In 2 Tagen,
    // 2 Stunden, ". Less than a minute ahead leaves just "In ".
    const auto days = static_cast<long long>(std::trunc(aheadMs / TimeUtils::oneDayMs));
    const auto hours = static_cast<long long>(std::trunc(std::fmod(aheadMs / TimeUtils::oneHourMs, 24.0)));
    const auto minutes = static_cast<long long>(std::trunc(std::fmod(aheadMs / TimeUtils::oneMinuteMs, 60.0)));
    return QStringLiteral("In ") + part(days, "Tag, ", "Tagen, ") + part(hours, "Stunde, ", "Stunden, ") +
           part(minutes, "Minute", "Minuten");
}

void IssPassItem::initDisplayList()
{
    LayoutItem::initDisplayList();
    const double p = StyleDefinition::PADDING();
    const double boxWidth = rowWidth_ - 2.0 * p;
    const double innerWidth = boxWidth - 2.0 * app::LayoutUtils::BOX_PADDING_H();
    const double start = pass_.getStartTime();
    const double now = platform::Runtime::instance().now();

    headerText_ = QStringLiteral("<h2><span class='blue'>") + TimeUtils::formDateString(start) +
                  QStringLiteral("</span>&nbsp;&nbsp;<body>") + TimeUtils::formTimeString(start) +
                  QStringLiteral(" Uhr</body></h2><br><b>") + countdownText(start - now) + QStringLiteral("</b>");
    const auto header = platform::create<app::TextItem>(headerText_, QString(), innerWidth, QStringLiteral("LEFT"));

    labelsText_ = QStringLiteral("Dauer der Sichtbarkeit: <br>Höhe über Horizont:<br>Aus Richtung:");
    // Whole minutes, cut before the modulo: 4 min 59 s shows 4, and 62 min would show 2.
    const auto minutes =
        static_cast<long long>(std::fmod(std::trunc((pass_.getEndTime() - start) / TimeUtils::oneMinuteMs), 60.0));
    valuesText_ = QStringLiteral("<b>") + QString::number(minutes) + QStringLiteral(" min<br>") +
                  QString::number(heightDeg_) + QStringLiteral(" °<br>") + direction_.toHtmlEscaped() +
                  QStringLiteral("</b>");
    const auto labels =
        platform::create<app::TextItem>(labelsText_, QString(), innerWidth - 2.0 * p, QStringLiteral("LEFT"));
    labels->left = labels->right = 2.0 * p;
    labels->setSingleLine(true);
    const auto values = platform::create<app::TextItem>(valuesText_, QString(), innerWidth, QStringLiteral("LEFT"));
    values->setSingleLine(true);
    // The labels are laid out early because their text width places the values and their height
    // becomes the height of the facts block.
    labels->updateLayout();
    // The values stand at the middle + 4 P, or a padding clear of the longest label where the
    // labels are wider than that (a narrow screen at the body size).
    const double labelsWidth = labels->textField() ? labels->textField()->textWidth() : 0.0;
    const double valuesLeft = innerWidth / 2.0 + 4.0 * p;
    const double clearOfLabels = 2.0 * p + labelsWidth + p;
    // With an inner width of 600 and P = 10 the usual place is 340. Labels 250 wide need only 280,
    // so the values stay at 340 with 20 free on the right; labels 330 wide need 360, so the values
    // move there and give up the right margin.
    values->left = std::max(valuesLeft, clearOfLabels);
    values->right = clearOfLabels > valuesLeft ? 0.0 : 2.0 * p;
    const auto facts = platform::create<toolkit::LayoutItem>(innerWidth, labels->height());
    facts->addLayoutChild(labels);
    facts->addLayoutChild(values);

    const auto group = platform::create<toolkit::LayoutGroup>(innerWidth, nullptr, QStringLiteral("v"), p);
    group->setItems({header, facts});
    const toolkit::LayoutItemPtr box = app::LayoutUtils::createBlackBox(boxWidth, group);
    left = right = p;
    defineOuterHeight(box->height());
    addLayoutChild(box);
}

} // namespace sky
