/*
 * Keeps the RDM test schedules in a map by key and moves them to and from the project archive. A
 * key can be present without a schedule, and both load and save keep that state apart from an
 * absent key. Archives before version 604 hold one unkeyed schedule, which load files under
 * LegacyKey; save writes the map form only.
 */
#include "model/output/rdm_project_properties.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/remote_device.h"
#include "model/interfaces/object_lookup.h"

#include <cstdio>

namespace {

// The archive version from which the properties keep a map of schedules.
constexpr quint16 FirstScheduleMap = 604;

// The smallest stored map entry: key, optional tag and presence flag.
constexpr quint64 MinScheduleEntry = 4 + 2 + 1;

// The presence flag decides whether a schedule record follows. The end tag is read in both cases,
// so the stream stands at the next entry even when there is no schedule.
std::optional<TestSchedule> readOptionalSchedule(Archive::InStream& in)
{
    std::optional<TestSchedule> schedule;
    in.beginTag(Archive::TagOptional);
    bool present = false;
    in >> present;
    if (present) {
        TestSchedule stored;
        Archive::readRecord(in, stored);
        schedule = stored;
    }
    in.endTag(Archive::TagOptional);
    return schedule;
}

void writeOptionalSchedule(Archive::OutStream& out, const std::optional<TestSchedule>& schedule)
{
    out.beginTag(Archive::TagOptional, true);
    out << schedule.has_value();
    if (schedule)
        Archive::writeRecord(out, *schedule);
    out.endTag(Archive::TagOptional);
}

} // namespace

std::unique_ptr<Archive::ObjectBase> RdmProjectProperties::clone() const
{
    return std::make_unique<RdmProjectProperties>(*this);
}

// A key entered without a schedule gives the same empty result as an absent one;
// containsTestScheduleKey tells them apart.
std::optional<TestSchedule> RdmProjectProperties::getTestSchedule(std::uint32_t key) const
{
    const auto found = m_testSchedules.find(key);
    return found == m_testSchedules.end() ? std::nullopt : found->second;
}

bool RdmProjectProperties::hasTestSchedule(std::uint32_t key) const
{
    const auto found = m_testSchedules.find(key);
    return found != m_testSchedules.end() && found->second.has_value();
}

void RdmProjectProperties::load(Archive::InStream& in)
{
    m_testSchedules.clear();
    if (in.version < FirstScheduleMap) {
        // The old form has neither count nor key. The entry is made even when the stored schedule
        // is empty.
        m_testSchedules[LegacyKey] = readOptionalSchedule(in);
        return;
    }
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinScheduleEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        in >> key;
        // Looking the entry up before reading the schedule creates it, so a key stored without a
        // schedule survives the load.
        std::optional<TestSchedule>& entry = m_testSchedules[key];
        // A later occurrence of a key replaces its schedule only when it holds one.
        if (std::optional<TestSchedule> schedule = readOptionalSchedule(in))
            entry = schedule;
    }
    in.endTag(Archive::TagMap);
}

void RdmProjectProperties::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_testSchedules.size());
    for (const auto& [key, schedule] : m_testSchedules) {
        out << quint32(key);
        writeOptionalSchedule(out, schedule);
    }
    out.endTag(Archive::TagMap);
}
