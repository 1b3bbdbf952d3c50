// The engine's side of the project life cycle: binding the services to an
// opened project, releasing them again, the folder change of Save As New and
// the flush after an edit.

#include "appengine/app/vesko_project.h"
#include "appengine/engine/engine_command_hooks.h"
#include "appengine/services/builder_wait.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/installation_certificate.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/script_reference_tables.h"
#include "appengine/services/undo_framework.h"
#include "appengine/engine/vesko_app_engine.h"

#include "appengine/engine/engine_command_hooks.h"
#include "appengine/services/builder_wait.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/session_memory.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "appengine/walkthrough/program_walkthroughs.h"
#include "plan/timeline_element_painter.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_controller.h"
#include "commands/fixture_sampler_geometry_cache.h"
#include "commands/fixture_samplers.h"
#include "editor/editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "fixture_library/fixture_library.h"
#include "helpers/helper_launch_actions.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "kinet/kinet_power_supply_library.h"
#include "media/media_meta_data_provider.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/colour_data_state.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/group.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "interactions/interaction_property_library.h"
#include "model/output/controller.h"
#include "model/programming/function.h"
#include "model/programming/timeline_validation.h"
#include "model/stations/touch_station.h"
#include "models/direct_connect_addresses_model.h"
#include "models/fixture_model_model.h"
#include "models/integration_meta_data.h"
#include "models/network_model.h"
#include "models/opening_times_model.h"
#include "models/patch_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "models/universe_model.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "node_network/node_controller.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "partner_integration/korv_configuration_manager.h"
#include "pellin_core/framework/working_folder.h"
#include "pellin_core/id_set.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/plan_feedback.h"
#include "plan/plan_item_visibility.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/vesko_plan_scene.h"
#include "appengine/services/vesko_state_machine.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/station_property_model.h"
#include "playback/frame_array_registry.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "project_file/resource_locations.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/lunar_locator.h"
#include "script/lua_controller.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <exception>
#include <iterator>
#include <map>
#include <set>

namespace {

// The GUI tour, offered once on a project never saved.

QString waitingText()
{
    // The translation context is named by hand because this is a free function, not a member of a
    // translated class.
    return QCoreApplication::translate("VeskoAppEngine", "Waiting for background tasks to finish...");
}

} // namespace

// Answers with a path, not with the certificate's contents: the project's own file when it exists,
// otherwise the installation's. For a project in /p the first place looked at is
// /p/custom_certificate/certificate.pem. startRuntimes hands this out as a callback, so the choice
// is made anew at each call and follows the files as they are then.
QString VeskoAppEngine::ioModuleCertificate(const QString& projectFolder)
{
    // Paths stay UTF-8 all the way: a project folder of any characters works.
    const QString own = projectFolder + QStringLiteral("/custom_certificate/certificate.pem");
    // Only the file's existence is tested here. Whether it can be read or holds a usable
    // certificate shows when the caller opens it.
    if (QFileInfo::exists(own))
        return own;
    return InstallationCertificate::path();
}

