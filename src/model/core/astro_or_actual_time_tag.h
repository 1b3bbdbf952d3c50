#pragma once

// A tag switched every day at a clock time or at a sun event with an offset.

#include "archive/object_base.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/tag.h"
#include "scheduling/event/astro_time.h"

#include <QTime>

#include <cstdint>

class AstroOrActualTimeTag : public Tag, public AutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(459)

    enum TimeKind : std::uint8_t {
        Sunrise = 0,
        Sunset = 1,
        FixedTime = 2,
        CivilDawn = 3,
        CivilDusk = 4,
        NauticalDawn = 5,
        NauticalDusk = 6,
    };

    static constexpr std::int64_t MaxAstroOffset = 1440; // minutes, one day either side

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint8_t getTimeKind() const { return timeKind; }
    // Clears the time: a fixed time of 00:00, an offset of 0.
    void setTimeKind(std::uint8_t kind);
    bool isAstronomical() const { return isAstronomicalKind(timeKind); }
    static bool isAstronomicalKind(std::uint8_t kind) { return kind != FixedTime; }
    Scheduling::AstroType getAstroType() const { return Scheduling::toAstroType(timeKind); }
    // The sun event with the offset in seconds; no event for a fixed-time tag.
    Scheduling::AstroTime getAstroTime() const;

    // Minutes; 0 for a fixed-time tag.
    std::int64_t getAstroOffset() const;
    // Taken only by an astronomical tag and only within a day either side.
    void setAstroOffset(std::int64_t minutes);
    static bool isValidAstroOffset(std::int64_t minutes);

    // The clock time of a fixed-time tag; invalid for an astronomical one.
    QTime getActualTime() const;
    // A valid time makes the tag a fixed-time tag at its hour and minute.
    void setActualTime(const QTime& time);

private:
    std::uint8_t timeKind = FixedTime;
    // The two bytes of the time: hour and minute of a fixed time, or the offset in minutes.
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::int16_t astroOffset = 0;
};
