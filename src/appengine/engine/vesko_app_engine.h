#pragma once

// The application-wide service hub: constructs every service of the
// application once, in a fixed order (a service may look up only those built
// before it), creates the main window last, then starts the mode state
// machine and controller discovery. Nothing here depends on an open project:
// projects are bound to and released from the same services. Destroys the
// services in a fixed order of its own, the main window first.

#include "appengine/app/startup_trace.h"
#include "appengine/services/application_services.h"
#include "appengine/services/change_subscribers.h"
#include "archive/object_base.h"
#include "cloud/online_cloud_provider_library.h"
#include "commands/operation_message_box.h"
#include "node_network/network_interface_monitor.h"
#include "node_network/node_answer_timeouts.h"
#include "pellin_core/idle_release.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class AboutDocuments;
class AnnouncementDatabase;
class ArrayCreationTool;
class ArrayCreationToolPropertyModel;
class AstronomicalEventCalculator;
class DesktopContrast;
class BrisadCommsManager;
class BrisadProcessorIntegrationModel;
class ConfigureOutputsPropertyModel;
class ControllerPropertyModel;
class DaliController;
class DeviceNamePropertyModel;
class DirectConnectAddressesModel;
class DiscoveredDevicesModel;
class DiscoveredKinetPowerSupplies;
class FixtureLibrary;
class FixtureLibraryErrorsModel;
class MultipleAnnotatedMessageHandler;
class UserFixtureFolderWatcher;
class FixtureModelModel;
class FixtureOrderEditor;
class FixturePainter;
class FixturePropertyModel;
class FixtureSamplerEditor;
class FixtureSamplerGeometryCache;
class FixtureSamplerPropertyModel;
class GeometryCache;
class GroupMembershipModel;
class SpaceGroupCache;
class GroupPropertyModel;
class GuiFeaturesManager;
class HelpCenter;
class HelperLaunchActions;
class IntegrationMetaData;
class InteractionTransformLibrary;
class ItemUnderMouse;
class KinetPowerSupplyLibrary;
class KorvConfigurationManager;
class LiveOutputManager;
class ControllerInputRelay;
class MediaClipPropertyModel;
class MediaMetaDataProvider;
class NetworkModel;
class NodeBeacon;
class NodeController;
class OnlineCloudProviderLibrary;
class OnlineFixtureLibrary;
class OnlineNotificationMonitor;
class OpeningTimesModel;
class PatchModel;
class PatchUsage;
class ScriptReferenceTables;
class PlanFeedback;
struct PlanFeedbackImageSet;
class PlanItemVisibility;
class PlanItemVisibilityMasks;
class ProjectCanvasPropertyModel;
class ProjectProfilePropertyModel;
class ProjectSummaryPropertyModel;
class RemoteDevicePropertyModel;
class RemoteSiteStatus;
struct SceneIconSet;
class SceneModel;
class ScenePainter;
class ScenePropertyModel;
class SceneStateMonitor;
class ScheduleTagSetModel;
class SelectedNodeBeacon;
class SimulationController;
class SpaceEditor;
class EngineSpaceCommandHost;
class SpaceCommandHost;
class SpaceMetaData;
class SpaceModel;
class SpacePainter;
class SpacePropertyModel;
class StationModelLibrary;
class StationPainter;
class TouchThemeLibraryCatalogue;
class StationPropertyModel;
class SessionMemory;
class StationSimulationManager;
class SuggestionLibrary;
class TagModel;
class TagSetSimulationProxyModel;
class ThemeLibraryModel;
class TimeCursor;
class TimelineElementPainter;
class TouchDeviceImages;
class UndoFramework;
class UndoStepBoundaries;
namespace Touch {
class ThemeLibrary;
} // namespace Touch
class UniverseModel;
class UniverseNameCache;
class VersionedSettings;
class VeskoAppTheme;
class VeskoCloudFacade;
class VeskoContextManager;
class VeskoGui;
class VeskoItemColourModel;
class VeskoKinetPowerSupplyModel;
class VeskoPlanScene;
class VeskoPreferences;
class VeskoPresetLibrary;
class VeskoProject;
class ProgressHandler;
class VeskoSelectionManager;
class VeskoStateMachine;
class VeskoUniverseProxyModel;
class WalkthroughExecutor;
class WalkthroughLibrary;
struct WalkthroughServices;
class ColourPaletteModel;
class EmitterColour;
class FlavourDefinition;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <class T>
class ArrayChange;
} // namespace Archive
class Group;
class Space;
class IdChangeSet;
class PatchCache;
class BuilderWait;
class CommandServices;
class EngineCommandHooks;
class PellinApp;
class QEvent;
class QWidget;
class SceneEditor;
class VeskoLengthStrategy;
class VeskoPlanItemProvider;
class Editor;
namespace PlaybackAPI {
class ActiveTagsChangeEvent;
class GroupFaderChangeEvent;
class ScheduleSuppressedChangeEvent;
class SpaceOverrideChangeEvent;
class SpaceStatesChangeEvent;
} // namespace PlaybackAPI
class QUuid;
namespace Lunar {
class Locator;
} // namespace Lunar
namespace Scheduling::Geo {
class CityModel;
class TimeZoneModel;
} // namespace Scheduling::Geo
namespace VeskoItemModels {
class Fixtures;
class Groups;
class InteractionBindings;
class MediaClips;
class Stations;
} // namespace VeskoItemModels

