/*
 * Checks the tag classes and the tag membership of objects: date and day arithmetic, limits on
 * input, cloning, and the stored form at current and older archive versions. tagBytes() and name()
 * describe the same number and texts, one as bytes and one through setters, so a tag filled by
 * name() can be compared with hand-written bytes. Tests that depend on the current date install a
 * FixedToday object, which replaces the date function of Tag through the shared variable
 * fixedToday.
 */
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/taggable_object.h"
#include "model/core/tags.h"

#include "archive/type_registry.h"
#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace TagTestFile {

// Shared by the FixedToday objects and readFixedToday(), which takes no arguments and so has to
// find the date here.
QDate fixedToday;
QDate readFixedToday()
{
    return fixedToday;
}

// Puts a fixed "today" in place of the local date for one test.
class FixedToday
{
public:
    // The date is stored before the function is installed, so the function never returns an
    // earlier test's date.
    explicit FixedToday(const QDate& date)
    {
        fixedToday = date;
        previous = Tag::setTodayFunction(&readFixedToday);
    }
    // Runs however the scope is left, so a failing test doesn't leave its date to later ones. Only
    // the function is put back, not the date, so two of these objects should not overlap.
    ~FixedToday() { Tag::setTodayFunction(previous); }

private:
    Tag::TodayFunction previous;
};

// The number and two texts that come first in the stream of each tag class here. The result is a
// copy, to which callers append the fields of the derived class.
Bytes tagBytes()
{
    Bytes b;
    return b.tag(441).u32(2).str("Daytime").str("extra");
}

// Gives a tag the number and texts of tagBytes().
template <class T>
void name(T& tag)
{
    tag.setUserNumber(2);
    tag.setUserName("Daytime");
    tag.setExtraText("extra");
}

// Takes the month as 1 to 12, while the setter counts from 0.
AnnualEventTag annual(int day, int month)
{
    AnnualEventTag tag;
    name(tag);
    tag.setDay(static_cast<std::uint8_t>(day));
    tag.setMonth(static_cast<std::uint8_t>(month - 1));
    return tag;
}

// Besides copying, checks that the clone has the class code of T and no object id. The result is
// null if the clone is of some other class.
template <class T>
std::unique_ptr<T> cloneOf(const T& tag)
{
    std::unique_ptr<Archive::ObjectBase> copy = tag.clone();
    EXPECT_EQ(copy->getInstanceTag(), T::_getClassTag());
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    return std::unique_ptr<T>(dynamic_cast<T*>(copy.release()));
}


TEST(Tag, PlainTagStreams)
{
    Tag tag;
    TestBytes::loadFrom(tag, tagBytes().data, Archive::CurrentArchiveVersion);
    EXPECT_EQ(tag.getUserNumber(), 2u);
    EXPECT_EQ(tag.getUserName(), "Daytime");
    EXPECT_EQ(tag.getExtraText(), "extra");
    EXPECT_EQ(TestBytes::saveToBytes(tag).toHex(), tagBytes().data.toHex());

    // Up to version 375 one more uint32 follows; it is never written.
    Tag old;
    // At version 375 the 99 is read and dropped, and the save below leaves it out. At 376 the same
    // four bytes are not expected, so loadFrom() throws.
    TestBytes::loadFrom(old, tagBytes().u32(99).data, 375);
    EXPECT_EQ(old.getExtraText(), "extra");
    EXPECT_EQ(TestBytes::saveToBytes(old), tagBytes().data);
    EXPECT_ANY_THROW(TestBytes::loadFrom(old, tagBytes().u32(99).data, 376));

    // Gives the source an id, so that the check in cloneOf() shows that the clone doesn't take it
    // over.
    tag.setObjectId(3);
    const auto copy = cloneOf(tag);
    EXPECT_EQ(copy->getExtraText(), "extra");
    Tag text;
    TestBytes::textRoundTrip(tag, text);
    EXPECT_EQ(text.getUserName(), "Daytime");
    EXPECT_EQ(text.getExtraText(), "extra");

    TestBytes::expectEveryTruncationFails<Tag>(tagBytes().data, Archive::CurrentArchiveVersion);
    // A stored tag code creates a tag only.
    EXPECT_ANY_THROW(Archive::createObjectAs<Tag>(444));
    // 505 is the code of a class derived from Tag, so it is accepted and the object has that
    // class. 444, a tag-set code, is refused.
    EXPECT_NE(dynamic_cast<DaysOfWeekTag*>(Archive::createObjectAs<Tag>(505).get()), nullptr);
}

