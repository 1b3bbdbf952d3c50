#include "upgrade/legacy_project_upgrade.h"

#include "archive/typed_access.h"
#include "model/core/group.h"
#include "upgrade/fixture_upgrade.h"
#include "upgrade/frame_array_upgrade.h"
#include "upgrade/group_upgrade.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/model_upgrade.h"
#include "upgrade/schedule_upgrade.h"
#include "upgrade/station_upgrade.h"

namespace LegacyUpgrade {

void upgradeProject(ArchiveVersion version, Archive::DatabaseId db, const LegacyStreamedData& legacy,
                    const PowerSupplyModels& powerSupplies, QStringList& repairs)
{
    // Taken before the layouts change: which layouts a video controller shows.
    const Pellin::Bitvector shown = controllerLayouts(version, db);
    fixupPowerSupplies(version, db, legacy, powerSupplies);
    fixupLayouts(version, db, shown);
    addSpaceScenes(version, db);
    closeSpaceOutlines(version, db);
    fixupEventEndDates(version, db);
    fixupTagSets(version, db);
    removeDefaultTagsFromScenes(version, db);
    fixupTimelineSceneFlags(version, db);
    numberStaticScenePresets(version, db);
    addPlaybackGroups(version, db);
    buildFixtureModels(version, db, legacy, repairs);
    // Surveyed before the fixtures change: which fixture each element had.
    const ElementFixtures elements = surveyElementFixtures(version, db);
    fixupFixtures(version, db, legacy);
    fixupPixtureContainers(version, db, legacy);
    fixupFrameArrays(version, db);
    fixupStations(version, db);
    addBetaColourFunctions(version, db);
    addModelGroups(version, db, elements);
    // User groups forget the fixtures the conversions left behind.
    for (auto it = Archive::ObjectIterator<Group>::beginEdit(db); it.next();) {
        if (it->isUserGroup())
            it.current()->removeKeys(StaleFixtureMember(db));
    }
}

} // namespace LegacyUpgrade
