#include "toolkit/stack/AlphaTransition.h"

namespace toolkit {

void AlphaTransition::tIn(std::function<void()> callback, double seconds)
{
    if (!tObj_)
        return;
    tObj_->setAlpha(0.0);
    tObj_->setVisible(true);
    tweenTo({{QStringLiteral("alpha"), 1.0}}, 0.0, std::move(callback), seconds);
}

void AlphaTransition::tOut(std::function<void()> callback, double seconds)
{
    if (!tObj_)
        return;
    tweenTo({{QStringLiteral("alpha"), 0.0}}, 0.0, std::move(callback), seconds);
}

} // namespace toolkit
