// The tag and tag-set commands and the ready-made tag sets, on a real
// project database through the real undo framework: each command one undo
// step that puts every reference back (scenes, scheduled events, station
// skin maps, numbers), refusals made before anything is pushed, and the
// merging rules of the commands that merge.

#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/delete_tag_set_command.h"
#include "commands/delete_tags_command.h"
#include "commands/mergeable_command_id.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/reorder_tag_command.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "commands/set_day_in_day_of_week_tag_command.h"
#include "commands/set_property_command.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_offset_command.h"
#include "commands/set_tag_astro_time_command.h"
#include "commands/set_tag_astronomical_event_command.h"
#include "commands/set_tag_set_enabled_command.h"
#include "commands/set_tag_set_timeout_command.h"
#include "commands/set_tag_set_update_time_command.h"
#include "commands/set_tag_set_user_number_command.h"
#include "commands/set_tag_user_number_command.h"
#include "commands/toggle_tag_command.h"
#include "interactions/interaction_property_library.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/custom_tag_set.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/update_time_tag_set.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "operations/operation_messages.h"
#include "operations/scheduling_event_creation.h"
#include "operations/tag_operations.h"
#include "scheduling/event/astro_time.h"

#include <QAction>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace TagCommandsTestFile {

using AppTest::OpenProject;
using AppTest::ProjectBinding;
using VeskoOperations::RotaryDialNames;

// Drives the tag commands through the UndoFramework and compares the archive's objects with the
// UsageTracker's indexes after doing, undoing and redoing. The TagCommands fixture opens a project
// and binds its database; readyMade(), scene() and eventFor() create data inside edit()
// transactions, and push() sends a command to the undo stack. Set-up writes leave no undo step, so
// the stack counts cover pushed commands alone. RecordedMessages stores what a refusing command
// would show, which lets a test tell a refusal with a message from a silent one.
class RecordedMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

// Builds the id set that commands and tracker calls take. An empty list gives a set without a
// single bit on, which the toggle test uses as an empty selection.
Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids, std::size_t size = 1000)
{
    Pellin::Bitvector set(size);
    for (const std::uint32_t id : ids)
        Pellin::safeBitvectorSet(set, id, true);
    return set;
}

// Gives each test a fresh project with its binding active. Tests change data in two ways: directly
// through edit() for set-up, and through push() for the command under test.
class TagCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        // Built on the database just opened, and active before a test body creates anything. The
        // callbacks are empty because the tests read the archive and the tracker directly.
        binding = std::make_unique<ProjectBinding>(open->db(), [](AppTest::ChangeRelays&) {}, [] {});
        binding->activate();
    }
    void TearDown() override
    {
        // The stack belongs to services, which outlives the project. Its commands must be dropped
        // while the project they refer to is still open; after that the binding goes, and the
        // database last.
        stack().clear();
        binding.reset();
        open.reset();
    }

    UndoFramework& undo() { return services.undoFramework(); }
    QUndoStack& stack() { return *undo().baseStack(); }
    CommandServices context() { return CommandServices(services.selectionManager()); }

    // Appends the command services as the last argument, so it fits commands whose constructor
    // ends with them. Commands that also take a message sink are built by hand. Argument types are
    // deduced, so a braced list cannot be passed through here.
    template <class Command, class... Args>
    bool push(Args&&... args)
    {
        // Kept in a named variable because the framework's push() takes the unique_ptr by
        // reference. False means the command was refused and no step was added.
        std::unique_ptr<Command> command = std::make_unique<Command>(std::forward<Args>(args)..., context());
        return undo().push(command);
    }

    // Runs the set-up writes in one transaction and commits them together. Values needed
    // afterwards are carried out through captured references.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(open->db());
        work();
        transaction.commit();
    }

    // positions counts the programs without the run position, and the label function is given an
    // index from 0: dial(3) stands for Run, Program 1, Program 2 and Program 3.
    RotaryDialNames dial(int positions)
    {
        return RotaryDialNames{QStringLiteral("Run"), positions,
                               [](unsigned i) { return QStringLiteral("Program %1").arg(i + 1); }};
    }
    // Creates a ready-made set and returns its id. dialPositions matters to the rotary dial; the
    // other kinds are created with the default and keep their own tags.
    std::uint32_t readyMade(std::uint8_t type, int dialPositions = 3)
    {
        std::optional<std::uint32_t> id;
        edit([&] { id = VeskoOperations::createTagSet(type, dial(dialPositions)); });
        EXPECT_TRUE(id);
        // A failed creation has already been recorded by the expectation, so 0 merely lets the
        // test run on without reading an empty optional.
        return id.value_or(0);
    }
    // Returns the tag ids in the set's own order, the first being its default tag. A set that no
    // longer exists gives an empty list, so this may be called after a deletion.
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        const auto set = Archive::findObject<TagSet>(setId);
        return set ? set->getTagIds() : std::vector<std::uint32_t>{};
    }
    // Stores a scene carrying the given tags and enters it as their user in the tracker. Both
    // sides are needed: the tests read the scene's own marks as well as the tracker's index.
    std::uint32_t scene(std::initializer_list<std::uint32_t> tags)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = std::make_shared<Scene>();
            for (const std::uint32_t tag : tags)
                made->setTagged(tag, true);
            // addObject() replaces this placeholder with the new object's id, so the tracker
            // entry, which needs that id, has to come after the call.
            Archive::ObjectId object = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), object, Archive::PointerBase(made));
            id = std::uint32_t(object);
            UsageTracker::addTagUsers(bits(tags), Scene::_getArrayId(), id);
        });
        return id;
    }
    // Creates a scheduled event that points at the tag by array and object id, and registers it
    // with the tracker. Without the registration getEventsForTag() would not list it.
    std::uint32_t eventFor(std::uint32_t tagId)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Tag::_getArrayId());
            event->setDataObjectId(tagId);
            id = std::uint32_t(event->getObjectId());
            UsageTracker::addEventToTags(bits({tagId}), id);
        });
        return id;
    }
    // The scene must exist, since the handle is dereferenced unchecked; the tests delete tags,
    // sets and events but not scenes.
    static bool tagged(std::uint32_t sceneId, std::uint32_t tagId)
    {
        return Archive::findObject<Scene>(sceneId)->isTagged(tagId);
    }
    static bool eventExists(std::uint32_t eventId)
    {
        return bool(Archive::findObject<Vesko::SchedulingEvent>(eventId));
    }
    // Like tagged(), needs an existing object: ask for a tag's number only while the tag is there.
    static std::uint32_t numberOf(std::uint32_t tagId) { return Archive::findObject<Tag>(tagId)->getUserNumber(); }

    // Declared first and so destroyed last: the project is created from its flavour, and the undo
    // stack lives in it.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<ProjectBinding> binding;
    RecordedMessages messages;
};

// ---- deletion and enabling ----