// The libraries, the project's records, the runtimes, the caches and the outputs.
VeskoAppEngine::ProjectSteps VeskoAppEngine::activationServiceSteps(const QString& folder)
{
    // Nothing runs while this list is built. The steps run later in runProjectSteps, which is why
    // they capture the folder by value. Their order carries dependencies: the fixture library
    // comes first because the records step reads its function index, and the runtimes follow the
    // records because the engine and the scripts work on the edited project.
    return {
        [this] {
            projectStep("FixtureLibrary");
            m_fixtureLibrary->activateProject(0);
        },
        [this] {
            projectStep("KinetPowerSupplyLibrary");
            m_kinetPowerSupplyLibrary->addProjectTypes();
        },
        [this, folder] {
            projectStep("TouchThemes");
            // The themes have to be loaded before the repair, which asks the library whether it
            // contains each station's theme. The other way round, stations would be judged against
            // the themes of an earlier load.
            loadTouchThemes(folder);
            repairStationThemes();
        },
        [this, folder] {
            projectStep("ProjectRecords");
            // One edit context spans the whole step, so the helpers called below, such as
            // rebuildInteractionProperties, edit without a commit of their own. The 0 is the
            // database id that the rest of the activation uses too.
            Archive::EditContext edit(0);
            UsageTracker::activateProject();
            m_discoveredKinetPowerSupplies->refreshProjectMarks();
            indexFixtureFunctions();
            m_presetLibrary->assignPresetTemplateIds();
            rebuildInteractionProperties();
            m_cloud->activateProject();
            // No resource manager may come back for the database; the resources are then left
            // uninitialised and the step goes on.
            if (TarnelProjectResourceManager* resources = TarnelProjectResourceManager::ensure(0))
                resources->initialise(folder, 0);
            m_fixtureSamplerGeometries->rebuild(0);
            // A saved matrix may lag behind its fixtures (an older program
            // wrote it), and effects on a space's row play on that matrix.
            FixtureSamplers::refreshAll();
            // Reached only when none of the calls above has thrown.
            edit.commit();
        },
        [this] {
            projectStep("GuiFeaturesManager");
            m_guiFeatures->activateProject();
        },
        [this, folder] {
            projectStep("Runtimes");
            startRuntimes(folder);
            m_simulation->onProjectActivated();
        },
        [this] {
            projectStep("SpaceGroupCache");
            m_spaceGroupCache->rebuild();
            m_spaceMetaData->rebuild();
        },
        [this] {
            projectStep("NetworkModel");
            m_networkModel->reload();
        },
        [this] {
            projectStep("LiveOutputManager");
            m_liveOutput->onProjectActivated();
        },
        [this] {
            projectStep("PatchCaches");
            m_universeNameCache->rebuild();
            PatchCache::instance().rebuild();
            m_patchUsage->refresh();
            m_universeModel->reload();
            m_kinetPowerSupplyModel->reload();
        },
        [this] {
            projectStep("DirectConnectAddresses");
            // The record may be missing from a project. Both receivers are then given an empty
            // set, which also replaces whatever they held before. As the addresses come from a
            // std::set, the node controller gets them sorted and without duplicates.
            const auto addresses = Archive::findObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId, 0);
            const std::set<QString> set = addresses ? addresses->getAddresses() : std::set<QString>();
            m_nodeController->setDirectConnectAddresses(QStringList(set.begin(), set.end()));
            m_directConnectAddresses->setAddresses(set);
        },
    };
}

// The summaries, the schedule and the item models, read from the project.
VeskoAppEngine::ProjectSteps VeskoAppEngine::activationModelSteps()
{
    // These steps run after the service steps and rely on them: the tag step, for one, asks the
    // playback engine for its active tags, and the engine only has the project once startRuntimes
    // has activated it.
    return {
        [this] {
            projectStep("ProjectSummaryPropertyModel");
            m_projectSummaryProperties->updateAll();
        },
        [this] {
            projectStep("IntegrationMetaData");
            m_integrationMetaData->refreshProtocol();
        },
        [this] {
            projectStep("AstronomicalEventCalculator");
            configureAstronomicalCalculator(*m_astronomicalCalculator, 0);
            locateLunarEvents(0);
        },
        [this] {
            projectStep("ScheduleTagSetModel");
            m_scheduleTagSetModel->reload();
        },
        [this] {
            projectStep("OpeningTimesModel");
            m_openingTimes->reload();
        },
        [this] {
            projectStep("TagModel");
            m_tagModel->reload();
            // The simulation's tags are taken from the running engine, not from the archive, so
            // the schedule view starts out with the tags the engine holds as active.
            m_tagSetSimulation->loadActiveTags(PlaybackAPI::getActiveTags(PlaybackEngine::get()));
        },
        [this] {
            projectStep("Fixtures");
            m_fixturesModel->reload();
            m_fixtureModelModel->reload();
        },
        [this] {
            projectStep("Groups");
            m_groupsModel->reload();
        },
        [this] {
            projectStep("BrisadProcessorIntegrationModel");
            m_brisadProcessors->reset(true);
        },
        [this] {
            projectStep("Stations");
            m_stationsModel->reload();
        },
        [this] {
            projectStep("SceneModel");
            m_sceneModel->reload();
        },
        [this] {
            projectStep("SpaceModel");
            m_spaceModel->reload();
        },
        [this] {
            projectStep("MediaClips");
            m_mediaClipsModel->reload();
        },
        [this] {
            projectStep("InteractionBindings");
            m_interactionBindingsModel->reload();
        },
    };
}