// What the engine is told besides the application and the edition.
struct VeskoEngineOptions
{
    bool developerMode = false;
    // The fixture library's folders; empty: the installed system library, the
    // user's documents folder and the local data folder's "downloads".
    QString systemLibraryFolder;
    QString userLibraryFolder;
    QString downloadsFolder;
    // The program's own touch themes; empty: the installed themes folder.
    QString themesFolder;
    // The interfaces controller discovery uses; empty: the machine's. Where
    // discovery travels comes from the settings ("Network/...").
    HostInterfaceLister hostInterfaces;
    // How long a controller's answer to a log-in or a request is awaited;
    // the standard lengths unless told.
    NodeAnswerTimeouts nodeAnswerTimeouts;
    // The portal list's address and built-in hosts.
    CloudProviderSettings cloudProviders;
    // The online fixture library service, asked for its tables as the
    // program starts (refreshOnlineFixtureLibrary); empty: the product's web
    // site.
    QString onlineFixtureLibraryAddress;
    bool refreshOnlineFixtureLibrary = true;
    // The bus whose settings portal gives the desktop's contrast: none (not
    // set) is the session bus, an empty address asks no desktop, another
    // address is a bus of its own (a test's).
    std::optional<QString> desktopBusAddress;
};

class VeskoAppEngine : public QObject
{
    Q_OBJECT

public:
    // The application is handed on to the main window only.
    VeskoAppEngine(PellinApp& application, const FlavourDefinition& flavour, VeskoEngineOptions options = {});
    ~VeskoAppEngine() override;

    // What every class below the composition root is handed in place of the
    // engine: made before any service, each service handed to it as it is
    // built. The services it holds are read there only, by the composition
    // root too, so that each has one accessor.
    ApplicationServices& services() { return *m_services; }

