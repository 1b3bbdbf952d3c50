/*
 * Builds, connects and takes down the services of the application engine. The constructor runs
 * eight stages in a fixed order, since later services take references to earlier ones; a service
 * needed before it exists is handed over as a getter or set afterwards. Setters, hooks and signal
 * connections then join the parts, and playback, theme, language and selection changes are passed
 * on to them in a set order. The destructor and a failing constructor share one teardown, whose
 * order is its own and not simply the reverse of building. Free functions run the helpers the
 * controller panel asks for.
 */
#include "appengine/engine/vesko_app_engine.h"

#include "style/desktop_contrast.h"

#include "appengine/engine/engine_space_command_host.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/exit_painter_event.h"

#include "appengine/engine/engine_command_hooks.h"
#include "appengine/services/builder_wait.h"
#include "commands/command_services.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/engine/engine_upload_services.h"
#include "appengine/guidance/about_documents.h"
#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/modes/move_fixtures_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/script_reference_tables.h"
#include "appengine/services/touch_device_images.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/undo_step_boundaries.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/controller_input_relay.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "appengine/simulation/session_memory.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/walkthrough/program_walkthroughs.h"
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_services.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "cloud/online_cloud_provider_library.h"
#include "commands/fixture_sampler_geometry_cache.h"
#include "commands/fixture_samplers.h"
#include "commands/touch_theme_library_catalogue.h"
#include "common/appengine/dali_controller.h"
#include "editor/editor.h"
#include "editor/engine_live_look_output.h"
#include "editors/fixture_order_editor.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/online_fixture_library.h"
#include "fixture_library/user_fixture_folder_watcher.h"
#include "helpers/add_to_cloud_site/add_to_cloud_site_helper.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_remote_device/assign_remote_device_helper.h"
#include "helpers/authenticate_user/authenticate_user_helper.h"
#include "helpers/configure_cloud/configure_cloud_helper.h"
#include "helpers/configure_controller/configure_controller_helper.h"
#include "helpers/configure_controller_gpio/configure_controller_gpio_helper.h"
#include "helpers/configure_remote_device/configure_remote_device_helper.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "helpers/controller_log_viewer/controller_log_viewer_helper.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_helper.h"
#include "helpers/edit_rdm_uids/edit_rdm_uids_helper.h"
#include "helpers/enable_live_output/enable_live_output_helper.h"
#include "helpers/enable_live_output/enable_patch_highlight_helper.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/reload_firmware/reload_controller_firmware_helper.h"
#include "helpers/reload_firmware/reload_remote_device_firmware_helper.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "interactions/interaction_transform_library.h"
#include "io/trigger_manager.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "kinet/kinet_power_supply_library.h"
#include "media/media_meta_data_provider.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/scene.h"
#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "models/enabled_tag_set_filter_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_model_model.h"
#include "models/group_membership_model.h"
#include "models/integration_meta_data.h"
#include "models/network_model.h"
#include "models/opening_times_model.h"
#include "models/patch_model.h"
#include "models/scene_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "models/tag_sort_filter_model.h"
#include "models/universe_model.h"
#include "models/vesko_item_colour_model.h"
#include "models/vesko_item_models_fixtures.h"
#include "models/vesko_item_models_groups.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "models/vesko_item_models_media_clips.h"
#include "models/vesko_item_models_stations.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "node_network/node_controller.h"
#include "node_network/settings_node_login_store.h"
#include "output/output_live_mask.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "partner_integration/korv_configuration_manager.h"
#include "pellin_core/framework/working_folder.h"
#include "pellin_core/id_change_set.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/array_creation_tool.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_templates/fixture_template_parser.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/node_beacon.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/plan_item_visibility.h"
#include "plan/scene_icon_set.h"
#include "plan/scene_painter.h"
#include "plan/selected_node_beacon.h"
#include "plan/space_editor.h"
#include "plan/space_painter.h"
#include "plan/station_painter.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "plan/vesko_plan_scene.h"
#include "playback/active_tags_change_event.h"
#include "playback/emitter_colour.h"
#include "playback/frame_array_registry.h"
#include "playback/group_fader_change_event.h"
#include "playback/playback_engine.h"
#include "playback/schedule_suppressed_change_event.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"
#include "playback/text_generator.h"
#include "programming/presets/drawn_icons.h"
#include "programming/timeline_builder.h"
#include "project_file/build_info.h"
#include "project_file/resource_locations.h"
#include "project_file/tarnel_editor_project.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/device_name_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "property_models/station_property_model.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/lunar_event_cache.h"
#include "scheduling/astro/lunar_locator.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/geo/time_zone_model.h"
#include "script/lua_controller.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_length_strategy.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QPointer>

namespace {

// The IPv4 subnets of the interfaces the lister gives, up or not: an
// interface whose cable is out for the moment still names the site's network.
Ipv4SubnetLister interfaceSubnets(HostInterfaceLister lister)
{
    // An empty lister cannot be called, so the system's own interfaces take its place here, once,
    // before the lambda below keeps the lister for good.
    if (!lister)
        lister = systemHostInterfaces;
    // The result is a function, not a list: the interfaces are read afresh at each call, so a
    // network that appears while the program runs is in the next answer.
    return [lister = std::move(lister)] {
        std::vector<Ipv4Subnet> subnets;
        // IPv6 and loopback entries are left out. QNetworkAddressEntry gives a prefix length of -1
        // when it knows none, which the cast to eight bits would turn into 255, so such an entry
        // is dropped as well. The address is stored whole: with a prefix of 24 the last eight bits
        // still name the host, and whoever compares subnets has to mask them.
        for (const HostInterface& host : lister())
            for (const QNetworkAddressEntry& entry : host.entries)
                if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback()
                    && entry.prefixLength() >= 0)
                    subnets.push_back({entry.ip().toIPv4Address(), std::uint8_t(entry.prefixLength())});
        return subnets;
    };
}

// The order number of the fixture that holds the element, in the current
// project; 0xFFFFFFFF when the element, its fixture or a project is missing.
std::uint32_t fixtureOrderOfElement(std::uint32_t elementId)
{
    constexpr std::uint32_t none = 0xFFFFFFFFu;
    // The way goes from the element to its fixture id and from there to the fixture. A lookup can
    // fail in two ways, with a null pointer or with an archive exception, and both end in the same
    // number, so the live editor, which is given this function, needs no handling of its own.
    try {
        const Archive::ConstObjectPtr<FixtureElement> element(Archive::get(FixtureElement::_getArrayId(), elementId));
        if (!element)
            return none;
        const Archive::ConstObjectPtr<Fixture> fixture(Archive::get(Fixture::_getArrayId(), element->getFixtureId()));
        return fixture ? fixture->getFixtureOrder() : none;
    } catch (const Archive::archive_exception&) {
        return none;
    }
}

// The default where the options name no downloads folder. The fixture libraries and the cloud
// providers both fall back to it, so a change here moves the files of both.
QString downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/downloads");
}

// Where the log viewer's window stood when last closed.
constexpr const char* ControllerLogGeometryKey = "ControllerLog/Geometry";

// The log viewer follows the log while the user works on: a window of its
// own beside the main window, one at a time (asked again, the open one comes
// to the front, or gives way to the other controller's).
void showControllerLog(VeskoAppEngine& engine, const QString& serialNumber)
{
    // Helpers made without a parent belong to the main window.
    QWidget* window = HelperWidget::defaultParent;
    // Without a main window there is no parent to search for an open viewer, and the new one is
    // made without a parent.
    if (window) {
        // Direct children are enough, since the viewer below is made with this window as its
        // parent.
        for (auto* open : window->findChildren<ControllerLogViewerHelper*>(Qt::FindDirectChildrenOnly)) {
            // A viewer that has been closed may still be a child of the window, so a matching
            // serial number alone does not do: only a visible viewer is brought to the front.
            // Others, for this controller or another, are closed and a new one is made.
            if (open->serialNumber() == serialNumber && open->isVisible()) {
                open->raise();
                open->activateWindow();
                return;
            }
            open->close();
        }
    }
    // Made with new and not on the stack, as it is shown without waiting and has to outlive this
    // call.
    auto* log = new ControllerLogViewerHelper(engine.services().nodeController(), serialNumber, window);
    // Where the user left it last, on any controller.
    VersionedSettings& settings = VersionedSettings::instance();
    // An unset key gives a null rectangle, which is not valid and is passed on as no remembered
    // place.
    const QRect remembered = settings.value(QLatin1String(ControllerLogGeometryKey)).toRect();
    log->showAsToolWindow(remembered.isValid() ? std::optional<QRect>(remembered) : std::nullopt,
                          [](const QRect& frame) {
                              // The callback captures nothing, so it can run long after this
                              // function has returned. One key serves all controllers, and the
                              // last frame stored wins.
                              VersionedSettings::instance().setValue(QLatin1String(ControllerLogGeometryKey), frame);
                          });
}

// A helper the controller panel asks for, run modally over the main window
// and gone when it ends.
void runControllerHelper(VeskoAppEngine& engine, PellinApp& application, ControllerPropertyModel::Helper helper,
                         const QVariantList& arguments)
{
    using Helper = ControllerPropertyModel::Helper;
    // The first argument is read as a serial number up front, but two of the cases below take it
    // as a NodeKey instead: the helper asked for decides what the list has to hold. With an empty
    // list those two cases do nothing, while the others go on with an empty serial number.
    const QString serialNumber = arguments.isEmpty() ? QString() : arguments.front().toString();
    // exec runs an event loop of its own until the helper is closed, so a helper can live on the
    // stack of its case and is gone at the closing brace. The log viewer is the exception: it is
    // shown and left open.
    switch (helper) {
    case Helper::AuthenticateUser:
        if (!arguments.isEmpty()) {
            AuthenticateUserHelper authenticate(engine.services().nodeController(), arguments.front().value<NodeKey>());
            authenticate.exec();
        }
        break;
    case Helper::AssignController:
        engine.runAssignControllerHelper();
        break;
    case Helper::AddToCloudSite:
        if (!arguments.isEmpty()) {
            AddToCloudSiteHelper add(engine.services().nodeController(), engine.cloudFacade(), arguments.front().value<NodeKey>());
            add.exec();
        }
        break;
    case Helper::UploadProject: {
        // The services are bundled for this one run, with the scene editor of the moment, which
        // gives the exported copy its custom colours.
        UploadProjectHelper upload(makeUploadProjectServices(engine.services().nodeController(), engine.cloudFacade(),
                                                             engine.controllerPropertyModel(),
                                                             engine.sceneEditor().get(), application),
                                   serialNumber);
        upload.exec();
        break;
    }
    case Helper::ConfigureController: {
        ConfigureControllerHelper configure(engine.services().nodeController(), serialNumber);
        configure.exec();
        break;
    }
    case Helper::ReloadFirmware: {
        ReloadControllerFirmwareHelper reload(engine.services().nodeController(), serialNumber);
        reload.exec();
        break;
    }
    case Helper::ViewLog:
        showControllerLog(engine, serialNumber);
        break;
    case Helper::DownloadAndApplyOverrides: {
        const CommandServices commands = engine.services().commandServices();
        DownloadAndApplyOverridesHelper overrides({engine.services().nodeController(), engine.services().undoFramework(), commands},
                                                  serialNumber);
        overrides.exec();
        break;
    }
    case Helper::ConfigureInputs: {
        VeskoServices& services = engine.services();
        // This case needs a flavour whose gpio is set, as it is dereferenced here; the controller
        // panel may ask for the helper only under such a flavour.
        ConfigureControllerGpioHelper inputs(
            {*services.flavour().gpio, services.undoFramework(), services.commandServices()});
        inputs.exec();
        break;
    }
    }
}

} // namespace

