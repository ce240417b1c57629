#pragma once

#include "platform/filters/BitmapFilter.h"
#include "platform/tween/Tweens.h"

#include <QString>

#include <vector>

namespace platform {

class DisplayObject;

// Glow tweens: the first glow filter of a display object as named tween
// properties — "glowAlpha", "glowBlurX", "glowBlurY", "glowStrength" and the
// colour as three channels 0..255 "glowRed", "glowGreen", "glowBlue" (so a
// colour blends channel by channel). Writing one of them replaces the glow in
// the object's filter list.
class GlowTween {
public:
    static bool get(const FilterList& filters, const QString& property, double& value);
    static bool set(FilterList& filters, const QString& property, double value);

    // The properties that drive the first glow to `glow`.
    static std::vector<TweenProp> properties(const GlowFilter& glow);
    // Tweens the object's glow to `glow`, together with `more` properties
    // (such as "alpha"). An object without a glow first gets one of the
    // target's colour and quality at alpha 0, blur 0 and strength 1, so the
    // glow grows in from nothing.
    static TweenId to(Tweens& tweens, DisplayObject& target, double seconds, const GlowFilter& glow,
                      std::vector<TweenProp> more = {}, TweenOptions options = {});
};

} // namespace platform
