#pragma once

// The place of each recipient among those of one array or single-row
// object, as ranks for ChangeSubscribers: one enumeration per array or row,
// its recipients in the order they hear of a commit. Where the order matters
// it is said beside the entry; the running playback engine is no entry, it
// always hears last.

namespace DeliveryOrder {

enum class BackgroundElement { PlanScene };

enum class Fixture { FixturesModel, Editor, FixturePainter, FixtureProperties, PatchModel, PlanScene };

enum class FixtureElement { Editor, PlanFeedback };

enum class FixtureInstance {
    FixturesModel,
    FixturePainter,
    FixtureProperties,
    FixtureSamplerEditor,
    GroupMembershipModel,
    PatchModel,
    PlanScene,
    SpaceProperties,
};

enum class FixtureModel { FixturePainter, FixtureModelModel };

enum class FixtureSampler { FixtureSamplerEditor, FixtureSamplerProperties };

enum class Group {
    // The membership rows compare before and after; the cache then takes the change.
    GroupMembershipModel,
    SpaceGroupCache,
    GroupsModel,
    GroupProperties,
    ItemUnderMouse,
    StationSimulations,
};

enum class InteractionBinding { InteractionBindingsModel, ProjectSummaryProperties };

enum class KinetPowerSupply { DiscoveredKinetPowerSupplies, UniverseNameCache, KinetPowerSupplyModel, LiveOutput };

enum class Layout { PlanScene, ArrayCreationToolProperties, ProjectCanvasProperties, FixtureProperties };

enum class MediaClip { MediaMetaData, MediaClipsModel, MediaClipProperties, PresetLibrary };

enum class RemoteDevice {
    DaliController,
    LiveOutput,
    UniverseNameCache,
    NetworkModel,
    SelectedNodeBeacon,
    DeviceNameProperties,
    RemoteDeviceProperties,
    StationProperties,
};

enum class Scene {
    SceneStateMonitor,
    PlanScene,
    SceneModel,
    PresetLibrary,
    ProjectSummaryProperties,
    SceneProperties,
    SpaceProperties,
    StationSimulations,
    // The open editor's title names the scene as it is now called.
    SceneEditor,
};

enum class Space {
    GeometryCache,
    // After the geometry cache: the editor reads the space's new transform.
    FixtureSamplerEditor,
    InteractionBindingsModel,
    PatchModel,
    PlanScene,
    // Space links and removals wait for the end of the space edit.
    PlanSceneEditFinished,
    SpaceMetaData,
    SpaceModel,
    SpaceProperties,
    StationSimulations,
};

enum class StaticScene { SceneProperties };

enum class Station {
    NetworkModel,
    StationsModel,
    PlanScene,
    DeviceNameProperties,
    StationProperties,
    StationSimulations,
};

enum class Timeline { SceneEditor, SceneProperties, TimelineBuilder };

enum class Universe { UniverseNameCache, PatchCache, UniverseModel, KinetPowerSupplyModel, LiveOutput };

enum class Tag { TagModel, ProjectSummaryProperties, StationSimulations };

enum class TagSet { InteractionBindingsModel, TagModel, OpeningTimes, ScheduleTagSetModel, StationSimulations };

enum class SchedulingEvent { ProjectSummaryProperties, ScheduleTagSetModel, StationSimulations };

// Only removals of a controller are told (the filtered cue lists of the
// controllers that are gone).
enum class Controller { TimelineBuilder };

// Told only while the IO-module runtime runs.
enum class IoModule { IoM };

enum class IoModuleInstance { IoM };

// The single-row objects.

// Controller 0, the one the services follow.
enum class FirstController {
    UniverseNameCache,
    DaliController,
    LiveOutput,
    NetworkModel,
    PatchUsage,
    SelectedNodeBeacon,
    ConfigureOutputsProperties,
    ControllerProperties,
};

enum class GuiFeatures { GuiFeaturesManager };

enum class DirectConnectAddresses { NodeController, DirectConnectAddressesModel };

enum class BrisadConfigData { BrisadProcessors, IntegrationMetaData };

enum class ProjectProperties {
    ProjectCanvasProperties,
    ConfigureOutputsProperties,
    IntegrationMetaData,
    ProjectSummaryProperties,
    // Before the schedule: its event times come from the calculator.
    AstronomicalCalculator,
    LunarLocator,
    ScheduleTagSetModel,
    ProjectProfileProperties,
};

enum class ProjectProvenance { ControllerProperties };

enum class SimpleEthernetApiSettings { IntegrationMetaData };

enum class DaliIntegrationSettings { IntegrationMetaData };

enum class MqttIntegrationSettings { IntegrationMetaData };

enum class EthernetOutputIntegrationSettings { IntegrationMetaData };

enum class OnboardingState { SuggestionLibrary };

enum class PlanItemMaskState { PlanItemVisibilityMasks };

enum class ScheduleViewState { ScheduleTagSetModel };

enum class GuiFeatureUsage { GuiFeaturesManager };

enum class ProjectCloudConnection { Cloud };

} // namespace DeliveryOrder
