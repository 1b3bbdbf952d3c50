/*
 * Runs single conversion steps on a project built in memory and reads back the committed objects.
 * Each test creates its objects in one edit, runs the step in another and then checks the result,
 * so a step works on committed data as it does after a load. The version passed in decides whether
 * a step acts: most tests first pass the version just above the limit and expect no change, then
 * pass the limit itself and expect the conversion. That order matters, because the second call
 * changes the data the first one had to leave alone.
 */
#include "upgrade/schedule_upgrade.h"
#include "upgrade_project.h"

#include "archive/archive_error.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/hardware_input_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/stations/touch_station.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"

namespace ScheduleUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// Builders shared by the tests. Each opens its own edit, so they are called outside any other edit
// and the ids they return belong to committed objects.
class ScheduleUpgrade : public UpgradeProject
{
protected:
    // A tag set of class T holding `tagCount` new tags; its id and the tags.
    template <class T>
    std::pair<Archive::ObjectId, std::vector<std::uint32_t>> addSet(int tagCount)
    {
        // Filled through the reference capture while edit runs the lambda. The tags come back in
        // the order of insertion, so index 0 is the set's first tag, which several tests treat as
        // its default tag.
        std::pair<Archive::ObjectId, std::vector<std::uint32_t>> result;
        edit([&] {
            auto set = std::make_shared<T>();
            for (int i = 0; i < tagCount; ++i) {
                // The tag is added before it goes into the set, since the set stores the id and
                // not the object.
                const auto tag = static_cast<std::uint32_t>(add(std::make_shared<Tag>()));
                set->insertTag(tag);
                result.second.push_back(tag);
            }
            result.first = add(set);
        });
        return result;
    }

    // Adds a scene of the given type with each listed tag switched on. Without a content id it
    // plays nothing, which is enough for the tests that look at tags or preset numbers.
    Archive::ObjectId addScene(std::uint8_t type, std::initializer_list<std::uint32_t> tags,
                               std::uint32_t content = Scene::NoContent)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto scene = std::make_shared<Scene>();
            scene->setType(type);
            scene->setContentId(content);
            for (const auto tag : tags)
                scene->setTagged(tag, true);
            id = add(scene);
        });
        return id;
    }
};

// The current version is passed in, so this removal has no upper version limit, unlike the other
// tag set changes below. An occupancy set with its own tag stands beside the hardware input set to
// show that nothing else is taken.
TEST_F(ScheduleUpgrade, HardwareInputSetsLeaveEveryProjectWithTheirTags)
{
    const auto setAndTags = addSet<HardwareInputTagSet>(2);
    const auto& set = setAndTags.first;
    const auto& tags = setAndTags.second;
    const auto keptSet = addSet<OccupancyTagSet>(1);
    const auto& kept = keptSet.first;
    const auto& keptTags = keptSet.second;
    // References to the removed tags are spread over two kinds of holder: tags[1] on the scene and
    // tags[0] in the station's skins. Each holder also names a kept tag, so clearing the whole
    // list would fail the test.
    const auto scene = addScene(Scene::Static, {tags[1], keptTags[0]});
    Archive::ObjectId station = -1;
    edit([&] {
        auto touch = std::make_shared<TouchStation>();
        touch->setTaggedSkins({{tags[0], 3}, {keptTags[0], 4}});
        station = add(touch);
    });

    edit([&] { fixupTagSets(Archive::CurrentArchiveVersion, db); });

    EXPECT_FALSE(committed<TagSet>(set));
    EXPECT_FALSE(committed<Tag>(tags[0]));
    EXPECT_FALSE(committed<Tag>(tags[1]));
    EXPECT_TRUE(committed<TagSet>(kept));
    EXPECT_TRUE(committed<Tag>(keptTags[0]));
    EXPECT_FALSE(committed<Scene>(scene)->isTagged(tags[1]));
    EXPECT_TRUE(committed<Scene>(scene)->isTagged(keptTags[0]));
    // Of the two skin entries, 3 for the removed tag and 4 for the kept one, just the second may
    // remain, with its value unchanged.
    const std::map<std::uint32_t, std::uint8_t> skins{{keptTags[0], 4}};
    EXPECT_EQ(committed<TouchStation>(station)->getTaggedSkins(), skins);
}

