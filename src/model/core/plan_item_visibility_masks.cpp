/*
 * Decides whether each plan item kind shows, by combining the user's choice with a stack of
 * overrides. Both live in arrays parallel to Kinds, so queries first turn an array id into a row
 * through rowOf. A user's change travels by way of the stored state: commitArrayVisibility edits
 * only that state, and m_shown follows when update is called with it.
 */
#include "model/core/plan_item_visibility_masks.h"

#include "archive/access.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/view_state_ids.h"

int PlanItemVisibilityMasks::rowOf(std::uint32_t arrayId)
{
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (Kinds[i] == arrayId)
            return int(i);
    // Callers take -1 as "no such kind": such an array counts as shown and is never overridden.
    return -1;
}

bool PlanItemVisibilityMasks::isShown(std::uint32_t arrayId) const
{
    const int row = rowOf(arrayId);
    // Every override shows its kind, the scene editor's a part of it.
    return row < 0 || !m_overrides[std::size_t(row)].empty() || m_shown[std::size_t(row)];
}

bool PlanItemVisibilityMasks::isShownByUser(std::uint32_t arrayId) const
{
    const int row = rowOf(arrayId);
    return row < 0 || m_shown[std::size_t(row)];
}

bool PlanItemVisibilityMasks::isOverridden(std::uint32_t arrayId) const
{
    const int row = rowOf(arrayId);
    return row >= 0 && !m_overrides[std::size_t(row)].empty();
}

bool PlanItemVisibilityMasks::isScoped(std::uint32_t arrayId) const
{
    const int row = rowOf(arrayId);
    return row >= 0 && !m_overrides[std::size_t(row)].empty()
           && m_overrides[std::size_t(row)].back() == Override::SceneEditorScope;
}

bool PlanItemVisibilityMasks::anyHidden() const
{
    // A scoped kind passes isShown yet leaves items out, so it has to be tested separately.
    for (const std::uint32_t array : Kinds)
        if (!isShown(array) || isScoped(array))
            return true;
    return false;
}

void PlanItemVisibilityMasks::pushOverride(std::uint32_t arrayId, Override value)
{
    if (const int row = rowOf(arrayId); row >= 0)
        m_overrides[std::size_t(row)].push_back(value);
}

void PlanItemVisibilityMasks::popOverride(std::uint32_t arrayId)
{
    if (const int row = rowOf(arrayId); row >= 0 && !m_overrides[std::size_t(row)].empty())
        m_overrides[std::size_t(row)].pop_back();
}

void PlanItemVisibilityMasks::resetChoices()
{
    m_shown.fill(true);
}

std::vector<std::uint32_t> PlanItemVisibilityMasks::update(const PlanItemMaskState& state)
{
    std::vector<std::uint32_t> changed;
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        const bool shown = !state.isHidden(Kinds[i]);
        // Compares the user's choice alone, so a kind is listed even while an override covers it.
        // With all shown, a state hiding 48 and 99 returns just 48.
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
            // Tells a missing state apart from a real change, since the edit function returns
            // early without reporting anything.
            found = true;
            if (visible)
                state->show(arrayId);
            else
                state->hide(arrayId);
        },
        {}, {}, databaseId);
    return committed && found;
}
