/*
 * Keeps either a clock time or a sun event with an offset, chosen by timeKind. Loading, saving and
 * the getters all branch on that kind, and changing it clears both forms, so values of the old
 * kind cannot linger.
 */
#include "model/core/astro_or_actual_time_tag.h"

#include "archive/stream.h"

void AstroOrActualTimeTag::load(Archive::InStream& in)
{
    // The kind must be read before the time, because it decides whether an offset or an hour and
    // minute follow; save() writes the same order.
    Tag::load(in);
    in >> timeKind;
    hour = minute = 0;
    astroOffset = 0;
    if (isAstronomical())
        in >> astroOffset;
    else
        in >> hour >> minute;
    Tag::readEventId(in, eventId);
}

void AstroOrActualTimeTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    out << timeKind;
    if (isAstronomical())
        out << astroOffset;
    else
        out << hour << minute;
    out << eventId;
}

std::unique_ptr<Archive::ObjectBase> AstroOrActualTimeTag::clone() const
{
    return std::make_unique<AstroOrActualTimeTag>(*this);
}

void AstroOrActualTimeTag::setTimeKind(std::uint8_t kind)
{
    timeKind = kind;
    hour = minute = 0;
    astroOffset = 0;
}

Scheduling::AstroTime AstroOrActualTimeTag::getAstroTime() const
{
    // Minutes become seconds: an offset of -30 gives -1800.
    return {getAstroType(), getAstroOffset() * 60};
}

std::int64_t AstroOrActualTimeTag::getAstroOffset() const
{
    return isAstronomical() ? astroOffset : 0;
}

void AstroOrActualTimeTag::setAstroOffset(std::int64_t minutes)
{
    // Other values are ignored, not clamped: 1440 is stored, while 1441 leaves the old offset.
    if (isAstronomical() && isValidAstroOffset(minutes))
        astroOffset = static_cast<std::int16_t>(minutes);
}

bool AstroOrActualTimeTag::isValidAstroOffset(std::int64_t minutes)
{
    return minutes >= -MaxAstroOffset && minutes <= MaxAstroOffset;
}

QTime AstroOrActualTimeTag::getActualTime() const
{
    return isAstronomical() ? QTime() : QTime(hour, minute, 0, 0);
}

void AstroOrActualTimeTag::setActualTime(const QTime& time)
{
    if (!time.isValid())
        return;
    // Must precede the two assignments, since it resets hour and minute.
    setTimeKind(FixedTime);
    hour = static_cast<std::uint8_t>(time.hour());
    minute = static_cast<std::uint8_t>(time.minute());
}
