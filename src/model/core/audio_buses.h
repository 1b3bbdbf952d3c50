#pragma once

// The audio bus slots: a project singleton, object 4 of object array 0.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <array>
#include <cstdint>

// Four audio bus slots (buses 200 to 203). An audio unit in its audio mode
// claims the slot of its bus and copies its frequency-band setting into it.
class AudioBuses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(105)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 4;
    static constexpr int SlotCount = 4;

    struct Slot
    {
        bool isUsed = false;
        std::uint8_t bandCount = 0;
        bool operator==(const Slot&) const = default;
    };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Slots out of range: getters give 0, setters do nothing. Claiming a used
    // slot or releasing a free one is reported, then carried out.
    void markUsed(int slot);
    void release(int slot);
    bool isUsed(int slot) const;
    std::uint8_t getBandCount(int slot) const;
    void setBandCount(int slot, std::uint8_t bandCount);
    void clearAll();

private:
    std::array<Slot, SlotCount> m_slots{};
};
