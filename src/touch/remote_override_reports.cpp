/*
 * Feeds the controller's reports into the remote values, which show them at once or after their
 * hold-off.
 */
#include "touch/remote_override_reports.h"

#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_override.h"

#include <cmath>

namespace Touch::RemoteOverrideReports {

void takeIntensity(RemoteIntensityOverride& target, double intensity)
{
    // RemoteValue counts NaN as different from everything, so it would be shown as a change.
    if (!std::isnan(intensity))
        target.remote().setRemoteValue(intensity);
}

void takeColour(RemoteColourOverride& target, const QColor& colour, double intensity)
{
    if (std::isnan(intensity))
        return;
    // A listener to this first change can still read the old colour.
    target.intensity().setRemoteValue(intensity);
    target.colour().setRemoteValue(colour);
}

void takeColourTemperature(RemoteColourTemperatureOverride& target, double intensity, double temperature)
{
    // One NaN drops both numbers, so half a report is never taken.
    if (std::isnan(intensity) || std::isnan(temperature))
        return;
    target.intensity().setRemoteValue(intensity);
    target.colourTemperature().setRemoteValue(temperature);
}

} // namespace Touch::RemoteOverrideReports
