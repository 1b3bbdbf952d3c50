#pragma once

// What the controller reports of an override (or a space's master) taken
// into the panel's remote copy of it, the same for a space and a group: a
// report that carries no number (NaN, the controller's "not overridden")
// changes nothing, as the copy keeps its last known value until the
// controller says the overrides were invalidated.

class QColor;

namespace Touch {

class RemoteColourOverride;
class RemoteColourTemperatureOverride;
class RemoteIntensityOverride;

namespace RemoteOverrideReports {

void takeIntensity(RemoteIntensityOverride& target, double intensity);
void takeColour(RemoteColourOverride& target, const QColor& colour, double intensity);
void takeColourTemperature(RemoteColourTemperatureOverride& target, double intensity, double temperature);

} // namespace RemoteOverrideReports

} // namespace Touch
