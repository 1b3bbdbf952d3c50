#pragma once

// The project's RDM test schedules, the single object 21 of project array 0:
// per 32-bit key an optional schedule.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/output/universe.h"
#include "scheduling/test_schedule.h"

#include <cstdint>
#include <map>
#include <optional>

class RdmProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(654)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingleObjectId = 21;

    // The key older archives kept their single schedule under.
    static constexpr std::uint32_t LegacyKey = 0xFFFFFFFFu;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Empty when the key is absent or has no schedule.
    std::optional<TestSchedule> getTestSchedule(std::uint32_t key) const;
    void setTestSchedule(std::uint32_t key, const TestSchedule& schedule) { m_testSchedules[key] = schedule; }
    // Enters the key without a schedule when it is absent.
    void addTestScheduleKey(std::uint32_t key) { m_testSchedules.try_emplace(key); }
    bool hasTestSchedule(std::uint32_t key) const;
    bool containsTestScheduleKey(std::uint32_t key) const { return m_testSchedules.count(key) != 0; }
    const std::map<std::uint32_t, std::optional<TestSchedule>>& getTestSchedules() const { return m_testSchedules; }

private:
    std::map<std::uint32_t, std::optional<TestSchedule>> m_testSchedules;
};
