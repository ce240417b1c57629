/*
 * Maps a direction in degrees to one of eight edge arrows and cross-fades to it. The constructor
 * looks the arrows up by name in one graphic and hides them; arrangeAssets places them from the
 * stored area size, so that size has to be set first. setRotation picks the arrow through arrowFor
 * and hands each change to fade, which remembers one tween id and one goal per arrow. The tween
 * hooks lead the property "rotation" into the same path, so animating it selects arrows too.
 */
#include "sky/camera/OrientationCompass.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/graphics/NamedGraphics.h"

#include <cmath>

namespace sky {

using namespace platform::literals;

namespace {
// These indices must follow the order of arrowNames(): arrows_, fades_ and fadeGoals_ are all
// addressed by them.
constexpr int TL = 0, TC = 1, TR = 2, ML = 3, MR = 4, BL = 5, BC = 6, BR = 7;
}

const std::array<QString, OrientationCompass::ARROWS>& OrientationCompass::arrowNames()
{
    static const std::array<QString, ARROWS> names = {QStringLiteral("tl"), QStringLiteral("tc"), QStringLiteral("tr"),
                                                      QStringLiteral("ml"), QStringLiteral("mr"), QStringLiteral("bl"),
                                                      QStringLiteral("bc"), QStringLiteral("br")};
    return names;
}

OrientationCompass::OrientationCompass()
{
    graphic_ = platform::NamedGraphics::create("IssViewOrientationUIAsset"_graphic);
    addChild(graphic_);
    const auto* clip = dynamic_cast<const platform::DisplayObjectContainer*>(graphic_.get());
    for (int i = 0; i < ARROWS; ++i) {
        arrows_[i] = clip ? clip->getChildByName(arrowNames()[i]) : nullptr;
        // A missing arrow ends construction here, which is why the other methods use arrows_[i]
        // without a null check.
        if (!arrows_[i])
            throw platform::Error(QStringLiteral("[OrientationCompass] IssViewOrientationUIAsset has no arrow '%1'")
                                      .arg(arrowNames()[i]));
        arrows_[i]->setVisible(false);
        arrows_[i]->setAlpha(0.0);
    }
}

OrientationCompass::~OrientationCompass() = default;

// Uses the area size at the time of the call, so a later size change moves nothing until this runs
// again. Right and bottom arrows also subtract their own size: in an area 400 wide, an arrow 40
// wide gets x = 400 - 40 - 10 = 350.
void OrientationCompass::arrangeAssets()
{
    const double w = areaWidth_;
    const double h = areaHeight_;
    auto place = [](const platform::DisplayObjectPtr& a, double x, double y) {
        a->setX(x);
        a->setY(y);
    };
    place(arrows_[TL], SPAN_LEFT, SPAN_TOP);
    place(arrows_[TC], (w - arrows_[TC]->width()) / 2.0, SPAN_TOP);
    place(arrows_[TR], w - arrows_[TR]->width() - SPAN_RIGHT, SPAN_TOP);
    place(arrows_[ML], SPAN_LEFT, (h - arrows_[ML]->height()) / 2.0);
    place(arrows_[MR], w - arrows_[MR]->width() - SPAN_RIGHT, (h - arrows_[MR]->height()) / 2.0);
    place(arrows_[BL], SPAN_LEFT, h - arrows_[BL]->height() - SPAN_BOTTOM);
    place(arrows_[BC], (w - arrows_[BC]->width()) / 2.0, h - arrows_[BC]->height() - SPAN_BOTTOM);
    place(arrows_[BR], w - arrows_[BR]->width() - SPAN_RIGHT, h - arrows_[BR]->height() - SPAN_BOTTOM);
}

QString OrientationCompass::arrowFor(double degrees)
{
    if (!std::isfinite(degrees))
        return {};
    // fmod keeps the sign and leaves a value between -360 and 360, so one shift is enough: 350
    // becomes -10 (tc), -200 becomes 160 (bc).
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    // Open intervals: a value on a boundary chooses none.
    struct Sector {
        double from, to;
        int arrow;
    };
    // The downward sector appears twice because the angle jumps from 180 to -180 in its middle.
    static constexpr Sector sectors[] = {
        {-22.5, 22.5, TC},    {22.5, 67.5, TR},     {67.5, 112.5, MR},   {112.5, 157.5, BR}, {157.5, 180.0, BC},
        {-180.0, -157.5, BC}, {-157.5, -112.5, BL}, {-112.5, -67.5, ML}, {-67.5, -22.5, TL},
    };
    for (const Sector& s : sectors)
        if (d > s.from && d < s.to)
            return arrowNames()[s.arrow];
    return {};
}

const platform::DisplayObjectPtr& OrientationCompass::arrow(const QString& name) const
{
    static const platform::DisplayObjectPtr none;
    for (int i = 0; i < ARROWS; ++i)
        if (arrowNames()[i] == name)
            return arrows_[i];
    return none;
}

void OrientationCompass::setRotation(double degrees)
{
    direction_ = degrees;
    // With no arrow chosen the name is empty and matches none, so whatever is showing fades out.
    for (int i = 0; i < ARROWS; ++i)
        if (arrows_[i]->visible() && arrows_[i]->alpha() > 0.0 && arrowNames()[i] != arrowFor(degrees))
            fade(i, 0.0);
    const QString chosen = arrowFor(degrees);
    for (int i = 0; i < ARROWS; ++i) {
        if (arrowNames()[i] == chosen) {
            arrows_[i]->setVisible(true);
            fade(i, 1.0);
        }
    }
}

// Id 0 means that this arrow has never had a fade. A finished fade keeps its id, so the test below
// also compares the opacity with the goal.
void OrientationCompass::fade(int index, double to)
{
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    // The direction is set every frame: a fade already under way to the same
    // opacity runs on (restarted at every frame it would never arrive, and an
    // arrow never reaching 0 would never be hidden). A fade to the other
    // opacity replaces it at once.
    if (fades_[index] != 0 && fadeGoals_[index] == to &&
        (tweens.isTweening(*arrows_[index]) || arrows_[index]->alpha() == to))
        return;
    if (fades_[index] != 0)
        tweens.kill(fades_[index]);
    fadeGoals_[index] = to;
    fades_[index] = tweens.to(*arrows_[index], TWEEN_SPEED, {{QStringLiteral("autoAlpha"), to}});
}

bool OrientationCompass::tweenGet(const QString& property, double& value) const
{
    if (property == QStringLiteral("rotation")) {
        value = direction_;
        return true;
    }
    return Sprite::tweenGet(property, value);
}

// Each step of a tween selects anew: on the way from 20 to 100 degrees the choice goes from tc
// through tr to mr.
bool OrientationCompass::tweenSet(const QString& property, double value)
{
    if (property == QStringLiteral("rotation")) {
        setRotation(value);
        return true;
    }
    return Sprite::tweenSet(property, value);
}

} // namespace sky
