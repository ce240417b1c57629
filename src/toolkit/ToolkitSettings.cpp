/*
 * Keeps the toolkit's settings in one process-wide record that the static getters and setters
 * share, so a change is seen by the next read.
 */
#include "toolkit/ToolkitSettings.h"

namespace toolkit {

namespace {
struct Values {
    double scalingFactor = 1.0;
    double paddingUnit = 0.0;
    std::function<bool()> popupVisible;
};

// Created on first use, so it works even when called during static initialisation elsewhere.
Values& values()
{
    static Values v;
    return v;
}
} // namespace

double ToolkitSettings::scalingFactor()
{
    return values().scalingFactor;
}

void ToolkitSettings::setScalingFactor(double factor)
{
    values().scalingFactor = factor;
}

double ToolkitSettings::paddingUnit()
{
    return values().paddingUnit;
}

void ToolkitSettings::setPaddingUnit(double pixels)
{
    values().paddingUnit = pixels;
}

bool ToolkitSettings::isPopupVisible()
{
    // An empty query would throw when called, so it counts as no popup.
    return values().popupVisible ? values().popupVisible() : false;
}

void ToolkitSettings::setPopupVisibleQuery(std::function<bool()> query)
{
    values().popupVisible = std::move(query);
}

void ToolkitSettings::reset()
{
    values() = Values {};
}

} // namespace toolkit