// Covers both starting forms: a set with its default tag alone, which gains a second tag, and a
// set with two tags, whose second is replaced. Both must end with exactly two tags, the default
// first.
TEST_F(ScheduleUpgrade, AnOpeningTimesSetGetsItsOpenTagAfterTheDefault)
{
    Archive::ObjectId single = -1, pair = -1;
    std::vector<std::uint32_t> singleTags, pairTags;
    std::tie(single, singleTags) = addSet<OpeningTimesTagSet>(1);
    std::tie(pair, pairTags) = addSet<OpeningTimesTagSet>(2);
    edit([&] {
        auto set = Archive::editObject<TagSet>(pair, db);
        auto& openingTimes = dynamic_cast<OpeningTimesTagSet&>(*set);
        // The event ids 31 and 32 are put on the open periods so that the test can follow them
        // into the new tag's eventIds.
        openingTimes.addOpenPeriod(1, QTime(8, 0), 1, QTime(17, 0)).eventId = 31;
        openingTimes.addOpenPeriod(2, QTime(8, 0), 2, QTime(17, 0)).eventId = 32;
    });
    // Taken after the setup and before any conversion, as the base for the count at the end.
    const auto tagsBefore = count<Tag>();

    edit([&] { fixupTagSets(383, db); });
    // 383 is one above the limit, so the set still has its one tag.
    EXPECT_EQ(committed<TagSet>(single)->getTagIds(), singleTags);

    edit([&] { fixupTagSets(382, db); });
    const auto singleAfter = committed<TagSet>(single)->getTagIds();
    ASSERT_EQ(singleAfter.size(), 2u);
    EXPECT_EQ(singleAfter[0], singleTags[0]);
    ComplexScheduleTag expected;
    expected.setUserName(QStringLiteral("Open"));
    expected.setUserNumber(2);
    // Comparing the bytes covers the stored fields of the new tag at once, not just its name Open
    // and number 2. The single set has no open periods, so the expected event list is still empty
    // here.
    EXPECT_EQ(bytesOf(*committed<Tag>(singleAfter[1])), bytesOf(expected));

    // The plain tag of a set that had two is gone, from the array and the set.
    const auto pairAfter = committed<TagSet>(pair)->getTagIds();
    ASSERT_EQ(pairAfter.size(), 2u);
    EXPECT_EQ(pairAfter[0], pairTags[0]);
    EXPECT_FALSE(committed<Tag>(pairTags[1]));
    // Set only now because the same expected tag served for the single set, which has no events.
    expected.eventIds = {31, 32};
    EXPECT_EQ(bytesOf(*committed<Tag>(pairAfter[1])), bytesOf(expected));
    // Each of the two sets gains one new tag and the pair loses its plain one, so the total grows
    // by one. A plain tag taken out of the set but left in the array would make it grow by two.
    EXPECT_EQ(count<Tag>(), tagsBefore + 2 - 1);
}

// Both sets are first made editable by the calendar, so the false at the end must come from the
// conversion and not from a default.
TEST_F(ScheduleUpgrade, OccupancyAndEmergencySetsLeaveTheCalendarUpTo357)
{
    const auto occupancy = addSet<OccupancyTagSet>(1).first;
    const auto emergency = addSet<EmergencyTagSet>(1).first;
    edit([&] {
        Archive::editObject<TagSet>(occupancy, db)->setEditableByCalendar(true);
        Archive::editObject<TagSet>(emergency, db)->setEditableByCalendar(true);
    });
    edit([&] { fixupTagSets(358, db); });
    EXPECT_TRUE(committed<TagSet>(occupancy)->canCalendarEdit());
    edit([&] { fixupTagSets(357, db); });
    EXPECT_FALSE(committed<TagSet>(occupancy)->canCalendarEdit());
    EXPECT_FALSE(committed<TagSet>(emergency)->canCalendarEdit());
}