TEST(AnnualEventTag, Validity)
{
    struct Case
    {
        int day, month;
        bool valid;
    };
    // 29 February is valid because no year is stored; 30 February is valid in no year. Days and
    // months are written here from 1.
    const Case cases[] = {
        {29, 2, true}, {30, 2, false}, {31, 4, false}, {30, 4, true}, {31, 12, true},
        {1, 13, false}, {0, 1, false}, {1, 0, false}, {32, 1, false},
    };
    for (const Case& c : cases) {
        AnnualEventTag tag;
        tag.setDay(static_cast<std::uint8_t>(c.day));
        // Month 0 becomes -1 and wraps to 255 in the uint8, so it reaches the tag as a month that
        // is far too large.
        tag.setMonth(static_cast<std::uint8_t>(c.month - 1));
        EXPECT_EQ(tag.isValid(), c.valid) << c.day << "/" << c.month;
        if (!c.valid) {
            // An invalid day and month give an invalid QDate, not a neighbouring valid day.
            EXPECT_FALSE(tag.getNextDate(QDate(2025, 3, 10)).isValid());
        }
    }
    EXPECT_TRUE(annual(29, 2).isFebruary29());
    EXPECT_FALSE(annual(28, 2).isFebruary29());
    EXPECT_EQ(annual(1, 12).getMonth(), 11);
}

TEST(AnnualEventTag, NextDate)
{
    // The result is strictly later than the given year, so a leap year such as 2024 gives 2028 and
    // not itself.
    EXPECT_EQ(AnnualEventTag::nextFebruary29Year(2024), 2028);
    EXPECT_EQ(AnnualEventTag::nextFebruary29Year(2025), 2028);

    struct Case
    {
        QDate today;
        int day, month;
        QDate next;
    };
    // Today itself counts as the next date: 10 March asked on 10 March 2025 stays in 2025, while 1
    // March has passed and moves to 2026. For 29 February the year moves on to one that has that
    // day.
    const Case cases[] = {
        {{2025, 3, 10}, 1, 3, {2026, 3, 1}},  {{2025, 3, 10}, 29, 2, {2028, 2, 29}},
        {{2024, 2, 10}, 29, 2, {2024, 2, 29}}, {{2024, 2, 29}, 29, 2, {2024, 2, 29}},
        {{2024, 3, 1}, 29, 2, {2028, 2, 29}},  {{2025, 3, 10}, 10, 3, {2025, 3, 10}},
        {{2025, 12, 31}, 1, 1, {2026, 1, 1}},
        // 2100 is no leap year: the next 29 February after 2097 is in 2104.
        {{2097, 3, 1}, 29, 2, {2104, 2, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Lives for one pass of the loop. The call without an argument below takes its date from
        // here.
        const FixedToday today(c.today);
        EXPECT_EQ(annual(c.day, c.month).getNextDate(), c.next);
    }
}

TEST(AnnualEventTag, Streams)
{
    AnnualEventTag tag = annual(14, 7);
    tag.setEventId(33);
    // The stream holds the month from 1, so July is 7 here and 6 from getMonth().
    const QByteArray bytes = tagBytes().u8(14).u8(7).u32(33).data;
    EXPECT_EQ(TestBytes::saveToBytes(tag).toHex(), bytes.toHex());

    AnnualEventTag loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getDay(), 14);
    EXPECT_EQ(loaded.getMonth(), 6);
    EXPECT_EQ(loaded.getEventId(), 33u);

    // Before version 363 there is no event link.
    AnnualEventTag old;
    // The u32(0) is the extra field that versions up to 375 have after the texts; the day and
    // month follow it.
    TestBytes::loadFrom(old, tagBytes().u32(0).u8(14).u8(7).data, 362);
    EXPECT_EQ(old.getEventId(), AutoScheduledObject::NoEvent);

    const auto copy = cloneOf(tag);
    EXPECT_EQ(copy->getDay(), 14);
    EXPECT_EQ(copy->getEventId(), 33u);
    AnnualEventTag text;
    TestBytes::textRoundTrip(tag, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), bytes);

    // A new tag has a defined date and no event.
    const AnnualEventTag fresh;
    EXPECT_EQ(fresh.getDay(), 1);
    EXPECT_EQ(fresh.getMonth(), 0);
    EXPECT_EQ(fresh.getEventId(), AutoScheduledObject::NoEvent);
    TestBytes::expectEveryTruncationFails<AnnualEventTag>(bytes, Archive::CurrentArchiveVersion);
}