TEST_F(TagCommands, DeletingKeepsTwoTagsInEverySetOfTheSelection)
{
    // This set starts with four tags and the next one with two. As at least two must remain, the
    // first can lose two tags and the second none.
    const std::uint32_t three = readyMade(TagSet::TwentyFourHourRhythm); // 4 tags
    const std::uint32_t two = readyMade(TagSet::Occupancy);
    const std::vector<std::uint32_t> a = tagsOf(three);
    const std::vector<std::uint32_t> b = tagsOf(two);
    ASSERT_EQ(a.size(), 4u);
    // Counts as refused only if the push failed and exactly one message came out. Clearing the
    // list first keeps messages of earlier attempts out of the count.
    const auto refused = [&](const Pellin::Bitvector& tags) {
        messages.shown.clear();
        std::unique_ptr<DeleteTagsCommand> command =
            std::make_unique<DeleteTagsCommand>(tags, context(), &messages);
        const bool pushed = undo().push(command);
        return !pushed && messages.shown.size() == 1;
    };
    EXPECT_TRUE(refused(bits({a[0], a[1], a[2]}))); // one would be left
    EXPECT_TRUE(refused(bits({b[0]})));
    // The first tag's set would keep three; the other set only one.
    EXPECT_TRUE(refused(bits({std::min(a[3], b[1]), std::max(a[3], b[1])})));
    // Tags that do not exist: nothing to record, refused without a word.
    messages.shown.clear();
    std::unique_ptr<DeleteTagsCommand> missing = std::make_unique<DeleteTagsCommand>(bits({9999}), context(), &messages);
    EXPECT_FALSE(undo().push(missing));
    EXPECT_TRUE(messages.shown.empty());
    // The refusals left nothing behind: neither a step on the stack nor a tag missing from either
    // set.
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(tagsOf(three).size(), 4u);
    EXPECT_EQ(tagsOf(two).size(), 2u);
    messages.shown.clear();
    // Uses the constructor for a single tag id. Three of four tags remain, so the deletion goes
    // through without a message.
    std::unique_ptr<DeleteTagsCommand> one = std::make_unique<DeleteTagsCommand>(a[3], context(), &messages);
    EXPECT_EQ(one->text(), QStringLiteral("Delete Tag"));
    ASSERT_TRUE(undo().push(one));
    EXPECT_EQ(tagsOf(three).size(), 3u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TagCommands, DeletingATagTakesItFromScenesAndEventsAndUndoBringsThemBack)
{
    const std::uint32_t set = readyMade(TagSet::TwentyFourHourRhythm);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    // The scene carries a second tag that is not deleted, to show that only the deleted one is
    // taken off it.
    const std::uint32_t carrying = scene({tags[2], tags[1]});
    const Pellin::Bitvector events = UsageTracker::getEventsForTag(tags[2]);
    // Guards the next line: find_first() gives an event id only if a bit is set, and a single
    // event makes that id unambiguous.
    ASSERT_EQ(events.count(), 1u);
    const auto event = std::uint32_t(events.find_first());

    // One step has to remove the tag, the scene's mark, the event and the entry in the set's list.
    ASSERT_TRUE(push<DeleteTagsCommand>(bits({tags[2]})));
    EXPECT_FALSE(Archive::findObject<Tag>(tags[2]));
    EXPECT_FALSE(tagged(carrying, tags[2]));
    EXPECT_TRUE(tagged(carrying, tags[1]));
    EXPECT_FALSE(eventExists(event));
    EXPECT_EQ(tagsOf(set).size(), 3u);

    stack().undo();
    EXPECT_TRUE(Archive::findObject<Tag>(tags[2]));
    EXPECT_TRUE(tagged(carrying, tags[2]));
    EXPECT_TRUE(eventExists(event));
    // Compares the whole list, so the tag must return to its old third place and not just to the
    // set.
    EXPECT_EQ(tagsOf(set), tags);
    EXPECT_TRUE(UsageTracker::getEventsForTag(tags[2]).test(event));
    // Redo runs on objects that undo has restored, and has to find and remove the same event and
    // scene mark again.
    stack().redo();
    EXPECT_FALSE(eventExists(event));
    EXPECT_FALSE(tagged(carrying, tags[2]));
}

TEST_F(TagCommands, DeletingTheFirstTagDeletesTheEventsOfTheNewFirst)
{
    const std::uint32_t set = readyMade(TagSet::Custom);
    // A ready-made custom set has two tags, and a deletion must leave two, so a third is added
    // before the first can go.
    edit([&] {
        TarnelOperations::addTagToTagSet(std::make_shared<Tag>(), set);
    });
    const std::vector<std::uint32_t> tags = tagsOf(set);
    ASSERT_EQ(tags.size(), 3u);
    // Custom sets come without events, so both are made by hand: one on the tag that will become
    // first, one on a tag that will not.
    const std::uint32_t onSecond = eventFor(tags[1]);
    const std::uint32_t onThird = eventFor(tags[2]);
    ASSERT_TRUE(push<DeleteTagsCommand>(bits({tags[0]})));
    // With the first tag gone, tags[1] moves up to be the default and loses its event, although
    // that tag itself was not deleted. The event on tags[2] stays.
    EXPECT_EQ(Archive::findObject<TagSet>(set)->getDefaultTagId(), tags[1]);
    EXPECT_FALSE(eventExists(onSecond));
    EXPECT_TRUE(eventExists(onThird));
    // Undo must restore an event whose tag was never deleted, along with the deleted tag and the
    // old order.
    stack().undo();
    EXPECT_TRUE(eventExists(onSecond));
    EXPECT_EQ(tagsOf(set), tags);
}

TEST_F(TagCommands, DisablingEmptiesTheSkinMapsEnablingDoesNotRestoreThemUndoDoes)
{
    const std::uint32_t set = readyMade(TagSet::Occupancy);
    const std::uint32_t other = readyMade(TagSet::Emergency);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    std::uint32_t station = 0;
    // Maps tag ids to skin numbers; both tags of the set have a skin.
    const std::map<std::uint32_t, std::uint8_t> skins{{tags[0], 1}, {tags[1], 2}};
    edit([&] {
        auto touch = std::make_shared<TouchStation>();
        touch->setSkinTagSetId(set);
        touch->setTaggedSkins(skins);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(TouchStation::_getArrayId(), id, Archive::PointerBase(touch));
        station = std::uint32_t(id);
        // The tracker keeps its own index from skin tag to stations. It is filled here because the
        // last check of the test reads it.
        UsageTracker::addStationToSkinTags(station, skins);
    });
    const auto skinsOf = [&] { return Archive::findObject<TouchStation>(station)->getTaggedSkins(); };

    // Two sets go into one command, which makes one step and takes the plural text.
    std::unique_ptr<SetTagSetEnabledCommand> disable =
        std::make_unique<SetTagSetEnabledCommand>(bits({set, other}), false, context());
    EXPECT_EQ(disable->text(), QStringLiteral("Disable Tags"));
    ASSERT_TRUE(undo().push(disable));
    EXPECT_FALSE(Archive::findObject<TagSet>(set)->isEnabled());
    EXPECT_FALSE(Archive::findObject<TagSet>(other)->isEnabled());
    EXPECT_TRUE(skinsOf().empty());
    // A second step of its own. Enabling sets the flag and no more: the skin map was emptied by
    // the disabling step, so only undoing that step can bring it back.
    ASSERT_TRUE(push<SetTagSetEnabledCommand>(bits({set}), true));
    EXPECT_TRUE(Archive::findObject<TagSet>(set)->isEnabled());
    EXPECT_TRUE(skinsOf().empty());
    // The first undo returns to the disabled set with an empty map, the second to the enabled set
    // with both skins.
    stack().undo();
    stack().undo();
    EXPECT_EQ(skinsOf(), skins);
    EXPECT_TRUE(Archive::findObject<TagSet>(set)->isEnabled());
    // The index from tag to station must come back too, not just the map inside the station.
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(tags[1]).test(station));
}