    VeskoAppTheme& theme() { return *m_theme; }
    // What the desktop says of contrast; null where no desktop is asked.
    const DesktopContrast* desktopContrast() const { return m_desktopContrast.get(); }
    OnlineFixtureLibrary& onlineFixtureLibrary() { return *m_onlineFixtureLibrary; }
    StationModelLibrary& stationModelLibrary() { return *m_stationModelLibrary; }
    FixtureLibraryErrorsModel& fixtureLibraryErrorsModel() { return *m_fixtureLibraryErrors; }
    KinetPowerSupplyLibrary& kinetPowerSupplyLibrary() { return *m_kinetPowerSupplyLibrary; }
    DiscoveredKinetPowerSupplies& discoveredKinetPowerSupplies() { return *m_discoveredKinetPowerSupplies; }
    Touch::ThemeLibrary& touchThemeLibrary() { return *m_touchThemeLibrary; }
    ThemeLibraryModel& themeLibraryModel() { return *m_themeLibraryModel; }
    AnnouncementDatabase& announcementDatabase() { return *m_announcements; }
    AboutDocuments& aboutDocuments() { return *m_aboutDocuments; }
    AstronomicalEventCalculator& astronomicalCalculator() { return *m_astronomicalCalculator; }
    // Keeps the process's moon event cache at the open project's location.
    Lunar::Locator& lunarLocator() { return *m_lunarLocator; }
    HelpCenter& helpCenter() { return *m_helpCenter; }
    WalkthroughExecutor& walkthroughExecutor() { return *m_walkthroughExecutor; }
    WalkthroughLibrary& walkthroughLibrary() { return *m_walkthroughLibrary; }
    VersionedSettings& walkthroughSettings() { return *m_walkthroughSettings; }
    const WalkthroughServices& walkthroughServices() const { return *m_walkthroughServices; }
    SuggestionLibrary& suggestionLibrary() { return *m_suggestions; }
    // Who tells the user what the model operations say (a modal message box).
    TarnelOperations::OperationMessages& operationMessages() { return *m_operationMessages; }
    SpaceMetaData& spaceMetaData() { return *m_spaceMetaData; }
    ItemUnderMouse& itemUnderMouse() { return *m_itemUnderMouse; }
    SpaceModel& spaceModel() { return *m_spaceModel; }
    GeometryCache& geometryCache() { return *m_geometryCache; }
    UniverseNameCache& universeNameCache() { return *m_universeNameCache; }
    PatchUsage& patchUsage() { return *m_patchUsage; }
    DaliController& daliController() { return *m_daliController; }
    OnlineCloudProviderLibrary& cloudProviderLibrary() { return *m_cloudProviders; }
    VeskoCloudFacade& cloudFacade() { return *m_cloud; }
    KorvConfigurationManager& korvConfigurationManager() { return *m_korvConfiguration; }
    BrisadCommsManager& brisadCommsManager() { return *m_brisadComms; }
    FixturePainter& fixturePainter() { return *m_fixturePainter; }
    SceneStateMonitor& sceneStateMonitor() { return *m_sceneStateMonitor; }
    ArrayCreationToolPropertyModel& arrayCreationToolPropertyModel() { return *m_arrayCreationToolProperties; }
    ArrayCreationTool& arrayCreationTool() { return *m_arrayCreationTool; }
    ProjectCanvasPropertyModel& projectCanvasPropertyModel() { return *m_projectCanvasProperties; }
    ConfigureOutputsPropertyModel& configureOutputsPropertyModel() { return *m_configureOutputsProperties; }
    ControllerPropertyModel& controllerPropertyModel() { return *m_controllerProperties; }
    DeviceNamePropertyModel& deviceNamePropertyModel() { return *m_deviceNameProperties; }
    FixturePropertyModel& fixturePropertyModel() { return *m_fixtureProperties; }
    FixtureSamplerPropertyModel& fixtureSamplerPropertyModel() { return *m_fixtureSamplerProperties; }
    GroupPropertyModel& groupPropertyModel() { return *m_groupProperties; }
    MediaClipPropertyModel& mediaClipPropertyModel() { return *m_mediaClipProperties; }
    DirectConnectAddressesModel& directConnectAddressesModel() { return *m_directConnectAddresses; }
    OpeningTimesModel& openingTimesModel() { return *m_openingTimes; }
    ProjectProfilePropertyModel& projectProfilePropertyModel() { return *m_projectProfileProperties; }
    ProjectSummaryPropertyModel& projectSummaryPropertyModel() { return *m_projectSummaryProperties; }
    RemoteDevicePropertyModel& remoteDevicePropertyModel() { return *m_remoteDeviceProperties; }
    SpacePropertyModel& spacePropertyModel() { return *m_spaceProperties; }
    StationPropertyModel& stationPropertyModel() { return *m_stationProperties; }
    MediaMetaDataProvider& mediaMetaDataProvider() { return *m_mediaMetaData; }
    DiscoveredDevicesModel& discoveredDevicesModel() { return *m_discoveredDevices; }
    VeskoItemModels::Fixtures& fixturesModel() { return *m_fixturesModel; }
    FixtureModelModel& fixtureModelModel() { return *m_fixtureModelModel; }
    GroupMembershipModel& groupMembershipModel() { return *m_groupMembershipModel; }
    VeskoItemModels::Groups& groupsModel() { return *m_groupsModel; }
    VeskoItemModels::InteractionBindings& interactionBindingsModel() { return *m_interactionBindingsModel; }
    VeskoKinetPowerSupplyModel& kinetPowerSupplyModel() { return *m_kinetPowerSupplyModel; }
    VeskoItemModels::MediaClips& mediaClipsModel() { return *m_mediaClipsModel; }
    NetworkModel& networkModel() { return *m_networkModel; }
    PatchModel& patchModel() { return *m_patchModel; }
    SceneModel& sceneModel() { return *m_sceneModel; }
    ScheduleTagSetModel& scheduleTagSetModel() { return *m_scheduleTagSetModel; }
    VeskoItemModels::Stations& stationsModel() { return *m_stationsModel; }
    TagModel& tagModel() { return *m_tagModel; }
    Scheduling::Geo::TimeZoneModel& timeZoneModel() { return *m_timeZoneModel; }
    UniverseModel& universeModel() { return *m_universeModel; }
    VeskoUniverseProxyModel& universeProxyModel() { return *m_universeProxyModel; }
    BrisadProcessorIntegrationModel& brisadProcessorIntegrationModel() { return *m_brisadProcessors; }
    TagSetSimulationProxyModel& tagSetSimulationProxyModel() { return *m_tagSetSimulation; }
    NodeBeacon& nodeBeacon() { return *m_nodeBeacon; }
    SelectedNodeBeacon& selectedNodeBeacon() { return *m_selectedNodeBeacon; }
    LiveOutputManager& liveOutputManager() { return *m_liveOutput; }
    HelperLaunchActions& helperLaunchActions() { return *m_helperLaunchActions; }
    TimeCursor& timeCursor() { return *m_timeCursor; }
    VeskoPresetLibrary& presetLibrary() { return *m_presetLibrary; }
    SpaceEditor& spaceEditor() { return *m_spaceEditor; }
    FixtureOrderEditor& fixtureOrderEditor() { return *m_fixtureOrderEditor; }
    ScenePropertyModel& scenePropertyModel() { return *m_sceneProperties; }
    SimulationController& simulationController() { return *m_simulation; }
    ScenePainter& scenePainter() { return *m_scenePainter; }
    SpacePainter& spacePainter() { return *m_spacePainter; }
    StationPainter& stationPainter() { return *m_stationPainter; }
    TimelineElementPainter& timelineElementPainter() { return *m_timelineElementPainter; }
    StationSimulationManager& stationSimulationManager() { return *m_stationSimulations; }
    PlanItemVisibilityMasks& planItemVisibilityMasks() { return *m_planItemVisibilityMasks; }
    PlanItemVisibility& planItemVisibility() { return *m_planItemVisibility; }
    PlanFeedbackImageSet& planFeedbackImages() { return *m_planFeedbackImages; }
    PlanFeedback& planFeedback() { return *m_planFeedback; }
    SceneIconSet& sceneIcons() { return *m_sceneIcons; }
    VeskoPlanScene& planScene() { return *m_planScene; }
    TouchDeviceImages& touchDeviceImages() { return *m_touchDeviceImages; }
    FixtureSamplerEditor& fixtureSamplerEditor() { return *m_fixtureSamplerEditor; }
    IntegrationMetaData& integrationMetaData() { return *m_integrationMetaData; }
    InteractionTransformLibrary& interactionTransformLibrary() { return *m_interactionTransforms; }
    OnlineNotificationMonitor& onlineNotificationMonitor() { return *m_notifications; }
    VeskoItemColourModel& itemColourModel() { return *m_itemColours; }
    VeskoGui& gui() { return *m_gui; }
    // The emitter colours of colour-mixing fixtures, built in and from the
    // fixture library's folders at start-up.
    const EmitterColour& emitterColours() const { return *m_emitterColours; }
    // The program's colour palettes, which every colour picker's palette view
    // shows; the process-wide list, read here once.
    ColourPaletteModel& colourPalettes() const { return *m_colourPalettes; }
    std::shared_ptr<SceneEditor> sceneEditor() { return m_sceneEditor; }
    // Group id to its parent group (-1 none); rebuilt at activation.
    SpaceGroupCache& spaceGroupCache() { return *m_spaceGroupCache; }
    // The open project's fixture sampler geometries; rebuilt at activation.
    const FixtureSamplerGeometryCache& fixtureSamplerGeometries() const { return *m_fixtureSamplerGeometries; }
    int& spaceColourCursor() { return m_spaceColourCursor; }
    // The wait for the timeline builder that every waiting command shares.
    BuilderWait& builderWait() { return *m_builderWait; }
    // What the space commands reach of the application.
    SpaceCommandHost& spaceCommandHost();
    // The process-wide patch cache and live parameter editor, not owned.
    PatchCache& patchCache();
    Editor& editor();
    VeskoPlanItemProvider& planItemProvider();