TEST(AstroOrActualTimeTag, Offsets)
{
    AstroOrActualTimeTag tag;
    EXPECT_EQ(tag.getTimeKind(), AstroOrActualTimeTag::FixedTime);
    EXPECT_FALSE(tag.isAstronomical());
    EXPECT_EQ(tag.getActualTime(), QTime(0, 0));
    EXPECT_EQ(tag.getEventId(), AutoScheduledObject::NoEvent);

    // Any offset on a fixed-time tag changes nothing.
    tag.setAstroOffset(30);
    // The offset belongs to the astronomical kinds, so the 30 is dropped, not kept for a later
    // change of kind.
    EXPECT_EQ(tag.getAstroOffset(), 0);

    tag.setTimeKind(AstroOrActualTimeTag::Sunset);
    EXPECT_TRUE(tag.isAstronomical());
    // An astronomical tag has no clock time to give, and says so with an invalid QTime.
    EXPECT_FALSE(tag.getActualTime().isValid());
    tag.setAstroOffset(1441);
    // The limit is 1440 minutes, a full day, either way. A value beyond it is ignored, not cut to
    // the limit, so the earlier offset stays: 0 here, and -1440 after the attempt with -1441.
    EXPECT_EQ(tag.getAstroOffset(), 0);
    tag.setAstroOffset(-1440);
    EXPECT_EQ(tag.getAstroOffset(), -1440);
    tag.setAstroOffset(-1441);
    EXPECT_EQ(tag.getAstroOffset(), -1440);
    // The offset is kept in minutes but handed on in seconds: -1440 * 60 is -86400.
    EXPECT_EQ(tag.getAstroTime(), (Scheduling::AstroTime{Scheduling::AstroType::Sunset, -86400}));
    EXPECT_TRUE(AstroOrActualTimeTag::isValidAstroOffset(1440));
    EXPECT_FALSE(AstroOrActualTimeTag::isValidAstroOffset(1441));

    // Changing the kind clears the time.
    tag.setTimeKind(AstroOrActualTimeTag::CivilDawn);
    EXPECT_EQ(tag.getAstroOffset(), 0);

    // The first number is the stored kind. 2 is the fixed time and 7 is past the last kind, and
    // both give None.
    const std::pair<std::uint8_t, Scheduling::AstroType> kinds[] = {
        {0, Scheduling::AstroType::Sunrise},      {1, Scheduling::AstroType::Sunset},
        {2, Scheduling::AstroType::None},         {3, Scheduling::AstroType::CivilDawn},
        {4, Scheduling::AstroType::CivilDusk},    {5, Scheduling::AstroType::NauticalDawn},
        {6, Scheduling::AstroType::NauticalDusk}, {7, Scheduling::AstroType::None},
    };
    for (const auto& [kind, type] : kinds)
        EXPECT_EQ(Scheduling::toAstroType(kind), type) << int(kind);
    // The two numberings differ: NauticalDawn is stored as 5 but has the value 0 in AstroType. A
    // plain cast can't replace toAstroType().
    EXPECT_EQ(static_cast<int>(Scheduling::AstroType::NauticalDawn), 0);
    EXPECT_EQ(static_cast<int>(Scheduling::AstroType::None), 6);
}