TEST_F(TagCommands, DeletingASetClearsTheStationsSkinSetAndUndoRestoresIt)
{
    const std::uint32_t set = readyMade(TagSet::DayNight);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    const std::uint32_t carrying = scene({tags[0]});
    std::uint32_t station = 0;
    edit([&] {
        auto touch = std::make_shared<TouchStation>();
        // The station names the set but has no skins per tag, so this covers the reference to the
        // set itself.
        touch->setSkinTagSetId(set);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(TouchStation::_getArrayId(), id, Archive::PointerBase(touch));
        station = std::uint32_t(id);
    });
    // tags[1] is Daytime, which carries the set's event. The bit set is a local copy, so the
    // event's id can still be read after the deletion.
    const Pellin::Bitvector events = UsageTracker::getEventsForTag(tags[1]);
    ASSERT_TRUE(events.any());
    ASSERT_TRUE(push<DeleteTagSetCommand>(set));
    EXPECT_FALSE(Archive::findObject<TagSet>(set));
    // 0xFFFFFFFF is what the station holds when it has no skin tag set; keeping the old id would
    // leave it pointing at a deleted object.
    EXPECT_EQ(Archive::findObject<TouchStation>(station)->getSkinTagSetId(), 0xFFFFFFFFu);
    EXPECT_FALSE(tagged(carrying, tags[0]));
    EXPECT_FALSE(eventExists(std::uint32_t(events.find_first())));
    // A single undo brings back the set with its tags in order, the station's reference, the
    // scene's mark and the event.
    stack().undo();
    EXPECT_EQ(tagsOf(set), tags);
    EXPECT_EQ(Archive::findObject<TouchStation>(station)->getSkinTagSetId(), set);
    EXPECT_TRUE(tagged(carrying, tags[0]));
    EXPECT_TRUE(eventExists(std::uint32_t(events.find_first())));
}

TEST_F(TagCommands, TimeoutsLieWithinOneDay)
{
    const std::uint32_t set = readyMade(TagSet::Occupancy);
    const auto timeout = [&] { return Archive::findObject<TagSet>(set)->getTimeout().count(); };
    // Read from the set instead of assumed, because a command for the present value is refused as
    // no change.
    const std::int64_t before = timeout();
    // The 86400 case below, and the push after it, need a real change; a set starting at one full
    // day would make both fail.
    ASSERT_NE(before, 86400);
    struct Case
    {
        std::int64_t seconds;
        bool valid;
    };
    // The range runs from 0 to 86400 seconds with both ends included: 86400 passes, 86401 and -1
    // do not. The expectations for 0 and 90 depend on before, since either would be refused if it
    // were the current timeout.
    for (const Case& c : {Case{-1, false}, Case{-86400, false}, Case{before, false}, Case{86401, false},
                          Case{86400, true}, Case{0, before != 0}, Case{90, before != 90}}) {
        SetTagSetTimeoutCommand command(set, c.seconds, context());
        EXPECT_EQ(command.isValid(), c.valid) << c.seconds;
    }
    ASSERT_TRUE(push<SetTagSetTimeoutCommand>(set, std::int64_t(86400)));
    EXPECT_EQ(timeout(), 86400);
    stack().undo();
    EXPECT_EQ(timeout(), before);
    stack().redo();
    EXPECT_EQ(timeout(), 86400);
}

TEST_F(TagCommands, UpdateTimeChangesOfOneSeasonSetMerge)
{
    const std::uint32_t season = readyMade(TagSet::Season);
    const std::uint32_t custom = readyMade(TagSet::Custom);
    // Fetches the set from the common TagSet array and converts the handle to the subclass that
    // has the update time.
    const auto updateTime = [&] {
        return Archive::ConstObjectPtr<UpdateTimeTagSet>(Archive::get(TagSet::_getArrayId(), season))->getUpdateTime();
    };
    const QTime before = updateTime();
    // A custom set has no update time and 4242 is no set at all. Both commands can be built and
    // simply report themselves invalid.
    EXPECT_FALSE(SetTagSetUpdateTimeCommand(custom, QTime(3, 0), context()).isValid());
    EXPECT_FALSE(SetTagSetUpdateTimeCommand(4242, QTime(3, 0), context()).isValid());
    // The two edits of the same set become one step, so undo skips the intermediate 3:00 and goes
    // straight to the original time, while redo goes straight to 4:30.
    ASSERT_TRUE(push<SetTagSetUpdateTimeCommand>(season, QTime(3, 0)));
    ASSERT_TRUE(push<SetTagSetUpdateTimeCommand>(season, QTime(4, 30)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(updateTime(), QTime(4, 30));
    stack().undo();
    EXPECT_EQ(updateTime(), before);
    stack().redo();
    EXPECT_EQ(updateTime(), QTime(4, 30));
}

// ---- tag commands ----

TEST_F(TagCommands, NumbersSwapInOneCommandAndConsecutiveEditsMerge)
{
    const std::uint32_t set = readyMade(TagSet::TwentyFourHourRhythm);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    // Ready-made tags are numbered from 1 in list order; the swap and the refusals below rely on
    // it.
    ASSERT_EQ(numberOf(tags[0]), 1u);
    ASSERT_EQ(numberOf(tags[1]), 2u);
    // Each target is in use, but by the other tag of the swap.
    std::unique_ptr<SetTagUserNumberCommand> swap = std::make_unique<SetTagUserNumberCommand>(
        std::map<std::uint32_t, std::uint32_t>{{tags[0], 2}, {tags[1], 1}}, context());
    // The check has to take the map as a whole: judged one at a time, 2 would be refused for
    // tags[0] because tags[1] still holds it.
    ASSERT_TRUE(undo().push(swap));
    EXPECT_EQ(numberOf(tags[0]), 2u);
    EXPECT_EQ(numberOf(tags[1]), 1u);
    // Undo is a swap as well: each tag's old number is held by the other one at that moment.
    stack().undo();
    EXPECT_EQ(numberOf(tags[0]), 1u);
    EXPECT_EQ(numberOf(tags[1]), 2u);
    // Starts the stack afresh so that the count of 1 below covers the merged edits alone. Undo has
    // already put both numbers back.
    stack().clear();

    // A third tag's number, a number beyond the pool and the same number are refused.
    messages.shown.clear();
    // 3 belongs to the third tag, 100000 lies beyond the pool, 1 is the tag's present number and 0
    // is not accepted as a number. Three of the four give a message.
    for (const std::uint32_t number : {3u, 100000u, 1u, 0u}) {
        std::unique_ptr<SetTagUserNumberCommand> taken =
            std::make_unique<SetTagUserNumberCommand>(tags[0], number, context(), &messages);
        EXPECT_FALSE(undo().push(taken)) << number;
    }
    EXPECT_EQ(messages.shown.size(), 3u); // the unchanged number is refused silently
    // Goes from 1 over 7 and 8 to 9. The edits merge into one step that remembers 1 as the old
    // number and 9 as the new one.
    ASSERT_TRUE(push<SetTagUserNumberCommand>(tags[0], std::uint32_t(7)));
    ASSERT_TRUE(push<SetTagUserNumberCommand>(tags[0], std::uint32_t(8)));
    ASSERT_TRUE(push<SetTagUserNumberCommand>(tags[0], std::uint32_t(9)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(numberOf(tags[0]), 9u);
    stack().undo();
    EXPECT_EQ(numberOf(tags[0]), 1u);
    // The numbers the merged step passed through are free again.
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 8, set));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 9, set));
    // The original number is held again after the undo, so it must not be handed out to another
    // tag of the set.
    EXPECT_FALSE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 1, set));
    stack().redo();
    EXPECT_EQ(numberOf(tags[0]), 9u);
    // Other tags of another set are untouched by this set's pool.
    EXPECT_FALSE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 9, set));
}