// The plan, the property models and editors, the modes, the window and the selection.
VeskoAppEngine::ProjectSteps VeskoAppEngine::activationViewSteps(const QString& folder)
{
    // The last group to run: the plan, the property models and the editors are filled before
    // showWorkspace brings up the window, and the selection is set up after that, when the things
    // it can point at are loaded.
    return {
        [this] {
            projectStep("Plan");
            // The kinds the project keeps hidden stay hidden when it opens.
            m_planItemVisibilityMasks->resetChoices();
            // A project may have no such record. The choices reset just above then stay in force,
            // and nothing of the previous project's masks remains.
            if (const Archive::ConstObjectPtr<PlanItemMaskState> masks(Archive::get(35, 14, 0)); masks)
                m_planItemVisibilityMasks->update(*masks);
            // Applied in both cases, with or without a saved record, since the reset alone may
            // already differ from what the plan last used.
            m_planItemVisibility->apply();
            m_planFeedback->activate();
            m_geometryCache->clear();
            m_planScene->loadLayout();
        },
        [this, folder] {
            projectStep("MediaMetaDataProvider");
            m_mediaMetaData->activateProject(folder, 0);
        },
        [this] {
            projectStep("ProjectProfilePropertyModel");
            if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, 0))
                m_projectProfileProperties->setProfile(properties->getProjectProfile());
        },
        [this] {
            projectStep("PropertyModels");
            m_arrayCreationToolProperties->refreshCanvasSize();
            m_projectCanvasProperties->activate();
            m_configureOutputsProperties->activate();
            m_controllerProperties->activate();
            m_fixtureProperties->reload();
            m_sceneProperties->reload();
            m_stationProperties->reload();
        },
        [this] {
            projectStep("Editors");
            m_presetLibrary->activateProject();
            Editor::instance()->rebuildCaches();
            // Without a stored colour record the editor is given an empty list, so the custom
            // colours of another project do not stay on offer.
            const Archive::ConstObjectPtr<ColourDataState> colours(Archive::get(35, 0, 0));
            m_sceneEditor->setCustomColours(colours ? colours->getStoredColours() : std::vector<std::uint32_t>());
        },
        [this] {
            projectStep("VeskoStateMachine");
            m_stateMachine->openProject();
            // Each project starts with the template remembered at the last close.
            m_timelineElementPainter->restorePresetTemplate();
        },
        [this] {
            projectStep("SuggestionLibrary");
            m_suggestions->onProjectActivated();
        },
        [this] {
            projectStep("Workspace");
            m_gui->showWorkspace();
        },
        [this] {
            projectStep("Selection");
            m_selection->initialiseForProject();
        },
    };
}

// The selection, the window, the modes, the plan and the editors let go first.
VeskoAppEngine::ProjectSteps VeskoAppEngine::deactivationViewSteps()
{
    // The user-facing parts go first, while the models and the archive behind them still hold the
    // project. The selection is emptied before the context, the windows and the plan it refers to,
    // and the item models are cleared only in the next group.
    return {
        [this] {
            projectStep("Selection");
            m_selection->clearAll();
        },
        [this] {
            projectStep("VeskoContextManager");
            m_contextManager->resetContext();
        },
        [this] {
            projectStep("StationSimulationManager");
            m_stationSimulations->closeAllWindows();
        },
        [this] {
            projectStep("LandingPage");
            m_gui->showLandingPage();
        },
        [this] {
            projectStep("SuggestionLibrary");
            m_suggestions->onProjectDeactivated();
        },
        [this] {
            projectStep("VeskoStateMachine");
            // Handled before the project goes, not on a later turn.
            m_stateMachine->closeProject();
            m_timelineElementPainter->forgetPresetTemplate();
        },
        [this] {
            projectStep("ItemUnderMouse");
            m_itemUnderMouse->clear();
        },
        [this] {
            projectStep("KorvConfigurationManager");
            m_korvConfiguration->clear();
        },
        [this] {
            projectStep("Plan");
            // The scene is emptied before its feedback is switched off, and the visibility is
            // applied last, once the masks are back at their defaults.
            m_planScene->clear();
            m_planFeedback->deactivate();
            m_planItemVisibilityMasks->resetChoices();
            m_planItemVisibility->apply();
        },
        [this] {
            projectStep("SpaceColourCursor");
            m_spaceColourCursor = 0;
            // The hooks return a reference to their cursor, so this assignment resets the counter
            // they hold. Together with the space cursor it makes the colour sequence of the next
            // project start from 0, not from where this one stopped.
            m_commandHooks->groupColourCursor() = 0;
            // Nothing that waited for the builder runs against the next project.
            m_builderWait->cancel();
        },
        [this] {
            projectStep("Editors");
            m_presetLibrary->deactivateProject();
            Editor::instance()->clear();
            m_sceneEditor->setCustomColours({});
        },
        [this] {
            projectStep("PropertyModels");
            m_arrayCreationToolProperties->resetToDefaults();
            m_projectCanvasProperties->deactivate();
            m_controllerProperties->deactivate();
            m_fixtureSamplerProperties->clearSelection();
        },
    };
}

