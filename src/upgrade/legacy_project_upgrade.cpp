/*
 * Runs the whole conversion of an older project as one table of numbered steps, executed strictly
 * from first to last. The conversions work on the same database, so a later step sees what earlier
 * ones stored. A few results travel beside the database in local variables: the layouts shown by
 * controllers, the survey of element fixtures, the feature flags and the triggers by number.
 * Moving a step is therefore safe only if it stays behind the steps that fill what it reads.
 */
#include "upgrade/legacy_project_upgrade.h"

#include "upgrade/adjustment_upgrade.h"
#include "upgrade/fixture_upgrade.h"
#include "upgrade/frame_array_upgrade.h"
#include "upgrade/group_upgrade.h"
#include "upgrade/interface_upgrade.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/model_upgrade.h"
#include "upgrade/pixel_matrix_upgrade.h"
#include "upgrade/schedule_upgrade.h"
#include "upgrade/static_scene_look_upgrade.h"
#include "upgrade/station_upgrade.h"
#include "upgrade/trigger_upgrade.h"
#include "upgrade/universe_upgrade.h"
#include "upgrade/upgrade_log.h"
#include "upgrade/view_state_upgrade.h"

#include "archive/access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/programming/fixture.h"

#include <map>
#include <utility>

namespace LegacyUpgrade {

void upgradeProject(ArchiveVersion version, Archive::DatabaseId db, const LegacyStreamedData& legacy,
                    const QString& workingFolder, const PowerSupplyModels& powerSupplies,
                    TarnelOperations::OperationMessages& messages, QStringList& repairs, const StepObserver& observer,
                    const ManufacturerNames& manufacturerNames)
{
    // What later steps read of earlier ones, kept for the whole pass.
    Pellin::Bitvector shownLayouts;
    // Filled by step 18 and read by step 26. The survey has to follow step 14, which gives
    // fixtures their model ids, and step 17, because it groups fixtures by model and picks them by
    // their element byte.
    ElementFixtures elements;
    FeatureFlags flags;
    std::map<std::uint16_t, Archive::ObjectId> triggersByNumber;

    // The lambdas capture by reference, so building the table runs nothing and each step reads the
    // variables as they stand when its turn comes. The references are valid because the table does
    // not outlive this call.
    const std::pair<int, std::function<void()>> steps[] = {
        {1, [&] { TarnelProjectResourceManager::validateLegacyProject(workingFolder, db, version, legacy); }},
        // Taken before the layouts change: which layouts a video controller shows.
        {2, [&] { shownLayouts = controllerLayouts(version, db); }},
        {3, [&] { fixupPowerSupplies(version, db, legacy, powerSupplies); }},
        {4, [&] { fixupLayouts(version, db, shownLayouts); }},
        {5, [&] { addSpaceScenes(version, db); }},
        {6, [&] { closeSpaceOutlines(version, db); }},
        {7, [&] { fixupEventEndDates(version, db); }},
        {8, [&] { fixupTagSets(version, db); }},
        {9, [&] { removeDefaultTagsFromScenes(version, db); }},
        {10, [&] { fixupTimelineSceneFlags(version, db); }},
        {11, [&] { numberStaticScenePresets(version, db); }},
        {12, [&] { fixupStations(version, db); }},
        {13, [&] { addPlaybackGroups(version, db); }},
        {14, [&] { buildFixtureModels(version, db, legacy, repairs, manufacturerNames); }},
        {15, [&] { fixupFixtureModelRecords(version, db); }},
        {16, [&] { refreshManufacturerNames(version, db, manufacturerNames); }},
        {17, [&] { fixupFixtures(version, db, legacy); }},
        {18, [&] { elements = surveyElementFixtures(version, db); }},
        // Fixtures keep no instance count (older streams' count is read and
        // dropped by the loader), so only the groups are converted here; the
        // log tells what was not carried over.
        {19,
         [&] {
             // The message is limited to versions that could have stored a count and to projects
             // with at least one fixture, so an empty project logs nothing here.
             if (version <= LastFixtureCountVersion && Archive::getArrayObjectCount(Fixture::_getArrayId(), db) > 0)
                 qCInfo(upgradeLog) << "fixture instance counts not carried over: fixtures keep no count";
             fixupGroups(version, db);
         }},
        {20, [&] { removeStalePixelMatrixEntries(version, db); }},
        {21, [&] { addDaliUniverses(version, db, legacy); }},
        {22, [&] { cleanUniversePatches(version, db); }},
        {23, [&] { rebuildPixelMatrixCells(db); }},
        {24, [&] { fixupProjectProperties(version, db); }},
        {25, [&] { addBetaColourFunctions(version, db, messages); }},
        {26, [&] { addModelGroups(version, db, elements); }},
        {27,
         [&] {
             // Runs after step 26, which itself removes group 3 from projects up to version 299.
             removeMissingGroupThree(version, db);
             checkStaticSceneLooks(version, db);
         }},
        {28, [&] { moveSceneDaliValuesToElements(version, db, legacy); }},
        {29, [&] { fixupPixtureContainers(version, db, legacy); }},
        {30, [&] { splitViewStates(version, db); }},
        {31, [&] { pruneViewStates(version, db, shownLayouts); }},
        {32, [&] { fixupPageSwitchers(version, db); }},
        {33, [&] { resolveActionReferences(version, db, legacy); }},
        {34, [&] { fixupInterfaceFonts(version, db); }},
        // Timeline rows keep their keys: the open passes no collector of
        // re-keyed rows, so element rows are never re-keyed here.
        {35,
         [&] {
             rekeyElementMembers(version, db);
             rekeySceneAndCueLooks(version, db);
             // The flag only ever goes from false to true. Step 39 may add its own reason but
             // cannot clear what was found here.
             flags.additionalTargets = flags.additionalTargets || timelinesNeedContentFeature(version, db);
         }},
        {36, [&] { addVideoControllerCompositions(version, db); }},
        {37, [&] { addLegacyAdjustments(version, db, legacy); }},
        {38, [&] { fixupFrameArrays(version, db); }},
        {39,
         [&] {
             // The compositions are examined only if the timelines did not already set the flag.
             // It must be settled before the next call, since fixupTriggers and steps 40 and 41
             // all receive the flags.
             flags.additionalTargets = flags.additionalTargets || compositionsNeedContentFeature(version, db);
             triggersByNumber = fixupTriggers(version, db, flags);
         }},
        {40,
         [&] {
             fixupTriggerActions(version, db, flags);
             resolveEnqueuedTriggers(version, db, legacy, triggersByNumber);
         }},
        {41, [&] { fixupGuiFeatures(version, db, flags); }},
        {42, [&] { addControllerUniverses(version, db); }},
    };
    // Order comes from the position in the table; the numbers serve the observer alone and are not
    // sorted or checked.
    for (const auto& [number, step] : steps) {
        // A default-constructed observer is empty, and calling an empty std::function would throw.
        if (observer)
            observer(number);
        // An exception leaves the loop at once, so the later steps do not run and the last number
        // the observer was told is that of the failing step.
        step();
    }
}

} // namespace LegacyUpgrade