TEST_F(TagCommands, ATagNumberIsCheckedAgainstItsOwnSetOnly)
{
    const std::uint32_t rhythm = readyMade(TagSet::TwentyFourHourRhythm); // 4 tags, numbered 1 to 4
    const std::uint32_t occupancy = readyMade(TagSet::Occupancy);
    const std::vector<std::uint32_t> own = tagsOf(occupancy);
    ASSERT_GE(tagsOf(rhythm).size(), 4u);
    ASSERT_EQ(own.size(), 2u);
    ASSERT_EQ(numberOf(own[0]), 1u);
    ASSERT_EQ(numberOf(own[1]), 2u);
    // 2 is held in its own set; 4 only in the other one.
    EXPECT_FALSE(push<SetTagUserNumberCommand>(own[0], std::uint32_t(2)));
    EXPECT_EQ(numberOf(own[0]), 1u);
    // The rhythm set's fourth tag already has this number, which must not matter here.
    ASSERT_TRUE(push<SetTagUserNumberCommand>(own[0], std::uint32_t(4)));
    EXPECT_EQ(numberOf(own[0]), 4u);
    // The change takes 4 and gives up 1 in the occupancy pool. The rhythm set's pool is separate,
    // so its own 1 stays in use.
    EXPECT_FALSE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 4, occupancy));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 1, occupancy));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(Tag::_getArrayId(), 1, rhythm));
}

TEST_F(TagCommands, MovingATagToTheFrontDeletesTheEventsThatSetIt)
{
    const std::uint32_t set = readyMade(TagSet::TwentyFourHourRhythm);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    const Pellin::Bitvector events = UsageTracker::getEventsForTag(tags[2]);
    ASSERT_EQ(events.count(), 1u);
    // Positions run from 0 to the number of tags, here 4. Refused are a negative position, the
    // tag's own place 2, and 5 and 99 beyond the end.
    for (const int position : {-1, 2, 5, 99})
        EXPECT_FALSE(ReorderTagCommand(tags[2], position, context()).isValid()) << position;
    EXPECT_TRUE(ReorderTagCommand(tags[2], 4, context()).isValid()); // the end
    // Position 0 makes the tag the set's first, and its scheduled event is deleted within the same
    // step, as when a deletion moves a tag to the front.
    ASSERT_TRUE(push<ReorderTagCommand>(tags[2], 0));
    EXPECT_EQ(tagsOf(set).front(), tags[2]);
    EXPECT_FALSE(eventExists(std::uint32_t(events.find_first())));
    stack().undo();
    EXPECT_EQ(tagsOf(set), tags);
    EXPECT_TRUE(eventExists(std::uint32_t(events.find_first())));
    // A move elsewhere keeps the events.
    ASSERT_TRUE(push<ReorderTagCommand>(tags[1], 4));
    // Position 4 is counted before the tag is taken out of the list: the order 0, 1, 2, 3 becomes
    // 0, 2, 3, 1.
    EXPECT_EQ(tagsOf(set).back(), tags[1]);
    EXPECT_TRUE(UsageTracker::getEventsForTag(tags[1]).any());
}

TEST_F(TagCommands, TogglingFlipsEachSceneAndUndoFlipsThemBack)
{
    const std::uint32_t set = readyMade(TagSet::Occupancy);
    const std::uint32_t tag = tagsOf(set)[1];
    // One scene has the tag and one has not, so a single toggle must add and remove at the same
    // time instead of setting one common state.
    const std::uint32_t on = scene({tag});
    const std::uint32_t off = scene({});
    // Refused in turn: no scene selected, an array that does not exist, and a tag that does not
    // exist.
    EXPECT_FALSE(ToggleTagCommand(Scene::_getArrayId(), bits({}), tag, context()).isValid());
    EXPECT_FALSE(ToggleTagCommand(0xFFFFFFFFu, bits({on}), tag, context()).isValid());
    EXPECT_FALSE(ToggleTagCommand(Scene::_getArrayId(), bits({on}), 0xFFFFFFFFu, context()).isValid());
    ASSERT_TRUE(push<ToggleTagCommand>(std::uint32_t(Scene::_getArrayId()), bits({on, off}), tag));
    EXPECT_FALSE(tagged(on, tag));
    EXPECT_TRUE(tagged(off, tag));
    // The tracker lists a tag's users by array id. The scene that gained the tag must be entered
    // there as well as carrying the mark.
    EXPECT_TRUE(UsageTracker::getTagUsers(tag)[Scene::_getArrayId()].test(off));
    // Each scene returns to its own earlier state, so the two end up different again.
    stack().undo();
    EXPECT_TRUE(tagged(on, tag));
    EXPECT_FALSE(tagged(off, tag));
}

TEST_F(TagCommands, AWeekdayBelongsToOneDayOfWeekTag)
{
    const std::uint32_t set = readyMade(TagSet::TypeOfDay);
    // Day 0 lies in the weekend tag and day 1 in the working tag, so days count from Sunday as 0
    // to Saturday as 6.
    const std::vector<std::uint32_t> tags = tagsOf(set); // Non-working (Sat, Sun), Working (Mon-Fri)
    const auto hasDay = [](std::uint32_t tag, std::uint8_t day) {
        return Archive::findObject<DaysOfWeekTag>(tag)->isDaySet(day);
    };
    // 7 is one past the last weekday.
    EXPECT_FALSE(SetDayInDayOfWeekTagCommand(tags[0], 7, true, context()).isValid());
    EXPECT_FALSE(SetDayInDayOfWeekTagCommand(tags[0], 0, true, context()).isValid()); // already selected
    // Monday belonged to the working tag. The one step adds it here, removes it there and points
    // the tracker's weekday index at the new owner, since a day may have one tag only.
    ASSERT_TRUE(push<SetDayInDayOfWeekTagCommand>(tags[0], std::uint8_t(1), true));
    EXPECT_TRUE(hasDay(tags[0], 1));
    EXPECT_FALSE(hasDay(tags[1], 1));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), tags[0]);
    // Undo has to restore all three places: both tags and the index.
    stack().undo();
    EXPECT_FALSE(hasDay(tags[0], 1));
    EXPECT_TRUE(hasDay(tags[1], 1));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), tags[1]);
}

TEST_F(TagCommands, AnnualDatesAreCheckedPerMonthAndDayOnlyChangesMerge)
{
    const std::uint32_t set = readyMade(TagSet::Season);
    // Months are stored from 0, so the first of March reads as day 1, month 2.
    const std::uint32_t spring = tagsOf(set)[0]; // 1 March
    struct Case
    {
        int day;
        int month;
        bool valid;
    };
    // With months from 0, 29 in month 1 is 29 February and allowed, while 30 is not. 31 in month 3
    // fails because April has 30 days, day 0 and month 12 are out of range, and 1 in month 2 is
    // the date the tag already has.
    for (const Case& c : {Case{29, 1, true}, Case{30, 1, false}, Case{31, 3, false}, Case{30, 3, true},
                          Case{31, 11, true}, Case{0, 4, false}, Case{1, 12, false}, Case{1, 2, false}}) {
        SetAnnualEventTagDateCommand command(spring, std::uint8_t(c.day), std::uint8_t(c.month), context());
        EXPECT_EQ(command.isValid(), c.valid) << c.day << "/" << c.month;
    }
    const auto date = [&] {
        const auto tag = Archive::findObject<AnnualEventTag>(spring);
        return std::pair<int, int>(tag->getDay(), tag->getMonth());
    };
    // Three changes of the day alone, within March, make one step that leads from the 1st to the
    // 7th.
    ASSERT_TRUE(push<SetAnnualEventTagDateCommand>(spring, std::uint8_t(5), std::uint8_t(2)));
    ASSERT_TRUE(push<SetAnnualEventTagDateCommand>(spring, std::uint8_t(6), std::uint8_t(2)));
    ASSERT_TRUE(push<SetAnnualEventTagDateCommand>(spring, std::uint8_t(7), std::uint8_t(2)));
    EXPECT_EQ(stack().count(), 1);
    // Day and month together: a new step.
    ASSERT_TRUE(push<SetAnnualEventTagDateCommand>(spring, std::uint8_t(10), std::uint8_t(4)));
    EXPECT_EQ(stack().count(), 2);
    // The first undo takes back 10 May and stops at 7 March. The second takes back the merged run
    // and lands on 1 March, not on the 5th or 6th.
    stack().undo();
    EXPECT_EQ(date(), (std::pair<int, int>(7, 2)));
    stack().undo();
    EXPECT_EQ(date(), (std::pair<int, int>(1, 2)));
}

