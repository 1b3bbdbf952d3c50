/*
 * Updates the looks stored in static scenes and cues. checkStaticSceneLooks builds a checked copy
 * of each scene's values, dropping some and flagging others with the help of ElementModels, which
 * remembers its answers for the whole pass. rekeySceneAndCueLooks lets fixupLookKeys fill a new
 * look and uses its result to tell whether anything changed. Both passes read first and open the
 * stored object only when there is a new look to put in.
 */
#include "upgrade/static_scene_look_upgrade.h"

#include "upgrade/look_upgrade.h"
#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/look.h"
#include "model/programming/static_scene.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace LegacyUpgrade {

namespace {

constexpr std::uint16_t WholeSceneReference = 0xFFFF;

// Element id to its fixture, and fixture to whether its model has hue
// tables (the second list of the older model records: the tables through
// which colour components were mixed), read once per id.
class ElementModels
{
public:
    explicit ElementModels(Archive::DatabaseId databaseId) : m_db(databaseId) {}

    // The element's fixture id; none when the element is gone.
    std::optional<Archive::ObjectId> fixtureOf(std::uint16_t elementId)
    {
        // This lookup goes to the archive on each call; only the answers of the two methods below
        // are kept.
        const auto element = Archive::findCommittedObject<FixtureElement>(elementId, m_db);
        if (!element)
            return std::nullopt;
        return element->getFixtureId();
    }

    // A missing fixture or model counts as having no tables, and that answer is kept too. Fixtures
    // and their models must therefore not change while this object is in use.
    bool hasHueTables(Archive::ObjectId fixtureId)
    {
        const auto known = m_hueTables.find(fixtureId);
        if (known != m_hueTables.end())
            return known->second;
        bool tables = false;
        if (const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId, m_db)) {
            if (const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId(), m_db))
                tables = !model->getHueTables().empty();
        }
        m_hueTables.emplace(fixtureId, tables);
        return tables;
    }

    // A function that does not exist is treated as no colour component. Otherwise the KindA bit
    // decides, whatever other kind bits are set.
    bool isColourComponent(std::uint8_t functionId)
    {
        const auto known = m_colourFunctions.find(functionId);
        if (known != m_colourFunctions.end())
            return known->second;
        const auto function = Archive::findCommittedObject<Function>(functionId, m_db);
        const bool colour = function && (function->getKind() & Function::KindA) != 0;
        m_colourFunctions.emplace(functionId, colour);
        return colour;
    }

private:
    Archive::DatabaseId m_db;
    std::map<Archive::ObjectId, bool> m_hueTables;
    std::map<std::uint8_t, bool> m_colourFunctions;
};

} // namespace

void checkStaticSceneLooks(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUncheckedStaticLookVersion)
        return;
    // Shared by all scenes, so a fixture used in many of them has its model read once.
    ElementModels models(databaseId);
    for (auto it = Archive::ObjectIterator<StaticScene>::beginEdit(databaseId); it.next();) {
        const std::vector<Lkel>& values = it->getLook().elements;
        std::vector<Lkel> checked;
        checked.reserve(values.size());
        std::size_t dropped = 0;
        for (const Lkel& value : values) {
            // This test must come first: 0xFFFF would otherwise be looked up as element 65535, and
            // the value would be dropped when no such element exists.
            if (value.getElementId() == WholeSceneReference) {
                checked.push_back(value);
                continue;
            }
            const std::optional<Archive::ObjectId> fixture = models.fixtureOf(value.getElementId());
            if (!fixture) {
                ++dropped;
                continue;
            }
            Lkel kept = value;
            // The cheap type test comes first, so releases cause no lookups. Setting the flag is
            // an OR, so a value that already has it stays equal to its original.
            if (value.getType() != LKEL_RELEASE && models.isColourComponent(value.getParameterId())
                && models.hasHueTables(*fixture))
                kept.setWordB(kept.getWordB() | Lkel::SnapRelease);
            checked.push_back(kept);
        }
        // Comparing whole lists catches dropped as well as flagged values. A scene that only gains
        // flags is stored without a log entry.
        if (checked == values)
            continue;
        if (dropped != 0)
            qCInfo(upgradeLog) << "static scene" << it.getObjectId() << "drops" << dropped
                               << "values of fixture elements that are gone";
        it.current()->getLook().elements = std::move(checked);
    }
}

void rekeySceneAndCueLooks(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUnkeyedElementMemberVersion)
        return;
    for (auto it = Archive::ObjectIterator<StaticScene>::beginEdit(databaseId); it.next();) {
        // A fresh look for each scene, so nothing carries over from the one before.
        Look rekeyed;
        if (fixupLookKeys(databaseId, it->getLook(), rekeyed))
            it.current()->getLook() = std::move(rekeyed);
    }
    for (auto it = Archive::ObjectIterator<Cuelist>::beginEdit(databaseId); it.next();) {
        // New looks are kept with their cue index until the whole cuelist has been read. If only
        // cues 0 and 3 change, two entries are stored and the other cues are not touched.
        std::vector<std::pair<std::size_t, Look>> changes;
        for (std::size_t index = 0; index < it->cues.size(); ++index) {
            Look rekeyed;
            if (fixupLookKeys(databaseId, it->cues[index].look, rekeyed))
                changes.emplace_back(index, std::move(rekeyed));
        }
        if (changes.empty())
            continue;
        // The cuelist is opened for editing once for all of its changed cues.
        const auto cuelist = it.current();
        for (auto& [index, look] : changes)
            cuelist->cues[index].look = std::move(look);
    }
}

} // namespace LegacyUpgrade
