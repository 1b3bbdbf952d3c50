#include "model/core/days_of_week_tag.h"

#include "archive/stream.h"

void DaysOfWeekTag::load(Archive::InStream& in)
{
    Tag::load(in);
    in.beginTag(Archive::TagBitset);
    quint8 bits = 0;
    in >> bits;
    in.endTag(Archive::TagBitset);
    days = bits & 0x7F;
    Tag::readEventId(in, eventId);
}

void DaysOfWeekTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    out.beginTag(Archive::TagBitset, true);
    out << quint8(days & 0x7F);
    out.endTag(Archive::TagBitset);
    out << eventId;
}

std::unique_ptr<Archive::ObjectBase> DaysOfWeekTag::clone() const
{
    return std::make_unique<DaysOfWeekTag>(*this);
}

void DaysOfWeekTag::setDay(std::uint8_t day, bool on)
{
    if (day > 6)
        return;
    if (on)
        days |= std::uint8_t(1u << day);
    else
        days &= std::uint8_t(~(1u << day));
}

void DaysOfWeekTag::setDays(std::initializer_list<std::uint8_t> list, bool on)
{
    for (const std::uint8_t day : list)
        setDay(day, on);
}

void DaysOfWeekTag::setDays(const std::vector<std::uint8_t>& list, bool on)
{
    for (const std::uint8_t day : list)
        setDay(day, on);
}

bool DaysOfWeekTag::isDaySet(std::uint8_t day) const
{
    return day <= 6 && (days & (1u << day)) != 0;
}

std::uint8_t DaysOfWeekTag::getFirstDay() const
{
    for (std::uint8_t day = 0; day <= 6; ++day)
        if (isDaySet(day))
            return day;
    return NoDay;
}

std::uint8_t DaysOfWeekTag::getNextDay(std::uint8_t day) const
{
    if (day > 5)
        return NoDay;
    for (std::uint8_t next = day + 1; next <= 6; ++next)
        if (isDaySet(next))
            return next;
    return NoDay;
}