// The item models and the schedule emptied.
VeskoAppEngine::ProjectSteps VeskoAppEngine::deactivationModelSteps()
{
    // Largely the activation's model steps in reverse, preceded by the media metadata, which the
    // view steps had activated. A model added to activationModelSteps needs its clearing here, or
    // its rows outlive the project.
    return {
        [this] {
            projectStep("MediaMetaDataProvider");
            m_mediaMetaData->deactivateProject();
        },
        [this] {
            projectStep("InteractionBindings");
            m_interactionBindingsModel->clear();
        },
        [this] {
            projectStep("MediaClips");
            m_mediaClipsModel->clear();
        },
        [this] {
            projectStep("SpaceModel");
            m_spaceModel->clear();
        },
        [this] {
            projectStep("SceneModel");
            m_sceneModel->clear();
        },
        [this] {
            projectStep("Stations");
            m_stationsModel->clear();
        },
        [this] {
            projectStep("BrisadProcessorIntegrationModel");
            m_brisadProcessors->reset(false);
        },
        [this] {
            projectStep("Groups");
            m_groupsModel->clear();
        },
        [this] {
            projectStep("Fixtures");
            // The reverse of the loading order, where the fixtures are read before the fixture
            // models.
            m_fixtureModelModel->clear();
            m_fixturesModel->clear();
        },
        [this] {
            projectStep("TagModel");
            m_tagModel->clear();
            m_tagSetSimulation->clearActiveTags();
        },
        [this] {
            projectStep("OpeningTimesModel");
            m_openingTimes->clear();
        },
        [this] {
            projectStep("AstronomicalEventCalculator");
            m_astronomicalCalculator->clearLocation();
            m_astronomicalCalculator->clearTimeZoneRule();
            // The same state that locateLunarEvents sets for a project without properties: no
            // place to follow.
            m_lunarLocator->follow(nullptr);
        },
        [this] {
            projectStep("ScheduleTagSetModel");
            m_scheduleTagSetModel->clear();
        },
        [this] {
            projectStep("IntegrationMetaData");
            m_integrationMetaData->clearSummaries();
        },
    };
}

// The patch, the outputs, the runtimes and the libraries, and last the undo history.
VeskoAppEngine::ProjectSteps VeskoAppEngine::deactivationServiceSteps()
{
    // Runs after the views and models have let go. Live output is released before the playback
    // engine is stopped, and the fixture library goes after the runtimes, whose scripts were given
    // its manufacturers.
    return {
        [this] {
            projectStep("DirectConnectAddresses");
            m_directConnectAddresses->clear();
            m_nodeController->setDirectConnectAddresses({});
        },
        [this] {
            projectStep("PatchCaches");
            PatchCache::instance().clear();
            m_patchUsage->reset();
            m_patchModel->clearUniverse();
            m_universeModel->clear();
            m_universeNameCache->clear();
        },
        [this] {
            projectStep("GeometryCache");
            m_geometryCache->clear();
        },
        [this] {
            projectStep("LiveOutputManager");
            m_liveOutput->onProjectDeactivated();
        },
        [this] {
            projectStep("DaliController");
            m_daliController->clearProject();
        },
        [this] {
            projectStep("NetworkModel");
            m_networkModel->clear();
        },
        [this] {
            projectStep("SpaceGroupCache");
            m_spaceGroupCache->clear();
            m_spaceMetaData->clear();
        },
        [this] {
            projectStep("Runtimes");
            // Passing true lets a failure surface after all parts have been tried. It then reaches
            // runProjectSteps, which calls stopRuntimes a second time with false; the started
            // flags, cleared by then, keep the guarded parts from being stopped twice.
            stopRuntimes(true);
            m_simulation->onProjectDeactivated();
        },
        [this] {
            projectStep("GuiFeaturesManager");
            m_guiFeatures->deactivateProject();
        },
        [this] {
            projectStep("VeskoCloudFacade");
            m_cloud->deactivateProject();
        },
        [this] {
            projectStep("TouchThemes");
            // The model shows what the library holds, so it is emptied before the library loses
            // its folder.
            m_themeLibraryModel->clear();
            m_touchThemeLibrary->setWorkingFolder(QString());
        },
        [this] {
            projectStep("KinetPowerSupplyLibrary");
            m_discoveredKinetPowerSupplies->clearProjectMarks();
            m_kinetPowerSupplyLibrary->removeProjectTypes();
            m_kinetPowerSupplyModel->clear();
        },
        [this] {
            projectStep("FixtureLibrary");
            m_fixtureLibrary->deactivateProject();
        },
        [this] {
            projectStep("UndoFramework");
            if (QUndoStack* stack = m_undoFramework->activeStack())
                stack->clear();
        },
    };
}

