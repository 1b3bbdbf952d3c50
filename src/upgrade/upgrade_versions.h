#pragma once

// The archive versions at which the stored form of a kind of object changed,
// as the conversions of older projects test them: each name is the last
// stored version that still needs its conversion (inclusive limits).

#include <cstdint>

namespace LegacyUpgrade {

using ArchiveVersion = std::uint16_t;

// Fixtures: the loader's DALI flag set of fixtures, and the DALI settings
// record of fixtures with an element byte.
constexpr ArchiveVersion LastDaliFlagVersion = 379;
constexpr ArchiveVersion LastOldDaliSettingsVersion = 737;
// Pixture containers without a capacity, and their entry numbers.
constexpr ArchiveVersion LastOldPixtureContainerVersion = 71;
constexpr ArchiveVersion LastUnnumberedPixtureVersion = 67;
// Frame arrays: the source reference missing before 112 and from 120 to 124;
// frame arrays shared between elements up to 502.
constexpr ArchiveVersion FirstFrameArraySourceVersion = 112;
constexpr ArchiveVersion FirstFrameArraySourceGapVersion = 120;
constexpr ArchiveVersion LastFrameArraySourceGapVersion = 124;
constexpr ArchiveVersion LastSharedFrameArrayVersion = 502;
// Stations: no hardware type before 789, no remote device for a touch
// station up to 357, the touch-panel number on the device up to 655.
constexpr ArchiveVersion LastStationWithoutHardwareTypeVersion = 788;
constexpr ArchiveVersion LastStationWithoutDeviceVersion = 357;
constexpr ArchiveVersion LastDeviceNumberedPanelVersion = 655;

// Power supplies: numbered from 34 on; the model data stored as a type index
// up to 100 (the loader keeps the index for 99 and older).
constexpr ArchiveVersion LastUnnumberedPowerSupplyVersion = 33;
constexpr ArchiveVersion LastPowerSupplyTypeIndexVersion = 100;
// Layouts without spaces and with ten times coarser coordinates.
constexpr ArchiveVersion LastLayoutWithoutSpaceVersion = 299;
// Pixel matrices outside the pixel-matrix group, 300 to 308.
constexpr ArchiveVersion FirstLoosePixelMatrixVersion = 300;
constexpr ArchiveVersion LastLoosePixelMatrixVersion = 308;
// Spaces without a scene of their own.
constexpr ArchiveVersion LastSpaceWithoutSceneVersion = 356;
// Space outlines that were not closed.
constexpr ArchiveVersion LastOpenOutlineVersion = 430;

// Schedule events whose astronomical end had no date.
constexpr ArchiveVersion LastUndatedAstronomicalEndVersion = 367;
// Occupancy and emergency sets the calendar could edit.
constexpr ArchiveVersion LastCalendarEditableOccupancyVersion = 357;
// Opening-times sets with a plain "open" tag.
constexpr ArchiveVersion LastPlainOpeningTagVersion = 382;
// Scenes that held the default tags of emergency and rotary-dial sets.
constexpr ArchiveVersion LastSceneWithDefaultTagsVersion = 400;
// Timelines of timeline scenes with the older option flags.
constexpr ArchiveVersion LastOldTimelineSceneFlagsVersion = 504;
// Static scenes not yet numbered in the preset library.
constexpr ArchiveVersion LastUnnumberedScenePresetVersion = 709;

// Playback groups first stored in 523.
constexpr ArchiveVersion LastWithoutPlaybackGroupsVersion = 522;
// Group 4, and the IO-module manager's view state (object 10 of array 35).
constexpr ArchiveVersion LastWithGroupFourVersion = 26;
constexpr ArchiveVersion LastWithIoModuleManagerStateVersion = 140;
// Fixtures that stored their model definition inline.
constexpr ArchiveVersion LastInlineFixtureModelVersion = 61;
// Fixture-model records: DALI models in the form before their elements were
// slot-numbered, up to 538; hue-table colours not following a dimmable
// element's intensity, up to 299.
constexpr ArchiveVersion LastUnnumberedDaliModelVersion = 538;
constexpr ArchiveVersion LastUnfollowedHueTableVersion = 299;
// Fixture models stored without their manufacturer's name.
constexpr ArchiveVersion LastUnnamedManufacturerVersion = 586;
// Fixtures with an element byte gathered for the model groups.
constexpr ArchiveVersion LastElementFixtureSurveyVersion = 500;
constexpr ArchiveVersion LastWithoutModelGroupsVersion = 299;
// Colour-mixing models of early beta projects.
constexpr ArchiveVersion LastBetaColourModelVersion = 35;
// Group 3 listed in group 0.
constexpr ArchiveVersion LastGroupThreeInGroupZeroVersion = 37;

// Fixtures that stored a count of their instances (the current form keeps none).
constexpr ArchiveVersion LastFixtureCountVersion = 736;

// Groups: user groups of one space became space groups up to 695; the
// survey of groups by space up to 730; legacy model keys of default groups
// up to 272; members that are gone or now elements up to 621; group 3 as a
// member of group 0 up to 306; element members keyed without the fixture's
// element byte up to 149.
constexpr ArchiveVersion LastGroupBySpaceSurveyVersion = 730;
constexpr ArchiveVersion LastUserGroupOfOneSpaceVersion = 695;
constexpr ArchiveVersion LastLegacyModelGroupKeyVersion = 272;
constexpr ArchiveVersion LastStaleGroupMemberVersion = 621;
constexpr ArchiveVersion LastGroupThreeMemberVersion = 306;
constexpr ArchiveVersion LastUnkeyedElementMemberVersion = 149;
// Static-scene looks with values of elements that are gone, and colour
// values of hue-table models without their snap release, up to 261.
constexpr ArchiveVersion LastUncheckedStaticLookVersion = 261;
// Static scenes that kept DALI values per fixture beside their look.
constexpr ArchiveVersion LastFixtureDaliValuesVersion = 501;
// Pixel-matrix entries of fixtures and elements that were gone.
constexpr ArchiveVersion LastUncheckedPixelMatrixEntryVersion = 273;

// DALI patches kept with the DALI interface up to 392, and with the fixture
// element up to 361.
constexpr ArchiveVersion LastInterfaceDaliPatchVersion = 392;
constexpr ArchiveVersion LastElementPatchRecordVersion = 361;
// DALI universes: patch counts other than 1 below 390 and in 400 and 401.
constexpr ArchiveVersion FirstSingleSlotDaliPatchVersion = 390;
constexpr ArchiveVersion FirstMultiSlotDaliPatchGapVersion = 400;
constexpr ArchiveVersion LastMultiSlotDaliPatchGapVersion = 401;
// Project properties: option bits 0x20 and 0x80 set from 465 and 608 on;
// the default layout ten times coarser up to 303; no scrambling register up
// to 653.
constexpr ArchiveVersion LastWithoutOption20Version = 464;
constexpr ArchiveVersion LastCoarseDefaultLayoutVersion = 303;
constexpr ArchiveVersion LastWithoutOption80Version = 607;
constexpr ArchiveVersion LastWithoutPasswordRegisterVersion = 653;
// Controllers of model types 2 and 5 without their output universe.
constexpr ArchiveVersion LastWithoutControllerUniversesVersion = 271;
constexpr ArchiveVersion LastModelTwoValueVersion = 152;

// View states: the old palette up to 550; the timeline view's value 5 up to
// 199.
constexpr ArchiveVersion LastOldPaletteVersion = 550;
constexpr ArchiveVersion LastTimelineValueFiveVersion = 199;
// The interface manager's new-interface record with more than its setter keeps, up to 267.
constexpr ArchiveVersion LastOldInterfaceSnapshotVersion = 267;

// Touch-interface configurations: page switchers not checked before 54 and
// from 60 to 62, and not numbered up to 13; font slots that kept empty
// entries up to 127, with a "Default" font of their own up to 120.
constexpr ArchiveVersion FirstCheckedSwitcherVersion = 54;
constexpr ArchiveVersion FirstUncheckedSwitcherGapVersion = 60;
constexpr ArchiveVersion LastUncheckedSwitcherGapVersion = 62;
constexpr ArchiveVersion LastUnnumberedSwitcherVersion = 13;
constexpr ArchiveVersion LastEmptyFontSlotVersion = 127;
constexpr ArchiveVersion LastOwnDefaultFontVersion = 120;

// Video controllers (model type 4) without a composition up to 81;
// composition targets that need the content feature up to 199.
constexpr ArchiveVersion LastWithoutCompositionsVersion = 81;
constexpr ArchiveVersion LastUnflaggedContentTargetVersion = 199;

// Trigger actions that named a touch-panel page (up to 58) or a composition
// (up to 83) by reference, and enqueued a trigger by its number (up to 532);
// triggers whose condition and action lists were not checked (up to 153).
constexpr ArchiveVersion LastPageReferenceActionVersion = 58;
constexpr ArchiveVersion LastCompositionReferenceActionVersion = 83;
constexpr ArchiveVersion LastEnqueuedTriggerNumberVersion = 532;
constexpr ArchiveVersion LastUncheckedTriggerListsVersion = 153;
// Trigger actions of type 26 whose state meant "none" as 0 before 265,
// and whose state was ignored for most sub-operations up to 708.
constexpr ArchiveVersion FirstDaliNoneStateVersion = 265;
constexpr ArchiveVersion LastDaliIgnoredStateVersion = 708;
// DALI sensor triggers and actions that need the sensor feature, up to 155.
constexpr ArchiveVersion LastUnflaggedDaliSensorVersion = 155;
// Device variables of touch-panel actions that only touch panels could read:
// below 623, and from 650 to 659 and 680 to 686.
constexpr ArchiveVersion FirstCheckedDeviceVariableVersion = 623;
constexpr ArchiveVersion FirstUncheckedDeviceVariableGapVersion = 650;
constexpr ArchiveVersion LastUncheckedDeviceVariableGapVersion = 659;
constexpr ArchiveVersion FirstUncheckedDeviceVariableGap2Version = 680;
constexpr ArchiveVersion LastUncheckedDeviceVariableGap2Version = 686;
// Output adjustments kept with the video controller up to 171.
constexpr ArchiveVersion LastControllerAdjustmentVersion = 171;
// GUI features that a converted project needs.
constexpr ArchiveVersion LastTimelineAudioOffVersion = 189;
constexpr ArchiveVersion LastWithoutRemoteSiteVersion = 258;
constexpr ArchiveVersion LastWithoutSchedulingVersion = 373;
constexpr ArchiveVersion LastWithoutInteractionsVersion = 520;
constexpr ArchiveVersion LastWithoutQvnM4Version = 604;

} // namespace LegacyUpgrade
