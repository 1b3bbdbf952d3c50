#pragma once

// Tags: the states of a tag set. Plain tags are switched by hand, by control
// panels or by the tag engine; the time-rule tags carry a rule from which the
// schedule builder makes the scheduling events that switch them.

#include "archive/object_base.h"
#include "model/core/user_object_id.h"
#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <initializer_list>
#include <vector>

class Tag : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(443)
    static constexpr Archive::ArrayId _getArrayId() { return 47; }

    // Where time rules take "today" from; the local date unless replaced.
    using TodayFunction = QDate (*)();
    static QDate today();
    // Installs a clock (null restores the local date) and returns the previous one.
    static TodayFunction setTodayFunction(TodayFunction function);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getExtraText() const { return extraText; }
    void setExtraText(const QString& text) { extraText = text; }

private:
    QString extraText;
};

// The one scheduling event (object array 52) that switches a tag; none until
// the schedule builder has made it.
class AutoScheduledObject
{
public:
    static constexpr std::uint32_t NoEvent = 0xFFFFFFFFu;

    std::uint32_t getEventId() const { return eventId; }
    void setEventId(std::uint32_t id) { eventId = id; }

protected:
    std::uint32_t eventId = NoEvent;
};

// The scheduling events of a tag switched by events made elsewhere.
class ComplexAutoScheduledObject
{
public:
    std::vector<std::uint32_t> eventIds;
};

// A tag switched on one date every year.
class AnnualEventTag : public Tag, public AutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(507)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Whether the day exists in the month of a leap year (29 February is valid).
    bool isValid() const;
    // Month 0 January to 11 December (stored one higher).
    std::uint8_t getMonth() const { return static_cast<std::uint8_t>(month - 1); }
    void setMonth(std::uint8_t monthFromZero) { month = static_cast<std::uint8_t>(monthFromZero + 1); }
    std::uint8_t getDay() const { return day; }
    void setDay(std::uint8_t dayOfMonth) { day = dayOfMonth; }
    bool isFebruary29() const { return month == 2 && day == 29; }

    // The next multiple of four after the year.
    static int nextFebruary29Year(int year);
    // The first date on or after today on which the tag's date falls; invalid when the tag is.
    QDate getNextDate() const { return getNextDate(today()); }
    QDate getNextDate(const QDate& today) const;

private:
    std::uint8_t day = 1;
    std::uint8_t month = 1; // 1-12
};

// A tag switched every day at a clock time or at a sun event with an offset.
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

// A tag switched on a set of weekdays, 0 Sunday to 6 Saturday.
class DaysOfWeekTag : public Tag, public AutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(505)

    static constexpr std::uint8_t NoDay = 7;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Days above 6 are ignored.
    void setDay(std::uint8_t day, bool on);
    void setDays(std::initializer_list<std::uint8_t> list, bool on);
    void setDays(const std::vector<std::uint8_t>& list, bool on);
    bool isDaySet(std::uint8_t day) const;
    // The lowest selected day; NoDay when none.
    std::uint8_t getFirstDay() const;
    // The lowest selected day after `day`; NoDay when none or the day is past Friday.
    std::uint8_t getNextDay(std::uint8_t day) const;
    static std::uint8_t clampDay(std::uint8_t value) { return value < 7 ? value : NoDay; }
    // Bit 0 Sunday to bit 6 Saturday.
    std::uint8_t getDayBits() const { return days; }

private:
    std::uint8_t days = 0;
};

// A tag switched by a list of scheduling events made elsewhere (the opening periods of a set).
class ComplexScheduleTag : public Tag, public ComplexAutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(515)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool hasEventId(std::uint32_t id) const;
    // Removes every occurrence; the rest keep their order.
    void removeEventId(std::uint32_t id);
};
