#pragma once

// The plan's visibility of its five kinds of item, kept in step with the
// stored state: a kind either shows all of its items or none.

#include "archive/object_base.h"
#include "model/core/plan_item_mask_state.h"

#include <array>
#include <cstdint>
#include <vector>

class PlanItemVisibilityMasks
{
public:
    // The kinds, by the arrays that hold their items: fixture instances,
    // stations, scenes, spaces, background elements.
    static constexpr std::array<std::uint32_t, 5> Kinds{4, 50, 48, 45, 51};

    bool isShown(std::uint32_t arrayId) const;

    // Takes the state's hidden kinds; returns the kinds whose mask changed, in
    // the order of Kinds, for the plan to draw again. Ids that name none of
    // the kinds play no part.
    std::vector<std::uint32_t> update(const PlanItemMaskState& state);

    // Through an edit of the stored state: hides the kind (visible false) or
    // shows it again. False when the project has no such state or the edit
    // failed.
    static bool commitArrayVisibility(std::uint32_t arrayId, bool visible, Archive::DatabaseId databaseId = 0);

private:
    std::array<bool, Kinds.size()> m_shown{true, true, true, true, true};
};