// Binds the services in one ordered run of steps, then starts the timeline builder, queues the
// builds left over from loading, offers the tour and resumes the session. If a step throws,
// runProjectSteps undoes the started parts and rethrows, and nothing after it happens. The project
// may be null: there are then no pending operations and no tour, and the session gets an empty
// key.
void VeskoAppEngine::activateProject(VeskoProject* project, const QString& projectFolder, ProgressHandler& progress)
{
    m_projectSteps.clear();
    // Gives this activation its own number, which deferred callbacks compare with the one they
    // captured. Suppose project A is opened as 1 and closed, and B is opened as 2: a timer left
    // over from A finds the project active again, but 1 is not 2, so it does nothing to B.
    ++m_activationSerial;
    const QString folder = projectFolder;
    ProjectSteps steps = activationServiceSteps(folder);
    // The elements of a braced list are const, so each group is copied into `more`, and its
    // callables can then be moved on. Appending keeps the order of services, models, views, on
    // which the steps depend.
    for (ProjectSteps more : {activationModelSteps(), activationViewSteps(folder)})
        std::move(more.begin(), more.end(), std::back_inserter(steps));
    // Set before the steps run, as the failure path in runProjectSteps sets it back to false.
    // After an exception the engine therefore never counts as having a project.
    m_projectActive = true;
    runProjectSteps(progress, steps);

    // Started only once all steps have succeeded, so no timeline build begins for a project whose
    // activation failed.
    TimelineBuilder::start(projectFolder, patchCache(), FrameArrayRegistry::process());
    TimelineBuilder::purgeFrameArrayFiles();
    if (project) {
        // These are the operations prepareTimelineOperations stored, or null when validation found
        // nothing to build. The shared pointer lets the timer's callback keep them alive until it
        // has run or is dropped.
        if (std::shared_ptr<TimelineBuilder::Operations> operations = project->takePendingOperations()) {
            // Dropped when the project is gone before the timer fires (a
            // deactivation's waits handle posted events).
            const std::uint64_t serial = m_activationSerial;
            QTimer::singleShot(0, this, [this, operations, serial] {
                if (m_projectActive && serial == m_activationSerial)
                    TimelineBuilder::queueOperations(*operations);
            });
        }
        requestGuiTour();
    }
    // Kept by the project's identity and file, as its working folder is named.
    resumeSession(project ? WorkingFolder::folderName(project->filePath(), project->projectUuid()) : QString(),
                  project && project->foundLeftByEndedInstance());
}

// Used at activation and again when the project folder changes, so it must be repeatable: the
// working folder is set anew, the themes are loaded from an ordered list of folders, and the model
// is refilled from the result.
void VeskoAppEngine::loadTouchThemes(const QString& folder)
{
    m_touchThemeLibrary->setWorkingFolder(folder);
    const QString extra =
        VersionedSettings::instance().value(QStringLiteral("Touch/ThemeFolder"), QString(), true).toString();
    // The program's own themes first, then those of the data folders.
    QStringList folders = Touch::ThemeLibrary::standardThemeFolders(extra);
    // A folder given in the options takes the place of the program's built-in one; the two are not
    // both searched. It goes in front of the standard folders whatever the setting above adds to
    // them.
    folders.prepend(m_options.themesFolder.isEmpty() ? themesFolder() : m_options.themesFolder);
    m_touchThemeLibrary->loadThemes(folders);
    QStringList found;
    for (int position = 0; position < m_touchThemeLibrary->count(); ++position) {
        const Touch::ThemeInfo* theme = m_touchThemeLibrary->themeAt(position);
        // Both values go in with a single arg call, so a theme whose name contains %2 is printed
        // as it is and does not swallow the path. The path is cleaned for reading: /a/../b becomes
        // /b.
        found << QStringLiteral("\u201c%1\u201d from %2").arg(theme->name, QDir::cleanPath(theme->path));
    }
    // The list passes through a %s and is not itself the format, so percent signs in theme names
    // or paths do no harm. The temporary behind qPrintable lives until the end of this statement,
    // which is long enough for the call.
    qInfo("Touch themes: %s", found.isEmpty() ? "none found" : qPrintable(found.join(QStringLiteral(", "))));
    // The theme list the station pages browse follows the library.
    m_themeLibraryModel->clear();
    // Populated only after the clearing above; otherwise a second load, as after Save As New,
    // could list themes twice.
    m_themeLibraryModel->populate(*m_touchThemeLibrary);
}