TEST_F(TagCommands, SunOffsetsStayWithinADayAndMerge)
{
    const std::uint32_t set = readyMade(TagSet::TwentyFourHourRhythm);
    const std::vector<std::uint32_t> tags = tagsOf(set); // Morning (civil dawn), Afternoon (12:00), ...
    const auto offset = [&] { return Archive::findObject<AstroOrActualTimeTag>(tags[0])->getAstroOffset(); };
    // One day is 1440 minutes, the largest offset either way, so 1441 is refused in both
    // directions. 0 is refused because the tag has that offset already.
    for (const std::int64_t minutes : {1441ll, -1441ll, 1500ll, 0ll})
        EXPECT_FALSE(SetTagAstroOffsetCommand(tags[0], minutes, context()).isValid()) << minutes;
    EXPECT_FALSE(SetTagAstroOffsetCommand(tags[1], 10, context()).isValid()); // a clock-time tag
    EXPECT_TRUE(SetTagAstroOffsetCommand(tags[0], -1440, context()).isValid());
    // Both edits merge, so the undo further down returns to 0 and not to 30.
    ASSERT_TRUE(push<SetTagAstroOffsetCommand>(tags[0], std::int64_t(30)));
    ASSERT_TRUE(push<SetTagAstroOffsetCommand>(tags[0], std::int64_t(45)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(offset(), 45);
    // The scheduled event follows the tag.
    const auto event = Archive::findObject<Vesko::SchedulingEvent>(
        std::uint32_t(UsageTracker::getEventsForTag(tags[0]).find_first()));
    ASSERT_TRUE(event);
    // The tag keeps its offset in minutes and the event in seconds: 45 minutes must arrive as
    // 2700.
    EXPECT_EQ(event->getFirstExtent().getStartAstroTime().offsetSeconds, 45 * 60);
    stack().undo();
    EXPECT_EQ(offset(), 0);

    // Given in milliseconds since midnight: 46800000 for 13 hours plus 900000 for 15 minutes make
    // 13:15.
    ASSERT_TRUE(push<SetTagActualTimeCommand>(tags[1], std::int64_t(13 * 3600000 + 15 * 60000)));
    EXPECT_EQ(Archive::findObject<AstroOrActualTimeTag>(tags[1])->getActualTime(), QTime(13, 15));
    EXPECT_FALSE(SetTagActualTimeCommand(tags[1], 13 * 3600000 + 15 * 60000, context()).isValid());
    // 86400000 is a full day, one past the last millisecond that is still a time of that day.
    EXPECT_FALSE(SetTagActualTimeCommand(tags[1], 86400000, context()).isValid());
    // This tag held a clock time until now; choosing a sun event changes its kind, which the
    // offset command above still refused to work with.
    ASSERT_TRUE(push<SetTagAstronomicalEventCommand>(tags[1], std::uint8_t(AstroOrActualTimeTag::Sunset)));
    EXPECT_EQ(Archive::findObject<AstroOrActualTimeTag>(tags[1])->getTimeKind(), AstroOrActualTimeTag::Sunset);
    // Tag codes end at 6, so 7 names no event.
    EXPECT_FALSE(SetTagAstronomicalEventCommand(tags[1], 7, context()).isValid());
}

TEST(TagAstroCodes, TheScheduleNumbersSunEventsOtherwiseThanTags)
{
    // Schedule kind (nautical dawn 0 ... nautical dusk 5) to tag code
    // (sunrise 0, sunset 1, clock 2, civil dawn 3, civil dusk 4, nautical dawn 5, nautical dusk 6).
    const std::map<int, std::uint8_t> table{{0, 5}, {1, 3}, {2, 0}, {3, 1}, {4, 4}, {5, 6}, {6, 2}, {-1, 2}, {99, 2}};
    // Kinds outside 0 to 5, such as 6, -1 and 99, fall back to the clock code 2 instead of
    // failing.
    for (const auto& [kind, code] : table)
        EXPECT_EQ(SetTagAstroTimeCommand::tagEventCode(kind), code) << kind;
    // Pins the two numberings apart. A schedule kind used as a tag code without conversion would
    // turn sunrise, 2, into a clock time.
    EXPECT_EQ(int(Scheduling::AstroType::Sunrise), 2);
    EXPECT_EQ(int(AstroOrActualTimeTag::Sunrise), 0);
}

TEST_F(TagCommands, SunTimeFromTheScheduleSetsEventAndOffsetInOneMergingStep)
{
    const std::uint32_t set = readyMade(TagSet::DayNight);
    const std::uint32_t day = tagsOf(set)[1]; // Sunrise
    const auto tag = [&] { return Archive::findObject<AstroOrActualTimeTag>(day); };
    // The offset comes in seconds and the tag keeps whole minutes: 59 seconds make 0 minutes, and
    // as the event is Sunrise already, nothing would change.
    EXPECT_FALSE(SetTagAstroTimeCommand(day, int(Scheduling::AstroType::Sunrise), 59, context()).isValid());
    // Changes event and offset together: -600 seconds are stored as -10 minutes.
    ASSERT_TRUE(push<SetTagAstroTimeCommand>(day, int(Scheduling::AstroType::CivilDawn), std::int64_t(-600)));
    EXPECT_EQ(tag()->getTimeKind(), AstroOrActualTimeTag::CivilDawn);
    EXPECT_EQ(tag()->getAstroOffset(), -10);
    // Merges with the step before, so the single undo below restores both the sunrise event and
    // the offset of 0.
    ASSERT_TRUE(push<SetTagAstroTimeCommand>(day, int(Scheduling::AstroType::CivilDawn), std::int64_t(-1200)));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(tag()->getTimeKind(), AstroOrActualTimeTag::Sunrise);
    EXPECT_EQ(tag()->getAstroOffset(), 0);
}

// ---- ready-made sets ----

TEST_F(TagCommands, ReadyMadeSetsCarryTheirTagsTimesAndEvents)
{
    // events is the total over all tags of the set, not a count per tag.
    struct Kind
    {
        std::uint8_t type;
        std::vector<QString> names;
        std::size_t events;
    };
    // The rotary dial's names follow from the default of three dial positions: the run position
    // plus three programs. The five events of the opening times all belong to Open.
    const std::vector<Kind> kinds{
        {TagSet::Occupancy, {"Unoccupied", "Occupied"}, 0},
        {TagSet::DayNight, {"Night-time", "Daytime"}, 1},
        {TagSet::TwentyFourHourRhythm, {"Morning", "Afternoon", "Evening", "Overnight"}, 4},
        {TagSet::TypeOfDay, {"Non-working", "Working"}, 2},
        {TagSet::OpeningTimes, {"Closed", "Open"}, 5},
        {TagSet::Emergency, {"Non-Emergency", "Emergency"}, 0},
        {TagSet::Season, {"Spring", "Summer", "Autumn", "Winter"}, 4},
        {TagSet::RotaryDial, {"Run", "Program 1", "Program 2", "Program 3"}, 0},
        {TagSet::Custom, {"", ""}, 0},
    };
    // The sets pile up in one project, so numbers starting at 1 in each of them also show that
    // every set numbers its tags on its own.
    for (const Kind& kind : kinds) {
        const std::uint32_t set = readyMade(kind.type);
        const auto tagSet = Archive::findObject<TagSet>(set);
        ASSERT_TRUE(tagSet);
        EXPECT_EQ(tagSet->getType(), kind.type);
        const std::vector<std::uint32_t> tags = tagsOf(set);
        ASSERT_EQ(tags.size(), kind.names.size()) << int(kind.type);
        std::size_t events = 0;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const auto tag = Archive::findObject<Tag>(tags[i]);
            EXPECT_EQ(tag->getUserName(), kind.names[i]);
            EXPECT_EQ(tag->getUserNumber(), i + 1);
            // The tracker's way back from tag to set must be filled in at creation; the commands
            // that start from a tag id have no set id to go by.
            EXPECT_EQ(UsageTracker::getTagSetOfTag(tags[i]), set);
            events += UsageTracker::getEventsForTag(tags[i]).count();
        }
        EXPECT_EQ(events, kind.events) << int(kind.type);
    }
}

TEST_F(TagCommands, ANewSetIsOfferedToInteractionsAndNumberedNext)
{
    // Peeking does not draw the number, so the set created next must receive exactly this one and
    // leave it in use.
    const std::uint32_t expected = UsageTracker::peekUserNumber(TagSet::_getArrayId());
    const std::uint32_t set = readyMade(TagSet::Occupancy);
    EXPECT_EQ(Archive::findObject<TagSet>(set)->getUserNumber(), expected);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(TagSet::_getArrayId(), expected));
    const Archive::ConstObjectPtr<InteractionPropertyLibrary> library(
        Archive::get(37, InteractionPropertyLibrary::SingletonId));
    ASSERT_TRUE(library);
    // The key names the new set itself as provider, by array and object id.
    const InteractionPropertyKey key(InteractionProperties::ActiveTag, TagSet::_getArrayId(), set);
    // The active tag can be read as well as set by an interaction, so the same key has to be
    // registered on both sides of the library.
    EXPECT_TRUE(library->contains(InteractionPropertyLibrary::Sources, key));
    EXPECT_TRUE(library->contains(InteractionPropertyLibrary::Sinks, key));
}

