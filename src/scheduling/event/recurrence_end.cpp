/*
 * Stores how a recurrence stops: at a date, after a count, or not at all. The setters go through
 * setType, which wipes the stored values when the kind changes, so a count or date does not
 * outlive its kind.
 */
#include "scheduling/event/recurrence_end.h"

namespace Scheduling {

void RecurrenceEnd::setType(RecurrenceEndType type)
{
    // Setting the same kind again keeps its value; only a real change resets it.
    if (type == m_type)
        return;
    m_type = type;
    resetPayload();
}

void RecurrenceEnd::resetPayload()
{
    m_count = -1;
    m_date = QDate();
}

QDate RecurrenceEnd::getEndDate() const
{
    return m_type == RecurrenceEndType::Date ? m_date : QDate();
}

void RecurrenceEnd::setEndDate(const QDate& date)
{
    // The kind comes first, since the reset in setType would otherwise wipe the new date. setCount
    // keeps the same order.
    setType(RecurrenceEndType::Date);
    m_date = date;
}

std::int32_t RecurrenceEnd::getCount() const
{
    return m_type == RecurrenceEndType::Count ? m_count : -1;
}

void RecurrenceEnd::setCount(std::int32_t count)
{
    setType(RecurrenceEndType::Count);
    m_count = count;
}

void RecurrenceEnd::setForever()
{
    setType(RecurrenceEndType::Forever);
}

bool RecurrenceEnd::isValid() const
{
    switch (m_type) {
    case RecurrenceEndType::Date:
        return m_date.isValid();
    case RecurrenceEndType::Count:
        // -1 marks a count not yet set, as after setType(Count) from another kind.
        return m_count != 0 && m_count != -1;
    case RecurrenceEndType::Forever:
        return true;
    }
    return false;
}

bool RecurrenceEnd::operator==(const RecurrenceEnd& other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == RecurrenceEndType::Date)
        return m_date == other.m_date;
    if (m_type == RecurrenceEndType::Count)
        return m_count == other.m_count;
    return true;
}

} // namespace Scheduling
