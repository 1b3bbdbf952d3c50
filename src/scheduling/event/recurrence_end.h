#pragma once

// When a recurrence stops: at an until date, after a number of times, or never.

#include "scheduling/event/scheduling_enums.h"

#include <QDate>
#include <QMetaType>

#include <cstdint>

namespace Scheduling {

class RecurrenceEnd
{
public:
    // Forever, count -1.
    RecurrenceEnd() = default;

    RecurrenceEndType getType() const { return m_type; }
    // Nothing when unchanged; Count starts at -1, Date at an invalid date.
    void setType(RecurrenceEndType type);
    void resetPayload();

    // Invalid unless the type is Date; setting makes it Date.
    QDate getEndDate() const;
    void setEndDate(const QDate& date);
    // -1 unless the type is Count; setting makes it Count.
    std::int32_t getCount() const;
    void setCount(std::int32_t count);
    void setForever();

    // Date: a valid date; Count: neither 0 nor -1; Forever: always.
    bool isValid() const;

    bool operator==(const RecurrenceEnd& other) const;

private:
    RecurrenceEndType m_type = RecurrenceEndType::Forever;
    QDate m_date;
    std::int32_t m_count = -1;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::RecurrenceEnd)