// Gives touch stations whose theme is not in the library the library's first theme. With themes A
// and B loaded, a station set to C moves to A, while one set to B is left alone. Requires
// loadTouchThemes to have run. It commits only if a station was changed, so opening a sound
// project makes no edit here.
void VeskoAppEngine::repairStationThemes()
{
    Archive::EditContext edit(0);
    bool changed = false;
    auto stations = Archive::ObjectIterator<Station>::begin(0);
    while (stations.next()) {
        // The iterator visits stations of every kind, and the cast gives null for those that are
        // not touch stations, which have no theme to repair.
        const auto* station = dynamic_cast<const TouchStation*>(stations.operator->());
        if (!station || m_touchThemeLibrary->contains(station->getTheme().first))
            continue;
        const QUuid theme = m_touchThemeLibrary->firstThemeUuid();
        const Touch::ThemeInfo* info = m_touchThemeLibrary->find(theme);
        // The iterator gives read-only access, so the change goes through an editable object
        // fetched by id. That one is typed as a plain Station again, hence the second cast.
        auto edited = Archive::editObject<Station>(stations.getObjectId(), 0);
        if (auto* touch = dynamic_cast<TouchStation*>(edited.get())) {
            // The revision is stored beside the theme's id. If the library has no theme to offer,
            // the lookup gives null and 0xFFFFFFFF is stored as the revision.
            touch->setTheme({theme, info ? static_cast<std::uint32_t>(info->revision) : 0xFFFFFFFFu});
            changed = true;
        }
    }
    if (changed)
        edit.commit();
}

void VeskoAppEngine::locateLunarEvents(Archive::DatabaseId databaseId)
{
    // Moonrise and moonset of the project's place; none without properties.
    const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, databaseId);
    m_lunarLocator->follow(properties ? &properties->getLocationData() : nullptr);
}

void VeskoAppEngine::rebuildInteractionProperties()
{
    // Relies on the edit context its caller has open and does not commit itself; the commit at the
    // end of the records step covers this change. Called elsewhere, it needs a context and a
    // commit around it.
    auto properties = Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId, 0);
    if (!properties)
        return;
    // Built afresh from what the project offers now.
    properties->clear();
    properties->rebuild();
}

// Ties the project's functions to the library's by name and tells the usage tracker which object
// stands for which library index. The fixture library and the tracker must both have been
// activated first, as the activation steps do.
void VeskoAppEngine::indexFixtureFunctions()
{
    const auto& index = m_fixtureLibrary->getFunctionIndex();
    auto functions = Archive::ObjectIterator<Function>::begin(0);
    while (functions.next()) {
        const auto found = index.find(functions->getName());
        // A name the library does not know is skipped, and so is an index of -1: cast to unsigned
        // it would be reported as 4294967295.
        if (found != index.end() && found->second != -1)
            UsageTracker::setFunctionOfLibraryIndex(static_cast<std::uint32_t>(found->second), functions.getObjectId());
    }
}

// Asks for the tour only if the project has a provenance record, that record is still empty and
// the walkthrough is not marked as seen. A project without the record counts as no candidate, not
// as a new one.
void VeskoAppEngine::requestGuiTour()
{
    const auto provenance = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, 0);
    if (!provenance || !provenance->getRecords().empty())
        return;
    if (isWalkthroughSeen(*m_walkthroughSettings, ProgramWalkthroughs::guiTour()))
        return;
    // Posted, not sent, so the tour begins when the event loop gets to it and not in the middle of
    // the activation. The event queue takes ownership of the event and deletes it, so it has to be
    // created with new.
    QCoreApplication::postEvent(this, new StartWalkthroughEvent(ProgramWalkthroughs::guiTour()),
                                Qt::NormalEventPriority);
}

