#pragma once

// The fixture clean-up: when fixtures stop being placed or are deleted,
// pixel matrices lose their cells, static scenes the values of their
// elements, DALI scenes their levels and space groups their keys. The cleaner
// keeps per object exactly what it changed, so the same object puts it all
// back on undo. Commands call, on redo, removeFromScenes then
// removeFromSpaceGroups; on undo restoreScenes, restoreSpaceGroups, then clear.

#include "model/programming/look.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/group_membership.h"
#include "operations/pixel_matrix_cells.h"
#include "pellin_core/id_set.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace TarnelOperations {

class FixtureCleaner
{
public:
    // The fixtures of the mask and their elements leave pixel matrices,
    // static scenes and DALI scenes.
    void removeFromScenes(const Pellin::Bitvector& fixtures, TimelineBuilder::Operations& operations);
    // The fixtures' keys leave every space group.
    void removeFromSpaceGroups(const Pellin::Bitvector& fixtures, TimelineBuilder::Operations& operations);
    // Static-scene looks, DALI-scene levels and pixel-matrix cells, in that order.
    void restoreScenes(TimelineBuilder::Operations& operations);
    void restoreSpaceGroups(TimelineBuilder::Operations& operations);
    void restorePixelMatrices(TimelineBuilder::Operations& operations);
    // Forgets the undo state; restoring does not.
    void clear();

    // How many space groups lost keys since the last clear.
    std::size_t changedSpaceGroupCount() const { return m_spaceGroups.size(); }

    bool isEmpty() const
    {
        return m_daliScenes.empty() && m_pixelMatrices.empty() && m_staticScenes.empty() && m_spaceGroups.empty();
    }

private:
    // DALI scene id to its fixtures' levels before the clean-up.
    std::map<std::uint32_t, std::map<std::uint32_t, std::uint8_t>> m_daliScenes;
    std::map<std::uint32_t, RemovedCells> m_pixelMatrices;
    // Static scene id to its look before the clean-up.
    std::map<std::uint32_t, Look> m_staticScenes;
    GroupMemberUndo m_spaceGroups;
};

} // namespace TarnelOperations
