#pragma once

// The plan's visibility of its five kinds of item. Each kind has the user's
// choice (kept in step with the stored state: all of its items or none) and
// a stack of overrides that the canvas modes push while they need the kind:
// the top override is in force, and popping the last one brings the user's
// choice back. The scene editor's override shows only the fixtures of the
// edited scene's space.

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

    enum class Override { ShowAll, SceneEditorScope };

    // The kind shows (all its items, or the scene editor's scope).
    bool isShown(std::uint32_t arrayId) const;
    // The user's own choice, whatever a mode forces.
    bool isShownByUser(std::uint32_t arrayId) const;
    // A mode holds the kind: its check box cannot change it.
    bool isOverridden(std::uint32_t arrayId) const;
    bool isScoped(std::uint32_t arrayId) const;
    // Some kind is hidden now, by the user or by a mode.
    bool anyHidden() const;

    // Both ignore an array that is no kind; a pop without a push does nothing.
    void pushOverride(std::uint32_t arrayId, Override value);
    void popOverride(std::uint32_t arrayId);
    // Every user choice back to shown (no project); the modes' overrides stay.
    void resetChoices();

    // Takes the state's hidden kinds; returns the kinds whose mask changed, in
    // the order of Kinds, for the plan to draw again. Ids that name none of
    // the kinds play no part.
    std::vector<std::uint32_t> update(const PlanItemMaskState& state);

    // Through an edit of the stored state: hides the kind (visible false) or
    // shows it again. False when the project has no such state or the edit
    // failed.
    static bool commitArrayVisibility(std::uint32_t arrayId, bool visible, Archive::DatabaseId databaseId = 0);

private:
    static int rowOf(std::uint32_t arrayId);

    std::array<bool, Kinds.size()> m_shown{true, true, true, true, true};
    std::array<std::vector<Override>, Kinds.size()> m_overrides;
};