// Starts triggers, playback, scripts and IO modules in that order. Each flag set on the way tells
// stopRuntimes what there is to end, also when a later start throws.
void VeskoAppEngine::startRuntimes(const QString& projectFolder)
{
    // The triggers first: the engine's first events are matched against them.
    TriggerManager::get().activate(0);
    PlaybackEngine& playback = PlaybackEngine::get();
    playback.activateProject(0, projectFolder, false);
    // Built before startThread, so the engine's thread has its bindings from its first pass and
    // does not meet them half made.
    playback.buildInteractionBindings();
    // Set ahead of startThread: if starting the thread throws, the project already activated in
    // the engine is still unloaded by stopRuntimes.
    m_playbackStarted = true;
    playback.startThread();
    // The library may have changed since the last project: scripts see it as it is now.
    m_scriptTables->loadManufacturers(*m_fixtureLibrary);
    LuaController::get().activate(0);
    // Set only after the activation returned, so scripts that failed to activate are not
    // deactivated.
    m_scriptsActive = true;
    IoM::Configuration modules;
    modules.modulesFolder = projectFolder + QStringLiteral("/io_modules");
    // Found when a module first asks: most projects run no secure server,
    // and a first start would make the installation's key pair here.
    modules.certificatePath = [projectFolder] { return ioModuleCertificate(projectFolder); };
    modules.certificatePath2 = modules.certificatePath;
    // The modules' fires and triggers go where the engine handles them.
    modules.triggers = &playback.getTriggerManager();
    // Set before the call, so an initialisation that fails part way is still followed by a
    // shutdown.
    m_ioModulesStarted = true;
    IoM::initialise(modules);
}

// Ends whatever was started, in an order that keeps data alive for its users. It can be called in
// any state, even twice: the flagged parts are then skipped, but the builder, the engine's stop,
// the triggers and the frame files are asked again and must bear it. With rethrow false no failure
// of a part leaves the method.
void VeskoAppEngine::stopRuntimes(bool rethrow)
{
    std::exception_ptr first;
    // Runs one part and holds back its exception, so that a failure in one part cannot leave the
    // following ones running.
    auto attempt = [&first](const std::function<void()>& part) {
        try {
            part();
        } catch (...) {
            // Only the first failure is kept. If stopping the engine throws and the module
            // shutdown throws later, the caller sees the engine's exception.
            if (!first)
                first = std::current_exception();
        }
    };
    // Work queued for this project must not run against the next one.
    attempt([] { TimelineBuilder::discardProjectWork(); });
    // The playback thread runs triggers and their scripts: it is joined
    // before the script state closes and before any project data goes.
    attempt([] { PlaybackEngine::get().stop(); });
    if (m_scriptsActive)
        attempt([] { LuaController::get().deactivate(); });
    // Cleared even when the attempt failed: a second call does not try again.
    m_scriptsActive = false;
    if (m_playbackStarted) {
        attempt([] {
            PlaybackEngine& playback = PlaybackEngine::get();
            playback.stopSpaceAndSceneSupport();
            playback.unload();
        });
    }
    m_playbackStarted = false;
    attempt([] { TriggerManager::get().deactivate(); });
    if (m_ioModulesStarted)
        attempt([] { IoM::shutdown(); });
    m_ioModulesStarted = false;
    attempt([] { FrameArrayRegistry::process().clearFrameArrayFiles(0); });
    if (first && rethrow)
        std::rethrow_exception(first);
}

void VeskoAppEngine::releaseLiveOutput()
{
    // The nodes take back their own playback even when a step failed first.
    try {
        m_liveOutput->onProjectDeactivated();
    } catch (...) {
    }
}

// Releases the project in the reverse order of the groups: views, models, then services. The three
// preparations below must come before the steps, because the steps themselves close windows and
// may handle events.
void VeskoAppEngine::deactivateProject(ProgressHandler& progress)
{
    m_projectSteps.clear();
    // From here on nothing deferred at activation may start (the steps'
    // waits handle posted events).
    m_projectActive = false;
    // What closing ends (the previews, the simulation, live output) is not
    // what the user left: it is not kept.
    m_sessionMemory->letGo();
    ProjectSteps steps = deactivationViewSteps();
    for (ProjectSteps more : {deactivationModelSteps(), deactivationServiceSteps()})
        std::move(more.begin(), more.end(), std::back_inserter(steps));
    runProjectSteps(progress, steps);
}

