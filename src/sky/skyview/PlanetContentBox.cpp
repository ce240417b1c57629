/*
 * Turns one record into three rows, picking labels and units by comparing the record's key with
 * fixed names. The constructor only stores the record and sets the margins; initDisplayList makes
 * the rows and hands them to ContentBoxColumn, which needs those margins to measure the width. The
 * text boxes and the column stay shared with the box until die lets them go.
 */
#include "sky/skyview/PlanetContentBox.h"

#include "app/widgets/TextItem.h"
#include "sky/skyview/ContentBoxColumn.h"
#include "sky/skyview/StarFactRows.h"

namespace sky {

namespace {

const QString KM = QStringLiteral(" km");

QString sizeLabel(const QString& note)
{
    return StarFactRows::blue(QStringLiteral("Größe<br><span class='small'>(") + note + QStringLiteral(")</span>"));
}

} // namespace

PlanetContentBox::PlanetContentBox(app::StarVO body, const toolkit::SizeInput& width, const toolkit::SizeInput& height)
    : LayoutItem(width, height),
      body_(std::move(body))
{
    ContentBoxColumn::prepare(*this);
}

PlanetContentBox::~PlanetContentBox() = default;

void PlanetContentBox::initDisplayList()
{
    LayoutItem::initDisplayList();
    const QString key = body_.nameOV.toLower();
    const bool sun = key == QLatin1String("sun");
    const bool moon = key == QLatin1String("moon");
    const bool smallPlanet =
        key == QLatin1String("venus") || key == QLatin1String("mars") || key == QLatin1String("mercury");
    const bool giant = key == QLatin1String("jupiter") || key == QLatin1String("saturn");

    StarFactRows::Row distance;
    if (sun || moon) {
        // A distance of "384400" for the Moon becomes "384400 km"; for Mars the value stays bare,
        // because the label already names the unit.
        distance = StarFactRows::factRow(QStringLiteral("Entfernung"), body_.distance + KM, QStringLiteral("40%"));
    } else {
        distance = StarFactRows::factRow(
            QStringLiteral("Entfernung von der Erde<br><span class='small'>(in Astronomischen Einheiten)</span>"),
            body_.distance, QStringLiteral("40%"), true);
    }

    // These defaults hold for a key that matches none of the names: the label names kilometres and
    // the value gets no unit.
    QString sizeNote = QStringLiteral("Durchmesser in Kilometer");
    QString sizeValue = body_.size;
    if (sun || giant) {
        sizeNote = QStringLiteral("Durchmesser am Äquator");
    } else if (moon || smallPlanet) {
        sizeNote = QStringLiteral("Durchmesser");
        sizeValue += KM;
    }
    const StarFactRows::Row size = StarFactRows::factRow(sizeLabel(sizeNote), StarFactRows::blue(sizeValue));
    const StarFactRows::Row notes = StarFactRows::notesRow(body_.description);

    distanceField_ = distance.text;
    sizeField_ = size.text;
    descriptionField_ = notes.text;
    column_ = ContentBoxColumn::build(*this, {distance.box, size.box, notes.box});
}

void PlanetContentBox::die()
{
    // The guard makes a second call harmless, and the references go before the base class takes
    // the box down.
    if (destroyed())
        return;
    distanceField_.reset();
    sizeField_.reset();
    descriptionField_.reset();
    column_.reset();
    LayoutItem::die();
}

} // namespace sky