// The first argument is the number of sets and the second the limit. 40 of 40 still fits and 41 of
// 40 throws, so a full array is allowed.
TEST(TagSetCapacity, MoreSetsThanTheArrayHoldsEndTheUpgrade)
{
    EXPECT_NO_THROW(requireTagSetCapacity(40, 40, 3));
    try {
        requireTagSetCapacity(41, 40, 3);
        FAIL() << "no error";
    } catch (const Archive::archive_exception& error) {
        // The message names no single object: 4294967295 is -1 as an unsigned 32-bit number. The
        // last value, 3, is the database id passed in.
        EXPECT_STREQ(error.what(), "Archive error 16 (ObjId 4294967295, ArrayId 46, dbId 3)");
    }
}

// An end given as a sunset without a date gets the date of the next sunset after the start, while
// an end that already has a date keeps it.
TEST_F(ScheduleUpgrade, AnUndatedAstronomicalEndGetsItsDate)
{
    Archive::ObjectId undated = -1, dated = -1;
    const Scheduling::AstroTime sunset{Scheduling::AstroType::Sunset, 0};
    edit([&] {
        // Makes two events that differ in the end date alone, so any difference after the
        // conversion comes from that date.
        for (const bool withDate : {false, true}) {
            auto event = std::make_shared<Vesko::SchedulingEvent>();
            Scheduling::Extent extent;
            extent.setStartDate(QDate(2021, 3, 10));
            extent.setStartTime(QTime(23, 0));
            extent.setEndAstroTime(sunset);
            if (withDate)
                extent.setEndDate(QDate(2021, 5, 5));
            event->setFirstExtent(extent);
            (withDate ? dated : undated) = add(event);
        }
    });
    const QByteArray datedBefore = bytesOf(*committed<Vesko::SchedulingEvent>(dated));

    edit([&] { fixupEventEndDates(368, db); });
    EXPECT_FALSE(committed<Vesko::SchedulingEvent>(undated)->getFirstExtent().getEndDate().isValid());

    edit([&] { fixupEventEndDates(367, db); });
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, db);
    // The expected date is worked out with the project's own calculator settings, since the sunset
    // depends on them. The search starts at 23:00 on 10 March, when that day's sunset has passed,
    // so the result must be later than 10 March.
    const QDate expected = Scheduling::resolveDateTime(calculator, sunset, QDate(2021, 3, 10), QTime(23, 0), 0).date();
    ASSERT_TRUE(expected.isValid());
    EXPECT_GT(expected, QDate(2021, 3, 10)) << "the sunset after 23:00 falls on a later day";
    const auto& extent = committed<Vesko::SchedulingEvent>(undated)->getFirstExtent();
    EXPECT_EQ(extent.getEndDate(), expected);
    EXPECT_EQ(extent.getEndType(), Scheduling::EventEndType::Astronomical);
    // The date of 5 May is far from the next sunset, so recalculating it by mistake would show in
    // the bytes.
    EXPECT_EQ(bytesOf(*committed<Vesko::SchedulingEvent>(dated)), datedBefore);
}