// Function-local statics are destroyed in the reverse of the order in which their construction
// ended. The runner and the live mask are arguments, so both are fetched before the manager's own
// constructor runs.
TriggerManager& TriggerManager::get()
{
    // The program's runner is made first so that it is destroyed last: the
    // manager's destructor still reaches it.
    static TriggerManager manager(&LuaController::get(), &OutputLiveMask::instance());
    return manager;
}

// As a function-local static the engine is made at the first call, and later calls return the same
// object. Tests or previews that want an engine of their own must construct one instead of calling
// this.
PlaybackEngine& PlaybackEngine::get()
{
    // The program's engine shares the program's trigger manager, moon
    // events, frame-array files, text slots and live masks with the rest of
    // the program.
    static PlaybackEngine engine([] {
        // The lambda fills the whole context before the engine's constructor starts. A static that
        // is first made while the context is filled is thus finished earlier than the engine and
        // destroyed after it, so the plain pointers below hold for the engine's whole life.
        Context context;
        context.triggers = &TriggerManager::get();
        context.lunarEvents = &Lunar::EventCache::instance();
        context.frameArrays = &FrameArrayRegistry::process();
        context.textGenerator = &TextGenerator::get();
        context.liveMask = &OutputLiveMask::instance();
        context.realTimeLoop = true;
        return context;
    }());
    return engine;
}

// The developer mode is read from m_options and not from the parameter, whose contents have been
// moved away. This needs m_options to stay declared before m_services, because members are
// initialised in the order of declaration and not in the order written here.
VeskoAppEngine::VeskoAppEngine(PellinApp& application, const FlavourDefinition& flavour, VeskoEngineOptions options)
    : m_flavour(flavour)
    , m_options(std::move(options))
    , m_services(std::make_unique<ApplicationServices>(flavour, m_options.developerMode))
    , m_colourPalettes(ColourPaletteModel::instance())
{
    // Qt has to know the type by name before a change set can travel through a queued signal
    // connection.
    qRegisterMetaType<IdChangeSet>();
    // When a constructor throws, the destructor does not run; only the finished members are
    // destroyed, in the reverse of their declaration. The teardown therefore has to be called from
    // the catch, and the exception then goes on to the caller.
    try {
        construct(application);
    } catch (...) {
        // The services built so far go in the destructor's order.
        destroyServices();
        throw;
    }
}

void VeskoAppEngine::construct(PellinApp& application)
{
    // Stages may use what earlier ones made, so they cannot be swapped. The first seven end with a
    // last service whose step call opens the next stage: PatchUsage is made at the end of the
    // first and named at the start of the second. A service added at the end of a stage has to
    // keep to this, or the names no longer follow the order of building.
    constructFoundations();
    constructNetworkServices();
    constructPropertyModels(application);
    constructItemModels();
    constructOutputAndEditors(application);
    constructPaintersAndFeedback(application);
    constructPlan();
    constructWindow(application);
}

