#include "commands/add_and_remove_fixture_models_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "fixture_library/fixture_library.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/fixture_model_import.h"
#include "operations/fixture_model_removal.h"
#include "operations/project_ids.h"

#include <QObject>

#include <algorithm>

namespace {

constexpr std::uint32_t NoModel = 0xFFFFFFFFu;

} // namespace

AddAndRemoveFixtureModelsCommand::AddAndRemoveFixtureModelsCommand(const std::vector<FixtureModelKey>& add,
                                                                   const std::vector<FixtureModelKey>& remove,
                                                                   const FixtureLibrary& library,
                                                                   const CommandServices& services,
                                                                   QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Configure Fixture Library"), services, parent)
    , m_library(library)
{
    for (const FixtureModelKey& key : add) {
        if (UsageTracker::getFixtureModelId(key.getWord()) != NoModel)
            continue;
        if (std::find(m_add.begin(), m_add.end(), key) != m_add.end())
            continue;
        Pellin::Bitvector needed = m_neededFunctions;
        if (!TarnelOperations::findFixtureModel(library, key, needed))
            continue;
        m_neededFunctions = needed;
        m_add.push_back(key);
    }
    for (const FixtureModelKey& key : remove) {
        const std::uint32_t modelId = UsageTracker::getFixtureModelId(key.getWord());
        if (modelId == NoModel || UsageTracker::isUsed(ProjectArrays::FixtureModel, modelId))
            continue;
        if (modelId >= m_remove.size())
            m_remove.resize(modelId + 1);
        m_remove.set(modelId);
    }
}

bool AddAndRemoveFixtureModelsCommand::isValid() const
{
    if (m_add.empty() && m_remove.none())
        return false;
    const std::uint64_t removed = m_remove.count();
    const std::uint64_t wanted = m_add.size() > removed ? m_add.size() - removed : 0;
    if (!TarnelOperations::checkFixtureModelCapacity(services().messages(), wanted))
        return false;
    return TarnelOperations::checkFunctionCapacity(services().messages(), m_neededFunctions.count());
}

void AddAndRemoveFixtureModelsCommand::edit(TimelineBuilder::Operations& operations)
{
    (void)operations;
    // The removed models free their places before the new ones take theirs.
    // A model that fixtures took up since the command was made stays.
    Pellin::Bitvector remove = m_remove;
    for (std::size_t id = remove.find_first(); id != Pellin::Bitvector::npos; id = remove.find_next(id)) {
        if (UsageTracker::isUsed(ProjectArrays::FixtureModel, static_cast<std::uint32_t>(id)))
            remove.reset(id);
    }
    // An id freed in this edit is free again only after it; a new model that
    // finds no free id takes the place of a removed one under its id.
    const std::uint64_t free = TarnelOperations::freeCapacity(ProjectArrays::FixtureModel);
    std::vector<std::uint32_t> places;
    for (std::size_t id = remove.find_first(); id != Pellin::Bitvector::npos && places.size() + free < m_add.size();
         id = remove.find_next(id)) {
        if (TarnelOperations::releaseFixtureModel(static_cast<std::uint32_t>(id)))
            places.push_back(static_cast<std::uint32_t>(id));
        remove.reset(id);
    }
    TarnelOperations::FixtureModelUndo removed;
    if (remove.any())
        TarnelOperations::removeFixtureModels(remove, removed);
    for (const FixtureModelKey& key : m_add) {
        // Looked up again: the library may have been reloaded since the command was made.
        const FixtureModel* definition = m_library.findDefinition(key);
        if (!definition)
            continue;
        std::uint32_t place = 0xFFFFFFFFu;
        if (!places.empty() && m_added.size() >= free) {
            place = places.back();
            places.pop_back();
        }
        m_added.push_back(TarnelOperations::addFixtureModel(m_library, *definition, place));
    }
    // Places no new model took: those models go after all.
    for (const std::uint32_t id : places)
        Archive::removeObject(ProjectArrays::FixtureModel, Archive::getFromContext(ProjectArrays::FixtureModel, id));
}
