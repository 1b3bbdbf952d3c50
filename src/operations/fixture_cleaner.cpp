/*
 * Takes fixtures and their elements out of pixel matrices, static scenes, DALI scenes and space
 * groups, and puts them back on undo. Each removal stores the former state under the object's id
 * in a member map, and the restore methods walk those maps, so removal and restoring must go
 * through the same cleaner. Restoring leaves the maps filled until clear is called. Changes to
 * static scenes are gathered in a bit mask first, so their timeline work is added in one go.
 */
#include "operations/fixture_cleaner.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/programming/fixture.h"
#include "model/programming/static_scene.h"
#include "operations/project_ids.h"
#include "operations/static_scene_operations.h"
#include "text_utils/object_sets.h"

#include <vector>

namespace TarnelOperations {

namespace {

Pellin::Bitvector staticSceneBits()
{
    return Pellin::Bitvector(Archive::getArrayCapacity(ProjectArrays::StaticScene));
}

} // namespace

void FixtureCleaner::removeFromScenes(const Pellin::Bitvector& fixtures, TimelineBuilder::Operations& operations)
{
    Pellin::Bitvector elements(Archive::getArrayCapacity(ProjectArrays::FixtureElement));
    // Matrices, static-scene looks and the keyed DALI values refer to elements, so the fixture
    // mask is first turned into an element mask. DALI scene levels further down are keyed by
    // fixture id and use the fixture mask directly.
    ObjectSets::elementsOfFixtures(fixtures, elements);
    if (fixtures.any() || elements.any()) {
        auto matrices = Archive::ObjectIterator<PixelMatrix>::begin(0, true);
        while (matrices.next()) {
            RemovedCells removed = removeFixtureCells(*matrices.get(), fixtures, elements, operations);
            // Only matrices that lost cells get an entry, which keeps isEmpty true when nothing
            // was changed.
            if (!removed.empty())
                m_pixelMatrices[static_cast<std::uint32_t>(matrices.getObjectId())] = std::move(removed);
        }

        Pellin::Bitvector changed = staticSceneBits();
        auto scenes = Archive::ObjectIterator<StaticScene>::begin(0, true);
        while (scenes.next()) {
            const auto sceneId = static_cast<std::uint32_t>(scenes.getObjectId());
            Archive::ObjectPtr<StaticScene> edit;
            // Opens the scene for editing at the first change and marks it as changed. A scene may
            // need both removals below; the second call returns early, so the saved look is the
            // one from before the first. Scenes that use none of the elements are never opened.
            auto takeScene = [&] {
                if (edit)
                    return;
                edit = Archive::editObject<StaticScene>(sceneId);
                Pellin::safeBitvectorSet(changed, sceneId, false);
                // The look as it was before either change.
                m_staticScenes.try_emplace(sceneId, scenes->getLook());
            };
            if (scenes->getLook().usesAnyElement(elements)) {
                takeScene();
                edit->removeElementsIn(elements);
            }
            // Once the scene is being edited, the edited look is read, so that this test sees the
            // result of the removal above.
            const auto& keyed = (edit ? edit->getLook() : scenes->getLook()).daliElements;
            bool keyedUsesElement = false;
            for (const auto& entry : keyed) {
                if (Pellin::safeBitvectorTest(elements, entry.first)) {
                    keyedUsesElement = true;
                    break;
                }
            }
            if (keyedUsesElement) {
                takeScene();
                std::erase_if(edit->getLook().daliElements,
                              [&](const auto& entry) { return Pellin::safeBitvectorTest(elements, entry.first); });
            }
        }
        addStaticScenesOperations(changed, operations);
    }

    if (fixtures.any()) {
        auto scenes = Archive::ObjectIterator<DaliScene>::begin(0, true);
        while (scenes.next()) {
            std::map<std::uint32_t, std::uint8_t> levels = scenes->getLevels();
            const std::size_t before = levels.size();
            std::erase_if(levels, [&](const auto& entry) { return Pellin::safeBitvectorTest(fixtures, entry.first); });
            // Equal sizes mean that no fixture of the mask had a level here, and the scene is
            // neither recorded nor edited. With levels for fixtures 4 and 9 and only 9 in the
            // mask, the size drops from 2 to 1, both old levels are saved and only that of 4 is
            // written back.
            if (levels.size() == before)
                continue;
            const auto sceneId = static_cast<std::uint32_t>(scenes.getObjectId());
            m_daliScenes[sceneId] = scenes->getLevels();
            Archive::editObject<DaliScene>(sceneId)->setLevels(std::move(levels));
        }
    }
}

void FixtureCleaner::removeFromSpaceGroups(const Pellin::Bitvector& fixtures, TimelineBuilder::Operations& operations)
{
    if (fixtures.none())
        return;
    // Groups hold keys rather than fixture ids, so the keys are read from the fixtures. A fixture
    // that is not found adds no key.
    std::vector<FixOrGroupKey> keys;
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        if (const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(bit)))
            keys.push_back(fixture->getFixOrGroupKey());
    }
    // The predicate limits the removal to space groups; memberships in other groups are left to
    // the caller.
    removeFromGroups(keys, m_spaceGroups, operations, [](const Group& group) { return group.isSpaceGroup(); });
}

void FixtureCleaner::restoreScenes(TimelineBuilder::Operations& operations)
{
    if (!m_staticScenes.empty()) {
        Pellin::Bitvector changed = staticSceneBits();
        for (const auto& [sceneId, look] : m_staticScenes) {
            // A scene that no longer exists is skipped and not marked, so no timeline work is
            // asked for it. The saved look replaces the present one as a whole.
            if (const auto scene = Archive::editObject<StaticScene>(sceneId)) {
                scene->getLook() = look;
                Pellin::safeBitvectorSet(changed, sceneId, false);
            }
        }
        addStaticScenesOperations(changed, operations);
    }
    for (const auto& [sceneId, levels] : m_daliScenes) {
        if (const auto scene = Archive::editObject<DaliScene>(sceneId))
            scene->setLevels(levels);
    }
    restorePixelMatrices(operations);
}

void FixtureCleaner::restoreSpaceGroups(TimelineBuilder::Operations& operations)
{
    restoreGroupMembers(m_spaceGroups, operations);
}

void FixtureCleaner::restorePixelMatrices(TimelineBuilder::Operations& operations)
{
    for (const auto& [matrixId, cells] : m_pixelMatrices)
        restoreFixtureCells(matrixId, cells, operations);
}

void FixtureCleaner::clear()
{
    // Call this after restoring on undo; until then the maps are the only record here of what was
    // removed.
    m_daliScenes.clear();
    m_pixelMatrices.clear();
    m_staticScenes.clear();
    m_spaceGroups.clear();
}

} // namespace TarnelOperations
