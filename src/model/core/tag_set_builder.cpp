#include "model/core/tag_set_builder.h"

#include "model/core/corvane_output_tag_set.h"
#include "model/core/custom_tag_set.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/hardware_input_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/season_tag_set.h"
#include "model/core/tag.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/twenty_four_hour_rhythm_tag_set.h"
#include "model/core/type_of_day_tag_set.h"

#include <QCoreApplication>

namespace {

QString builderText(const char* text)
{
    return QCoreApplication::translate("TagSetBuilder", text);
}

class TagList
{
public:
    template <class T>
    T& add(const char* name)
    {
        auto tag = std::make_unique<T>();
        tag->setUserNumber(static_cast<std::uint32_t>(tags.size() + 1));
        if (name)
            tag->setUserName(builderText(name));
        T& added = *tag;
        tags.push_back(std::move(tag));
        return added;
    }

    void addAstronomical(const char* name, AstroOrActualTimeTag::TimeKind kind)
    {
        add<AstroOrActualTimeTag>(name).setTimeKind(kind);
    }

    void addClockTime(const char* name, int hour)
    {
        add<AstroOrActualTimeTag>(name).setActualTime(QTime(hour, 0));
    }

    void addWeekdays(const char* name, std::initializer_list<std::uint8_t> days)
    {
        add<DaysOfWeekTag>(name).setDays(days, true);
    }

    void addAnnual(const char* name, std::uint8_t monthFromZero)
    {
        auto& tag = add<AnnualEventTag>(name);
        tag.setDay(1);
        tag.setMonth(monthFromZero);
    }

    std::vector<std::unique_ptr<Tag>> tags;
};

} // namespace

std::unique_ptr<TagSet> TagSetBuilder::makeTagSet(std::uint8_t type)
{
    switch (type) {
    case TagSet::Occupancy:
        return std::make_unique<OccupancyTagSet>();
    case TagSet::DayNight:
        return std::make_unique<DayNightTagSet>();
    case TagSet::TwentyFourHourRhythm:
        return std::make_unique<TwentyFourHourRhythmTagSet>();
    case TagSet::TypeOfDay:
        return std::make_unique<TypeOfDayTagSet>();
    case TagSet::OpeningTimes:
        return std::make_unique<OpeningTimesTagSet>();
    case TagSet::Emergency:
        return std::make_unique<EmergencyTagSet>();
    case TagSet::Season:
        return std::make_unique<SeasonTagSet>();
    case TagSet::RotaryDial:
        return std::make_unique<RotaryDialTagSet>();
    case TagSet::HardwareInput:
        return std::make_unique<HardwareInputTagSet>();
    case TagSet::CorvaneOutput:
        return std::make_unique<CorvaneOutputTagSet>();
    case TagSet::Custom:
        return std::make_unique<CustomTagSet>();
    case TagSet::PlainBase:
        return std::make_unique<TagSet>();
    default:
        return nullptr;
    }
}

std::vector<std::unique_ptr<Tag>> TagSetBuilder::makeTags(std::uint8_t type, std::uint32_t plainCount)
{
    using K = AstroOrActualTimeTag;
    TagList list;
    switch (type) {
    case TagSet::Occupancy:
        list.add<Tag>(QT_TRANSLATE_NOOP("TagSetBuilder", "Unoccupied"));
        list.add<Tag>(QT_TRANSLATE_NOOP("TagSetBuilder", "Occupied"));
        break;
    case TagSet::DayNight:
        list.addAstronomical(QT_TRANSLATE_NOOP("TagSetBuilder", "Night-time"), K::Sunset);
        list.addAstronomical(QT_TRANSLATE_NOOP("TagSetBuilder", "Daytime"), K::Sunrise);
        break;
    case TagSet::TwentyFourHourRhythm:
        list.addAstronomical(QT_TRANSLATE_NOOP("TagSetBuilder", "Morning"), K::CivilDawn);
        list.addClockTime(QT_TRANSLATE_NOOP("TagSetBuilder", "Afternoon"), 12);
        list.addAstronomical(QT_TRANSLATE_NOOP("TagSetBuilder", "Evening"), K::Sunset);
        list.addClockTime(QT_TRANSLATE_NOOP("TagSetBuilder", "Overnight"), 0);
        break;
    case TagSet::TypeOfDay:
        list.addWeekdays(QT_TRANSLATE_NOOP("TagSetBuilder", "Non-working"), {0, 6});
        list.addWeekdays(QT_TRANSLATE_NOOP("TagSetBuilder", "Working"), {1, 2, 3, 4, 5});
        break;
    case TagSet::OpeningTimes:
        list.add<Tag>(QT_TRANSLATE_NOOP("TagSetBuilder", "Closed"));
        list.add<ComplexScheduleTag>(QT_TRANSLATE_NOOP("TagSetBuilder", "Open"));
        break;
    case TagSet::Emergency:
        list.add<Tag>(QT_TRANSLATE_NOOP("TagSetBuilder", "Non-Emergency"));
        list.add<Tag>(QT_TRANSLATE_NOOP("TagSetBuilder", "Emergency"));
        break;
    case TagSet::Season:
        list.addAnnual(QT_TRANSLATE_NOOP("TagSetBuilder", "Spring"), 2);
        list.addAnnual(QT_TRANSLATE_NOOP("TagSetBuilder", "Summer"), 5);
        list.addAnnual(QT_TRANSLATE_NOOP("TagSetBuilder", "Autumn"), 8);
        list.addAnnual(QT_TRANSLATE_NOOP("TagSetBuilder", "Winter"), 11);
        break;
    case TagSet::RotaryDial:
    case TagSet::Custom:
        for (std::uint32_t i = 0; i < plainCount; ++i)
            list.add<Tag>(nullptr);
        break;
    default:
        break;
    }
    return std::move(list.tags);
}
