/*
 * Lays a frame graphic over the view and writes date, time, angle and position into its text
 * places. The constructor replaces the placeholders in the corner parts tl and bl with text
 * fields. fitToContainer scales the whole frame evenly and then stretches the middle parts, so the
 * corners are never distorted by the stretching. The setters turn numbers into text through the
 * static text functions and skip fields the graphic lacks.
 */
#include "sky/skyview/StarViewFakeUI.h"

#include "app/style/RegularFont.h"
#include "app/style/StyleDefinition.h"
#include "platform/display/DisplayObjectContainer.h"
#include "sky/skyview/GraphicTextField.h"
#include "toolkit/utils/NumberText.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace sky {

namespace {

// Indexed by tm_mon, which counts from 0. The names are UTF-8, so they must be decoded before
// being put in upper case, or the umlaut in "März" would be lost.
const std::array<const char*, 12> MONTHS {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The local time of an instant, and its milliseconds 0..999.
bool localTime(double ms, std::tm& out, int& millis)
{
    if (!std::isfinite(ms))
        return false;
    // Rounding down keeps the milliseconds from going negative before 1970: -1 ms gives second -1
    // and 999 ms.
    const double seconds = std::floor(ms / 1000.0);
    millis = static_cast<int>(ms - seconds * 1000.0);
    const auto t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &out) != nullptr;
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

StarViewFakeUI::StarViewFakeUI(platform::DisplayObjectPtr asset) : asset_(std::move(asset))
{
    // Without a graphic the stored sizes and the fields stay unset, and the later calls find no
    // parts to change.
    if (!asset_)
        return;
    // The natural size is read before any stretching, because fitToContainer computes its scale
    // from it each time.
    assetWidth_ = asset_->width();
    assetHeight_ = asset_->height();
    addChild(asset_);
    // The frame and its children take no mouse input.
    setMouseEnabled(false);
    setMouseChildren(false);

    platform::TextFormat format;
    format.font = app::RegularFont::name();
    format.size = 22.0;
    format.color = app::StyleDefinition::LIGHT_BLUE;
    platform::TextFormat big = format;
    big.size = 26.0;
    big.color = 0xFFFFFF;
    const auto fields = [&](const QString& partName) {
        return dynamic_cast<platform::DisplayObjectContainer*>(part(partName).get());
    };
    if (auto* tl = fields(QStringLiteral("tl"))) {
        dayMonthTxt_ = GraphicTextField::replace(*tl, QStringLiteral("dayMonthTxt"), big);
        yearTxt_ = GraphicTextField::replace(*tl, QStringLiteral("yearTxt"), format);
        timeTxt_ = GraphicTextField::replace(*tl, QStringLiteral("timeTxt"), format);
    }
    if (auto* bl = fields(QStringLiteral("bl"))) {
        degreeTxt_ = GraphicTextField::replace(*bl, QStringLiteral("degreeTxt"), big);
        latTxt_ = GraphicTextField::replace(*bl, QStringLiteral("latTxt"), format);
        lngTxt_ = GraphicTextField::replace(*bl, QStringLiteral("lngTxt"), format);
    }
}

StarViewFakeUI::~StarViewFakeUI() = default;

// Null when the graphic is not a container or has no such child, so each caller checks the result.
platform::DisplayObjectPtr StarViewFakeUI::part(const QString& name) const
{
    auto* frame = dynamic_cast<platform::DisplayObjectContainer*>(asset_.get());
    return frame ? frame->getChildByName(name) : nullptr;
}

void StarViewFakeUI::fitToContainer(double width, double height)
{
    // Written as negated comparisons so that NaN is turned away as well as zero and negative
    // sizes.
    if (!(assetWidth_ > 0.0) || !(assetHeight_ > 0.0) || !(width > 0.0) || !(height > 0.0))
        return;
    // The smaller ratio lets the frame fit both ways. A 960 by 640 graphic in 1920 by 1440 gets
    // min(2, 2.25) = 2 and is then stretched to 960 by 720 in its own units.
    scale_ = std::min(width / assetWidth_, height / assetHeight_);
    Sprite::setScaleX(scale_);
    Sprite::setScaleY(scale_);
    stretchTo(width / scale_, height / scale_);
}

// The width comes in container units and is divided by the scale: 1920 at scale 2 stretches the
// frame to 960. The scale itself does not change.
void StarViewFakeUI::setWidth(double w)
{
    if (w > 0.0 && scale_ > 0.0)
        stretchWidth(w / scale_);
}

void StarViewFakeUI::setHeight(double h)
{
    if (h > 0.0 && scale_ > 0.0)
        stretchHeight(h / scale_);
}

void StarViewFakeUI::stretchTo(double unscaledWidth, double unscaledHeight)
{
    stretchWidth(unscaledWidth);
    stretchHeight(unscaledHeight);
}

void StarViewFakeUI::stretchWidth(double unscaledWidth)
{
    const auto tl = part(QStringLiteral("tl"));
    const auto tr = part(QStringLiteral("tr"));
    if (!tl || !tr)
        return;
    // The middle takes what the corners leave: 960 with corners of 100 and 120 gives 740. A frame
    // narrower than its corners gives 0, not a negative width.
    const double middle = std::max(0.0, unscaledWidth - tl->width() - tr->width());
    for (const char* name : {"tc", "mc", "bc"})
        if (const auto p = part(QString::fromLatin1(name)))
            p->setWidth(middle);
    // The whole right column is placed by the width of tr, so mr and br line up with its left
    // edge.
    for (const char* name : {"tr", "mr", "br"})
        if (const auto p = part(QString::fromLatin1(name)))
            p->setX(unscaledWidth - tr->width());
}

void StarViewFakeUI::stretchHeight(double unscaledHeight)
{
    const auto tl = part(QStringLiteral("tl"));
    const auto bl = part(QStringLiteral("bl"));
    if (!tl || !bl)
        return;
    const double middle = std::max(0.0, unscaledHeight - tl->height() - bl->height());
    // mc gets its height here and its width in stretchWidth, so it is the one part stretched both
    // ways.
    for (const char* name : {"ml", "mc", "mr"})
        if (const auto p = part(QString::fromLatin1(name)))
            p->setHeight(middle);
    for (const char* name : {"bl", "bc", "br"})
        if (const auto p = part(QString::fromLatin1(name)))
            p->setY(unscaledHeight - bl->height());
}

double StarViewFakeUI::viewingAngle(const QMatrix4x4& orientation)
{
    // Only the y part of the third column counts: -1 gives 0 degrees, 0 gives 90 and 1 gives 180.
    const QVector3D forward = orientation.column(2).toVector3D();
    // Held within the arc cosine's domain against rounding.
    const double c = std::clamp(-static_cast<double>(forward.y()), -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

QString StarViewFakeUI::dayMonthText(double ms)
{
    std::tm t {};
    int millis = 0;
    if (!localTime(ms, t, millis))
        return {};
    return QString::number(t.tm_mday) + QStringLiteral(". ") + QString::fromUtf8(MONTHS.at(t.tm_mon)).toUpper();
}

QString StarViewFakeUI::timeText(double ms)
{
    std::tm t {};
    int millis = 0;
    if (!localTime(ms, t, millis))
        return {};
    // The parts are padded to a fixed length, as in 09:05:03:007.
    return twoDigits(t.tm_hour) + QLatin1Char(':') + twoDigits(t.tm_min) + QLatin1Char(':') + twoDigits(t.tm_sec) +
           QLatin1Char(':') + QString::number(millis).rightJustified(3, QLatin1Char('0'));
}

QString StarViewFakeUI::degreeText(double degrees)
{
    if (!std::isfinite(degrees))
        return {};
    // Halves round up before the sign is dropped, so 2.5 shows as 3° but -2.5 as 2°.
    return QString::number(static_cast<long long>(std::abs(std::floor(degrees + 0.5)))) + QChar(0x00B0);
}

QString StarViewFakeUI::coordinateText(double value)
{
    // The text is cut, not rounded, and sign and point count towards the nine characters:
    // -12.3456789 becomes -12.34567.
    return toolkit::NumberText::shortest(value).left(9);
}

void StarViewFakeUI::setDate(double ms)
{
    std::tm t {};
    int millis = 0;
    // An instant that cannot be converted leaves the old date standing.
    if (!localTime(ms, t, millis))
        return;
    if (dayMonthTxt_)
        dayMonthTxt_->setText(dayMonthText(ms));
    if (yearTxt_)
        yearTxt_->setText(QString::number(t.tm_year + 1900));
}

void StarViewFakeUI::setTime(double ms)
{
    const QString text = timeText(ms);
    // An empty text marks an instant that cannot be shown, and the last time stays. The comparison
    // spares the field a needless update when nothing has changed.
    if (timeTxt_ && !text.isEmpty() && timeTxt_->text() != text)
        timeTxt_->setText(text);
}

void StarViewFakeUI::setDegree(double degrees)
{
    const QString text = degreeText(degrees);
    if (degreeTxt_ && !text.isEmpty() && degreeTxt_->text() != text)
        degreeTxt_->setText(text);
}

void StarViewFakeUI::setLatLng(double lat, double lng)
{
    if (latTxt_)
        latTxt_->setText(QStringLiteral("LAT: ") + coordinateText(lat));
    if (lngTxt_)
        lngTxt_->setText(QStringLiteral("LNG: ") + coordinateText(lng));
}

} // namespace sky
