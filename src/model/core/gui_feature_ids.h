#pragma once

// The ids of the optional features that code outside the feature table asks
// about by name: keys of the project's GuiFeatures and of the usage tracker's
// feature counts. Each is written once here, so that a panel, a command, a
// helper and the usage counts that follow the same feature cannot drift
// apart. The values are stored in project files and must never change.

#include "model/core/gui_features.h"

namespace GuiFeatureIds {
// The output protocols of the universes.
constexpr GuiFeature Wendlorn = 0;
constexpr GuiFeature ArtNet = 1;
constexpr GuiFeature Kinet = 2;
constexpr GuiFeature Sacn = 3;
constexpr GuiFeature QvnDmx = 4;
constexpr GuiFeature Dali = 5;
// Shown as "Scene": the static scenes.
constexpr GuiFeature StaticScene = 6;
constexpr GuiFeature Media = 7;
constexpr GuiFeature TouchDevices = 8;
// Shown as "Digital/Analog IO".
constexpr GuiFeature DigitalAnalogIo = 9;
constexpr GuiFeature Serial = 10;
constexpr GuiFeature Midi = 11;
constexpr GuiFeature Timecode = 12;
constexpr GuiFeature Audio = 13;
constexpr GuiFeature Ethernet = 14;
constexpr GuiFeature DmxIn = 15;
// Shown under the name of the ZWF button-station model (hardware types 104 and 107).
constexpr GuiFeature ZwfButtonStation = 16;
constexpr GuiFeature Qvn = 17;
constexpr GuiFeature TriggerVariables = 18;
constexpr GuiFeature LuaScript = 19;
constexpr GuiFeature CustomPresets = 20;
constexpr GuiFeature EdmxPassThrough = 21;
constexpr GuiFeature DmxProxy = 22;
constexpr GuiFeature HembryTollevar = 23;
constexpr GuiFeature DviDisplayPort = 24;
// Shown under the names of the HMZ and HMZ+ video controllers (model types 4 and 5).
constexpr GuiFeature Hmz = 25;
constexpr GuiFeature HmzPlus = 26;
constexpr GuiFeature IoModules = 27;
constexpr GuiFeature IoModuleCreator = 28;
constexpr GuiFeature LiveVideo = 29;
constexpr GuiFeature InstallReplications = 30;
// Triggers and actions that name a controller of their own.
constexpr GuiFeature TriggerControllerEdit = 31;
constexpr GuiFeature TimelineAudio = 32;
constexpr GuiFeature Layouts = 33;
constexpr GuiFeature TridonicCustomDaliCommands = 34;
// Shown as "Additional %1 targets": the HMZ+ content targets 3 to 8.
constexpr GuiFeature AdditionalHmzPlusTargets = 35;
constexpr GuiFeature Jdz = 36;
constexpr GuiFeature RemoteSite = 37;
// Unnamed in the feature list: fixture models with named colour components
// and the direct-colour timeline elements.
constexpr GuiFeature NamedColourComponents = 38;
// Unnamed in the feature list: the pixel matrices.
constexpr GuiFeature PixelMatrices = 39;
constexpr GuiFeature Refresh60Hz = 40;
constexpr GuiFeature Stations = 41;
constexpr GuiFeature Tags = 42;
constexpr GuiFeature Scheduling = 43;
constexpr GuiFeature DynamicScene = 44;
constexpr GuiFeature TimelineScene = 45;
constexpr GuiFeature Interactions = 46;
constexpr GuiFeature DmxRecordings = 47;
constexpr GuiFeature MultiController = 48;
constexpr GuiFeature QvnM4 = 49;
constexpr GuiFeature TriggerRateLimiting = 50;
constexpr GuiFeature AdvatekPixLite = 51;
// Only supplied, never switched: DMX proxy is supported when both halves of a
// pair have a supplier, a 512-channel model type 1 controller and a model type 3.
constexpr GuiFeature DmxProxyUniverseSide = 53;
constexpr GuiFeature DmxProxyPartnerSide = 54;
} // namespace GuiFeatureIds
