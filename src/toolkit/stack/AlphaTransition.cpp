#include "toolkit/stack/AlphaTransition.h"

#include "platform/Runtime.h"

namespace toolkit {

AlphaTransition::~AlphaTransition() = default;

void AlphaTransition::tIn(std::function<void()> callback, double seconds)
{
    if (!tObj_)
        return;
    tObj_->setAlpha(0.0);
    tObj_->setVisible(true);
    platform::TweenOptions options;
    options.onComplete = std::move(callback);
    options.callbackOwner = life_.ref();
    platform::Runtime::instance().tweens().to(*tObj_, duration(seconds), {{QStringLiteral("alpha"), 1.0}},
                                              std::move(options));
}

void AlphaTransition::tOut(std::function<void()> callback, double seconds)
{
    if (!tObj_)
        return;
    platform::TweenOptions options;
    options.onComplete = std::move(callback);
    options.callbackOwner = life_.ref();
    platform::Runtime::instance().tweens().to(*tObj_, duration(seconds), {{QStringLiteral("alpha"), 0.0}},
                                              std::move(options));
}

void AlphaTransition::die()
{
    if (tObj_)
        if (auto* runtime = platform::Runtime::current())
            runtime->tweens().killTweensOf(*tObj_);
    life_.renew();
    tObj_.reset();
}

} // namespace toolkit
