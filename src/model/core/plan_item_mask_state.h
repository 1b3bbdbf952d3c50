#pragma once

// Which kinds of plan item the user has hidden, so that the choice lasts
// across saving and reopening: object 14 of object array 35. Each kind is
// named by the object array that holds its items.

#include "archive/object_base.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class PlanItemMaskState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(520)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PlanItemMaskState>(*this);
    }

    const std::set<std::uint32_t>& getHiddenArrays() const { return m_hiddenArrays; }
    void setHiddenArrays(std::set<std::uint32_t> arrays) { m_hiddenArrays = std::move(arrays); }
    bool isHidden(std::uint32_t arrayId) const { return m_hiddenArrays.count(arrayId) != 0; }
    void hide(std::uint32_t arrayId) { m_hiddenArrays.insert(arrayId); }
    void show(std::uint32_t arrayId) { m_hiddenArrays.erase(arrayId); }

    // The array ids as a set of uint32, ascending.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::set<std::uint32_t> m_hiddenArrays;
};

// The plan's visibility of its five kinds of item, kept in step with the
// stored state: a kind either shows all of its items or none.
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
