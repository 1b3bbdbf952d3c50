#pragma once

// Tags and tag sets: a tag set is a named group of tags of which at most one is active at a time;
// the time-rule tags switch themselves by schedule.

#include "archive/object_base.h"
#include "archive/record_code.h"

// One state of a tag set, object array 47.
class Tag : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(443)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Tag>(*this); }
};

// A tag switched every day at an astronomical or clock time.
class AstroOrActualTimeTag : public Tag
{
public:
    ARCHIVE_TYPE_CODE(459)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<AstroOrActualTimeTag>(*this);
    }
};

// A tag switched on a set of weekdays.
class DaysOfWeekTag : public Tag
{
public:
    ARCHIVE_TYPE_CODE(505)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DaysOfWeekTag>(*this);
    }
};

// A tag switched on a date every year.
class AnnualEventTag : public Tag
{
public:
    ARCHIVE_TYPE_CODE(507)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<AnnualEventTag>(*this);
    }
};

// A tag switched by a list of events made elsewhere.
class ComplexScheduleTag : public Tag
{
public:
    ARCHIVE_TYPE_CODE(515)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ComplexScheduleTag>(*this);
    }
};

// A named group of tags, object array 46; the base of every kind of tag set.
class TagSet : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(444)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<TagSet>(*this); }
};

// A tag set the user defines.
class CustomTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(457)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CustomTagSet>(*this);
    }
};

// Day and night.
class DayNightTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(458)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DayNightTagSet>(*this);
    }
};

// Normal and emergency operation.
class EmergencyTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(462)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<EmergencyTagSet>(*this);
    }
};

// The phases of a day.
class TwentyFourHourRhythmTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(463)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TwentyFourHourRhythmTagSet>(*this);
    }
};

// Occupied and vacant.
class OccupancyTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(501)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<OccupancyTagSet>(*this);
    }
};

// Positions of a rotary dial.
class RotaryDialTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(503)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<RotaryDialTagSet>(*this);
    }
};

// Kinds of day.
class TypeOfDayTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(506)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TypeOfDayTagSet>(*this);
    }
};

// Seasons of the year.
class SeasonTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(508)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<SeasonTagSet>(*this);
    }
};

// Open and closed by opening periods.
class OpeningTimesTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(512)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<OpeningTimesTagSet>(*this);
    }
};

// States of a hardware input.
class HardwareInputTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(519)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<HardwareInputTagSet>(*this);
    }
};

// States of a partner building-control output.
class CorvaneOutputTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(656)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CorvaneOutputTagSet>(*this);
    }
};

// One opening period of an opening-times tag set.
class OpenPeriod
{
public:
    ARCHIVE_RECORD_CODE(OpenPeriod, 513)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