TEST(AstroOrActualTimeTag, Streams)
{
    AstroOrActualTimeTag tag;
    name(tag);
    tag.setTimeKind(AstroOrActualTimeTag::Sunrise);
    tag.setAstroOffset(-90);
    tag.setEventId(12);
    // Kind 0 is sunrise, and 0xFFA6 is -90 as a signed 16-bit value (65536 - 90 = 65446).
    const QByteArray astro = tagBytes().u8(0).u16(0xFFA6).u32(12).data;
    EXPECT_EQ(TestBytes::saveToBytes(tag).toHex(), astro.toHex());

    // A clock time replaces the offset by the hour and minute bytes.
    tag.setActualTime(QTime(7, 30, 45, 500));
    // Setting a clock time also turns the tag into a fixed-time one. Seconds and milliseconds are
    // dropped, so 7:30:45.500 reads as 7:30.
    EXPECT_FALSE(tag.isAstronomical());
    EXPECT_EQ(tag.getActualTime(), QTime(7, 30));
    const QByteArray fixed = tagBytes().u8(2).u8(7).u8(30).u32(12).data;
    EXPECT_EQ(TestBytes::saveToBytes(tag).toHex(), fixed.toHex());
    // An invalid time is ignored and the previous one stays.
    tag.setActualTime(QTime());
    EXPECT_EQ(tag.getActualTime(), QTime(7, 30));

    AstroOrActualTimeTag loaded;
    TestBytes::loadFrom(loaded, astro, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getTimeKind(), AstroOrActualTimeTag::Sunrise);
    EXPECT_EQ(loaded.getAstroOffset(), -90);
    EXPECT_EQ(loaded.getEventId(), 12u);
    // Loads over the tag that held the offset -90, which shows that loading a clock time also
    // clears the old offset.
    TestBytes::loadFrom(loaded, fixed, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getActualTime(), QTime(7, 30));
    EXPECT_EQ(loaded.getAstroOffset(), 0);

    // A fixed-time tag of version 362 has no event link (and the retired uint32 after the texts).
    AstroOrActualTimeTag old;
    TestBytes::loadFrom(old, tagBytes().u32(0).u8(2).u8(18).u8(5).data, 362);
    EXPECT_EQ(old.getActualTime(), QTime(18, 5));
    EXPECT_EQ(old.getEventId(), AutoScheduledObject::NoEvent);

    const auto copy = cloneOf(loaded);
    EXPECT_EQ(copy->getActualTime(), QTime(7, 30));
    EXPECT_EQ(copy->getEventId(), 12u);
    AstroOrActualTimeTag text;
    TestBytes::textRoundTrip(tag, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), fixed);
    TestBytes::expectEveryTruncationFails<AstroOrActualTimeTag>(astro, Archive::CurrentArchiveVersion);
}

TEST(DaysOfWeekTag, Days)
{
    DaysOfWeekTag tag;
    name(tag);
    EXPECT_EQ(tag.getFirstDay(), DaysOfWeekTag::NoDay);
    tag.setDays({1, 3, 5}, true);
    tag.setDay(9, true); // ignored
    // Days are bits counted from 0, so 1, 3 and 5 give 0x02 + 0x08 + 0x20 = 0x2A. Day 9 has no
    // bit.
    EXPECT_EQ(tag.getDayBits(), 0x2A);
    EXPECT_EQ(tag.getFirstDay(), 1);
    EXPECT_EQ(tag.getNextDay(1), 3);
    // The search looks strictly after the given day and doesn't wrap round to the start of the
    // week; 7 means that no later day is set.
    EXPECT_EQ(tag.getNextDay(5), 7);
    EXPECT_EQ(tag.getNextDay(6), 7);
    EXPECT_EQ(tag.getNextDay(0), 1);
    EXPECT_FALSE(tag.isDaySet(8));
    EXPECT_EQ(DaysOfWeekTag::clampDay(6), 6);
    // Days above 6 become 7, one past the last valid day.
    EXPECT_EQ(DaysOfWeekTag::clampDay(200), 7);

    tag.setEventId(4);
    const QByteArray bytes = tagBytes().tag(19).u8(0x2A).u32(4).data;
    EXPECT_EQ(TestBytes::saveToBytes(tag).toHex(), bytes.toHex());

    // A stored byte with bit 7 set loads every day and drops the eighth bit.
    DaysOfWeekTag loaded;
    TestBytes::loadFrom(loaded, tagBytes().tag(19).u8(0xFF).u32(4).data, Archive::CurrentArchiveVersion);
    for (std::uint8_t day = 0; day <= 6; ++day)
        EXPECT_TRUE(loaded.isDaySet(day));
    EXPECT_EQ(loaded.getDayBits(), 0x7F);
    // Takes days 0 and 6 out of the full 0x7F, which leaves 1 to 5.
    loaded.setDays(std::vector<std::uint8_t>{0, 6}, false);
    EXPECT_EQ(loaded.getFirstDay(), 1);

    DaysOfWeekTag old;
    // Version 362 has the retired uint32 after the texts and no event id after the day byte. 0x41
    // is days 0 and 6.
    TestBytes::loadFrom(old, tagBytes().u32(0).tag(19).u8(0x41).data, 362);
    EXPECT_EQ(old.getEventId(), AutoScheduledObject::NoEvent);
    EXPECT_EQ(old.getFirstDay(), 0);
    EXPECT_EQ(old.getNextDay(0), 6);

    const auto copy = cloneOf(tag);
    EXPECT_EQ(copy->getDayBits(), 0x2A);
    DaysOfWeekTag text;
    TestBytes::textRoundTrip(tag, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), bytes);
    TestBytes::expectEveryTruncationFails<DaysOfWeekTag>(bytes, Archive::CurrentArchiveVersion);
}