TEST_F(TagCommands, DayAndNightSwitchesDaytimeFromSunriseToSunset)
{
    const std::uint32_t set = readyMade(TagSet::DayNight);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    // Night-time has no event of its own: one event on Daytime covers the set, starting at sunrise
    // and ending at sunset.
    EXPECT_TRUE(UsageTracker::getEventsForTag(tags[0]).none());
    const Pellin::Bitvector events = UsageTracker::getEventsForTag(tags[1]);
    ASSERT_EQ(events.count(), 1u);
    const auto event = Archive::findObject<Vesko::SchedulingEvent>(std::uint32_t(events.find_first()));
    ASSERT_TRUE(event);
    // An event refers to its tag by array and object id, and both must match, as the object id
    // alone does not say what kind of object is meant.
    EXPECT_EQ(event->getDataObjectArray(), Tag::_getArrayId());
    EXPECT_EQ(event->getDataObjectId(), tags[1]);
    EXPECT_EQ(event->getFirstExtent().getStartAstroTime().type, Scheduling::AstroType::Sunrise);
    EXPECT_EQ(event->getFirstExtent().getEndAstroTime().type, Scheduling::AstroType::Sunset);
}

TEST_F(TagCommands, OpeningTimesHaveFiveWeekdayPeriodsBoundToTheirEvents)
{
    const std::uint32_t set = readyMade(TagSet::OpeningTimes);
    const Archive::ConstObjectPtr<OpeningTimesTagSet> opening(Archive::get(TagSet::_getArrayId(), set));
    ASSERT_TRUE(opening);
    // A reference into the set, valid because the handle opening stays in scope for the whole
    // test.
    const auto& periods = opening->getOpenPeriods();
    ASSERT_EQ(periods.size(), 5u);
    const std::uint32_t open = tagsOf(set)[1];
    EXPECT_EQ(Archive::findObject<Tag>(tagsOf(set)[0])->getUserName(), QStringLiteral("Closed"));
    for (std::size_t i = 0; i < periods.size(); ++i) {
        // Days count from Sunday as 0, so the five periods are Monday, 1, to Friday, 5.
        EXPECT_EQ(periods[i].openDay, i + 1);
        EXPECT_EQ(periods[i].openTime, QTime(9, 0));
        EXPECT_EQ(periods[i].closeTime, QTime(17, 0));
        // Each period stores the id of its event. The event must exist and switch the Open tag;
        // Closed, the default, gets none.
        const auto event = Archive::findObject<Vesko::SchedulingEvent>(periods[i].eventId);
        ASSERT_TRUE(event) << i;
        EXPECT_EQ(event->getDataObjectId(), open);
    }
}

TEST_F(TagCommands, ColoursCycleSkippingColoursInUseAndIgnoringUserColours)
{
    // The new project may hold sets already: start from none.
    edit([&] {
        // The ids are collected first and the sets deleted afterwards, so that the array does not
        // change under the running iterator.
        std::vector<std::uint32_t> existing;
        for (auto it = Archive::ObjectIterator<TagSet>::begin(); it.next();)
            existing.push_back(std::uint32_t(it.getObjectId()));
        for (const std::uint32_t id : existing)
            TarnelOperations::deleteTagSet(id);
    });
    const auto colourOf = [](std::uint32_t set) { return Archive::findObject<TagSet>(set)->getColour(); };
    // With no set left, the first two take the first two colours of the cycle.
    const std::uint32_t first = readyMade(TagSet::Custom);
    EXPECT_EQ(colourOf(first), 0xFFEE1C25u);
    const std::uint32_t second = readyMade(TagSet::Custom);
    EXPECT_EQ(colourOf(second), 0xFFF58225u);
    // A user's own colour counts for none; the first set's colour given up.
    edit([&] { Archive::editObject<TagSet>(first)->setColour(0xFF123456u); });
    // The first set now has a colour from outside the cycle, which frees the cycle's first colour;
    // the new set takes that one and not the third.
    EXPECT_EQ(colourOf(readyMade(TagSet::Custom)), 0xFFEE1C25u);
    // Two colours of the cycle are in use at this point, so eight more sets bring each of the ten
    // to one use.
    for (int i = 0; i < 8; ++i)
        readyMade(TagSet::Custom);
    // All ten used once: the cycle starts again.
    EXPECT_EQ(colourOf(readyMade(TagSet::Custom)), 0xFFEE1C25u);
    // The cycle's first colour is now used twice, so the next set moves on to the second one.
    EXPECT_EQ(colourOf(readyMade(TagSet::Custom)), 0xFFF58225u);
}

TEST_F(TagCommands, TheRotaryDialTakesTheEditionsPositionsUpToTheSetLimit)
{
    // Asks for 25 programs, but a set holds at most 20 tags: Run and the first 19 programs. The
    // last tag is therefore Program 19 with number 20, as Run has number 1.
    const std::uint32_t set = readyMade(TagSet::RotaryDial, 25);
    const std::vector<std::uint32_t> tags = tagsOf(set);
    ASSERT_EQ(tags.size(), 20u);
    EXPECT_EQ(Archive::findObject<Tag>(tags[0])->getUserName(), QStringLiteral("Run"));
    EXPECT_EQ(Archive::findObject<Tag>(tags[19])->getUserName(), QStringLiteral("Program 19"));
    EXPECT_EQ(Archive::findObject<Tag>(tags[19])->getUserNumber(), 20u);
    // The running edition's own dial, as the configuration dialog hands it down.
    const RotaryDialProperties& edition = *services.flavour().rotaryDial;
    std::optional<std::uint32_t> editionSet;
    edit([&] {
        // The label function refers to edition, which outlives the call. The positions counted are
        // the programs; the run position comes on top.
        editionSet = VeskoOperations::createTagSet(
            TagSet::RotaryDial,
            RotaryDialNames{edition.runPositionLabel(), edition.programPositionCount(),
                            [&edition](unsigned i) { return edition.programPositionLabel(i); }});
    });
    ASSERT_TRUE(editionSet);
    const std::vector<std::uint32_t> editionTags = tagsOf(*editionSet);
    // The same limit written for a count unknown here: 3 programs give 4 tags, and 19 or more give
    // 20.
    ASSERT_EQ(int(editionTags.size()), std::min(edition.programPositionCount(), 19) + 1);
    EXPECT_EQ(Archive::findObject<Tag>(editionTags[0])->getUserName(), edition.runPositionLabel());
}

