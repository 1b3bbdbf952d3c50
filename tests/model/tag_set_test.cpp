/*
 * Checks the tag set classes: their defaults, cloning, stored form at several archive versions,
 * tag list editing, and the builder that makes sets with their tags. The table in kinds() drives
 * the tests that loop over the kinds, each row giving a factory and the expected values. Streams
 * are either written by hand with Bytes, starting from baseBytes(), or produced by saving a set;
 * loadFrom() then reads them back and throws if a byte is left over, so a field read at the wrong
 * version fails the test. expectBaseFields() holds the values that match baseBytes(), and the two
 * must change together.
 */
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/corvane_output_tag_set.h"
#include "model/core/custom_tag_set.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/hardware_input_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/season_tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/core/tags.h"
#include "model/core/twenty_four_hour_rhythm_tag_set.h"
#include "model/core/type_of_day_tag_set.h"

#include "archive/type_registry.h"
#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using TestBytes::Bytes;
using namespace std::chrono_literals;

namespace TagSetTestFile {

// The common fields as stored at the current version.
Bytes baseBytes(std::uint32_t fade = 250, std::vector<std::uint32_t> tags = {10, 11})
{
    // Order of the fields: user number and name under tag 441, enabled flag, timeout in seconds,
    // fade in hundredths of a second, recall type, colour, control-panel flag, calendar flag, the
    // tag ids under tag 6 with their count, and last the flag for showing the default tag on
    // schedules.
    Bytes b;
    b.tag(441).u32(4).str("Hall");
    b.u8(0).u32(60).u32(fade).u8(1).u32(0xFF112233).u8(0).u8(1);
    b.tag(6).u32(static_cast<std::uint32_t>(tags.size()));
    for (std::uint32_t id : tags)
        b.u32(id);
    // The chained call yields a reference to the local object, so the return copies it. Callers
    // can append the extra field of a derived kind to their own copy.
    return b.u8(1);
}

// Holds only for the default arguments of baseBytes(). The stored fade of 250 hundredths reads
// back as 2500 ms, and recall byte 1 as KeepLevels.
void expectBaseFields(const TagSet& set)
{
    EXPECT_EQ(set.getUserNumber(), 4u);
    EXPECT_EQ(set.getUserName(), "Hall");
    EXPECT_FALSE(set.isEnabled());
    EXPECT_EQ(set.getTimeout(), 60s);
    EXPECT_EQ(set.getFadeTime(), 2500ms);
    EXPECT_EQ(set.getRecallType(), SceneRecallType::KeepLevels);
    EXPECT_EQ(set.getColour(), 0xFF112233u);
    EXPECT_FALSE(set.canControlPanelEdit());
    EXPECT_TRUE(set.canCalendarEdit());
    EXPECT_EQ(set.getTagIds(), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_TRUE(set.isDefaultTagVisibleOnSchedule());
}

// Rows of kinds() fill these members by position. Several neighbours are bool, so swapping two of
// them here still compiles and silently exchanges the expected values.
struct KindDefaults
{
    const char* name;
    std::function<std::unique_ptr<TagSet>()> make;
    std::uint32_t code;
    TagSet::Type type;
    bool calendarEditable, hasDefault, showsDefault, dialDriven;
    std::int64_t timeoutSeconds;
    std::uint32_t fadeHundredths;
    SceneRecallType recall;
    bool controlPanel, calendar, defaultVisible;
};

// The lambda makes a new T on each call and its pointer converts to the base pointer, so T has to
// derive from TagSet. Changes that one test makes to a set never reach another test through the
// table.
template <class T>
std::function<std::unique_ptr<TagSet>()> maker()
{
    return [] { return std::make_unique<T>(); };
}

const std::vector<KindDefaults>& kinds()
{
    using R = SceneRecallType;
    // Built once, on the first call. Timeouts are in seconds and fades in hundredths, so 900 is 15
    // minutes and 30000 is 300 s. A new kind needs a row here to be covered by the looping tests.
    static const std::vector<KindDefaults> table = {
        {"TagSet", maker<TagSet>(), 444, TagSet::PlainBase, true, true, true, false, 0, 0, R::ResetLevels, true,
         true, false},
        {"Occupancy", maker<OccupancyTagSet>(), 501, TagSet::Occupancy, false, true, true, false, 900, 200,
         R::ResetLevels, true, false, false},
        {"DayNight", maker<DayNightTagSet>(), 458, TagSet::DayNight, true, true, true, false, 0, 30000,
         R::ResetLevels, true, true, true},
        {"Rhythm", maker<TwentyFourHourRhythmTagSet>(), 463, TagSet::TwentyFourHourRhythm, true, false, true, false,
         0, 30000, R::KeepLevels, true, false, false},
        {"TypeOfDay", maker<TypeOfDayTagSet>(), 506, TagSet::TypeOfDay, true, false, true, false, 0, 30000,
         R::ResetLevels, true, true, false},
        {"OpeningTimes", maker<OpeningTimesTagSet>(), 512, TagSet::OpeningTimes, true, true, true, false, 0, 30000,
         R::ResetLevels, true, true, false},
        {"Emergency", maker<EmergencyTagSet>(), 462, TagSet::Emergency, false, true, false, false, 0, 100,
         R::Emergency, true, false, false},
        {"Season", maker<SeasonTagSet>(), 508, TagSet::Season, true, false, true, false, 0, 30000, R::ResetLevels,
         true, true, false},
        {"RotaryDial", maker<RotaryDialTagSet>(), 503, TagSet::RotaryDial, false, true, false, true, 0, 100,
         R::ResetLevels, false, false, false},
        {"HardwareInput", maker<HardwareInputTagSet>(), 519, TagSet::HardwareInput, true, true, true, false, 0, 0,
         R::ResetLevels, true, true, false},
        {"CorvaneOutput", maker<CorvaneOutputTagSet>(), 656, TagSet::CorvaneOutput, false, true, true, false, 0,
         30000, R::ResetLevels, false, false, false},
        {"Custom", maker<CustomTagSet>(), 457, TagSet::Custom, true, true, true, false, 0, 0, R::ResetLevels, true,
         true, false},
    };
    return table;
}

// Saves the set and loads the bytes into a fresh set made from the stored type code.
std::unique_ptr<TagSet> binaryCopy(const TagSet& set)
{
    // saveToBytes() writes the fields without the class code, so the right class has to be made
    // from the instance tag before loading. Loading into a plain TagSet would leave the extra
    // field of a derived kind unread.
    std::unique_ptr<TagSet> loaded = Archive::createObjectAs<TagSet>(set.getInstanceTag());
    TestBytes::loadFrom(*loaded, TestBytes::saveToBytes(set), Archive::CurrentArchiveVersion);
    return loaded;
}


// Reads the getters of untouched sets. The checks inside the loop cover what the kinds have in
// common; those after it cover fields that exist in one kind, which the table has no column for.
TEST(TagSet, EveryKindHasItsDefaults)
{
    for (const KindDefaults& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<TagSet> set = kind.make();
        EXPECT_EQ(set->getInstanceTag(), kind.code);
        EXPECT_EQ(set->getType(), kind.type);
        EXPECT_EQ(set->isCalendarEditable(), kind.calendarEditable);
        EXPECT_EQ(set->hasDefaultTag(), kind.hasDefault);
        EXPECT_EQ(set->showsDefaultTag(), kind.showsDefault);
        EXPECT_EQ(set->isDialDriven(), kind.dialDriven);
        EXPECT_EQ(set->getTimeout().count(), kind.timeoutSeconds);
        EXPECT_EQ(set->getFadeTimeHundredths(), kind.fadeHundredths);
        EXPECT_EQ(set->getRecallType(), kind.recall);
        EXPECT_EQ(set->canControlPanelEdit(), kind.controlPanel);
        EXPECT_EQ(set->canCalendarEdit(), kind.calendar);
        EXPECT_EQ(set->isDefaultTagVisibleOnSchedule(), kind.defaultVisible);
        EXPECT_TRUE(set->isEnabled());
        EXPECT_EQ(set->getColour(), 0u);
        EXPECT_TRUE(set->getTagIds().empty());
        // A set made directly has no id until setObjectId() gives it one.
        EXPECT_EQ(set->getObjectId(), Archive::INVALID_OBJECT);
    }
    // The constant converts to milliseconds without a cast, and 300000 ms equals the 30000
    // hundredths in the Season row.
    EXPECT_EQ(std::chrono::milliseconds(SeasonTagSet::defaultFadeTime), 300000ms);
    EXPECT_EQ(DayNightTagSet().getFadeTime(), 300000ms);
    EXPECT_TRUE(OccupancyTagSet().isBlinkWarningOn());
    EXPECT_EQ(CorvaneOutputTagSet().getOutputSetting(), 16);
    EXPECT_EQ(SeasonTagSet().getUpdateTime(), QTime(0, 0));
    EXPECT_EQ(TypeOfDayTagSet().getUpdateTime(), QTime(0, 0));
    EXPECT_TRUE(CustomTagSet().getDescription().isEmpty());
    EXPECT_TRUE(OpeningTimesTagSet().getOpenPeriods().empty());
}

// Every kind, the plain base and the hardware-input kind included, copies
// with its kind and every field, and round trips through both streams.
TEST(TagSet, ClonesAndStreamsKeepTheKind)
{
    for (const KindDefaults& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TagSet> set = kind.make();
        // A real id is set so that the check on the clone below can tell a dropped id from one
        // that was never there.
        set->setObjectId(7);
        // The line break comes back as a space in both the clone and the loaded set.
        set->setUserName("Two\nlines");
        set->setUserNumber(3);
        set->setEnabled(false);
        set->setTimeout(125s);
        // A multiple of 10 ms, since the fade is kept in hundredths: 4560 ms is 456 and returns
        // unchanged.
        set->setFadeTime(4560ms);
        set->setColour(0x80FF0000);
        // The opposite of the kind's default, so a copy that merely kept the value from its
        // constructor is caught.
        set->setEditableByCalendar(!kind.calendar);
        set->setDefaultTagVisibleOnSchedule(true);
        set->insertTag(21);
        // Index 0 puts 20 in front of 21, which makes the expected order {20, 21} differ from the
        // order of insertion.
        set->insertTag(20, 0);

        // clone() returns a pointer to a more general base, so ownership is released and taken up
        // again as a TagSet. The cast is unchecked and relies on the clone being a tag set; the
        // instance tag is compared just after.
        const auto copy = std::unique_ptr<TagSet>(static_cast<TagSet*>(set->clone().release()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getInstanceTag(), kind.code);
        EXPECT_EQ(copy->getType(), kind.type);
        EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);

        const std::unique_ptr<TagSet> loaded = binaryCopy(*set);
        for (const TagSet* other : {copy.get(), loaded.get()}) {
            EXPECT_EQ(other->getUserName(), "Two lines");
            EXPECT_EQ(other->getUserNumber(), 3u);
            EXPECT_FALSE(other->isEnabled());
            EXPECT_EQ(other->getTimeout(), 125s);
            EXPECT_EQ(other->getFadeTime(), 4560ms);
            EXPECT_EQ(other->getColour(), 0x80FF0000u);
            EXPECT_EQ(other->canCalendarEdit(), !kind.calendar);
            EXPECT_TRUE(other->isDefaultTagVisibleOnSchedule());
            EXPECT_EQ(other->getTagIds(), (std::vector<std::uint32_t>{20, 21}));
        }
        // Saving the loaded set again has to give the same bytes. This also covers stored fields
        // that the getters above don't look at, such as the extra field of a derived kind.
        EXPECT_EQ(TestBytes::saveToBytes(*binaryCopy(*set)), TestBytes::saveToBytes(*set));
    }
}

// Sets the extra field of each kind to something other than its default, then follows it through
// the end of the saved bytes, a stream round trip and, for most kinds, a clone.
TEST(TagSet, ExtraFieldsOfTheKinds)
{
    OccupancyTagSet occupancy;
    occupancy.setBlinkWarningOn(false);
    EmergencyTagSet emergency;
    emergency.setExitFadeTime(12s);
    CorvaneOutputTagSet corvane;
    corvane.setOutputSetting(3);
    CustomTagSet custom;
    custom.setDescription("Stage left");
    SeasonTagSet season;
    // The seconds are not zero, so a form that kept only hours and minutes would be noticed.
    season.setUpdateTime(QTime(4, 30, 15));
    TypeOfDayTagSet typeOfDay;
    typeOfDay.setUpdateTime(QTime(23, 59));

    // Each extra field follows the common ones.
    EXPECT_EQ(TestBytes::saveToBytes(occupancy).right(1), QByteArray(1, 0));
    EXPECT_EQ(TestBytes::saveToBytes(corvane).right(1), QByteArray(1, 3));
    // The exit fade is stored in whole seconds, 12 being 0000000c, while the common fade field
    // counts hundredths.
    EXPECT_EQ(TestBytes::saveToBytes(emergency).right(4).toHex(), "0000000c");
    // The trailing uint32 of this kind is written as zero for a new set.
    EXPECT_EQ(TestBytes::saveToBytes(HardwareInputTagSet()).right(4).toHex(), "00000000");

    {
        OccupancyTagSet loaded;
        TestBytes::textRoundTrip(occupancy, loaded);
        EXPECT_FALSE(loaded.isBlinkWarningOn());
        // The clone is a temporary that lives to the end of the statement, so the reference into
        // it is valid just for this call.
        EXPECT_FALSE(static_cast<OccupancyTagSet&>(*occupancy.clone()).isBlinkWarningOn());
    }
    {
        EmergencyTagSet loaded;
        TestBytes::textRoundTrip(emergency, loaded);
        EXPECT_EQ(loaded.getExitFadeTime(), 12s);
        EXPECT_EQ(static_cast<EmergencyTagSet&>(*emergency.clone()).getExitFadeTime(), 12s);
    }
    {
        CorvaneOutputTagSet loaded;
        TestBytes::textRoundTrip(corvane, loaded);
        EXPECT_EQ(loaded.getOutputSetting(), 3);
        EXPECT_EQ(static_cast<CorvaneOutputTagSet&>(*corvane.clone()).getOutputSetting(), 3);
    }
    {
        CustomTagSet loaded;
        TestBytes::textRoundTrip(custom, loaded);
        EXPECT_EQ(loaded.getDescription(), "Stage left");
        EXPECT_EQ(static_cast<CustomTagSet&>(*custom.clone()).getDescription(), "Stage left");
    }
    {
        SeasonTagSet loaded;
        TestBytes::textRoundTrip(season, loaded);
        EXPECT_EQ(loaded.getUpdateTime(), QTime(4, 30, 15));
        EXPECT_EQ(static_cast<SeasonTagSet&>(*season.clone()).getUpdateTime(), QTime(4, 30, 15));
        TypeOfDayTagSet loadedDay;
        // This one goes through the binary stream, so the update time is covered in that form too.
        TestBytes::loadFrom(loadedDay, TestBytes::saveToBytes(typeOfDay), Archive::CurrentArchiveVersion);
        EXPECT_EQ(loadedDay.getUpdateTime(), QTime(23, 59));
    }
}

// Compares with bytes written by hand. A round trip alone would still pass if saving and loading
// changed in the same way, while this pins the stored layout itself.
TEST(TagSet, StoredForm)
{
    TagSet set;
    TestBytes::loadFrom(set, baseBytes().data, Archive::CurrentArchiveVersion);
    expectBaseFields(set);
    EXPECT_EQ(TestBytes::saveToBytes(set).toHex(), baseBytes().data.toHex());

    CustomTagSet custom;
    TestBytes::loadFrom(custom, baseBytes().str("Notes").data, Archive::CurrentArchiveVersion);
    expectBaseFields(custom);
    EXPECT_EQ(custom.getDescription(), "Notes");

    // The hardware-input kind carries one more uint32 that nothing uses.
    HardwareInputTagSet input;
    // The 77 has to be consumed although no getter shows it, because loadFrom() throws when bytes
    // remain.
    TestBytes::loadFrom(input, baseBytes().u32(77).data, Archive::CurrentArchiveVersion);
    expectBaseFields(input);
}

// Loads hand-written streams on both sides of each version at which the layout or the meaning of a
// field changes. A gate that is off by one shifts the later fields or leaves bytes over.
TEST(TagSet, VersionGatesOfOlderArchives)
{
    struct Case
    {
        quint16 version;
        std::uint32_t storedFade;
        std::uint32_t loadedFade;
    };
    // Up to version 433 the fade is stored in whole seconds and multiplied by 100 on loading, so 3
    // becomes 300. From 434 on it is already in hundredths, and 3 stays 3.
    for (const Case& c : {Case{433, 3, 300}, Case{434, 3, 3}, Case{300, 7, 700}}) {
        SCOPED_TRACE(c.version);
        // Before version 735 the set ends with the tag list.
        Bytes b;
        b.tag(441).u32(1).str("A").u8(1).u32(0).u32(c.storedFade).u8(0);
        // The colour is in the stream from version 361 on. In the version 300 case it is left out,
        // and the set keeps the colour 0.
        if (c.version >= 361)
            b.u32(0x00ABCDEF);
        b.u8(1).u8(1).tag(6).u32(0);
        TagSet set;
        TestBytes::loadFrom(set, b.data, c.version);
        EXPECT_EQ(set.getFadeTimeHundredths(), c.loadedFade);
        EXPECT_FALSE(set.isDefaultTagVisibleOnSchedule());
        EXPECT_EQ(set.getColour(), c.version >= 361 ? 0x00ABCDEFu : 0u);
    }

    // Version 360 has no colour: the byte after the recall type is the control-panel flag.
    Bytes old;
    // After the name come enabled 1, timeout 0, fade 2 (seconds at this version, so 200
    // hundredths), recall 0, control panel 0, calendar 1 and one tag id. Reading a colour here
    // would swallow the two flags and the list tag.
    old.tag(441).u32(1).str("A").u8(1).u32(0).u32(2).u8(0).u8(0).u8(1).tag(6).u32(1).u32(5);
    TagSet set;
    TestBytes::loadFrom(set, old.data, 360);
    EXPECT_EQ(set.getColour(), 0u);
    EXPECT_FALSE(set.canControlPanelEdit());
    EXPECT_TRUE(set.canCalendarEdit());
    EXPECT_EQ(set.getTagIds(), std::vector<std::uint32_t>{5});
    EXPECT_EQ(set.getFadeTimeHundredths(), 200u);

    // Day/night sets showed their default tag on schedules up to version 735.
    Bytes hidden = baseBytes();
    // The last byte of baseBytes() is the flag for showing the default tag, so this stores it as
    // false.
    hidden.data.back() = 0;
    for (quint16 version : {735, 736}) {
        DayNightTagSet dayNight;
        TestBytes::loadFrom(dayNight, hidden.data, version);
        // At 735 the byte is still read, but a day/night set ends up with true whatever it says.
        // At 736 the stored false counts. The plain set below follows the byte at both versions.
        EXPECT_EQ(dayNight.isDefaultTagVisibleOnSchedule(), version == 735) << version;
        TagSet plain;
        TestBytes::loadFrom(plain, hidden.data, version);
        EXPECT_FALSE(plain.isDefaultTagVisibleOnSchedule()) << version;
    }
}

TEST(TagSet, BadStreamsFail)
{
    TestBytes::expectEveryTruncationFails<TagSet>(baseBytes().data, Archive::CurrentArchiveVersion);
    // The 9 is the exit fade, which follows the common fields, so the bytes handed over form a
    // complete emergency set.
    TestBytes::expectEveryTruncationFails<EmergencyTagSet>(baseBytes().u32(9).data, Archive::CurrentArchiveVersion);

    // A tag count larger than the stream can hold fails before anything is reserved.
    Bytes huge;
    // The list announces 0x7FFFFFFF ids, about 8 GiB at four bytes each, and supplies a single
    // one.
    huge.tag(441).u32(1).str("A").u8(1).u32(0).u32(0).u8(0).u32(0).u8(1).u8(1).tag(6).u32(0x7FFFFFFF).u32(1);
    TagSet set;
    EXPECT_ANY_THROW(TestBytes::loadFrom(set, huge.data, Archive::CurrentArchiveVersion));

    // A wrong tag instead of the user id.
    Bytes wrong;
    // The common fields begin with tag 441, so 442 has to be refused at the first read.
    wrong.tag(442).u32(1).str("A");
    EXPECT_ANY_THROW(TestBytes::loadFrom(set, wrong.data, Archive::CurrentArchiveVersion));

    // A stored tag-set code creates a tag set only.
    EXPECT_ANY_THROW(Archive::createObjectAs<TagSet>(443));
    // 443 is the code of a plain tag, as the builder table below shows, and is refused for a
    // TagSet. 512 is a tag-set code and gives the derived kind.
    EXPECT_EQ(Archive::createObjectAs<TagSet>(512)->getType(), TagSet::OpeningTimes);
}

// Pins how durations are rounded and limited when they are turned into the stored integers.
TEST(TagSet, FadeTimes)
{
    TagSet set;
    set.setFadeTime(1999ms);
    // Division drops the remainder: 1999 ms is 199 hundredths, which reads back as 1990 ms.
    EXPECT_EQ(set.getFadeTimeHundredths(), 199u);
    EXPECT_EQ(set.getFadeTime(), 1990ms);
    // Durations the field cannot hold are kept to its range.
    set.setFadeTime(-50ms);
    EXPECT_EQ(set.getFadeTimeHundredths(), 0u);
    set.setFadeTime(std::chrono::milliseconds(std::int64_t(1) << 40));
    // 2^40 ms would be about 1.1e11 hundredths, above the uint32 range, so the largest value is
    // kept.
    EXPECT_EQ(set.getFadeTimeHundredths(), 0xFFFFFFFFu);
    // The result, 42949672950 ms, needs 64 bits, so the conversion back has to widen before
    // multiplying by 10.
    EXPECT_EQ(set.getFadeTime().count(), std::int64_t(0xFFFFFFFF) * 10);

    set.setTimeout(std::chrono::seconds((std::int64_t(1) << 32) + 5));
    // The timeout keeps the low 32 bits of the seconds, unlike the fade, which stops at its limit:
    // 2^32 + 5 gives 5.
    EXPECT_EQ(set.getTimeout(), 5s);

    EmergencyTagSet emergency;
    EXPECT_EQ(emergency.getEnterFadeTime(), 1s);
    EXPECT_EQ(emergency.getExitFadeTime(), 5s);
    emergency.setEnterFadeTime(7s);
    // The enter fade is the common fade field seen in seconds, so 7 s appears there as 700. The
    // exit fade has its own field.
    EXPECT_EQ(emergency.getFadeTimeHundredths(), 700u);
    emergency.setFadeTime(2990ms);
    // 2990 ms is 299 hundredths, and whole seconds are cut off, not rounded, to 2.
    EXPECT_EQ(emergency.getEnterFadeTime(), 2s);
}

TEST(TagSet, TagList)
{
    const std::vector<std::uint32_t> start = {10, 11, 12, 13};
    struct Move
    {
        int from, to;
        std::vector<std::uint32_t> result;
        std::pair<int, int> positions;
    };
    // The target is a gap in the list before the move: 0 to 3 puts 10 in front of 13, giving {11,
    // 12, 10, 13}. The pair is the new index and the one after it, here 2 and 3. Target 4 is the
    // end of four ids. Moving to the gap on either side of the tag changes nothing but still
    // reports its place; an index out of range gives -1, -1.
    const Move moves[] = {
        {3, 1, {10, 13, 11, 12}, {1, 2}}, {0, 3, {11, 12, 10, 13}, {2, 3}}, {1, 2, start, {1, 2}},
        {1, 1, start, {1, 2}},            {0, 4, {11, 12, 13, 10}, {3, 4}}, {2, 0, {12, 10, 11, 13}, {0, 1}},
        {4, 0, start, {-1, -1}},          {0, 5, start, {-1, -1}},          {-1, 0, start, {-1, -1}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.from << " -> " << m.to);
        TagSet set;
        for (std::uint32_t id : start)
            set.insertTag(id);
        EXPECT_EQ(set.moveTag(m.from, m.to), m.positions);
        EXPECT_EQ(set.getTagIds(), m.result);
    }

    TagSet set;
    set.insertTag(1);
    set.insertTag(2);
    // A negative index appends, as does one at or past the end: 7 at 4 and 8 at 99 both land last.
    set.insertTag(5, -1);
    EXPECT_EQ(set.getTagIds(), (std::vector<std::uint32_t>{1, 2, 5}));
    set.insertTag(6, 0);
    set.insertTag(7, 4);
    set.insertTag(8, 99);
    EXPECT_EQ(set.getTagIds(), (std::vector<std::uint32_t>{6, 1, 2, 5, 7, 8}));
    EXPECT_EQ(set.removeTag(42), -1);
    EXPECT_EQ(set.getTagIds().size(), 6u);
    // The return value is the index where the id stood, or -1 if it was absent. Five ids remain,
    // so index 5 below is past the end and gives NoTag.
    EXPECT_EQ(set.removeTag(2), 2);
    EXPECT_EQ(set.getTagId(0), 6u);
    EXPECT_EQ(set.getTagId(5), TagSet::NoTag);
    // The first id in the list is the default tag, so inserting at or moving to index 0 changes
    // the default.
    EXPECT_EQ(set.getDefaultTagId(), 6u);

    // Kinds without a default tag never report one.
    SeasonTagSet season;
    TwentyFourHourRhythmTagSet rhythm;
    TypeOfDayTagSet typeOfDay;
    for (TagSet* other : std::initializer_list<TagSet*>{&season, &rhythm, &typeOfDay}) {
        other->insertTag(3);
        EXPECT_EQ(other->getDefaultTagId(), TagSet::NoTag);
    }
    // This kind does have a default tag, but an empty list has none to report.
    EXPECT_EQ(OccupancyTagSet().getDefaultTagId(), TagSet::NoTag);
}

TEST(TagSetBuilder, EveryKindStartsWithItsTags)
{
    for (const KindDefaults& kind : kinds()) {
        const std::unique_ptr<TagSet> set = TagSetBuilder::makeTagSet(kind.type);
        ASSERT_TRUE(set) << kind.name;
        EXPECT_EQ(set->getInstanceTag(), kind.code) << kind.name;
    }
    // A type without a class to build gives a null pointer instead of throwing, and so does a
    // number such as 11, so callers have to test the result.
    EXPECT_FALSE(TagSetBuilder::makeTagSet(TagSet::Daylight));
    EXPECT_FALSE(TagSetBuilder::makeTagSet(11));

    struct Expected
    {
        TagSet::Type type;
        std::vector<QString> names;
        std::vector<std::uint32_t> codes;
    };
    // The count of 3 passed below shows only for RotaryDial and Custom, which get three unnamed
    // tags. The other types have a fixed list, or none, whatever the count.
    const Expected table[] = {
        {TagSet::Occupancy, {"Unoccupied", "Occupied"}, {443, 443}},
        {TagSet::DayNight, {"Night-time", "Daytime"}, {459, 459}},
        {TagSet::TwentyFourHourRhythm, {"Morning", "Afternoon", "Evening", "Overnight"}, {459, 459, 459, 459}},
        {TagSet::TypeOfDay, {"Non-working", "Working"}, {505, 505}},
        {TagSet::OpeningTimes, {"Closed", "Open"}, {443, 515}},
        {TagSet::Emergency, {"Non-Emergency", "Emergency"}, {443, 443}},
        {TagSet::Season, {"Spring", "Summer", "Autumn", "Winter"}, {507, 507, 507, 507}},
        {TagSet::RotaryDial, {"", "", ""}, {443, 443, 443}},
        {TagSet::Custom, {"", "", ""}, {443, 443, 443}},
        {TagSet::HardwareInput, {}, {}},
        {TagSet::CorvaneOutput, {}, {}},
    };
    // Keeps the tags alive after the loop, where the details of their derived classes are checked.
    std::map<TagSet::Type, std::vector<std::unique_ptr<Tag>>> made;
    for (const Expected& e : table) {
        SCOPED_TRACE(int(e.type));
        std::vector<std::unique_ptr<Tag>> tags = TagSetBuilder::makeTags(e.type, 3);
        // Has to stop the test on a mismatch, since the loop below indexes the expected names and
        // codes with the size of the made list.
        ASSERT_EQ(tags.size(), e.names.size());
        for (std::size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i]->getUserName(), e.names[i]);
            // User numbers start at 1 and follow the list order.
            EXPECT_EQ(tags[i]->getUserNumber(), i + 1);
            EXPECT_EQ(tags[i]->getInstanceTag(), e.codes[i]);
        }
        made[e.type] = std::move(tags);
    }
    EXPECT_TRUE(TagSetBuilder::makeTags(TagSet::Custom).empty());

