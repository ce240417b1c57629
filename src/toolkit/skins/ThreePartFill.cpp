#include "toolkit/skins/ThreePartFill.h"

#include "platform/display/Create.h"
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

namespace toolkit {

namespace {
constexpr double SEAM = 0.5;
} // namespace

std::shared_ptr<ThreePartFill> ThreePartFill::replace(const platform::DisplayObjectPtr& parts)
{
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(parts.get());
    if (!container)
        return nullptr;
    auto left = container->getChildByName(QStringLiteral("left"));
    auto middle = container->getChildByName(QStringLiteral("middle"));
    auto right = container->getChildByName(QStringLiteral("right"));
    if (!left || !middle || !right)
        return nullptr;

    const double width = parts->width();
    auto fill = platform::create<ThreePartFill>();
    fill->setName(parts->name());
    fill->setX(parts->x());
    fill->setY(parts->y());
    for (const auto& part : {left, middle, right}) {
        container->removeChild(part.get());
        fill->addChild(part);
    }
    fill->left_ = left;
    fill->middle_ = middle;
    fill->right_ = right;
    if (platform::DisplayObjectContainer* parent = parts->parent()) {
        const int index = parent->getChildIndex(parts.get());
        parent->removeChild(parts.get());
        parent->addChildAt(fill, index);
    }
    fill->setWidth(width);
    return fill;
}

void ThreePartFill::setWidth(double width)
{
    width_ = std::max(0.0, width);
    place();
    changed();
}

void ThreePartFill::place()
{
    const double capLeft = left_->width();
    const double capRight = right_->width();
    const double stretch = width_ - capLeft - capRight;
    left_->setX(0.0);
    right_->setX(std::max(0.0, width_ - capRight));
    // Half a pixel under each cap, so no seam shows where they meet. A middle
    // of no width stays hidden at its last width (never scaled to 0).
    middle_->setX(capLeft - SEAM);
    middle_->setVisible(stretch > 0.0);
    if (stretch > 0.0)
        middle_->setWidth(stretch + 2.0 * SEAM);
}

} // namespace toolkit
