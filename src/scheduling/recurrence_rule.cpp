/*
 * Reads and writes a recurrence rule and resets it when its type changes. load packs the stored
 * fields of a type into the 32-bit payload and save takes them out of the same bytes, so the two
 * switches must agree for each type.
 */
#include "scheduling/recurrence_rule.h"

#include "archive/stream.h"

namespace Scheduling {

namespace {

// The archive version from which every rule stores its interval after the type.
constexpr quint16 IntervalForEveryType = 685;

// The shift brings the wanted byte down and the cast drops the rest: index 2 of 0x00150003 is
// 0x15. The index must be 0 to 3.
std::uint8_t byteOf(std::uint32_t payload, int index)
{
    return static_cast<std::uint8_t>(payload >> (8 * index));
}

} // namespace

void RecurrenceRule::setType(RecurrenceType type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_payload = 0;
    m_interval = 1;
}

void RecurrenceRule::load(Archive::InStream& in)
{
    quint8 type = 0;
    in >> type;
    // A fresh start for the stored type, whatever this rule held before.
    m_type = static_cast<RecurrenceType>(type);
    // Set directly, because setType would keep the old payload and interval when the stored type
    // equals the current one.
    m_payload = 0;
    m_interval = 1;
    if (in.version >= IntervalForEveryType)
        in >> m_interval;

    quint8 a = 0;
    quint8 b = 0;
    quint16 months = 0;
    switch (m_type) {
    case RecurrenceType::Daily:
        if (in.version < IntervalForEveryType) {
            quint16 interval = 0;
            in >> interval;
            // A stored 0 becomes 1 here; the interval read above for newer archives is taken as it
            // is.
            m_interval = interval == 0 ? 1 : interval;
        }
        break;
    case RecurrenceType::Weekly:
        in >> a;
        m_payload = a;
        break;
    case RecurrenceType::MonthlyByDay:
        in >> a >> b;
        m_payload = a | (std::uint32_t(b) << 8);
        break;
    case RecurrenceType::MonthlyByDate:
        in >> a;
        m_payload = a;
        break;
    case RecurrenceType::YearlyByDate:
        in >> months >> a;
        // Months 0x0003 and day 21 give 0x00150003.
        m_payload = months | (std::uint32_t(a) << 16);
        break;
    case RecurrenceType::YearlyByDay:
        in >> months >> a >> b;
        // Without the cast, b would be shifted as a signed int, which has no room for its top bit.
        m_payload = months | (std::uint32_t(a) << 16) | (std::uint32_t(b) << 24);
        break;
    default:
        break; // once, plain yearly and unknown types carry nothing
    }
}

void RecurrenceRule::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(m_type) << quint16(m_interval);
    switch (m_type) {
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyByDate:
        out << quint8(byteOf(m_payload, 0));
        break;
    case RecurrenceType::MonthlyByDay:
        out << quint8(byteOf(m_payload, 0)) << quint8(byteOf(m_payload, 1));
        break;
    case RecurrenceType::YearlyByDate:
        out << quint16(m_payload & 0xFFFF) << quint8(byteOf(m_payload, 2));
        break;
    case RecurrenceType::YearlyByDay:
        out << quint16(m_payload & 0xFFFF) << quint8(byteOf(m_payload, 2)) << quint8(byteOf(m_payload, 3));
        break;
    default:
        break;
    }
}

} // namespace Scheduling
