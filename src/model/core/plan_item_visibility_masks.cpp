#include "model/core/plan_item_visibility_masks.h"

#include "archive/access.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/view_state_ids.h"

bool PlanItemVisibilityMasks::isShown(std::uint32_t arrayId) const
{
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        if (Kinds[i] == arrayId)
            return m_shown[i];
    }
    return true;
}

std::vector<std::uint32_t> PlanItemVisibilityMasks::update(const PlanItemMaskState& state)
{
    std::vector<std::uint32_t> changed;
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        const bool shown = !state.isHidden(Kinds[i]);
        if (shown != m_shown[i]) {
            m_shown[i] = shown;
            changed.push_back(Kinds[i]);
        }
    }
    return changed;
}

bool PlanItemVisibilityMasks::commitArrayVisibility(std::uint32_t arrayId, bool visible, Archive::DatabaseId databaseId)
{
    bool found = false;
    const bool committed = Archive::doEdit(
        [&] {
            Archive::ObjectPtr<PlanItemMaskState> state =
                Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::PlanItemMask, databaseId);
            if (!state)
                return;
            found = true;
            if (visible)
                state->show(arrayId);
            else
                state->hide(arrayId);
        },
        {}, {}, databaseId);
    return committed && found;
}