    // The unchecked cast relies on the codes compared in the loop: 459 is the AstroOrActualTimeTag
    // code for these two types.
    const auto astro = [&made](TagSet::Type type, std::size_t i) {
        return static_cast<const AstroOrActualTimeTag&>(*made[type][i]);
    };
    EXPECT_EQ(astro(TagSet::DayNight, 0).getTimeKind(), AstroOrActualTimeTag::Sunset);
    EXPECT_EQ(astro(TagSet::DayNight, 1).getTimeKind(), AstroOrActualTimeTag::Sunrise);
    EXPECT_EQ(astro(TagSet::TwentyFourHourRhythm, 0).getTimeKind(), AstroOrActualTimeTag::CivilDawn);
    EXPECT_EQ(astro(TagSet::TwentyFourHourRhythm, 1).getActualTime(), QTime(12, 0));
    EXPECT_EQ(astro(TagSet::TwentyFourHourRhythm, 2).getTimeKind(), AstroOrActualTimeTag::Sunset);
    EXPECT_EQ(astro(TagSet::TwentyFourHourRhythm, 3).getActualTime(), QTime(0, 0));
    // 0x41 has bits 0 and 6, 0x3E has bits 1 to 5. Together they cover the seven days with no day
    // in both.
    EXPECT_EQ(static_cast<const DaysOfWeekTag&>(*made[TagSet::TypeOfDay][0]).getDayBits(), 0x41);
    EXPECT_EQ(static_cast<const DaysOfWeekTag&>(*made[TagSet::TypeOfDay][1]).getDayBits(), 0x3E);
    // Months count from 0 here, so these are March, June, September and December.
    const int seasonMonths[] = {2, 5, 8, 11};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& season = static_cast<const AnnualEventTag&>(*made[TagSet::Season][i]);
        EXPECT_EQ(season.getDay(), 1);
        EXPECT_EQ(season.getMonth(), seasonMonths[i]);
        EXPECT_EQ(season.getEventId(), AutoScheduledObject::NoEvent);
    }
}

} // namespace TagSetTestFile