// Shared by activation and deactivation. On any exception it stops the runtimes and live output,
// whichever step had been reached, and passes the exception on. The other services bound by
// earlier steps are not unwound here.
void VeskoAppEngine::runProjectSteps(ProgressHandler& progress, const ProjectSteps& steps)
{
    try {
        ProgressHandler::run(&progress, steps);
    } catch (...) {
        // The later steps do not run, but nothing that started may stay bound
        // to the database: the next open would find its threads running on a
        // closed one.
        stopRuntimes(false);
        // Neither this nor stopRuntimes(false) lets an exception out, so the cleanup cannot
        // replace the one being handled.
        releaseLiveOutput();
        m_projectActive = false;
        // A bare throw passes on the original exception with its type intact, so callers can still
        // tell the causes apart.
        throw;
    }
}

// Checks the project's timelines, leaves the needed builds in the project for activateProject to
// take, and adds the repairs to its report lines. It uses the project's own database id, not the
// fixed 0 of the activation. The result says whether anything was repaired; builds may be pending
// either way.
bool VeskoAppEngine::prepareTimelineOperations(VeskoProject& project)
{
    TimelineRepairMap repairs;
    auto operations = std::make_unique<TimelineBuilder::Operations>();
    const bool repaired = validateTimelines(project.getDatabaseId(), repairs, *operations);
    // An empty set is stored as null, so activateProject sets up no timer for it.
    if (operations->empty())
        operations.reset();
    project.setPendingOperations(std::move(operations));
    // After the conversion's lines, when an older project was converted.
    QStringList lines = project.takeRepairLines();
    // Appended, never replacing: conversion lines a and b followed by a repair c are stored as a,
    // b, c. Without repairs the lines taken above are put back unchanged.
    if (repaired)
        lines += describeTimelineRepairs(repairs);
    project.setRepairLines(std::move(lines));
    return repaired;
}

void VeskoAppEngine::waitForBackgroundTasks(ProgressHandler& progress)
{
    // The text is set first because the suspend below may wait for some time, and the user should
    // see why.
    progress.setText(waitingText());
    // Waiting builds are held back (not cancelled); the GUI thread keeps
    // handling posted events, not user input, while running builds end.
    TimelineBuilder::suspend(true, &progress);
}

// Completes a change of folder. The project stays open in the same database, so the activation
// steps are not repeated and the activation serial keeps its value; only the services that hold a
// path are given the new one. After a failure they all keep the old folder.
void VeskoAppEngine::rebindProjectFolder(bool succeeded, const QString& projectFolder)
{
    if (succeeded) {
        // Without a runtime manager there are no modules to redirect, and the folder is left
        // alone.
        if (IoM::getRuntimeManager())
            IoM::setModulesFolder(projectFolder + QStringLiteral("/io_modules"));
        PlaybackEngine::get().setWorkingFolder(projectFolder);
        TimelineBuilder::start(projectFolder, patchCache(), FrameArrayRegistry::process());
        // Let go first, so the provider does not carry its state for the old folder into the new
        // one.
        m_mediaMetaData->deactivateProject();
        m_mediaMetaData->activateProject(projectFolder, 0);
        loadTouchThemes(projectFolder);
        m_liveOutput->updateControllerStatus();
    }
    // The builds held back before the save resume in every case.
    TimelineBuilder::purgeFrameArrayFiles();
}

// Brings the services up to date after an edit, starting with the patch cache. Playback is told
// last and only while its flag is set, so an edit made before startRuntimes or after stopRuntimes
// is not passed to an engine without a project.
void VeskoAppEngine::onArchiveEdit()
{
    // The services that only recorded changes during the edit act now; the
    // playback engine rebuilds on its own thread.
    PatchCache::instance().flushChanges();
    m_stationSimulations->applyPendingChanges();
    m_groupMembershipModel->applyPendingChanges();
    // The IO-module runtime applies the module and instance changes it
    // queued, on its own thread.
    IoM::applyObjectChanges();
    // The playback engine applies what it recorded in its next pass; the
    // revisions its finished passes held go when the program is idle.
    if (m_playbackStarted)
        PlaybackAPI::applyArchiveChanges(PlaybackEngine::get(), &m_idleRelease);
}