    // The services in the order they were constructed.
    const QStringList& constructionSteps() const { return m_steps; }
    // The services the last theme change, retranslation or selection change
    // reached, in order.
    const QStringList& lastDispatch() const { return m_dispatch; }
    // Called with each recipient's name just before a commit reaches it; a
    // probe that throws stands for a recipient that fails.
    void setRecipientProbe(std::function<void(const QString&)> probe) { m_recipientProbe = std::move(probe); }

    // The running engine's news, posted to the application object by the
    // playback thread and handed on here.
    void handleSpaceStatesChange(const PlaybackAPI::SpaceStatesChangeEvent& event);
    void handleSpaceOverrideChange(const PlaybackAPI::SpaceOverrideChangeEvent& event);
    void handleActiveTagsChange(const PlaybackAPI::ActiveTagsChangeEvent& event);
    void handleGroupFaderChange(const PlaybackAPI::GroupFaderChangeEvent& event);
    void handleScheduleSuppressedChange(const PlaybackAPI::ScheduleSuppressedChangeEvent& event);
    // A walkthrough of that UUID is marked seen and run; nothing for an
    // unknown one.
    void startWalkthrough(const QUuid& uuid);
    // The walkthroughs' steps reach the window and the painters once built.
    void connectWalkthroughs();

    // ---- the open project (vesko_app_engine_project.cpp) ----

    // Binds every service to the newly opened project (the current database)
    // in 34 steps of one progress unit each, starts the playback, script and
    // IO-module runtimes, then the timeline builder in the project's
    // "framearrays", queues validation's build operations on the next turn
    // of the event loop and may ask for the GUI tour. A step that throws ends
    // activation: what had started is released again before the exception
    // leaves. project may be null (no pending work, no tour).
    void activateProject(VeskoProject* project, const QString& projectFolder, ProgressHandler& progress);
    // Releases the project in 40 steps; every runtime thread is stopped and
    // joined. A step that throws leaves the later steps to the tolerant
    // release of the runtimes, then the exception leaves.
    void deactivateProject(ProgressHandler& progress);
    // Validation of an opened project, inside the open's transaction: the
    // timelines' build operations go to the project's pending slot, the
    // repair lines to the project. True when anything was repaired.
    bool prepareTimelineOperations(VeskoProject& project);
    // Before Save As New: builds running finish, waiting ones are held back.
    void waitForBackgroundTasks(ProgressHandler& progress);
    // After Save As New: on success the services follow the new working
    // folder; in every case the held-back builds resume.
    void rebindProjectFolder(bool succeeded, const QString& projectFolder);
    // After an edit: the services flush what they collected during it.
    void onArchiveEdit();
    // The steps the last activation or deactivation ran, in order.
    const QStringList& projectSteps() const { return m_projectSteps; }
    // Told of each activation and deactivation step as it begins; a throw
    // fails that step (how the tests fail one at a chosen place).
    void setProjectStepObserver(std::function<void(const QString&)> observer) { m_stepObserver = std::move(observer); }
    bool isProjectActive() const { return m_projectActive; }
    // The certificate (and key) the IO modules' secure servers use for the
    // project folder: the project's own when it has one, else the
    // installation's.
    static QString ioModuleCertificate(const QString& projectFolder);

