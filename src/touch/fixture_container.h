#pragma once

// The write side of a space or group on a touch panel: the four overrides it
// forwards to the controller with its own id. Intensities are fractions 0..1;
// an override's intensity of -1 (none) lets go of the override (the panel's
// Release), so the controller shows what it showed before; KeepIntensity
// sets the override's other values and leaves the fixtures' intensity as it
// is (a colour temperature pressed with no intensity of the panel's own).

#include <QColor>

namespace Touch {

class FixtureContainer
{
public:
    static constexpr double ReleaseIntensity = -1.0;
    static constexpr double KeepIntensity = -2.0;

    virtual ~FixtureContainer();

    virtual void setIntensityMaster(double level) = 0;
    virtual void setIntensityOverride(double intensity) = 0;
    virtual void setColourOverride(double intensity, const QColor& colour) = 0;
    virtual void setColourTemperatureOverride(double intensity, double temperature) = 0;
};

} // namespace Touch