TEST_F(TagCommands, KindsWithoutAReadyMadeFormCreateNothing)
{
    // Counts and next number are noted beforehand, because a refusal must not leave a half-built
    // set, stray tags or a drawn number.
    const std::uint32_t sets = Archive::getArrayObjectCount(TagSet::_getArrayId());
    const std::uint32_t tags = Archive::getArrayObjectCount(Tag::_getArrayId());
    const std::uint32_t nextNumber = UsageTracker::peekUserNumber(TagSet::_getArrayId());
    // Four kinds the model knows but cannot ready-make, and two numbers, 11 and 200, for which no
    // set can be made either.
    for (const std::uint8_t type : {std::uint8_t(TagSet::Daylight), std::uint8_t(TagSet::HardwareInput),
                                    std::uint8_t(TagSet::CorvaneOutput), std::uint8_t(TagSet::PlainBase),
                                    std::uint8_t(11), std::uint8_t(200)}) {
        std::optional<std::uint32_t> id;
        edit([&] { id = VeskoOperations::createTagSet(type, dial(3)); });
        EXPECT_FALSE(id) << int(type);
    }
    EXPECT_EQ(Archive::getArrayObjectCount(TagSet::_getArrayId()), sets);
    EXPECT_EQ(Archive::getArrayObjectCount(Tag::_getArrayId()), tags);
    EXPECT_EQ(UsageTracker::peekUserNumber(TagSet::_getArrayId()), nextNumber);
}


// Tag numbers are unique within a set only; tag-set numbers within the project.
TEST_F(TagCommands, TagsOfOtherSetsMayShareANumberTagSetsMayNot)
{
    const std::uint32_t first = readyMade(TagSet::TwentyFourHourRhythm);
    const std::uint32_t second = readyMade(TagSet::TwentyFourHourRhythm);
    const std::vector<std::uint32_t> a = tagsOf(first);
    const std::vector<std::uint32_t> b = tagsOf(second);
    ASSERT_GE(a.size(), 2u);
    ASSERT_GE(b.size(), 2u);
    // 40 is free in both sets, and giving it to a tag of the first must not take it from the
    // second.
    ASSERT_TRUE(push<SetTagUserNumberCommand>(a[0], std::uint32_t(40)));
    ASSERT_TRUE(push<SetTagUserNumberCommand>(b[0], std::uint32_t(40)));
    EXPECT_EQ(numberOf(a[0]), 40u);
    EXPECT_EQ(numberOf(b[0]), 40u);
    // Refused within the second set, where b[0] has held 40 since the push above.
    EXPECT_FALSE(push<SetTagUserNumberCommand>(b[1], std::uint32_t(40)));

    const std::uint32_t taken = Archive::findObject<TagSet>(first)->getUserNumber();
    // A tag set's number is checked against the other sets of the project, so the first set's
    // number is not available to the second.
    EXPECT_FALSE(push<SetTagSetUserNumberCommand>(second, taken));
    ASSERT_TRUE(push<SetTagSetUserNumberCommand>(second, std::uint32_t(77)));
    EXPECT_EQ(Archive::findObject<TagSet>(second)->getUserNumber(), 77u);
    // The undo action describes the last accepted command; the refused pushes before it left no
    // trace there.
    EXPECT_EQ(undo().undoAction()->text(), QStringLiteral("Undo Set Tag Set Number"));
}

// ---- the edit commands of the tag helper ----

// Every command class of the tag pages asks the process-wide counter once
// for its merge id: asking again, or making another command of the class,
// draws nothing more; classes have ids of their own, except that a set's
// renumbering shares its template's.
TEST_F(TagCommands, EachCommandClassDrawsItsMergeIdOnce)
{
    const std::uint32_t custom = readyMade(TagSet::Custom);
    const std::uint32_t tag = tagsOf(custom)[0];
    using Make = std::function<std::unique_ptr<QUndoCommand>()>;
    // These commands are built and asked for their id but never pushed, so they all share one
    // custom set and its first tag, even where the class expects another kind of set or tag.
    const std::vector<std::pair<const char*, Make>> classes{
        {"tag name", [&] { return std::make_unique<SetPropertyCommand<Tag, QString, const QString&>>(
                               tag, QStringLiteral("a"), &Tag::getUserName, QStringLiteral("Set tag name"),
                               &Tag::setUserName, &getArrayIdForType<Tag>, false, -1); }},
        {"set name", [&] { return std::make_unique<SetPropertyCommand<TagSet, QString, const QString&>>(
                               custom, QStringLiteral("a"), &TagSet::getUserName, QStringLiteral("Set tags name"),
                               &TagSet::setUserName, &getArrayIdForType<TagSet>, false, -1); }},
        {"description", [&] { return std::make_unique<SetPropertyCommand<CustomTagSet, QString, const QString&>>(
                                  custom, QStringLiteral("a"), &CustomTagSet::getDescription, QStringLiteral("d"),
                                  &CustomTagSet::setDescription, &getArrayIdForType<CustomTagSet>, true, -1); }},
        {"timeout", [&] { return std::make_unique<SetPropertyCommand<TagSet, std::chrono::seconds, std::chrono::seconds>>(
                              custom, std::chrono::seconds(5), &TagSet::getTimeout, QStringLiteral("t"),
                              &TagSet::setTimeout, &getArrayIdForType<TagSet>, true, -1); }},
        {"fade", [&] { return std::make_unique<SetPropertyCommand<TagSet, std::chrono::milliseconds,
                                                                  std::chrono::milliseconds>>(
                           custom, std::chrono::milliseconds(500), &TagSet::getFadeTime, QStringLiteral("f"),
                           &TagSet::setFadeTime, &getArrayIdForType<TagSet>, true, -1); }},
        {"emergency fade", [&] {
             return std::make_unique<SetPropertyCommand<EmergencyTagSet, std::chrono::seconds, std::chrono::seconds>>(
                 custom, std::chrono::seconds(2), &EmergencyTagSet::getEnterFadeTime, QStringLiteral("e"),
                 &EmergencyTagSet::setEnterFadeTime, &getArrayIdForType<EmergencyTagSet>, true, -1); }},
        {"recall", [&] { return std::make_unique<SetPropertyCommand<TagSet, SceneRecallType, SceneRecallType>>(
                             custom, SceneRecallType::KeepLevels, &TagSet::getRecallType, QStringLiteral("r"),
                             &TagSet::setRecallType, &getArrayIdForType<TagSet>, false, -1); }},
        {"option", [&] { return std::make_unique<SetPropertyCommand<TagSet, bool, bool>>(
                             custom, false, &TagSet::canControlPanelEdit, QStringLiteral("o"),
                             &TagSet::setEditableByControlPanel, &getArrayIdForType<TagSet>, false, -1); }},
        {"blink", [&] { return std::make_unique<SetPropertyCommand<OccupancyTagSet, bool, bool>>(
                            custom, true, &OccupancyTagSet::isBlinkWarningOn, QStringLiteral("b"),
                            &OccupancyTagSet::setBlinkWarningOn, &getArrayIdForType<OccupancyTagSet>, false, -1); }},
        {"colour", [&] { return std::make_unique<SetPropertyCommand<TagSet, unsigned int, unsigned int>>(
                             custom, 0xFF000000u, &TagSet::getColour, QStringLiteral("c"), &TagSet::setColour,
                             &getArrayIdForType<TagSet>, true, -1); }},
        {"set number", [&] { return std::make_unique<SetTagSetUserNumberCommand>(custom, 9u, context()); }},
        {"tag number", [&] { return std::make_unique<SetTagUserNumberCommand>(tag, 9u, context()); }},
        {"offset", [&] { return std::make_unique<SetTagAstroOffsetCommand>(tag, 10, context()); }},
        {"update time", [&] { return std::make_unique<SetTagSetUpdateTimeCommand>(custom, QTime(1, 0), context()); }},
    };
    // Remembers which class first came up with an id, so that a clash can name both classes.
    std::map<int, const char*> owners;
    for (const auto& [name, make] : classes) {
        // Building the first command of a class may draw the id. QUndoStack offers two commands
        // for merging only if their ids are equal and not -1, hence the demand for 0 or more.
        const int first = make()->id();
        using Counter = UniqueInstance<int, CompressibleCommandIdTag>;
        // Read after the first id was drawn, so that id must lie below it. A second command of the
        // class then has to return the same id and leave the counter where it is.
        const int counter = Counter::nextKey;
        EXPECT_GE(first, 0) << name;
        EXPECT_LT(first, counter) << name;
        EXPECT_EQ(make()->id(), first) << name;
        EXPECT_EQ(Counter::nextKey, counter) << name;
        // emplace() refuses an id that is already present, which would mean that edits of two
        // different classes could be offered to each other for merging.
        EXPECT_TRUE(owners.emplace(first, name).second) << name << " shares its id with " << owners[first];
    }
    // The renumbering command must answer with the id of the template instance, not with one drawn
    // for itself.
    const int renumberId = RenumberObjectsCommand<TagSet>(custom, 11u, QStringLiteral("n"), context()).id();
    EXPECT_EQ(renumberId, SetTagSetUserNumberCommand(custom, 11u, context()).id());
}

