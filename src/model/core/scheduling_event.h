#pragma once

// The project's scheduled event: a scheduling event that also names the array
// of the object it drives (a tag or a scene), kept in the schedule array. It
// lives beside the model because both arrays are the model's.

#include "model/core/project_arrays.h"
#include "scheduling/scheduling_event.h"

#include <cstdint>

namespace Vesko {

class SchedulingEvent : public Scheduling::Event
{
public:
    ARCHIVE_TYPE_CODE(509)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Schedule; }

    std::uint32_t getDataObjectArray() const { return m_dataObjectArray; }
    void setDataObjectArray(std::uint32_t array) { m_dataObjectArray = array; }

    bool operator==(const SchedulingEvent& other) const;

private:
    std::uint32_t m_dataObjectArray = 0xFFFFFFFFu;
};

} // namespace Vesko
