#pragma once

// The ids of the optional features that code outside the feature table asks
// about by name: keys of the project's GuiFeatures and of the usage tracker's
// feature counts. Each is written once here, so that a panel, a command and a
// helper that follow the same feature cannot drift apart.

#include "model/core/gui_features.h"

namespace GuiFeatureIds {
constexpr GuiFeature Dali = 5;
// Shown as "Scene": the static scenes.
constexpr GuiFeature StaticScene = 6;
constexpr GuiFeature Media = 7;
// Shown as "Digital/Analog IO".
constexpr GuiFeature DigitalAnalogIo = 9;
constexpr GuiFeature DmxProxy = 22;
constexpr GuiFeature RemoteSite = 37;
constexpr GuiFeature Stations = 41;
constexpr GuiFeature Tags = 42;
constexpr GuiFeature Scheduling = 43;
constexpr GuiFeature DynamicScene = 44;
constexpr GuiFeature TimelineScene = 45;
constexpr GuiFeature Interactions = 46;
} // namespace GuiFeatureIds