// All four tags are on the scene at first. Only index 0 of each set may go; index 1 stays, which
// shows that the step picks the first tag and not every tag of the set.
TEST_F(ScheduleUpgrade, DefaultTagsOfEmergencyAndDialSetsLeaveScenes)
{
    const auto emergency = addSet<EmergencyTagSet>(2).second;
    const auto dial = addSet<RotaryDialTagSet>(2).second;
    const auto scene = addScene(Scene::Static, {emergency[0], emergency[1], dial[0], dial[1]});
    edit([&] { removeDefaultTagsFromScenes(401, db); });
    EXPECT_TRUE(committed<Scene>(scene)->isTagged(emergency[0]));
    edit([&] { removeDefaultTagsFromScenes(400, db); });
    const auto after = committed<Scene>(scene);
    EXPECT_FALSE(after->isTagged(emergency[0]));
    EXPECT_TRUE(after->isTagged(emergency[1]));
    EXPECT_FALSE(after->isTagged(dial[0]));
    EXPECT_TRUE(after->isTagged(dial[1]));
}

// Flags change from 0x0F to 0x2D: bit 0x02 is cleared, bit 0x20 is set and bits 0x01, 0x04 and
// 0x08 stay. The timeline no scene plays must keep 0x0F.
TEST_F(ScheduleUpgrade, TimelinesOfTimelineScenesTakeTheNewFlags)
{
    Archive::ObjectId played = -1, other = -1;
    edit([&] {
        auto timeline = std::make_shared<Timeline>();
        timeline->options.optionFlags = 0x0F;
        played = add(timeline);
        auto unplayed = std::make_shared<Timeline>();
        unplayed->options.optionFlags = 0x0F;
        other = add(unplayed);
    });
    addScene(Scene::Timeline, {}, static_cast<std::uint32_t>(played));
    // Content id 999 names no timeline, so the step has to pass over this scene and still convert
    // the other one.
    addScene(Scene::Timeline, {}, 999); // plays a timeline that is gone
    edit([&] { fixupTimelineSceneFlags(505, db); });
    EXPECT_EQ(committed<Timeline>(played)->options.optionFlags, 0x0Fu);
    edit([&] { fixupTimelineSceneFlags(504, db); });
    EXPECT_EQ(committed<Timeline>(played)->options.optionFlags, 0x2Du);
    EXPECT_EQ(committed<Timeline>(other)->options.optionFlags, 0x0Fu);
}

// With one scene already numbered 40, the two unnumbered static scenes get 41 and 42 in the order
// of their ids. The timeline scene between them takes no number and leaves no gap.
TEST_F(ScheduleUpgrade, StaticScenesAreNumberedAfterTheHighestPresetNumber)
{
    const auto numbered = addScene(Scene::Static, {});
    const auto first = addScene(Scene::Static, {});
    addScene(Scene::Timeline, {});
    const auto second = addScene(Scene::Static, {});
    edit([&] {
        auto state = Archive::ObjectPtr<PresetTemplateState>(Archive::getMod(0, 18, db));
        ASSERT_TRUE(state);
        // Numbers are kept under a UUID made from the scene id, so the same function must build
        // the key for writing here and for reading below.
        state->numberTemplate(Scene::presetUuid(static_cast<std::uint32_t>(numbered)), 40);
    });
    edit([&] { numberStaticScenePresets(710, db); });
    auto state = Archive::ConstObjectPtr<PresetTemplateState>(Archive::get(0, 18, db));
    EXPECT_FALSE(state->getNumber(Scene::presetUuid(static_cast<std::uint32_t>(first))));

    edit([&] { numberStaticScenePresets(709, db); });
    // Read again because the earlier pointer was taken before this edit.
    state = Archive::get(0, 18, db);
    EXPECT_EQ(state->getNumber(Scene::presetUuid(static_cast<std::uint32_t>(numbered))), 40);
    EXPECT_EQ(state->getNumber(Scene::presetUuid(static_cast<std::uint32_t>(first))), 41);
    EXPECT_EQ(state->getNumber(Scene::presetUuid(static_cast<std::uint32_t>(second))), 42);
    // Three entries for four scenes: the timeline scene must not appear in the list at all.
    EXPECT_EQ(state->getTemplateNumbers().size(), 3u);
}

} // namespace ScheduleUpgradeTestFile