    // The input filter of the application object: true consumes the event
    // (vesko_app_engine_window.cpp).
    bool filterInput(QObject* receiver, QEvent* event);
    // Asks the services to set their texts again (a new language).
    void retranslate();

public slots:
    // Every icon and image follows the current theme.
    void onThemeChanged();
    // Hands a selection change to every service that follows the selection,
    // the main window last.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // The open project's edits, one method per watched object or array:
    // each hands the change to the services subscribed to it, in order.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal);
    void onDirectConnectAddressesChanged(const Archive::ObjectChangeSignal& signal);
    void onBrisadConfigDataChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectProvenanceChanged(const Archive::ObjectChangeSignal& signal);
    void onSimpleEthernetApiSettingsChanged(const Archive::ObjectChangeSignal& signal);
    void onDaliIntegrationSettingsChanged(const Archive::ObjectChangeSignal& signal);
    void onMqttIntegrationSettingsChanged(const Archive::ObjectChangeSignal& signal);
    void onEthernetOutputIntegrationSettingsChanged(const Archive::ObjectChangeSignal& signal);
    void onOnboardingStateChanged(const Archive::ObjectChangeSignal& signal);
    void onPlanItemMaskStateChanged(const Archive::ObjectChangeSignal& signal);
    void onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal);
    void onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal);
    void onCuelistArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onBackgroundElementArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureInstanceArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureModelArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureSamplerArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onFrameArrayArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onGroupArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onLayoutArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onMediaClipArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onSceneArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onPixelMatrixArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onSpaceArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onStaticSceneArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onStationArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onTimelineArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onTagArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onTagSetArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onSchedulingEventArrayChanged(const Archive::ArrayChangeSignal& signal);
    // IO modules (40) and their instances (41): queued for the IO-module
    // runtime, which applies them after the edit.
    void onIoModuleArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onIoModuleInstanceArrayChanged(const Archive::ArrayChangeSignal& signal);
    // Every controller (the services above follow controller 0 only): the
    // running engine's output sets, and the filtered cue lists of a removed one.
    void onControllerArrayChanged(const Archive::ArrayChangeSignal& signal);

    // Runs the controller assignment helper modally; with a title, it opens
    // on a first page of the title and text.
    void runAssignControllerHelper(const QString& welcomeTitle = QString(), const QString& welcomeText = QString());

protected:
    bool event(QEvent* event) override;