void VeskoAppEngine::followDesktopContrast()
{
    // The desktop is asked once per engine; a bus of the engine's own is
    // named after it, so that two engines never share one.
    const std::optional<QString>& address = m_options.desktopBusAddress;
    // Three cases hang on the option: no address means the session bus, an empty address means
    // that the desktop is not followed at all, and any other address means a connection of the
    // engine's own.
    if (address && address->isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (address) {
        // The engine's own address in memory, written in hexadecimal, tells live engines apart:
        // one at 0x7f10 gets a name that ends in 7f10. The name is kept in a member because
        // destroyEngineServices disconnects by it, and left empty when no connection was opened
        // here.
        m_desktopBusName = QStringLiteral("kivorra-desktop-%1").arg(quintptr(this), 0, 16);
        bus = QDBusConnection::connectToBus(*address, m_desktopBusName);
    }
    m_desktopContrast = std::make_unique<DesktopContrast>(bus);
    m_theme->followDesktop(m_desktopContrast.get());
}

void VeskoAppEngine::constructFoundations()
{
    // The argument says whether the product has a release feed at all; an empty feed address gives
    // false.
    m_preferences = std::make_unique<VeskoPreferences>(!VeskoIdentity::releaseFeedUrl.isEmpty());
    // provide puts a service where others find it through m_services. It has to come before the
    // first caller asks for the service, so it directly follows the making of services that others
    // look up this way.
    m_services->provide(*m_preferences);
    m_services->provide(patchCache());
    // Called with a service's name once the service stands, so the sequence of names follows the
    // order of building.
    step("VeskoPreferences");
    m_theme = std::make_unique<VeskoAppTheme>(*m_preferences);
    followDesktopContrast();
    step("VeskoAppTheme");
    // Connected only after followDesktopContrast, so a change the theme announces while it takes
    // over the desktop's setting does not reach onThemeChanged, whose receivers are not built yet.
    // constructWindow calls that handler once by hand when they are.
    connect(m_theme.get(), &VeskoAppTheme::themeChanged, this, &VeskoAppEngine::onThemeChanged);
    constructFixtureLibraries();
    // Shared and not owned alone: the canvas properties, the plan and the array tool are all given
    // this same strategy, so lengths are treated alike in the three.
    m_lengthStrategy = std::make_shared<VeskoLengthStrategy>();
    m_services->provide(m_lengthStrategy);
    step("VeskoLengthStrategy");
    // A path that starts with a colon is read from the resources built into the program, so no
    // installed file is needed.
    m_kinetPowerSupplyLibrary = std::make_unique<KinetPowerSupplyLibrary>(QStringLiteral(":/kinet/power_supplies.txt"));
    step("KinetPowerSupplyLibrary");
    m_discoveredKinetPowerSupplies = std::make_unique<DiscoveredKinetPowerSupplies>(*m_kinetPowerSupplyLibrary);
    step("DiscoveredKinetPowerSupplies");
    m_touchThemeLibrary = std::make_unique<Touch::ThemeLibrary>(m_options.developerMode);
    step("TouchThemeLibrary");
    m_themeLibraryModel = std::make_unique<ThemeLibraryModel>();
    step("ThemeLibraryModel");
    m_announcements = std::make_unique<AnnouncementDatabase>(VersionedSettings::instance());
    step("AnnouncementDatabase");
    m_aboutDocuments = std::make_unique<AboutDocuments>(*m_announcements);
    step("AboutDocuments");
    m_astronomicalCalculator = std::make_unique<AstronomicalEventCalculator>();
    step("AstronomicalEventCalculator");
    m_lunarLocator = std::make_unique<Lunar::Locator>(Lunar::EventCache::instance());
    step("LunarLocator");
    m_helpCenter = std::make_unique<HelpCenter>(HelpCenter::installedHelpFolder());
    step("HelpCenter");
    m_guiFeatures = std::make_unique<GuiFeaturesManager>();
    m_services->provide(*m_guiFeatures);
    step("GuiFeaturesManager");
    m_stateMachine = std::make_unique<VeskoStateMachine>();
    m_services->provide(*m_stateMachine);
    // The state machine carries a table of services that is filled as they are built: the help
    // centre here, the selection at the end of constructPropertyModels.
    m_stateMachine->services().helpContexts = m_helpCenter.get();
    step("VeskoStateMachine");
    m_contextManager = std::make_unique<VeskoContextManager>(*m_stateMachine);
    m_services->provide(*m_contextManager);
    step("VeskoContextManager");
    m_walkthroughExecutor = std::make_unique<WalkthroughExecutor>();
    step("WalkthroughExecutor");
    m_walkthroughServices = std::make_unique<WalkthroughServices>();
    // The rest of what the steps use comes once it is built (see connectWalkthroughs).
    m_walkthroughServices->stateMachine = m_stateMachine.get();
    // The struct is filled in place and never replaced, because addAll below is handed this very
    // object; what connectWalkthroughs adds later has to land in it too.
    m_walkthroughServices->contextManager = m_contextManager.get();
    m_walkthroughServices->preferences = m_preferences.get();
    m_walkthroughLibrary = std::make_unique<WalkthroughLibrary>();
    // The library is filled before the suggestions are made, as they are given the library in
    // their constructor.
    ProgramWalkthroughs::addAll(*m_walkthroughLibrary, *m_walkthroughServices);
    step("WalkthroughLibrary");
    // The program's one store, as the other services use it: a second
    // object on the same file writes and syncs what the first holds unwritten
    // as it is made, on this thread, before the window is shown.
    m_walkthroughSettings = &VersionedSettings::instance();
    step("WalkthroughSettings");
    // The undo framework is made only a few lines further down. The suggestions therefore get the
    // services object together with the getter to ask, and must not ask before the framework has
    // been provided.
    m_suggestions = std::make_unique<SuggestionLibrary>(
        SuggestionLibrary::Services{*m_guiFeatures, later(*m_services, &VeskoServices::undoFramework),
                                    commandServicesOf(*m_services)},
        *m_walkthroughLibrary, PatchCache::instance(), *m_walkthroughSettings, VeskoIdentity::productName);
    step("SuggestionLibrary");
    m_undoFramework = std::make_unique<UndoFramework>();
    m_operationMessages = std::make_unique<OperationMessageBox>();
    m_services->provide(*m_undoFramework);
    m_services->provide(*m_operationMessages);
    // The editing commands' table of sampler geometries goes with them.
    m_fixtureSamplerGeometries = std::make_unique<FixtureSamplerGeometryCache>();
    // The commands get a plain pointer to the cache. The cache itself stays a member of the engine
    // until after destroyServices, and the destructor takes the pointer back before the member is
    // destroyed.
    FixtureSamplers::installCache(m_fixtureSamplerGeometries.get());
    step("UndoFramework");
    m_spaceGroupCache = std::make_unique<SpaceGroupCache>();
    step("SpaceGroupCache");
    m_spaceMetaData = std::make_unique<SpaceMetaData>();
    step("SpaceMetaData");
    m_itemUnderMouse = std::make_unique<ItemUnderMouse>();
    step("ItemUnderMouse");
    m_spaceModel = std::make_unique<SpaceModel>(*m_spaceMetaData, *m_itemUnderMouse, *m_undoFramework);
    step("SpaceModel");
    m_geometryCache = std::make_unique<GeometryCache>();
    step("GeometryCache");
    m_universeNameCache = std::make_unique<UniverseNameCache>();
    step("UniverseNameCache");
    m_patchUsage = std::make_unique<PatchUsage>(patchCache());
    // The subscriptions of a stage come last in it, when the services made in it exist. The
    // teardown mirrors this: destroyServices drops the subscribers before it resets a single
    // service.
    subscribeFoundations();
}

void VeskoAppEngine::constructNetworkServices()
{
    step("PatchUsage");
    // The context gathers what the node controller needs before it is made. The kept logins and
    // the two lists of uploads all sit on the program's one settings object, so what one run of
    // the program stores there can be read by the next.
    NodeControllerContext discovery;
    discovery.endpoints = DiscoveryEndpoints::fromSettings(VersionedSettings::instance());
    discovery.keptLogins = std::make_shared<SettingsNodeLoginStore>(VersionedSettings::instance());
    discovery.unfinishedUploads = std::make_shared<UnfinishedUploads>(&VersionedSettings::instance());
    discovery.completedUploads = std::make_shared<CompletedUploads>(&VersionedSettings::instance());
    // An unset option keeps the interface lister the context came with; assigning it regardless
    // would put an empty function in its place.
    if (m_options.hostInterfaces)
        discovery.interfaces = m_options.hostInterfaces;
    discovery.answerTimeouts = m_options.nodeAnswerTimeouts;
    // Made here but not started: the models, panels and editors that take a reference to it come
    // in this and the later stages, and start is called near the end of constructWindow.
    m_nodeController = std::make_unique<NodeController>(discovery);
    m_services->provide(*m_nodeController);
    step("NodeController");
    m_daliController = std::make_unique<DaliController>(*m_nodeController, PatchCache::instance());
    step("DaliController");
    // The cloud providers get the same downloads folder as the fixture libraries, by the same
    // rule: the option if it is set, the default if not.
    m_cloudProviders = std::make_unique<OnlineCloudProviderLibrary>(
        m_options.downloadsFolder.isEmpty() ? downloadsFolder() : m_options.downloadsFolder,
        VersionedSettings::instance(), nullptr, nullptr, m_options.cloudProviders);
    step("OnlineCloudProviderLibrary");
    m_cloud = std::make_unique<VeskoCloudFacade>(*m_nodeController, *m_preferences);
    // The cast picks the interface under which the facade is recorded. The controller panel later
    // asks for it as remoteSite() and sees no more of the facade than that.
    m_services->provide(static_cast<RemoteSiteStatus&>(*m_cloud));
    // An origin the provider library does not list is answered with an empty string. The lambda
    // keeps a plain pointer to the library, which holds because the teardown resets the facade in
    // destroyEngineServices and the library only afterwards, in destroyModels.
    m_cloud->setServiceHostLookup([providers = m_cloudProviders.get()](const QString& origin) {
        return providers->containsOrigin(origin) ? providers->apiDomain(origin) : QString();
    });
    step("VeskoCloudFacade");
    m_korvConfiguration = std::make_unique<KorvConfigurationManager>();
    step("KorvConfigurationManager");
    m_brisadComms = std::make_unique<BrisadCommsManager>();
    // Pairing secrets travel in the clear: only to a controller the node table
    // holds at that address.
    m_brisadComms->setProxyCheck([nodes = m_nodeController.get()](const QHostAddress& address) {
        // Two null addresses compare equal, so without this test a node whose address is not known
        // would match a caller that has none either.
        if (address.isNull())
            return false;
        // The node table is read at the time of the question, not when the check is set, so a
        // controller found later is accepted and one that has left the table is refused.
        for (const NodeKey& key : nodes->nodeKeys()) {
            const NodeInfo info = nodes->nodeInfo(key);
            // Either address of the node will do, the current one or the one it was discovered at.
            // isEqual is used and not the plain comparison because it also matches an IPv4 address
            // given in its IPv6-mapped form.
            if (info.address.ip().isEqual(address) || info.discoveredAddress.ip().isEqual(address))
                return true;
        }
        return false;
    });
    step("BrisadCommsManager");
    m_fixturePainter = std::make_unique<FixturePainter>();
    step("FixturePainter");
    m_sceneStateMonitor = std::make_unique<SceneStateMonitor>(&PlaybackEngine::get());
    step("SceneStateMonitor");
    m_arrayCreationToolProperties = std::make_unique<ArrayCreationToolPropertyModel>(
        *m_undoFramework, *m_stateMachine, later(*m_services, &VeskoServices::fixtureLibrary), *m_geometryCache);
    // The space model comes from the first stage. The fixture and station panels are given the
    // same one, so that the three offer the same spaces.
    m_arrayCreationToolProperties->setSpaceSource(m_spaceModel.get());
    step("ArrayCreationToolPropertyModel");
    m_projectCanvasProperties = std::make_unique<ProjectCanvasPropertyModel>(
        *m_undoFramework, commandServicesOf(*m_services), m_lengthStrategy);
    step("ProjectCanvasPropertyModel");
    m_configureOutputsProperties =
        std::make_unique<ConfigureOutputsPropertyModel>(*m_undoFramework, commandServicesOf(*m_services));
    subscribeNetworkServices();
}

void VeskoAppEngine::constructPropertyModels(PellinApp& application)
{
    step("ConfigureOutputsPropertyModel");
    m_controllerProperties =
        std::make_unique<ControllerPropertyModel>(m_services->nodeController(), m_services->remoteSite());
    // The panel's model only names a helper and passes arguments; runControllerHelper knows the
    // classes and runs them. The application goes along by reference because the upload has to
    // find the open project in it.
    m_controllerProperties->setHelperLauncher(
        [this, &application](ControllerPropertyModel::Helper helper, const QVariantList& arguments) {
            runControllerHelper(*this, application, helper, arguments);
        });
    step("ControllerPropertyModel");
    // The selection manager is made at the end of this stage, so this model, and the station panel
    // further down, are given a getter for it and not a reference. Neither may use it in its
    // constructor.
    m_deviceNameProperties = std::make_unique<DeviceNamePropertyModel>(
        later(*m_services, &VeskoServices::selectionManager), *m_undoFramework);
    step("DeviceNamePropertyModel");
    m_fixtureProperties =
        std::make_unique<FixturePropertyModel>(propertyEditServicesOf(*m_services), *m_stateMachine, *m_geometryCache);
    m_fixtureProperties->setSpaceSource(m_spaceModel.get());
    step("FixturePropertyModel");
    m_fixtureSamplerProperties = std::make_unique<FixtureSamplerPropertyModel>(*m_undoFramework);
    step("FixtureSamplerPropertyModel");
    m_groupProperties = std::make_unique<GroupPropertyModel>(propertyEditServicesOf(*m_services));
    step("GroupPropertyModel");
    // The metadata cache is built later; the model asks it only once clips are selected.
    m_mediaClipProperties = std::make_unique<MediaClipPropertyModel>(
        propertyEditServicesOf(*m_services), [this](std::uint32_t clipId) -> std::optional<MediaMetaData> {
            // The member is tested at each call because the provider is missing at both ends of
            // this model's life: it is made one stage later, and the teardown resets it before the
            // model. A question in between is answered as for a clip without metadata.
            return m_mediaMetaData ? m_mediaMetaData->getMetaData(clipId, false) : std::nullopt;
        });
    step("MediaClipPropertyModel");
    m_directConnectAddresses = std::make_unique<DirectConnectAddressesModel>();
    step("DirectConnectAddressesModel");
    m_openingTimes = std::make_unique<OpeningTimesModel>();
    step("OpeningTimesModel");
    m_projectProfileProperties = std::make_unique<ProjectProfilePropertyModel>();
    step("ProjectProfilePropertyModel");
    // The city model belongs to the item models, one stage later, hence the getter here as well.
    m_projectSummaryProperties =
        std::make_unique<ProjectSummaryPropertyModel>(later(*m_services, &VeskoServices::cityModel));
    step("ProjectSummaryPropertyModel");
    m_remoteDeviceProperties =
        std::make_unique<RemoteDevicePropertyModel>(propertyEditServicesOf(*m_services), *m_nodeController);
    step("RemoteDevicePropertyModel");
    m_spaceProperties =
        std::make_unique<SpacePropertyModel>(propertyEditServicesOf(*m_services), *m_guiFeatures, *m_stateMachine);
    step("SpacePropertyModel");
    m_stationProperties = std::make_unique<StationPropertyModel>(later(*m_services, &VeskoServices::selectionManager),
                                                                 *m_undoFramework, *m_nodeController, *m_geometryCache);
    m_stationProperties->setSpaceSource(m_spaceModel.get());
    step("StationPropertyModel");
    m_selection = std::make_unique<VeskoSelectionManager>(*m_contextManager);
    // From this line on the getters handed out above have a manager to give. The state machine is
    // told separately, as it keeps its own table of services.
    m_services->provide(*m_selection);
    m_stateMachine->services().selection = m_selection.get();
    // Undo steps end with the user's gestures, wherever in the application
    // they are made.
    m_undoStepBoundaries = std::make_unique<UndoStepBoundaries>(*m_undoFramework, *m_selection);
    // A filter on the application object sees the events of the main thread's objects before their
    // receivers do. That is what lets gestures be followed without touching the widgets in which
    // they are made.
    QCoreApplication::instance()->installEventFilter(m_undoStepBoundaries.get());
    subscribePropertyModels();
}

void VeskoAppEngine::constructItemModels()
{
    step("VeskoSelectionManager");
    m_mediaMetaData = std::make_unique<MediaMetaDataProvider>();
    // A clip chosen before its file was worked out shows its metadata once known.
    connect(m_mediaMetaData.get(), &MediaMetaDataProvider::metaDataChanged, m_mediaClipProperties.get(),
            &MediaClipPropertyModel::onClipsChanged);
    step("MediaMetaDataProvider");
    // The cities and the time zones are both read from this resource folder, which is built into
    // the program.
    m_cityModel = std::make_unique<Scheduling::Geo::CityModel>(QStringLiteral(":/geo"));
    m_services->provide(*m_cityModel);
    step("CityModel");
    m_discoveredDevices = std::make_unique<DiscoveredDevicesModel>(
        *m_nodeController, [cloud = m_cloud.get()](const QString& siteId) { return cloud->cloudSiteName(siteId); });
    step("DiscoveredDevicesModel");
    m_fixturesModel = std::make_unique<VeskoItemModels::Fixtures>(*m_spaceMetaData, *m_itemUnderMouse, *m_undoFramework);
    step("VeskoItemModels::Fixtures");
    m_fixtureModelModel = std::make_unique<FixtureModelModel>();
    step("FixtureModelModel");
    m_groupMembershipModel = std::make_unique<GroupMembershipModel>(*m_spaceGroupCache, *m_selection, *m_undoFramework);
    step("GroupMembershipModel");
    m_groupsModel = std::make_unique<VeskoItemModels::Groups>(*m_spaceMetaData, *m_itemUnderMouse, *m_undoFramework);
    step("VeskoItemModels::Groups");
    m_interactionBindingsModel = std::make_unique<VeskoItemModels::InteractionBindings>(m_flavour);
    step("VeskoItemModels::InteractionBindings");
    // The option is the one the node discovery uses, here reduced to IPv4 subnets by
    // interfaceSubnets; an unset option falls back to the system's interfaces.
    m_kinetPowerSupplyModel = std::make_unique<VeskoKinetPowerSupplyModel>(*m_undoFramework, *m_operationMessages,
                                                                           interfaceSubnets(m_options.hostInterfaces));
    step("VeskoKinetPowerSupplyModel");
    m_mediaClipsModel = std::make_unique<VeskoItemModels::MediaClips>(*m_mediaMetaData, *m_undoFramework);
    step("VeskoItemModels::MediaClips");
    m_networkModel = std::make_unique<NetworkModel>(*m_nodeController, *m_spaceMetaData, *m_itemUnderMouse);
    step("NetworkModel");
    m_patchModel = std::make_unique<PatchModel>(*m_selection, patchCache());
    step("PatchModel");
    m_sceneModel = std::make_unique<SceneModel>(*m_spaceMetaData, *m_itemUnderMouse, *m_undoFramework);
    // The monitor goes before the model at the end: the model then reads
    // every scene as not active.
    m_sceneModel->setStateSource([monitor = QPointer<SceneStateMonitor>(m_sceneStateMonitor.get())](std::uint32_t id) {
        // The id is compared while it is still unsigned. One at or above the number of slots has
        // no state to read and counts as not active; only an id below it is cast to int and looked
        // up.
        return monitor && id < std::uint32_t(SceneStateMonitor::SceneSlots) ? monitor->sceneState(int(id))
                                                                             : PlaybackAPI::SceneState::NotActive;
    });
    QObject::connect(m_sceneStateMonitor.get(), &SceneStateMonitor::sceneStateChanged, m_sceneModel.get(),
                     &SceneModel::onSceneStateChanged);
    step("SceneModel");
    m_scheduleTagSetModel = std::make_unique<ScheduleTagSetModel>(*m_astronomicalCalculator);
    step("ScheduleTagSetModel");
    m_stationsModel =
        std::make_unique<VeskoItemModels::Stations>(*m_spaceMetaData, *m_itemUnderMouse, *m_undoFramework);
    step("VeskoItemModels::Stations");
    m_tagModel = std::make_unique<TagModel>();
    step("TagModel");
    m_timeZoneModel = std::make_unique<Scheduling::Geo::TimeZoneModel>(QStringLiteral(":/geo"));
    step("TimeZoneModel");
    m_universeModel = std::make_unique<UniverseModel>(PatchCache::instance());
    step("UniverseModel");
    m_universeProxyModel = std::make_unique<VeskoUniverseProxyModel>(*m_universeNameCache);
    // The proxy holds no universes of its own: the rows come from the source model, and the name
    // cache was given to it in the constructor.
    m_universeProxyModel->setSourceModel(m_universeModel.get());
    step("VeskoUniverseProxyModel");
    m_brisadProcessors = std::make_unique<BrisadProcessorIntegrationModel>(*m_brisadComms);
    step("BrisadProcessorIntegrationModel");
    m_tagSetSimulation = std::make_unique<TagSetSimulationProxyModel>();
    step("TagSetSimulationProxyModel");
    // Needs the tag model and the simulation proxy, both made just above: the first is the source
    // of the chain and the second its end and the owner of its filters.
    constructTagFilterChain();
    m_nodeBeacon = std::make_unique<NodeBeacon>(*m_nodeController);
    step("NodeBeacon");
    // Joins the beacon, the nodes and the selection. Its action is handed to the device and
    // controller panels in the next stage, which is why those panels get it late.
    m_selectedNodeBeacon = std::make_unique<SelectedNodeBeacon>(*m_nodeBeacon, *m_nodeController, *m_selection);
    subscribeItemModels();
}

void VeskoAppEngine::connectDeviceHelpers()
{
    // The remote devices' and the controller's "Beacon" is the selected-device beacon's.
    m_remoteDeviceProperties->setBeaconAction(m_selectedNodeBeacon->action());
    m_remoteDeviceProperties->setHelperLauncher([this](RemoteDevicePropertyModel::Helper helper,
                                                       const QVariantList& arguments) {
        // The three helpers all work on one device, whose id is the first argument. Without it
        // there is no device to work on and nothing opens.
        if (arguments.isEmpty())
            return;
        // The id has to arrive in the variant as an unsigned 32-bit number; a variant that cannot
        // be converted yields 0.
        const auto device = arguments.front().value<std::uint32_t>();
        switch (helper) {
        case RemoteDevicePropertyModel::Helper::AssignDevice: {
            // The helper gets references to the engine's services and lives on the stack. exec
            // blocks until it closes, so the references hold for as long as it needs them.
            AssignRemoteDeviceHelper assign({*m_nodeController, *m_nodeBeacon, *m_discoveredDevices,
                                             *m_directConnectAddresses, *m_undoFramework},
                                            device);
            assign.exec();
            break;
        }
        case RemoteDevicePropertyModel::Helper::ConfigureDevice: {
            ConfigureRemoteDeviceHelper configure(*m_nodeController, *m_discoveredDevices, device);
            configure.exec();
            break;
        }
        case RemoteDevicePropertyModel::Helper::ReloadFirmware: {
            ReloadRemoteDeviceFirmwareHelper reload(*m_nodeController, *m_discoveredDevices, device);
            reload.exec();
            break;
        }
        }
    });
    // The facade is handed a way to open the dialog and so does not have to know the dialog's
    // class. The dialog is made anew at each opening and works on the settings as they are then.
    m_cloud->setConfigureDialogOpener([this] {
        ConfigureCloudHelper configure(*m_undoFramework, *m_cloudProviders, VersionedSettings::instance());
        configure.exec();
    });
}

void VeskoAppEngine::constructOutputAndEditors(PellinApp& application)
{
    step("SelectedNodeBeacon");
    connectDeviceHelpers();
    // The same action object as on the remote devices' panel, so a change of its text, icon or
    // state shows on both.
    m_controllerProperties->setBeaconAction(m_selectedNodeBeacon->action());
    m_liveOutput =
        std::make_unique<LiveOutputManager>(*m_nodeController, *m_stateMachine, *m_selection, PatchCache::instance());
    // A mode asked for on a controller that cannot take it yet: the helper
    // leads the user there, and only its Finish starts the mode.
    // A controller that runs no or another project is offered the
    // program's own upload.
    m_liveOutput->setEnableHelper(
        [nodes = m_nodeController.get(),
         upload = m_controllerProperties->action(ControllerPropertyModel::UploadProjectAction)](
            LiveOutputManager& manager, LiveOutputManager::Mode mode) {
            // Asked at each use and not captured, because the controller that is watched can
            // change between two calls.
            const NodeKey key = manager.watchedKey();
            if (mode == LiveOutputManager::Highlight) {
                EnablePatchHighlightHelper helper(*nodes, manager, key);
                helper.setUploadAction(upload);
                // Any other way out of the helper, such as cancelling, gives a result other than
                // Accepted and is reported as false.
                return helper.exec() == QDialog::Accepted;
            }
            // Live output of the whole project has its own helper. It is given the same upload
            // action as the highlight one, since either may find that the controller lacks the
            // project.
            EnableLiveOutputHelper helper(*nodes, manager, key);
            helper.setUploadAction(upload);
            return helper.exec() == QDialog::Accepted;
        });
    // Every step done, undone or redone is an edit the controller does not
    // hold until the next upload.
    connect(m_undoFramework->baseStack(), &QUndoStack::indexChanged, m_liveOutput.get(),
            &LiveOutputManager::onProjectEdited);
    // The inputs of the controller the project runs on reach its simulation.
    m_controllerInputs = std::make_unique<ControllerInputRelay>(*m_nodeController, PlaybackEngine::get());
    step("LiveOutputManager");
    m_helperLaunchActions = std::make_unique<HelperLaunchActions>(*m_guiFeatures);
    step("HelperLaunchActions");
    // The live editor is given functions and an output in place of the services themselves. One
    // function tells which fixture elements are selected; the other gives the order number of an
    // element's fixture, where 0xFFFFFFFF for a missing one is the highest number there is. The
    // editor must be created before the scene editor and the simulation below, which reach it
    // through Editor::instance().
    Editor::create([selection = m_selection.get()] { return selection->selection(FixtureElement::_getArrayId()); },
                   fixtureOrderOfElement, std::make_unique<EngineLiveLookOutput>(PlaybackEngine::get()));
    step("Editor");
    m_timeCursor = std::make_unique<TimeCursor>();
    step("TimeCursor");
    m_presetLibrary = std::make_unique<VeskoPresetLibrary>(*m_mediaMetaData, PresetTemplates::DrawnIcons::instance());
    // Provided under its base and as const: those who ask for the presets through the services can
    // read them but not change them.
    m_services->provide(static_cast<const PresetTemplates::Library&>(*m_presetLibrary));
    step("VeskoPresetLibrary");
    // The three getters need their services provided by now: the state machine and the undo
    // framework come from the first stage, the selection from the third.
    const SceneEditor::Services sceneEditing{m_services->selectionManager(), m_services->stateMachine(),
                                             m_services->undoFramework()};
    m_sceneEditor = SceneEditor::create(m_presetLibrary.get(), Editor::instance(), &sceneEditing);
    // The dialogs are asked for at each prompt and not fetched once, so a dialog service put into
    // the application later is the one used.
    m_sceneEditor->setPrompt(
        m_sceneEditor->dialogPrompt([&application]() -> DialogService& { return application.dialogs(); }));
    step("SceneEditor");
    m_spaceEditor = std::make_unique<SpaceEditor>(*m_undoFramework, commandServicesOf(*m_services), *m_stateMachine,
                                                  *m_geometryCache);
    step("SpaceEditor");
    m_fixtureOrderEditor = std::make_unique<FixtureOrderEditor>(planEditServicesOf(*m_services), *m_geometryCache);
    // Done here and not with the property models: the fixture panel has stood since then, but its
    // hooks need the order editor just made.
    connectFixtureProperties();
    step("FixtureOrderEditor");
    m_sceneProperties = std::make_unique<ScenePropertyModel>(propertyEditServicesOf(*m_services), *m_guiFeatures);
    // The scene panel's hooks take the scene editor and the helper launch actions, so both have to
    // be built before this call.
    connectSceneProperties();
    step("ScenePropertyModel");
    // The live editor is fetched through a function at each use, so the simulation keeps no
    // pointer to it.
    m_simulation = std::make_unique<SimulationController>(*m_stateMachine, *m_timeCursor, PlaybackEngine::get(),
                                                          [] { return Editor::instance(); });
    // The scene editor's scene is previewed; the helpers that change what
    // the engine plays stop whatever simulation runs.
    m_simulation->followSceneEditor(*m_sceneEditor);
    // The actions are found by their helper's number. A helper added later that changes what is
    // played has to be listed here too, or a simulation goes on running while the helper changes
    // its material.
    for (int helper :
         {HelperLaunchActions::ConfigureCanvas, HelperLaunchActions::ConfigureTags,
          HelperLaunchActions::TagScenesOfScene, HelperLaunchActions::TagScenesOfSpace, HelperLaunchActions::TagScenes})
        m_simulation->stopOnTrigger(m_helperLaunchActions->action(helper));
    // The monitor was built with the network services, but the scene editor it follows exists only
    // since this stage.
    m_sceneStateMonitor->followModes(*m_stateMachine, *m_sceneEditor);
    // Live output sends what the simulation plays: it says when it waits for
    // Play, and a Stop tells the controllers that it ended.
    connect(&m_simulation->machine(), &SimulatorStateMachine::stateChanged, m_liveOutput.get(),
            [output = m_liveOutput.get()](SimulatorStateMachine::State state) {
                // Playing gives true and false, Stopped gives false and true, and a state that is
                // neither gives false twice. A simulation that merely waits is thus not reported
                // as ended.
                output->setSimulationState(state == SimulatorStateMachine::Playing,
                                           state == SimulatorStateMachine::Stopped);
            });
    step("SimulationController");
    // The cursor is a plain number and not a service. It is set before the next stage, which hands
    // it to the space command host, and it is named there as a step of its own.
    m_spaceColourCursor = 0;
    subscribeOutputAndEditors();
}

void VeskoAppEngine::constructPaintersAndFeedback(PellinApp& application)
{
    step("SpaceColourCursor");
    // Six services of the earlier stages meet here, so that the commands on spaces can go through
    // one object. The space painter below and the space panel's hooks in constructWindow are given
    // it.
    m_spaceCommandHost = std::make_unique<EngineSpaceCommandHost>(*m_operationMessages, PatchCache::instance(),
                                                                  m_spaceColourCursor, *m_preferences, *m_selection,
                                                                  *m_spaceEditor);
    m_scenePainter =
        std::make_unique<ScenePainter>(planEditServicesOf(*m_services), *m_contextManager, *m_geometryCache);
    step("ScenePainter");
    m_spacePainter =
        std::make_unique<SpacePainter>(planEditServicesOf(*m_services), *m_geometryCache, *m_spaceCommandHost);
    step("SpacePainter");
    m_stationPainter = std::make_unique<StationPainter>(planEditServicesOf(*m_services), *m_contextManager,
                                                        *m_geometryCache, *m_stationModelLibrary);
    // Needs the station painter just made, and has to come before the plan is built, as the plan
    // lets the user place stations with that painter.
    connectStationEditing(application);
    step("StationPainter");
    m_timelineElementPainter = std::make_unique<TimelineElementPainter>(
        *m_stateMachine, *m_timeCursor, *m_sceneEditor, *m_preferences, *m_presetLibrary, *m_undoFramework);
    // Part of the painter's step: the commands' hooks over it and the editors.
    m_builderWait = std::make_unique<BuilderWait>(*m_undoFramework);
    // Commands reach the painter, the scene editor and the builder wait through these hooks, so
    // the three have to stand first; in the teardown the hooks go before the painter and the wait.
    m_commandHooks = std::make_unique<EngineCommandHooks>(*m_timelineElementPainter, m_sceneEditor, *m_builderWait);
    m_services->provide(static_cast<CommandHooks&>(*m_commandHooks));
    step("TimelineElementPainter");
    m_stationSimulations = std::make_unique<StationSimulationManager>(*m_stateMachine, *m_simulation);
    m_sessionMemory = std::make_unique<SessionMemory>(*m_walkthroughSettings);
    // A project saved under another name or as a new one keeps its session
    // under the key it will be opened by.
    connect(&application, &PellinApp::projectPathChanged, this, [this, &application] {
        // The key is worked out from the project's path and UUID as they are when the signal
        // arrives, so the project must hold its new path by then. Without a project there is
        // nothing to move.
        if (const TarnelEditorProject* project = application.project())
            m_sessionMemory->moveTo(WorkingFolder::folderName(project->filePath(), project->projectUuid()));
    });
    connectStationPreviews();
    step("StationSimulationManager");
    m_planItemVisibilityMasks = std::make_unique<PlanItemVisibilityMasks>();
    step("PlanItemVisibilityMasks");
    m_planFeedbackImages = std::make_unique<PlanFeedbackImageSet>();
    step("PlanFeedbackImageSet");
    m_planFeedback = std::make_unique<PlanFeedback>(*m_planFeedbackImages, PlaybackEngine::get());
    // The table of hues was loaded with the fixture libraries in the first stage. The feedback
    // gets a plain pointer, which holds because the table is the last thing destroyModels resets.
    m_planFeedback->setEmitterColours(m_emitterColours.get());
    step("PlanFeedback");
    m_sceneIcons = std::make_unique<SceneIconSet>();
    subscribePaintersAndFeedback();
}

void VeskoAppEngine::constructPlan()
{
    step("SceneIconSet");
    {
        // The table sorts what the plan is given by role: services shared with other parts, tools
        // that work on the plan, pictures it draws, and hooks it calls. It is filled completely,
        // but for the two entries that need the plan itself, before the plan is made.
        VeskoPlanScene::Services plan;
        plan.shared.geometry = m_geometryCache.get();
        plan.shared.spaceMetaData = m_spaceMetaData.get();
        plan.shared.itemUnderMouse = m_itemUnderMouse.get();
        plan.shared.selection = m_selection.get();
        plan.shared.undoFramework = m_undoFramework.get();
        plan.shared.lengthStrategy = m_lengthStrategy;
        plan.shared.patch = &patchCache();
        // The action is the fixture panel's own, so removing from the canvas does the same thing
        // from the plan as from the panel.
        plan.shared.removeFromCanvas =
            m_fixtureProperties ? m_fixtureProperties->action(FixturePropertyModel::RemoveFromCanvasAction) : nullptr;
        // The array tool follows once the plan exists.
        plan.tools.fixturePainter = m_fixturePainter.get();
        plan.tools.scenePainter = m_scenePainter.get();
        plan.tools.stationPainter = m_stationPainter.get();
        plan.tools.spaceEditor = m_spaceEditor.get();
        plan.tools.spacePainter = m_spacePainter.get();
        plan.tools.sceneEditor = m_sceneEditor.get();
        plan.tools.orderEditor = m_fixtureOrderEditor.get();
        // The station pictures follow once the plan exists.
        plan.pictures.feedback = m_planFeedback.get();
        plan.pictures.sceneIcons = m_sceneIcons.get();
        plan.hooks.simulationActive = [machine = m_stateMachine.get()] {
            // The hooks ask the state machine when they are called, so the answer follows the mode
            // of the moment. The state may be null, which counts as no simulation running.
            PellinState* state = machine->projectSimulationActiveState();
            return state && state->active();
        };
        plan.hooks.selectActive = [machine = m_stateMachine.get()] {
            return machine->selectState() && machine->selectState()->active();
        };
        plan.hooks.exitPainter = [machine = m_stateMachine.get()] {
            // A posted event waits in the machine's queue and belongs to the machine from then on.
            // The flush follows at once, so that the exit is not left to a later pass of the event
            // loop.
            machine->postEvent(new ExitPainterEvent);
            flushStateMachineEvents(machine);
        };
        plan.hooks.workedByKeys = [machine = m_stateMachine.get()](bool byKeys) {
            machine->stateStack().setWorkingByKeys(byKeys);
        };
        plan.hooks.openStation = [simulations = m_stationSimulations.get()](int stationId) {
            // A negative id means that there is no station. Without the test -1 would become
            // 4294967295 in the cast and be asked for as a station of that number. The manager
            // comes from the stage before, so it can be captured here.
            if (simulations && stationId >= 0)
                simulations->showStation(std::uint32_t(stationId));
        };
        // Up to here the table could still be changed freely. From now on a late entry has to go
        // through the plan's own services(), as the array tool and the station pictures do.
        m_planScene = std::make_unique<VeskoPlanScene>(plan);
        m_planScene->connectStateMachine(*m_stateMachine);
        // Joins the masks to the plan. It is made after the plan and goes before it in
        // destroyViews.
        m_planItemVisibility = std::make_unique<PlanItemVisibility>(*m_planItemVisibilityMasks, *m_planScene);
        m_planItemVisibility->connectModeOverrides(*m_stateMachine);
        if (m_sceneEditor)
            m_planItemVisibility->connectSceneEditor(*m_sceneEditor);
        m_planScene->bindSnapPreference(*m_preferences);
        // The plan has these four among its tools; here they get the plan in return. The scene
        // painter, the space editor and the space painter outlive the plan in the teardown and are
        // detached there by hand, while the station painter is already gone when the plan goes.
        m_scenePainter->attachPlan(*m_planScene);
        m_stationPainter->attachPlan(*m_planScene);
        m_spaceEditor->attachPlan(*m_planScene);
        m_spacePainter->attachPlan(*m_planScene);
        // The fixture painter was made with the network services and without any services of its
        // own, as the selection did not exist then. It gets them now, together with the plan.
        m_fixturePainter->attach(
            {*m_undoFramework, m_services->commandServices(), *m_stateMachine, *m_selection, *m_contextManager}, *m_planScene);
        m_arrayCreationTool =
            std::make_unique<ArrayCreationTool>(planEditServicesOf(*m_services), m_lengthStrategy,
                                                *m_arrayCreationToolProperties, *m_planScene, m_fixturePainter.get());
        // The tool needs the plan in its constructor and the plan needs the tool in its table, so
        // one of the two has to be completed afterwards.
        m_planScene->services().tools.arrayTool = m_arrayCreationTool.get();
        // The array takes the fixture type the painter places.
        connect(m_fixturePainter.get(), &FixturePainter::policyChanged, m_arrayCreationToolProperties.get(),
                [painter = m_fixturePainter.get(), model = m_arrayCreationToolProperties.get()] {
                    // The painter may have no fixture type chosen. The array then keeps the type
                    // it had instead of losing it.
                    if (const FixtureModelKey* key = painter->fixtureModelKey())
                        model->setValue(FixtureArray::FixtureType, QVariant::fromValue(*key));
                });
        connect(m_sceneStateMonitor.get(), &SceneStateMonitor::sceneStateChanged, m_planScene.get(),
                [scene = m_planScene.get()](int id, PlaybackAPI::SceneState state) {
                    // Ids below zero name no scene and are dropped before the cast. The state goes
                    // on as its bare number, since the plan takes eight bits and not the playback
                    // type.
                    if (id >= 0)
                        scene->sceneStateChanged(std::uint32_t(id), std::uint8_t(state));
                });
    }
    step("VeskoPlanScene");
    m_touchDeviceImages = std::make_unique<TouchDeviceImages>();
    m_planScene->services().pictures.stationImages = m_touchDeviceImages.get();
    subscribePlan();
}

void VeskoAppEngine::constructWindow(PellinApp& application)
{
    step("TouchDeviceImages");
    m_fixtureSamplerEditor = std::make_unique<FixtureSamplerEditor>(planEditServicesOf(*m_services), *m_geometryCache);
    // The sampler belongs to the scene being edited, so this editor follows the scene editor, and
    // the connection below passes the sampler on to its property panel.
    m_fixtureSamplerEditor->followSceneEditor(*m_sceneEditor);
    connect(m_fixtureSamplerEditor.get(), &FixtureSamplerEditor::editedSamplerChanged,
            m_fixtureSamplerProperties.get(), &FixtureSamplerPropertyModel::setSampler);
    // The renderer belongs to the sampler editor. The plan goes in destroyViews and the editor
    // only later, in destroyEngineServices, so the pointer holds for as long as the plan can draw.
    m_planScene->attachSamplerRenderer(&m_fixtureSamplerEditor->renderer());
    {
        // The space view's "Edit pixel grid..." is the pixel-grid editor's.
        SpacePropertyModel::Hooks spaceHooks;
        spaceHooks.spaces = m_spaceCommandHost.get();
        spaceHooks.editPixelGrid = m_fixtureSamplerEditor->editAction();
        spaceHooks.tagScenes = m_helperLaunchActions->action(HelperLaunchActions::TagScenesOfSpace);
        // Set this late because the three targets come from three different stages: the launch
        // actions, the command host and, only just now, the sampler editor.
        m_spaceProperties->setHooks(spaceHooks);
    }
    step("FixtureSamplerEditor");
    m_integrationMetaData = std::make_unique<IntegrationMetaData>();
    subscribeWindow();
    step("IntegrationMetaData");
    m_interactionTransforms = std::make_unique<InteractionTransformLibrary>();
    step("InteractionTransformLibrary");
    // The program asks for the feed once the engine stands (VeskoApp::initialise).
    m_notifications = std::make_unique<OnlineNotificationMonitor>(*m_announcements, *m_preferences, BuildInfo::version);
    step("OnlineNotificationMonitor");
    m_itemColours = std::make_unique<VeskoItemColourModel>();
    step("VeskoItemColourModel");
    // The window shows the models, the editors and the plan, so it is built after them and, in
    // destroyViews, reset before them.
    constructMainWindow(application);
    step("VeskoGui");

    // Connected only now, when the receivers in onSelectionChanged exist, although the manager has
    // stood since the property models: a selection made while building would otherwise be passed
    // to services that are not there.
    connect(m_selection.get(), &SelectionManager::selectionChanged, this, &VeskoAppEngine::onSelectionChanged);
    // The modes that show the texts of the tools and editors they drive.
    m_stateMachine->fixturePainterState()->setStateText(&m_fixturePainter->stateText());
    m_stateMachine->moveFixturesState()->setStateText(&m_fixturePainter->stateText());
    m_stateMachine->fixtureArrayPainterState()->setStateText(&m_arrayCreationToolProperties->stateText());
    m_stateMachine->scenePainterState()->setStateText(&m_scenePainter->stateText());
    m_stateMachine->stationPainterState()->setStateText(&m_stationPainter->stateText());
    m_stateMachine->sceneEditorState()->setStateText(&m_sceneEditor->stateText());
    m_stateMachine->editFixtureOrderState()->setStateText(&m_fixtureOrderEditor->stateText());
    m_stateMachine->editSceneFixtureSamplerState()->setStateText(&m_fixtureSamplerEditor->stateText());
    m_stateMachine->editSpaceFixtureSamplerState()->setStateText(&m_fixtureSamplerEditor->stateText());
    // Started once the states have their texts. A Qt state machine enters its first state only
    // when its events are worked through, hence the flush, so that the engine does not leave its
    // constructor without a mode.
    m_stateMachine->start();
    flushStateMachineEvents(m_stateMachine.get());
    // Communication begins after the parts that take the node controller have been built and
    // connected, so they miss nothing of what it finds.
    m_nodeController->start();
    // The handler for a theme change, called once by hand: it gives the services their first
    // icons, which have to match the theme as it stands.
    onThemeChanged();
}

VeskoAppEngine::~VeskoAppEngine()
{
    destroyServices();
    // The geometry cache is not reset by destroyServices but destroyed with the engine's members,
    // after this body. The commands have to let go of it before that.
    FixtureSamplers::installCache(nullptr);
}

void VeskoAppEngine::destroyServices()
{
    // No commit may reach a recipient that is gone.
    m_changeSubscribers.clear();
    // First: its watch's release takes its wait beside the rest of the end.
    m_userFixtureFolder.reset();
    // The views hold references to the engine services and these to the libraries, hence the three
    // steps. Members that none of the steps names go afterwards with the engine itself, in the
    // reverse of their declaration.
    destroyViews();
    destroyEngineServices();
    destroyModels();
}

// What draws and edits goes first, the project's threads stopped before it.
void VeskoAppEngine::destroyViews()
{
    // A scene still open lets the live editor go of it (it holds the scene
    // editor as its look provider) while the project is still there.
    if (m_sceneEditor && m_sceneEditor->currentSceneId() >= 0)
        m_sceneEditor->clearCurrentScene();
    // A project still bound (the program ends without closing it) gives
    // its threads back before the services they use go.
    if (m_projectActive) {
        // The flag goes first, so that the runtimes are stopped once for a bound project and a
        // further call finds nothing left to stop.
        m_projectActive = false;
        stopRuntimes(false);
    }
    // Stopped while the window and the painters are still there, so that no news of a node comes
    // in while they go. The object itself stays until destroyEngineServices.
    if (m_nodeController)
        m_nodeController->stop();
    if (m_builderWait) {
        // A wait still running is given up first, and then the wait lets go of the main window.
        // The window is deleted next, and the wait itself only later, so it would be left with a
        // pointer to a window that is gone.
        m_builderWait->cancel();
        m_builderWait->setWindow(nullptr);
    }
    m_gui.reset();
    // The array tool was given both the fixture painter and the plan, so it goes before them. The
    // station painter goes before the catalogue of themes it makes stations with.
    m_arrayCreationTool.reset();
    m_fixturePainter.reset();
    m_stationPainter.reset();
    m_touchThemeCatalogue.reset();
    m_sceneEditor.reset();
    // The painters' previews are theirs, not the plan's.
    m_scenePainter->detachPlan();
    m_spaceEditor->detachPlan();
    m_spacePainter->detachPlan();
    // Built over the plan, so it has to go first.
    m_planItemVisibility.reset();
    m_planScene.reset();
    // The timeline builder's workers read the models below: they stop first.
    TimelineBuilder::stop();
    m_helperLaunchActions.reset();
    m_sceneProperties.reset();
    m_spaceProperties.reset();
}

// The services the views used, in the order of their references.
void VeskoAppEngine::destroyEngineServices()
{
    m_brisadComms.reset();
    m_korvConfiguration.reset();
    // The settings are the program's and not the engine's: only the pointer is cleared and nothing
    // is deleted.
    m_walkthroughSettings = nullptr;
    // The library was filled with walkthroughs that use the services struct, so it goes before the
    // struct.
    m_walkthroughLibrary.reset();
    m_walkthroughServices.reset();
    m_walkthroughExecutor.reset();
    m_universeNameCache.reset();
    // The hooks stand over the wait and the painter, and the painter over the time cursor, so they
    // go in this order.
    m_commandHooks.reset();
    m_builderWait.reset();
    m_timelineElementPainter.reset();
    m_timeCursor.reset();
    m_suggestions.reset();
    m_stationSimulations.reset();
    m_undoFramework.reset();
    // The theme follows the desktop through a plain pointer to the contrast object, so the theme
    // goes first. The bus connection that object was given is closed after both.
    m_theme.reset();
    m_desktopContrast.reset();
    // The name is empty when the session bus was used or the desktop was not followed. The session
    // bus is shared by the whole process and is left connected.
    if (!m_desktopBusName.isEmpty())
        QDBusConnection::disconnectFromBus(m_desktopBusName);
    m_stateMachine.reset();
    m_spacePainter.reset();
    m_spaceMetaData.reset();
    m_spaceCommandHost.reset();
    m_spaceEditor.reset();
    m_spaceColourCursor = 0;
    m_planFeedbackImages.reset();
    m_simulation.reset();
    m_selectedNodeBeacon.reset();
    m_scheduleTagSetModel.reset();
    m_sceneStateMonitor.reset();
    m_scenePainter.reset();
    m_selection.reset();
    m_preferences.reset();
    m_sceneIcons.reset();
    m_presetLibrary.reset();
    m_touchDeviceImages.reset();
    m_planItemVisibilityMasks.reset();
    m_planFeedback.reset();
    m_patchUsage.reset();
    m_notifications.reset();
    m_controllerInputs.reset();
    m_nodeController.reset();
    m_nodeBeacon.reset();
    m_mediaMetaData.reset();
    m_liveOutput.reset();
    m_lengthStrategy.reset();
    m_kinetPowerSupplyLibrary.reset();
    m_itemUnderMouse.reset();
    m_integrationMetaData.reset();
    m_helpCenter.reset();
    m_guiFeatures.reset();
    m_spaceGroupCache.reset();
    m_geometryCache.reset();
    m_fixtureSamplerEditor.reset();
    m_fixtureOrderEditor.reset();
    m_discoveredKinetPowerSupplies.reset();
    m_daliController.reset();
    m_contextManager.reset();
    m_cloud.reset();
    m_lunarLocator.reset();
    m_astronomicalCalculator.reset();
    m_announcements.reset();
    m_aboutDocuments.reset();
    m_brisadProcessors.reset();
}

// The item and property models, then the libraries they read.
void VeskoAppEngine::destroyModels()
{
    m_universeModel.reset();
    m_timeZoneModel.reset();
    m_themeLibraryModel.reset();
    // The two tag filters are children of this proxy and go with it, ahead of the tag model from
    // which they read.
    m_tagSetSimulation.reset();
    m_tagModel.reset();
    m_stationsModel.reset();
    m_spaceModel.reset();
    m_sceneModel.reset();
    m_patchModel.reset();
    m_networkModel.reset();
    m_mediaClipsModel.reset();
    m_kinetPowerSupplyModel.reset();
    m_itemColours.reset();
    m_interactionBindingsModel.reset();
    m_groupsModel.reset();
    m_groupMembershipModel.reset();
    m_universeProxyModel.reset();
    m_fixtureModelModel.reset();
    m_fixturesModel.reset();
    m_fixtureLibraryErrors.reset();
    m_discoveredDevices.reset();
    m_cityModel.reset();
    m_stationProperties.reset();
    m_remoteDeviceProperties.reset();
    m_projectSummaryProperties.reset();
    m_projectProfileProperties.reset();
    m_openingTimes.reset();
    m_mediaClipProperties.reset();
    m_groupProperties.reset();
    m_fixtureSamplerProperties.reset();
    m_fixtureProperties.reset();
    m_directConnectAddresses.reset();
    m_deviceNameProperties.reset();
    m_controllerProperties.reset();
    m_configureOutputsProperties.reset();
    m_projectCanvasProperties.reset();
    m_arrayCreationToolProperties.reset();
    m_touchThemeLibrary.reset();
    m_stationModelLibrary.reset();
    m_onlineFixtureLibrary.reset();
    m_cloudProviders.reset();
    m_interactionTransforms.reset();
    // The Lua controller belongs to the program and lives on after the engine. It has to lose its
    // pointer to the script tables before they are destroyed.
    LuaController::get().setReferenceTables(nullptr);
    m_scriptTables.reset();
    // Among the last to go: the script tables, the property models and the folder watcher were all
    // given this library or a way to ask for it.
    m_fixtureLibrary.reset();
    m_emitterColours.reset();
}

void VeskoAppEngine::constructFixtureLibraries()
{
    // The three folders worked out here go to the fixture library, the online library and the
    // table of hues alike, so an option that overrides one of them holds for all three.
    const QString system = m_options.systemLibraryFolder.isEmpty() ? resourceFolderPath(QStringLiteral("system_library"))
                                                                   : m_options.systemLibraryFolder;
    // Without the option the user's folder is the documents folder, then the organisation's name,
    // then the application's, each inside the one before.
    const QString user = m_options.userLibraryFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                                   + VeskoIdentity::organisationName + QLatin1Char('/')
                                   + VeskoIdentity::applicationName
                             : m_options.userLibraryFolder;
    const QString downloads = m_options.downloadsFolder.isEmpty() ? downloadsFolder() : m_options.downloadsFolder;
    m_fixtureLibrary = std::make_unique<FixtureLibrary>(system, user, downloads, &VersionedSettings::instance());
    // Provided before the library is loaded: those who ask for it early get the right object,
    // though its types come only with loadLibrary below.
    m_services->provide(*m_fixtureLibrary);
    step("FixtureLibrary");
    const QString onlineAddress = m_options.onlineFixtureLibraryAddress.isEmpty()
                                      ? VeskoIdentity::productWebSite
                                      : m_options.onlineFixtureLibraryAddress;
    // Takes the same folders as the local library.
    m_onlineFixtureLibrary =
        std::make_unique<OnlineFixtureLibrary>(onlineAddress, system, user, downloads, &VersionedSettings::instance());
    // The mirrored tables are asked for once the event loop runs, so the
    // start waits for no answer. Without a network the failure is logged and
    // kept as the library's last error, which the fixture helper tells when
    // the user looks for types online: nothing interrupts the start.
    if (m_options.refreshOnlineFixtureLibrary && m_onlineFixtureLibrary->hasUsableBase())
        QMetaObject::invokeMethod(m_onlineFixtureLibrary.get(), &OnlineFixtureLibrary::refreshLibraryFiles,
                                  Qt::QueuedConnection);
    step("OnlineFixtureLibrary");
    m_stationModelLibrary = std::make_unique<StationModelLibrary>();
    step("StationModelLibrary");
    // Problems of library files are kept for the library's problem list, not shown now.
    m_fixtureLibraryProblems = std::make_unique<MultipleAnnotatedMessageHandler>();
    // The handler only collects the messages. It stays a member because the folder watcher below
    // adds to the same collection for as long as the program runs.
    m_fixtureLibrary->loadLibrary(m_fixtureLibraryProblems.get());
    // The system folder may be empty at this point, when neither the option nor the search gave
    // one. The load goes on without it, and the log then says so instead of printing an empty
    // path.
    qInfo("Fixture library: %zu types, the program's own from %s", m_fixtureLibrary->getEntryCount(),
          system.isEmpty() ? "nowhere: it was not found" : qPrintable(system));
    // The composite models of the user's fixture templates join the library.
    FixtureTemplateParser::parseDocuments(*m_fixtureLibrary);
    m_fixtureLibraryErrors = std::make_unique<FixtureLibraryErrorsModel>();
    // The model is handed the messages as they stand now and is not told of later ones by itself,
    // which is why the watcher's handler below hands them over again.
    m_fixtureLibraryErrors->setMessages(m_fixtureLibraryProblems->getMessages());
    step("FixtureLibraryErrorsModel");
    m_scriptTables = std::make_unique<ScriptReferenceTables>();
    // Has to follow loadLibrary, as the manufacturers are taken from the loaded library.
    m_scriptTables->loadManufacturers(*m_fixtureLibrary);
    // A definition the user writes into the fixture folder is seen without a
    // restart; its problems join the library's list.
    m_userFixtureFolder = std::make_unique<UserFixtureFolderWatcher>(*m_fixtureLibrary, m_fixtureLibraryProblems.get());
    // The watcher is both the sender and the context of this connection, which therefore ends with
    // it. destroyServices resets the watcher before anything else the lambda uses.
    QObject::connect(m_userFixtureFolder.get(), &UserFixtureFolderWatcher::definitionsChanged,
                     m_userFixtureFolder.get(), [this] {
                         m_fixtureLibraryErrors->setMessages(m_fixtureLibraryProblems->getMessages());
                         // A new definition may bring a manufacturer the scripts do not know yet,
                         // so the table is filled again from the whole library.
                         m_scriptTables->loadManufacturers(*m_fixtureLibrary);
                     });
    LuaController::get().setReferenceTables(m_scriptTables.get());
    // The hue components: system, then downloads, then user folder (a later
    // entry of a name wins).
    m_emitterColours = std::make_unique<EmitterColour>();
    m_emitterColours->loadTable(system, user, downloads);
}

void VeskoAppEngine::constructTagFilterChain()
{
    // Both filters die with the simulation proxy, their parent.
    auto* sorted = new TagSortFilterModel(m_tagSetSimulation.get());
    // The tags pass from the tag model through the sorting filter and the filter of enabled sets
    // to the simulation proxy. Each filter gets its source before the next one is put on top of
    // it.
    sorted->setSourceModel(m_tagModel.get());
    auto* enabled = new EnabledTagSetFilterModel(m_tagSetSimulation.get());
    enabled->setSourceModel(sorted);
    m_tagSetSimulation->attachSource(enabled);
    step("TagFilterChain");
}

SpaceCommandHost& VeskoAppEngine::spaceCommandHost()
{
    // The host exists from constructPaintersAndFeedback until destroyEngineServices, and this may
    // be called only in between.
    return *m_spaceCommandHost;
}

void VeskoAppEngine::connectFixtureProperties()
{
    FixturePropertyModel::Hooks hooks;
    // The panel reads and writes order numbers through the order editor: a read asks for a single
    // fixture, while a write goes to the editor's whole selection.
    hooks.editorOrder = [editor = m_fixtureOrderEditor.get()](std::uint32_t fixtureId) {
        return editor->orderOf(fixtureId);
    };
    hooks.setEditorOrder = [editor = m_fixtureOrderEditor.get()](std::int32_t order) {
        editor->setSelectionOrder(order);
    };
    // Only the undo framework and the fixture's id are needed, so the lambda captures these and
    // not the engine.
    hooks.editRdmUids = [undo = m_undoFramework.get()](std::uint32_t fixtureId) {
        EditRdmUidsHelper helper(*undo, fixtureId);
        helper.exec();
    };
    m_fixtureProperties->setHooks(std::move(hooks));
    // The way back from the editor: an order changed there reaches the panel too, so the number it
    // shows does not go stale.
    connect(m_fixtureOrderEditor.get(), &FixtureOrderEditor::orderChanged, m_fixtureProperties.get(),
            &FixturePropertyModel::onEditorOrderChanged);
}

void VeskoAppEngine::connectStationEditing(PellinApp& application)
{
    // The touch configuration helper runs modally, created for each use.
    m_touchThemeCatalogue = std::make_unique<TouchThemeLibraryCatalogue>(*m_touchThemeLibrary);
    // What is needed to create a station is gathered once and used twice: by the painter when it
    // places a station and, inside the larger context below, by the configuration helper. Both
    // thus see the same models and themes.
    StationCreationContext creation;
    creation.models = m_stationModelLibrary.get();
    creation.themes = m_touchThemeCatalogue.get();
    creation.messages = m_operationMessages.get();
    m_stationPainter->setCreationContext(creation);
    TouchStationHelperContext context;
    context.themeModel = m_themeLibraryModel.get();
    context.themes = m_touchThemeLibrary.get();
    context.tags = m_tagModel.get();
    context.spaces = m_spaceMetaData.get();
    context.spaceGroups = m_spaceGroupCache.get();
    context.creation = creation;
    context.spaceModel = m_spaceModel.get();
    // The application's dialogs of the moment: tests put in their own.
    const auto withDialogs = [context, &application] {
        // The captured context is const and holds no dialogs. Each opening of the helper works on
        // a copy of its own, into which the dialogs are put.
        TouchStationHelperContext current = context;
        current.dialogs = &application.dialogs();
        return current;
    };
    // Asked when the helper opens: the commands are handed what is in by then.
    const auto helperServices = [services = m_services.get()] {
        return ConfigureTouchStationHelper::Services{services->undoFramework(), services->selectionManager(),
                                                     services->commandServices()};
    };
    // A new station comes with a key and a place, as it is not in the project yet; the panel's
    // hook below opens the same helper for stations that are there already, given as a set of ids.
    m_stationPainter->setConfigureNewStation(
        [withDialogs, helperServices](const QUuid& key, const SpaceLocation& location) {
            ConfigureTouchStationHelper helper(key, location, helperServices(), withDialogs());
            helper.exec();
        });
    StationPropertyModel::Hooks hooks;
    // The set lets the helper edit the interface of several selected stations in one run.
    hooks.editInterface = [withDialogs, helperServices](const Pellin::Bitvector& stations) {
        ConfigureTouchStationHelper helper(stations, helperServices(), withDialogs());
        helper.exec();
    };
    hooks.showStation = [this](std::uint32_t stationId) {
        // The simulations are made after this hook is set and go before the panel that calls it,
        // so the member is tested at each call and not captured.
        if (m_stationSimulations)
            m_stationSimulations->showStation(stationId);
    };
    m_stationProperties->setHooks(std::move(hooks));
}

void VeskoAppEngine::connectSceneProperties()
{
    ScenePropertyModel::Hooks hooks;
    hooks.openScene = [editor = m_sceneEditor.get()] {
        // The answer is -1 when the editor has no scene open. The type decides and not the id
        // alone, so an id that stands while the type is NoType is not reported as an open scene.
        return editor->currentSceneType() != Scene::NoType ? editor->currentSceneId() : -1;
    };
    hooks.editScene = [editor = m_sceneEditor.get()](std::uint32_t sceneId) { editor->activate(sceneId); };
    hooks.tagScenes = m_helperLaunchActions->action(HelperLaunchActions::TagScenesOfScene);
    m_sceneProperties->setHooks(std::move(hooks));
    // The panel depends on which scene is open in the editor, so it refreshes whenever the editor
    // turns to another.
    connect(m_sceneEditor.get(), &SceneEditor::currentSceneChanged, m_sceneProperties.get(),
            &ScenePropertyModel::refresh);
    // The scene editor may be without an editor of timeline elements, in which case there is none
    // to give the framework to.
    if (VeskoTimelineElEditor* elements = m_sceneEditor->timelineElEditor())
        elements->setUndoFramework(m_undoFramework.get());
    m_sceneEditor->timelineRowModel().setSpaceMetaData(m_spaceMetaData.get());
}

PatchCache& VeskoAppEngine::patchCache()
{
    // The cache is the program's and not this engine's. Where the code above writes
    // PatchCache::instance() instead, it means this same object.
    return PatchCache::instance();
}

Editor& VeskoAppEngine::editor()
{
    // Needs Editor::create to have run, which happens in constructOutputAndEditors; before that
    // there is no instance to refer to.
    return *Editor::instance();
}

VeskoPlanItemProvider& VeskoAppEngine::planItemProvider()
{
    // Belongs to the plan, so the reference is good from constructPlan until destroyViews resets
    // the plan.
    return m_planScene->itemProvider();
}

bool VeskoAppEngine::event(QEvent* event)
{
    // A walkthrough can be asked for by posting an event to the engine; it then starts when the
    // event is delivered and not inside the code that asked. The type is compared first, which is
    // what makes the cast valid. The event still goes on to QObject, whose answer is returned.
    if (event->type() == StartWalkthroughEvent::type())
        startWalkthrough(static_cast<StartWalkthroughEvent*>(event)->uuid());
    return QObject::event(event);
}

void VeskoAppEngine::connectWalkthroughs()
{
    // Completes the struct begun in constructFoundations, so it may run only once the painters,
    // the selection and the simulation stand.
    WalkthroughServices& services = *m_walkthroughServices;
    // The window is given as a function and not a pointer, so a step that needs it gets the window
    // of that moment.
    services.window = [this] { return mainWindow(); };
    services.fixturePainter = m_fixturePainter.get();
    services.scenePainter = m_scenePainter.get();
    services.selectionManager = m_selection.get();
    services.simulatorActions = &m_simulation->actions();
}

void VeskoAppEngine::startWalkthrough(const QUuid& uuid)
{
    // A UUID the library does not know gives no sequence. Nothing starts then, and nothing is
    // marked as seen.
    std::unique_ptr<WalkthroughSequence> sequence = m_walkthroughLibrary->createSequence(uuid);
    if (!sequence)
        return;
    // Marked at the start and not at the end, so a walkthrough the user breaks off halfway counts
    // as seen as well.
    markWalkthroughSeen(*m_walkthroughSettings, uuid);
    // The executor owns the sequence from here on.
    m_walkthroughExecutor->start(std::move(sequence));
}

void VeskoAppEngine::handleSpaceStatesChange(const PlaybackAPI::SpaceStatesChangeEvent& event)
{
    // The scene states first: the simulation windows read them.
    m_sceneStateMonitor->onSpaceStatesChanged(event);
    m_simulation->takePlaybackEvent(event);
    m_stationSimulations->takePlaybackEvent(event);
}

// Of the five playback events handled here, the project's simulation takes only the space states
// and the overrides, while the station simulations take all five.
void VeskoAppEngine::handleSpaceOverrideChange(const PlaybackAPI::SpaceOverrideChangeEvent& event)
{
    m_simulation->takePlaybackEvent(event);
    m_stationSimulations->takePlaybackEvent(event);
}

void VeskoAppEngine::handleActiveTagsChange(const PlaybackAPI::ActiveTagsChangeEvent& event)
{
    // The tags are shown in two places: in the proxy over the tag model and in the simulated
    // stations.
    m_tagSetSimulation->updateActiveTags(event.getActive());
    m_stationSimulations->takePlaybackEvent(event);
}

void VeskoAppEngine::handleGroupFaderChange(const PlaybackAPI::GroupFaderChangeEvent& event)
{
    m_stationSimulations->takePlaybackEvent(event);
}

void VeskoAppEngine::handleScheduleSuppressedChange(const PlaybackAPI::ScheduleSuppressedChangeEvent& event)
{
    m_stationSimulations->takePlaybackEvent(event);
}

void VeskoAppEngine::retranslate()
{
    // The record starts anew for each change. In the lines below the comma operator runs the call
    // first and then reached, so a service is named only once its own call has returned, and the
    // names stand in the order of the calls.
    m_dispatch.clear();
    m_announcements->retranslate(), reached("AnnouncementDatabase");
    m_cloud->retranslate(), reached("VeskoCloudFacade");
    m_fixtureOrderEditor->retranslate(), reached("FixtureOrderEditor");
    m_fixturePainter->retranslate(), reached("FixturePainter");
    m_fixtureSamplerEditor->retranslate(), reached("FixtureSamplerEditor");
    m_helperLaunchActions->retranslate(), reached("HelperLaunchActions");
    m_liveOutput->retranslate(), reached("LiveOutputManager");
    m_notifications->retranslate(), reached("OnlineNotificationMonitor");
    m_preferences->retranslate(), reached("VeskoPreferences");
    m_sceneEditor->retranslate(), reached("SceneEditor");
    m_scenePainter->retranslate(), reached("ScenePainter");
    m_stationPainter->retranslate(), reached("StationPainter");
    m_selectedNodeBeacon->retranslate(), reached("SelectedNodeBeacon");
    m_simulation->retranslate(), reached("SimulationController");
    m_stateMachine->retranslate(), reached("VeskoStateMachine");
    m_timelineElementPainter->retranslate(), reached("TimelineElementPainter");
    m_universeNameCache->retranslate(), reached("UniverseNameCache");
    m_interactionBindingsModel->retranslate(), reached("VeskoItemModels::InteractionBindings");
    // The property models through their common base.
    const std::pair<AbstractPropertyModel*, const char*> properties[] = {
        {m_projectCanvasProperties.get(), "ProjectCanvasPropertyModel"},
        {m_configureOutputsProperties.get(), "ConfigureOutputsPropertyModel"},
        {m_controllerProperties.get(), "ControllerPropertyModel"},
        {m_fixtureProperties.get(), "FixturePropertyModel"},
        {m_fixtureSamplerProperties.get(), "FixtureSamplerPropertyModel"},
        {m_groupProperties.get(), "GroupPropertyModel"},
        {m_mediaClipProperties.get(), "MediaClipPropertyModel"},
        {m_remoteDeviceProperties.get(), "RemoteDevicePropertyModel"},
        {m_sceneProperties.get(), "ScenePropertyModel"},
        {m_spaceProperties.get(), "SpacePropertyModel"},
        {m_stationProperties.get(), "StationPropertyModel"},
    };
    // The comma keeps both calls in the loop's single statement. A property model added to the
    // engine with texts of its own needs a row in the table above to follow a change of language.
    for (const auto& [model, name] : properties)
        model->retranslate(), reached(name);
    // Not one of the engine's services, but its texts are the help centre's own.
    m_helpCenter->retranslate();
    m_aboutDocuments->retranslate();
}

void VeskoAppEngine::onThemeChanged()
{
    // Runs at each change of the theme and once at the end of constructWindow. It reaches services
    // from the first stage to the last and dereferences them directly, so it may run only when all
    // of them stand.
    m_dispatch.clear();
    m_projectCanvasProperties->updateIcons(), reached("ProjectCanvasPropertyModel");
    m_controllerProperties->updateIcons(), reached("ControllerPropertyModel");
    m_fixtureProperties->updateIcons(), reached("FixturePropertyModel");
    m_fixtureSamplerProperties->updateIcons(), reached("FixtureSamplerPropertyModel");
    m_groupProperties->updateIcons(), reached("GroupPropertyModel");
    m_itemColours->updateIcons(), reached("VeskoItemColourModel");
    m_mediaClipProperties->updateIcons(), reached("MediaClipPropertyModel");
    m_remoteDeviceProperties->updateIcons(), reached("RemoteDevicePropertyModel");
    m_sceneProperties->updateIcons(), reached("ScenePropertyModel");
    m_spaceProperties->updateIcons(), reached("SpacePropertyModel");
    m_stationProperties->updateIcons(), reached("StationPropertyModel");
    m_timelineElementPainter->refreshIcons(), reached("TimelineElementPainter");
    m_announcements->updateIcons(), reached("AnnouncementDatabase");
    m_cloud->updateIcons(), reached("VeskoCloudFacade");
    m_fixtureSamplerEditor->updateIcons(), reached("FixtureSamplerEditor");
    m_helperLaunchActions->updateIcons(), reached("HelperLaunchActions");
    m_liveOutput->updateIcons(), reached("LiveOutputManager");
    // Not only icons depend on the theme: the plan is told of the new palette, and the pictures of
    // the touch devices, which the plan draws, are loaded again just after it.
    m_planScene->paletteChanged(), reached("VeskoPlanScene");
    m_touchDeviceImages->reload(), reached("TouchDeviceImages");
    m_preferences->updateIcons(), reached("VeskoPreferences");
    m_sceneEditor->updateIcons(), reached("SceneEditor");
    m_selectedNodeBeacon->updateIcons(), reached("SelectedNodeBeacon");
    m_simulation->updateIcons(), reached("SimulationController");
    m_spaceMetaData->updateIcons(), reached("SpaceMetaData");
    m_spaceModel->updateIcons(), reached("SpaceModel");
    m_spacePainter->updateIcons(), reached("SpacePainter");
    m_stateMachine->refreshIcons(), reached("VeskoStateMachine");
    m_suggestions->reloadIcons(), reached("SuggestionLibrary");
    m_undoFramework->updateIcons(), reached("UndoFramework");
}

void VeskoAppEngine::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // The change comes as two sets, what has left the selection and what has joined it, so a
    // receiver need not compare whole selections. The order is fixed: the plan and the panels come
    // first and the window last, so that it shows panels which already know the new selection.
    m_dispatch.clear();
    m_selectedNodeBeacon->onSelectionChanged(deselected, selected), reached("SelectedNodeBeacon");
    m_patchModel->onSelectionChanged(deselected, selected), reached("PatchModel");
    m_planScene->selectionChanged(deselected, selected), reached("VeskoPlanScene");
    m_fixtureSamplerEditor->onSelectionChanged(deselected, selected), reached("FixtureSamplerEditor");
    m_deviceNameProperties->onSelectionChanged(deselected, selected), reached("DeviceNamePropertyModel");
    m_fixtureProperties->onSelectionChanged(deselected, selected), reached("FixturePropertyModel");
    m_groupProperties->onSelectionChanged(deselected, selected), reached("GroupPropertyModel");
    m_mediaClipProperties->onSelectionChanged(deselected, selected), reached("MediaClipPropertyModel");
    m_remoteDeviceProperties->onSelectionChanged(deselected, selected), reached("RemoteDevicePropertyModel");
    m_sceneProperties->onSelectionChanged(deselected, selected), reached("ScenePropertyModel");
    m_spaceProperties->onSelectionChanged(deselected, selected), reached("SpacePropertyModel");
    m_stationProperties->onSelectionChanged(deselected, selected), reached("StationPropertyModel");
    m_groupMembershipModel->onSelectionChanged(deselected, selected), reached("GroupMembershipModel");
    // The live editor can also ask for the whole selection of fixture elements, through the
    // function it was given in constructOutputAndEditors.
    Editor::instance()->selectionChanged(deselected, selected), reached("Editor");
    showSelectionInWindow(deselected, selected), reached("VeskoGui");
}

void VeskoAppEngine::runAssignControllerHelper(const QString& welcomeTitle, const QString& welcomeText)
{
    // The helper is made anew for each run, on the stack, with references to the engine's
    // services. The controller panel starts it through runControllerHelper without any texts.
    AssignControllerHelper assign({*m_nodeController, *m_nodeBeacon, *m_discoveredDevices, *m_directConnectAddresses,
                                   *m_undoFramework, m_services->commandServices(), *m_universeProxyModel,
                                   VersionedSettings::instance(), m_cloudProviders.get(), m_cloud->connection()});
    // Title and text are replaced together or not at all: without a title the helper keeps its own
    // welcome, even if a text was given.
    if (!welcomeTitle.isEmpty())
        assign.setWelcomeText(welcomeTitle, welcomeText);
    assign.exec();
}