TEST(ComplexScheduleTag, EventList)
{
    ComplexScheduleTag tag;
    // The 5 is in the list twice, and a single removal has to take out both while keeping the
    // order of the rest.
    tag.eventIds = {5, 8, 5, 9};
    EXPECT_TRUE(tag.hasEventId(8));
    tag.removeEventId(5);
    EXPECT_EQ(tag.eventIds, (std::vector<std::uint32_t>{8, 9}));
    EXPECT_FALSE(tag.hasEventId(5));

    const QByteArray bytes = tagBytes().tag(6).u32(2).u32(8).u32(9).data;
    name(tag);
    EXPECT_EQ(TestBytes::saveToBytes(tag).toHex(), bytes.toHex());

    // Loading replaces the list, also at old versions (which add the dropped uint32 before it).
    ComplexScheduleTag loaded;
    // A list that is not empty beforehand, so that a load which appended to it would give {1, 7}.
    loaded.eventIds = {1};
    TestBytes::loadFrom(loaded, tagBytes().u32(0).tag(6).u32(1).u32(7).data, 300);
    EXPECT_EQ(loaded.eventIds, std::vector<std::uint32_t>{7});

    EXPECT_EQ(cloneOf(tag)->eventIds, (std::vector<std::uint32_t>{8, 9}));
    ComplexScheduleTag text;
    TestBytes::textRoundTrip(tag, text);
    EXPECT_EQ(text.eventIds, (std::vector<std::uint32_t>{8, 9}));
    TestBytes::expectEveryTruncationFails<ComplexScheduleTag>(bytes, Archive::CurrentArchiveVersion);
}

TEST(TaggableObject, TagMembership)
{
    TaggableObject object;
    object.setTagged(200, true);
    // The bits grow to the id plus one when a tag is set.
    EXPECT_EQ(object.getTags().size(), 201u);
    EXPECT_EQ(object.getTags().count(), 1u);
    EXPECT_TRUE(object.isTagged(200));
    object.setTagged(300, false);
    // Clearing a tag beyond the end doesn't grow them, as a missing bit already reads as not
    // tagged.
    EXPECT_EQ(object.getTags().size(), 201u);
    object.setTagged(0xFFFFFFFFu, true);
    // For 0xFFFFFFFF the id plus one doesn't fit in 32 bits. Setting or toggling this id changes
    // nothing.
    EXPECT_EQ(object.getTags().size(), 201u);

    object.toggleTag(250);
    EXPECT_EQ(object.getTags().size(), 251u);
    EXPECT_TRUE(object.isTagged(250));
    object.toggleTag(250);
    // Toggling off clears the bit but doesn't shrink the set, which is still 251 long below.
    EXPECT_FALSE(object.isTagged(250));
    object.toggleTag(0xFFFFFFFFu);
    EXPECT_EQ(object.getTags().size(), 251u);
    object.setTagged(200, false);
    EXPECT_EQ(object.getTags().count(), 0u);

    // With one low bit set in 251, the copies below have to cope with a long run of unset bits
    // after it.
    object.setTagged(3, true);
    const auto copy = cloneOf(object);
    EXPECT_EQ(copy->getTags(), object.getTags());
    TaggableObject loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(object), Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getTags(), object.getTags());
}

} // namespace TagTestFile
