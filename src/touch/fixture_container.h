#pragma once

// The write side of a space or group on a touch panel: the four overrides it
// forwards to the controller with its own id. Intensities are fractions 0..1.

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
