#pragma once

// Which kinds of plan item the user has hidden, so that the choice lasts
// across saving and reopening: object 14 of object array 35. Each kind is
// named by the object array that holds its items.

#include "archive/object_base.h"

#include <cstdint>
#include <set>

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
