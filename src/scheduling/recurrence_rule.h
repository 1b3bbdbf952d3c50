#pragma once

// How a schedule recurs: a recurrence type, an interval (every n days, weeks,
// months or years) and a 32-bit payload whose bytes mean what the type says.

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Scheduling {

enum class RecurrenceType : std::uint8_t {
    Once = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyByDay = 3,
    MonthlyByDate = 4,
    Yearly = 5,
    YearlyByDate = 6,
    YearlyByDay = 7,
};

class RecurrenceRule
{
public:
    // Once, interval 1.
    RecurrenceRule() = default;

    RecurrenceType getType() const { return m_type; }
    // No change when the type is the same; otherwise the payload is cleared and
    // the interval becomes 1.
    void setType(RecurrenceType type);

    std::uint16_t getInterval() const { return m_interval; }
    void setInterval(std::uint16_t interval) { m_interval = interval; }

    // The payload bytes: weekly DayFlags in byte 0; monthly by day DayFlags and
    // WeekFlags in bytes 0 and 1; monthly by date the day in byte 0; yearly by
    // date MonthFlags in bytes 0-1 and the day in byte 2; yearly by day
    // MonthFlags in bytes 0-1, DayFlags in byte 2 and WeekFlags in byte 3.
    std::uint32_t getPayload() const { return m_payload; }
    void setPayload(std::uint32_t payload) { m_payload = payload; }

    // The current stream form: uint8 type, uint16 interval, the payload fields
    // of the type. Reading applies the type with setType; before archive 685
    // the interval is stored only by daily rules, as their payload.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const RecurrenceRule&) const = default;

private:
    RecurrenceType m_type = RecurrenceType::Once;
    std::uint16_t m_interval = 1;
    std::uint32_t m_payload = 0;
};

} // namespace Scheduling