// What changes nothing never reaches the stack: a rename to the current
// name, an update time the set has, a renumbering to a taken number or past
// the pool; runs of description edits merge into one step, option edits of
// one set do not.
TEST_F(TagCommands, NoChangeIsRefusedAndOnlyMergeableRunsMerge)
{
    const std::uint32_t custom = readyMade(TagSet::Custom);
    const std::uint32_t season = readyMade(TagSet::Season);
    const std::uint32_t tag = tagsOf(custom)[0];
    using Name = SetPropertyCommand<Tag, QString, const QString&>;
    using Description = SetPropertyCommand<CustomTagSet, QString, const QString&>;
    using Option = SetPropertyCommand<TagSet, bool, bool>;
    // Passes false for merging, so two real renames would be two steps.
    const auto rename = [&](const QString& name) {
        auto command = std::make_unique<Name>(tag, name, &Tag::getUserName, QStringLiteral("Set tag name"),
                                              &Tag::setUserName, &getArrayIdForType<Tag>, false, -1);
        return undo().push(command);
    };
    // The first rename changes the name and is accepted; the second finds it already set and adds
    // nothing.
    ASSERT_TRUE(rename(QStringLiteral("Lunch")));
    EXPECT_FALSE(rename(QStringLiteral("Lunch")));
    EXPECT_EQ(stack().count(), 1);

    const QTime updateTime =
        Archive::ConstObjectPtr<UpdateTimeTagSet>(Archive::get(TagSet::_getArrayId(), season))->getUpdateTime();
    EXPECT_FALSE(SetTagSetUpdateTimeCommand(season, updateTime, context()).isValid());

    const std::uint32_t taken = Archive::findObject<TagSet>(season)->getUserNumber();
    // The season set's own number is taken, and the other two lie beyond the pool. None of them
    // may reach the stack, whose count stays at the one rename.
    for (const std::uint32_t number : {taken, 100000u, 123456u}) {
        auto command = std::make_unique<SetTagSetUserNumberCommand>(custom, number, context());
        EXPECT_FALSE(undo().push(command)) << number;
    }
    EXPECT_EQ(stack().count(), 1);

    // Passes true for merging, as typing into a field would need: three edits make one step,
    // giving 2 with the rename.
    for (const char* text : {"a", "ab", "abc"}) {
        auto command = std::make_unique<Description>(custom, QString::fromLatin1(text), &CustomTagSet::getDescription,
                                                     QStringLiteral("Set tag description"),
                                                     &CustomTagSet::setDescription,
                                                     &getArrayIdForType<CustomTagSet>, true, -1);
        ASSERT_TRUE(undo().push(command)) << text;
    }
    EXPECT_EQ(stack().count(), 2);
    // Passes over "ab" and "a" and returns to the description from before the first edit.
    stack().undo();
    EXPECT_EQ(Archive::findObject<CustomTagSet>(custom)->getDescription(), QString());
    stack().redo();

    // Two commands of one class on the same set but for different options. If they merged, a
    // single undo would have to take back both; with merging off, the stack grows from 2 to 4.
    auto manual = std::make_unique<Option>(custom, false, &TagSet::canControlPanelEdit, QStringLiteral("m"),
                                           &TagSet::setEditableByControlPanel, &getArrayIdForType<TagSet>, false, -1);
    // Sets the opposite of the present value, so the command is a change whatever the set starts
    // with.
    auto schedulable = std::make_unique<Option>(custom, !Archive::findObject<TagSet>(custom)->canCalendarEdit(),
                                                &TagSet::canCalendarEdit, QStringLiteral("s"),
                                                &TagSet::setEditableByCalendar, &getArrayIdForType<TagSet>, false, -1);
    ASSERT_TRUE(undo().push(manual));
    ASSERT_TRUE(undo().push(schedulable));
    EXPECT_EQ(stack().count(), 4);
}

// Undoing a renumbering gives the old number back to the set and frees the
// new one, and the pool's search for the next free number stays where the
// first run left it.
TEST_F(TagCommands, UndoingARenumberingLeavesThePoolsSearchWhereItWas)
{
    const std::uint32_t first = readyMade(TagSet::Custom);
    const std::uint32_t old = Archive::findObject<TagSet>(first)->getUserNumber();
    ASSERT_TRUE(push<SetTagSetUserNumberCommand>(first, std::uint32_t(50)));
    // Taken after the renumbering and not before it, as the point is that neither undo nor redo
    // moves the search from where the first run left it.
    const std::uint32_t next = UsageTracker::peekUserNumber(TagSet::_getArrayId());
    stack().undo();
    EXPECT_EQ(Archive::findObject<TagSet>(first)->getUserNumber(), old);
    // The numbers themselves do go back: 50 is free and the old one is in use, while the next
    // number offered stays the same.
    EXPECT_TRUE(UsageTracker::isUserNumberFree(TagSet::_getArrayId(), 50));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(TagSet::_getArrayId(), old));
    EXPECT_EQ(UsageTracker::peekUserNumber(TagSet::_getArrayId()), next);
    // Redo takes 50 again but must not push the search on a second time.
    stack().redo();
    EXPECT_EQ(UsageTracker::peekUserNumber(TagSet::_getArrayId()), next);
}

} // namespace TagCommandsTestFile