private:
    void construct(PellinApp& application);
    // The services construct builds, in its order.
    void constructFoundations();
    // The theme follows the desktop's contrast setting (VeskoEngineOptions).
    void followDesktopContrast();
    void constructNetworkServices();
    void constructPropertyModels(PellinApp& application);
    void constructItemModels();
    void constructOutputAndEditors(PellinApp& application);
    // The remote devices' and the cloud's helpers, started from their panels.
    void connectDeviceHelpers();
    void constructPaintersAndFeedback(PellinApp& application);
    void constructPlan();
    void constructWindow(PellinApp& application);

    // ---- the main window (vesko_app_engine_window.cpp) ----

    // Made last, over every service: the window reads them, so the
    // engine's core (vesko_app_engine.cpp) knows its class by name only.
    void constructMainWindow(PellinApp& application);
    // Null before the window is made and after it is gone.
    QWidget* mainWindow() const;
    // The window follows the selection after every service.
    void showSelectionInWindow(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Deletes the window where its class is known.
    struct WindowDeleter
    {
        void operator()(VeskoGui* gui) const;
    };

    // Each construction part's recipients of array commits, registered as
    // the part ends (vesko_app_engine_subscriptions.cpp).
    void subscribeFoundations();
    void subscribeNetworkServices();
    void subscribePropertyModels();
    void subscribeProjectSummary();
    void subscribeItemModels();
    void subscribeListModels();
    void subscribeOutputAndEditors();
    void subscribePaintersAndFeedback();
    void subscribePlan();
    void subscribeWindow();
    // Rank: the recipient's entry in the array's enumeration of
    // change_delivery_order.h.
    template <class Rank>
    void subscribe(Archive::ArrayId arrayId, Rank rank, const char* name, ChangeSubscribers::Handler handler)
    {
        static_assert(std::is_enum_v<Rank>, "a rank is an entry of the array's delivery order");
        m_changeSubscribers.subscribe(arrayId, static_cast<int>(rank), name, std::move(handler));
    }
    // Rank: the recipient's entry in the row's enumeration of
    // change_delivery_order.h.
    template <class Rank>
    void subscribeObject(ChangeSubscribers::ObjectRow row, Rank rank, const char* name,
                         ChangeSubscribers::ObjectHandler handler, ChangeSubscribers::ObjectFilter accepts = nullptr)
    {
        static_assert(std::is_enum_v<Rank>, "a rank is an entry of the row's delivery order");
        m_changeSubscribers.subscribeObject(row, static_cast<int>(rank), name, std::move(handler), accepts);
    }
    // Hands an array's commit to its subscribers, in their order.
    void notifySubscribers(const Archive::ArrayChangeSignal& signal);
    // Hands a commit of the row to its subscribers that accept it, in their
    // order. The row is the handler's own, not read from the signal.
    void notifyObjectSubscribers(ChangeSubscribers::ObjectRow row, const Archive::ObjectChangeSignal& signal);
    // Activation and deactivation as lists of steps, one progress unit each,
    // in the order the lists are joined.
    using ProjectSteps = std::vector<std::function<void()>>;
    ProjectSteps activationServiceSteps(const QString& folder);
    ProjectSteps activationModelSteps();
    ProjectSteps activationViewSteps(const QString& folder);
    ProjectSteps deactivationViewSteps();
    ProjectSteps deactivationModelSteps();
    ProjectSteps deactivationServiceSteps();
    // Runs the steps; a failing one ends the list with the runtimes stopped.
    void runProjectSteps(ProgressHandler& progress, const ProjectSteps& steps);
    // Step helpers of activation and deactivation.
    void loadTouchThemes(const QString& folder);
    void repairStationThemes();
    void indexFixtureFunctions();
    void rebuildInteractionProperties();
    // The moon event cache to the location of the database's project.
    void locateLunarEvents(Archive::DatabaseId databaseId);
    void requestGuiTour();
    void startRuntimes(const QString& projectFolder);
    // Hands a commit to the running playback engine's recording.
    void feedPlayback(const Archive::ArrayChangeSignal& signal);
    void queueIoModuleChange(const Archive::ArrayChangeSignal& signal);
    void feedPlayback(const Archive::ObjectChangeSignal& signal);
    // The timeline builder's work that a commit needs and no command queues:
    // the cue list of a timeline made in the session (built now, not at the
    // next open), the dropping of a deleted timeline's lists, and of the
    // lists filtered for a removed controller.
    void queueTimelineBuilds(const Archive::ArrayChangeSignal& signal);
    void queueFilteredListCleanup();
    // Stops what runs, in the order that keeps no script or module running
    // against released data; tolerant: every part is tried, the first
    // failure is rethrown at the end only when rethrow is set.
    void stopRuntimes(bool rethrow);
    // Ends live output and forgets the controller after a failed step.
    void releaseLiveOutput();
    void projectStep(const char* name)
    {
        m_projectSteps.append(QString::fromLatin1(name));
        if (m_stepObserver)
            m_stepObserver(m_projectSteps.back());
    }
    void constructFixtureLibraries();
    // The fixture properties' hooks into the editors and painters above them.
    void connectFixtureProperties();
    void connectSceneProperties();
    void connectStationEditing(PellinApp& application);
    // The station preview windows: how they are made, where they open, and
    // what the user is told or asked on the way.
    void connectStationPreviews();
    // The opened project's session as the user left it: its previews open
    // again, and what does not come back (live output, the simulation, work
    // lost to a program that ended without closing it) is said once.
    void resumeSession(const QString& projectKey, bool endedAbnormally);
    void constructTagFilterChain();
    void destroyServices();
    void destroyViews();
    void destroyEngineServices();
    void destroyModels();
    void step(const char* name)
    {
        m_steps.append(QString::fromLatin1(name));
        StartupTrace::mark(name);
    }
    // A commit made on a worker thread (the timeline builder writes cue lists
    // and frame arrays) reaches its handlers there, and they only feed the
    // playback engine; the record of recipients belongs to the GUI thread.
    bool recordsDispatch() const { return QThread::currentThread() == thread(); }
    void reached(const char* name)
    {
        if (recordsDispatch())
            m_dispatch.append(QString::fromLatin1(name));
    }
    void beginDispatch()
    {
        if (recordsDispatch())
            m_dispatch.clear();
    }
    // Hands one commit to one recipient. A recipient that throws is logged
    // and skipped: the commit is applied already, and the others must still
    // hear of it.
    template <class Call>
    void deliver(const char* name, Call&& call);

    const FlavourDefinition& m_flavour;
    VeskoEngineOptions m_options;
    std::unique_ptr<ApplicationServices> m_services;
    QStringList m_steps;
    QStringList m_dispatch;
    std::function<void(const QString&)> m_recipientProbe;
    // Before the services: emptied first when they go (destroyServices).
    ChangeSubscribers m_changeSubscribers;

    std::shared_ptr<VeskoLengthStrategy> m_lengthStrategy;
    std::unique_ptr<EmitterColour> m_emitterColours;
    ColourPaletteModel* m_colourPalettes = nullptr;
    std::shared_ptr<SceneEditor> m_sceneEditor;
    std::unique_ptr<SpaceGroupCache> m_spaceGroupCache;
    int m_spaceColourCursor = 0;
    QStringList m_projectSteps;
    std::function<void(const QString&)> m_stepObserver;
    bool m_projectActive = false;
    std::uint64_t m_activationSerial = 0;
    bool m_playbackStarted = false;
    // The object revisions an edit's delivery let go of, freed once the
    // program is idle rather than inside the delivery.
    IdleRelease m_idleRelease;
    bool m_scriptsActive = false;
    bool m_ioModulesStarted = false;
    std::unique_ptr<VeskoPreferences> m_preferences;
    std::unique_ptr<VeskoAppTheme> m_theme;
    // The desktop's contrast the theme follows, and the name of the bus of
    // its own it was asked on (empty for the session bus).
    std::unique_ptr<DesktopContrast> m_desktopContrast;
    QString m_desktopBusName;
    std::unique_ptr<FixtureLibrary> m_fixtureLibrary;
    std::unique_ptr<OnlineFixtureLibrary> m_onlineFixtureLibrary;
    std::unique_ptr<StationModelLibrary> m_stationModelLibrary;
    std::unique_ptr<FixtureLibraryErrorsModel> m_fixtureLibraryErrors;
    // The library's load problems, at start and as the user's fixture
    // folder is read again; the folder followed on disk.
    std::unique_ptr<MultipleAnnotatedMessageHandler> m_fixtureLibraryProblems;
    std::unique_ptr<UserFixtureFolderWatcher> m_userFixtureFolder;
    // What scripts read of the model table and the library's manufacturers.
    std::unique_ptr<ScriptReferenceTables> m_scriptTables;
    std::unique_ptr<KinetPowerSupplyLibrary> m_kinetPowerSupplyLibrary;
    std::unique_ptr<DiscoveredKinetPowerSupplies> m_discoveredKinetPowerSupplies;
    std::unique_ptr<Touch::ThemeLibrary> m_touchThemeLibrary;
    std::unique_ptr<ThemeLibraryModel> m_themeLibraryModel;
    std::unique_ptr<AnnouncementDatabase> m_announcements;
    std::unique_ptr<AboutDocuments> m_aboutDocuments;
    std::unique_ptr<AstronomicalEventCalculator> m_astronomicalCalculator;
    std::unique_ptr<Lunar::Locator> m_lunarLocator;
    std::unique_ptr<HelpCenter> m_helpCenter;
    std::unique_ptr<GuiFeaturesManager> m_guiFeatures;
    std::unique_ptr<VeskoStateMachine> m_stateMachine;
    std::unique_ptr<VeskoContextManager> m_contextManager;
    std::unique_ptr<WalkthroughExecutor> m_walkthroughExecutor;
    std::unique_ptr<WalkthroughServices> m_walkthroughServices;
    std::unique_ptr<WalkthroughLibrary> m_walkthroughLibrary;
    VersionedSettings* m_walkthroughSettings = nullptr;
    std::unique_ptr<SuggestionLibrary> m_suggestions;
    std::unique_ptr<UndoFramework> m_undoFramework;
    std::unique_ptr<OperationMessageBox> m_operationMessages;
    std::unique_ptr<FixtureSamplerGeometryCache> m_fixtureSamplerGeometries;
    std::unique_ptr<SpaceMetaData> m_spaceMetaData;
    std::unique_ptr<ItemUnderMouse> m_itemUnderMouse;
    std::unique_ptr<SpaceModel> m_spaceModel;
    std::unique_ptr<GeometryCache> m_geometryCache;
    std::unique_ptr<UniverseNameCache> m_universeNameCache;
    std::unique_ptr<PatchUsage> m_patchUsage;
    std::unique_ptr<NodeController> m_nodeController;
    std::unique_ptr<DaliController> m_daliController;
    std::unique_ptr<OnlineCloudProviderLibrary> m_cloudProviders;
    std::unique_ptr<VeskoCloudFacade> m_cloud;
    std::unique_ptr<KorvConfigurationManager> m_korvConfiguration;
    std::unique_ptr<BrisadCommsManager> m_brisadComms;
    std::unique_ptr<FixturePainter> m_fixturePainter;
    std::unique_ptr<SceneStateMonitor> m_sceneStateMonitor;
    std::unique_ptr<ArrayCreationToolPropertyModel> m_arrayCreationToolProperties;
    std::unique_ptr<ArrayCreationTool> m_arrayCreationTool;
    std::unique_ptr<ProjectCanvasPropertyModel> m_projectCanvasProperties;
    std::unique_ptr<ConfigureOutputsPropertyModel> m_configureOutputsProperties;
    std::unique_ptr<ControllerPropertyModel> m_controllerProperties;
    std::unique_ptr<DeviceNamePropertyModel> m_deviceNameProperties;
    std::unique_ptr<FixturePropertyModel> m_fixtureProperties;
    std::unique_ptr<FixtureSamplerPropertyModel> m_fixtureSamplerProperties;
    std::unique_ptr<GroupPropertyModel> m_groupProperties;
    std::unique_ptr<MediaClipPropertyModel> m_mediaClipProperties;
    std::unique_ptr<DirectConnectAddressesModel> m_directConnectAddresses;
    std::unique_ptr<OpeningTimesModel> m_openingTimes;
    std::unique_ptr<ProjectProfilePropertyModel> m_projectProfileProperties;
    std::unique_ptr<ProjectSummaryPropertyModel> m_projectSummaryProperties;
    std::unique_ptr<RemoteDevicePropertyModel> m_remoteDeviceProperties;
    std::unique_ptr<SpacePropertyModel> m_spaceProperties;
    std::unique_ptr<StationPropertyModel> m_stationProperties;
    std::unique_ptr<VeskoSelectionManager> m_selection;
    // Destroyed before the selection and the undo framework it follows.
    std::unique_ptr<UndoStepBoundaries> m_undoStepBoundaries;
    std::unique_ptr<MediaMetaDataProvider> m_mediaMetaData;
    std::unique_ptr<Scheduling::Geo::CityModel> m_cityModel;
    std::unique_ptr<DiscoveredDevicesModel> m_discoveredDevices;
    std::unique_ptr<VeskoItemModels::Fixtures> m_fixturesModel;
    std::unique_ptr<FixtureModelModel> m_fixtureModelModel;
    std::unique_ptr<GroupMembershipModel> m_groupMembershipModel;
    std::unique_ptr<VeskoItemModels::Groups> m_groupsModel;
    std::unique_ptr<VeskoItemModels::InteractionBindings> m_interactionBindingsModel;
    std::unique_ptr<VeskoKinetPowerSupplyModel> m_kinetPowerSupplyModel;
    std::unique_ptr<VeskoItemModels::MediaClips> m_mediaClipsModel;
    std::unique_ptr<NetworkModel> m_networkModel;
    std::unique_ptr<PatchModel> m_patchModel;
    std::unique_ptr<SceneModel> m_sceneModel;
    std::unique_ptr<ScheduleTagSetModel> m_scheduleTagSetModel;
    std::unique_ptr<VeskoItemModels::Stations> m_stationsModel;
    std::unique_ptr<TagModel> m_tagModel;
    std::unique_ptr<Scheduling::Geo::TimeZoneModel> m_timeZoneModel;
    std::unique_ptr<UniverseModel> m_universeModel;
    std::unique_ptr<VeskoUniverseProxyModel> m_universeProxyModel;
    std::unique_ptr<BrisadProcessorIntegrationModel> m_brisadProcessors;
    std::unique_ptr<TagSetSimulationProxyModel> m_tagSetSimulation;
    std::unique_ptr<NodeBeacon> m_nodeBeacon;
    std::unique_ptr<SelectedNodeBeacon> m_selectedNodeBeacon;
    std::unique_ptr<LiveOutputManager> m_liveOutput;
    std::unique_ptr<ControllerInputRelay> m_controllerInputs;
    std::unique_ptr<HelperLaunchActions> m_helperLaunchActions;
    std::unique_ptr<TimeCursor> m_timeCursor;
    std::unique_ptr<VeskoPresetLibrary> m_presetLibrary;
    std::unique_ptr<SpaceEditor> m_spaceEditor;
    std::unique_ptr<EngineSpaceCommandHost> m_spaceCommandHost;
    std::unique_ptr<FixtureOrderEditor> m_fixtureOrderEditor;
    std::unique_ptr<ScenePropertyModel> m_sceneProperties;
    std::unique_ptr<SimulationController> m_simulation;
    std::unique_ptr<ScenePainter> m_scenePainter;
    std::unique_ptr<SpacePainter> m_spacePainter;
    std::unique_ptr<StationPainter> m_stationPainter;
    std::unique_ptr<TouchThemeLibraryCatalogue> m_touchThemeCatalogue;
    std::unique_ptr<TimelineElementPainter> m_timelineElementPainter;
    std::unique_ptr<BuilderWait> m_builderWait;
    std::unique_ptr<EngineCommandHooks> m_commandHooks;
    std::unique_ptr<StationSimulationManager> m_stationSimulations;
    std::unique_ptr<SessionMemory> m_sessionMemory;
    std::unique_ptr<PlanItemVisibilityMasks> m_planItemVisibilityMasks;
    std::unique_ptr<PlanItemVisibility> m_planItemVisibility;
    std::unique_ptr<PlanFeedbackImageSet> m_planFeedbackImages;
    std::unique_ptr<PlanFeedback> m_planFeedback;
    std::unique_ptr<SceneIconSet> m_sceneIcons;
    std::unique_ptr<VeskoPlanScene> m_planScene;
    std::unique_ptr<TouchDeviceImages> m_touchDeviceImages;
    std::unique_ptr<FixtureSamplerEditor> m_fixtureSamplerEditor;
    std::unique_ptr<IntegrationMetaData> m_integrationMetaData;
    std::unique_ptr<InteractionTransformLibrary> m_interactionTransforms;
    std::unique_ptr<OnlineNotificationMonitor> m_notifications;
    std::unique_ptr<VeskoItemColourModel> m_itemColours;
    std::unique_ptr<VeskoGui, WindowDeleter> m_gui;
};
