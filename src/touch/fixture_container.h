#pragma once

// The write side of a space or group on a touch panel: the four overrides it
// forwards to the controller with its own id. Intensities are fractions 0..1;
// an override's intensity below 0 (-1, none) lets go of the override (the
// panel's Release), so the controller shows what it showed before.

#include <QColor>

namespace Touch {

class FixtureContainer
{
public:
    virtual ~FixtureContainer();

    virtual void setIntensityMaster(double level) = 0;
    virtual void setIntensityOverride(double intensity) = 0;
    virtual void setColourOverride(double intensity, const QColor& colour) = 0;
    virtual void setColourTemperatureOverride(double intensity, double temperature) = 0;
};

} // namespace Touch
