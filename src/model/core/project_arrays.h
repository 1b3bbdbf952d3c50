#pragma once

// The ids of the project database's object arrays, one name each, named after
// the array's name in the database's array table (Tarnel::projectArrayDefinitions,
// which cannot include the model: the model's tests check that the two agree).
// Code that addresses an array by number takes it from here. The media
// database's arrays are MediaArrays (model/media_playback/wyx_project.h); the
// controllers' filtered cue lists are Tarnel::controllerCueListArrays + c.

#include "archive/archive_error.h"

namespace ProjectArrays {

// The project-wide singletons ("misc"): project properties and settings.
constexpr Archive::ArrayId Misc = 0;
constexpr Archive::ArrayId Function = 1;
constexpr Archive::ArrayId Fixture = 2;
constexpr Archive::ArrayId FixtureElement = 3;
constexpr Archive::ArrayId FixtureInstance = 4;
constexpr Archive::ArrayId Group = 5;
constexpr Archive::ArrayId StaticScene = 6;
constexpr Archive::ArrayId MediaClip = 7;
constexpr Archive::ArrayId PixelMatrix = 8;
constexpr Archive::ArrayId FrameArray = 9;
constexpr Archive::ArrayId CustomPreset = 10;
constexpr Archive::ArrayId DynamicTextFont = 11;
constexpr Archive::ArrayId DaliInterface = 12;
constexpr Archive::ArrayId DaliScene = 13;
constexpr Archive::ArrayId Timeline = 14;
// The run-time cue lists, never saved.
constexpr Archive::ArrayId Cuelist = 15;
constexpr Archive::ArrayId Trigger = 16;
// Trigger conditions and trigger actions.
constexpr Archive::ArrayId Condition = 17;
constexpr Archive::ArrayId Action = 18;
constexpr Archive::ArrayId Controller = 19;
constexpr Archive::ArrayId RemoteDevice = 20;
constexpr Archive::ArrayId KinetPowerSupply = 21;
constexpr Archive::ArrayId InterfaceConfiguration = 22;
constexpr Archive::ArrayId Layout = 23;
constexpr Archive::ArrayId InterfacePage = 24;
constexpr Archive::ArrayId InterfacePageSwitcher = 25;
constexpr Archive::ArrayId InterfaceControl = 26;
constexpr Archive::ArrayId InterfaceTheme = 27;
constexpr Archive::ArrayId ObjectFolder = 28;
constexpr Archive::ArrayId TriggerScript = 29;
constexpr Archive::ArrayId Universe = 30;
constexpr Archive::ArrayId DimmerCurve = 31;
constexpr Archive::ArrayId CrossfadePath = 32;
// The effect tables.
constexpr Archive::ArrayId FxTable = 33;
constexpr Archive::ArrayId FixtureModel = 34;
// The saved view states of the editors and panels (ViewStateIds).
constexpr Archive::ArrayId UserInterfaceState = 35;
constexpr Archive::ArrayId Composition = 36;
// The usage tracker and the other run-time objects, never saved.
constexpr Archive::ArrayId UsageTracker = 37;
constexpr Archive::ArrayId PixtureContainer = 38;
constexpr Archive::ArrayId InterfaceFont = 39;
constexpr Archive::ArrayId IoModule = 40;
constexpr Archive::ArrayId IoModuleInstance = 41;
constexpr Archive::ArrayId ProjectReplication = 42;
constexpr Archive::ArrayId Adjustment = 43;
constexpr Archive::ArrayId PixtureGroup = 44;
constexpr Archive::ArrayId Space = 45;
// The tag sets.
constexpr Archive::ArrayId ProjectCondition = 46;
// The tags, each in the tag set whose list holds its id.
constexpr Archive::ArrayId ProjectValue = 47;
constexpr Archive::ArrayId Scene = 48;
constexpr Archive::ArrayId FixtureSampler = 49;
constexpr Archive::ArrayId Station = 50;
constexpr Archive::ArrayId BackgroundElement = 51;
// The scheduling events.
constexpr Archive::ArrayId Schedule = 52;
// The interaction bindings.
constexpr Archive::ArrayId IntegrationBindings = 53;
constexpr Archive::ArrayId PlaybackGroups = 54;
constexpr Archive::ArrayId DmxRecordings = 55;
constexpr Archive::ArrayId EdmxPassThroughBuses = 57;
// The pixel controllers of other makers.
constexpr Archive::ArrayId ThirdPartyDevices = 58;
// Which ballast each DALI fixture was commissioned to, one object per DALI
// universe.
constexpr Archive::ArrayId DaliCommissionedBallasts = 59;

} // namespace ProjectArrays
