/*
 * Runs the tag and tag set operations on a real project and checks both the archive objects and
 * the usage records that mirror them. Objects put in with a bare add are not recorded, so the
 * setup registers them with the usage tracker itself wherever a test relies on the records. Many
 * tests run the operation through expectUndoAndRedoExact, which also undoes and redoes it, so the
 * checks that follow see the redone state. The last fixture covers edits that throw or are
 * cancelled.
 */
#include "operations/schedule_builder.h"
#include "operations/tag_operations.h"
#include "tag_project.h"

#include "interactions/interaction_property_library.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set_builder.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"

namespace TagOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// Expected wherever no id applies: a refused add, a tag that belongs to no set, a station without
// a skin tag set, or a transform whose tag was deleted.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

class TagOperations : public TagProjectTest
{
protected:
    // A set of the kind with its starting tags, as the tag-set builder makes
    // them, entered through the operations; the set's id and its tags.
    static std::pair<std::uint32_t, std::vector<std::uint32_t>> createTagSet(std::uint8_t type,
                                                                              std::uint32_t plainCount = 0)
    {
        std::uint32_t setId = NoId;
        std::vector<std::uint32_t> tags;
        edit([&] {
            setId = static_cast<std::uint32_t>(add(std::shared_ptr<TagSet>(TagSetBuilder::makeTagSet(type))));
            // The set is registered before its tags go in, because user numbers are tracked per
            // set and each addTagToTagSet below takes one.
            UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(setId));
            // The count matters for sets such as Custom, where 18 gives 18 tags; a DayNight set
            // gets its two starting tags with a count of 0.
            for (auto& tag : TagSetBuilder::makeTags(type, plainCount))
                tags.push_back(addTagToTagSet(std::shared_ptr<Tag>(std::move(tag)), setId));
        });
        return {setId, tags};
    }

    // Adds a scene carrying the tags and records it as their user under 48. Without the record,
    // getTagUsers would not list the scene, although the scene itself says it is tagged.
    static std::uint32_t addScene(std::initializer_list<std::uint32_t> tags)
    {
        auto scene = std::make_shared<Scene>();
        for (const std::uint32_t tag : tags)
            scene->setTagged(tag, true);
        const auto id = static_cast<std::uint32_t>(add(scene));
        UsageTracker::addTagUsers(ids(800, tags), 48, id);
        return id;
    }

    // Builds a bit vector with the given ids set; each id is expected to be below size.
    static Pellin::Bitvector ids(std::uint32_t size, std::initializer_list<std::uint32_t> set)
    {
        Pellin::Bitvector bits(size);
        for (const std::uint32_t id : set)
            bits.set(id);
        return bits;
    }

    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        return committed<TagSet>(setId)->getTagIds();
    }
};

TEST_F(TagOperations, LimitsAnswerByTheRoomLeft)
{
    EXPECT_EQ(maxTagsInTagSet(TagSet::TypeOfDay), 7u);
    // These kinds share the limit of 20, including 254 and 255 at the top of the type's range.
    for (const std::uint8_t type : {0, 1, 2, 4, 5, 6, 8, 254, 255})
        EXPECT_EQ(maxTagsInTagSet(type), 20u) << int(type);

    const auto daySet = createTagSet(TagSet::TypeOfDay);
    const auto& typeOfDay = daySet.first;
    const auto customSet = createTagSet(TagSet::Custom, 18);
    const auto& custom = customSet.first;
    edit([&] {
        // The set starts with two tags, so three more make five and leave room for two of the
        // seven.
        for (int i = 0; i < 3; ++i)
            addTagToTagSet(std::make_shared<DaysOfWeekTag>(), typeOfDay);
    });
    struct Case
    {
        std::uint32_t set;
        std::uint32_t count;
        bool fits;
    };
    // Filling a set exactly is allowed: 5 + 2 = 7 and 18 + 2 = 20 fit, while 8 and 21 do not. A
    // missing set refuses even a count of 0, whereas an existing one accepts it.
    const std::vector<Case> cases = {
        {typeOfDay, 2, true}, {typeOfDay, 3, false}, {custom, 2, true}, {custom, 3, false},
        {custom, 0, true},    {999, 0, false},       {NoId, 1, false},
    };
    EXPECT_EQ(tagCount(typeOfDay), 5u);
    EXPECT_EQ(tagCount(custom), 18u);
    EXPECT_EQ(tagCount(999), 0u);
    for (const Case& c : cases)
        EXPECT_EQ(canAddTags(c.set, c.count), c.fits) << c.set << " " << c.count;

    // A full set takes no more: nothing changes.
    edit([&] {
        // These two take the set from five tags to its limit of seven.
        addTagToTagSet(std::make_shared<DaysOfWeekTag>(), typeOfDay);
        addTagToTagSet(std::make_shared<DaysOfWeekTag>(), typeOfDay);
    });
    const SavedObjects full = savedObjects();
    // Starts at 0, so the NoId checked below must be what the refused add returned.
    std::uint32_t refused = 0;
    edit([&] { refused = addTagToTagSet(std::make_shared<DaysOfWeekTag>(), typeOfDay); });
    EXPECT_EQ(refused, NoId);
    EXPECT_EQ(changesSince(full), std::vector<std::string>());
}

TEST_F(TagOperations, AddedTagsTakeTheSetsFreeNumbersAndAreRegistered)
{
    const auto setIdAndTags = createTagSet(TagSet::DayNight);
    const auto& setId = setIdAndTags.first;
    const auto& tags = setIdAndTags.second;
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tagsOf(setId), tags);
    // Numbers start at 1 and follow the order in which the tags were added.
    EXPECT_EQ(committed<Tag>(tags[0])->getUserNumber(), 1u);
    EXPECT_EQ(committed<Tag>(tags[1])->getUserNumber(), 2u);
    EXPECT_EQ(UsageTracker::getTagSetOfTag(tags[1]), setId);

    // A deleted tag's number goes back to the pool; the pool hands out the
    // next free number after its hint.
    edit([&] { deleteTag(tags[0]); });
    EXPECT_TRUE(UsageTracker::isUserNumberFree(47, 1, setId));
    std::uint32_t again = NoId;
    expectUndoAndRedoExact([&] { again = addTagToTagSet(std::make_shared<AstroOrActualTimeTag>(), setId); });
    // Number 1 is free again, but 1 and 2 have already been handed out, so the search goes on from
    // there and gives 3.
    EXPECT_EQ(committed<Tag>(again)->getUserNumber(), 3u);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(47, 3, setId));
    // The new tag goes to the end of the list and does not take the deleted tag's place.
    EXPECT_EQ(tagsOf(setId), (std::vector<std::uint32_t>{tags[1], again}));
}

TEST_F(TagOperations, CapacityChecksOfTagSetsAndTagsShowTheirMessage)
{
    // The exact limit passes silently and one more is refused. Both calls run inside the same
    // capture, so a single box proves that the successful call showed nothing.
    std::vector<Message> boxes = shownBy([&] {
        EXPECT_TRUE(canAddTagSets(messages, 40));
        EXPECT_FALSE(canAddTagSets(messages, 41));
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is insufficient capacity to create the tag set(s)."));
    EXPECT_EQ(boxes[0].detail, QStringLiteral("You can only create 40 more tag set(s) in this project."));
    boxes = shownBy([&] {
        EXPECT_TRUE(canAddTagObjects(messages, 800));
        EXPECT_FALSE(canAddTagObjects(messages, 801));
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is insufficient capacity to create the tag(s)."));
    EXPECT_EQ(boxes[0].detail, QStringLiteral("You can only create 800 more tag(s) in this project."));
}

// Nearly every holder below refers to two sets, the one to be deleted and another that stays. The
// checks can then tell clearing the right reference from clearing the whole holder.
TEST_F(TagOperations, DeletingADayNightSetDeletesItsEventTagsAndEveryReference)
{
    const auto setIdAndTags = createTagSet(TagSet::DayNight);
    const auto& setId = setIdAndTags.first;
    const auto& tags = setIdAndTags.second;
    const auto otherSetAndTags = createTagSet(TagSet::Occupancy);
    const auto& otherSet = otherSetAndTags.first;
    const auto& otherTags = otherSetAndTags.second;
    // The schedule builder makes the events for the set's tags and stores their ids in the tags,
    // so the event id can only be read after this edit.
    edit([&] { VeskoOperations::ScheduleBuilder().addTagSet(setId); });
    const std::uint32_t dayEvent = committed<AstroOrActualTimeTag>(tags[1])->getEventId();
    // Without a real event id, the later check that the event is gone would pass without proving
    // anything.
    ASSERT_NE(dayEvent, NoId);

    std::uint32_t tagged = 0, untouched = 0, station = 0;
    Archive::ObjectId binding = 0, unrelated = 0, equalityBinding = 0;
    // Keeps the definition itself, so the check at the end can compare pointers and notice a
    // needless copy.
    InteractionBinding::TransformPtr keptDefinition;
    edit([&] {
        tagged = addScene({tags[0], tags[1], otherTags[0]});
        untouched = addScene({otherTags[1]});

        auto touch = std::make_shared<TouchStation>();
        PageSet pages;
        // Zone 0 shows the set to be deleted and zone 1 the other. Clearing a zone means both
        // resetting its mode to Nothing and leaving its value invalid.
        pages.welcomePage.zones[0].mode = Touch::WelcomePageZoneMode::TagsPanel;
        pages.welcomePage.zones[0].value = QVariant(setId);
        pages.welcomePage.zones[1].mode = Touch::WelcomePageZoneMode::TagsPanel;
        pages.welcomePage.zones[1].value = QVariant(otherSet);
        // The same pages are used twice, so a deletion that cleaned only the first page set would
        // be caught.
        touch->setPageSets({pages, pages});
        touch->setSkinTagSetId(setId);
        touch->setTaggedSkins({{tags[1], 3}, {otherTags[0], 4}});
        touch->setVisibleTagSets(ids(40, {setId, otherSet}));
        station = static_cast<std::uint32_t>(add(touch));
        // Adding the station does not record its skins, so the tracker is told here which tags
        // they name.
        UsageTracker::addStationToSkinTags(station, touch->getTaggedSkins());

        auto dali = std::make_shared<DaliIntegrationSettings>();
        dali->setSceneRecallTarget(0, 2, DaliIntegrationSettings::TagSetArray, static_cast<std::int32_t>(setId));
        dali->setSceneRecallTarget(0, 3, DaliIntegrationSettings::TagSetArray, static_cast<std::int32_t>(otherSet));
        add(dali, DaliIntegrationSettings::SingleObjectId);

        // The schedule view state is already in the project, so it is opened for modification
        // instead of being added.
        const Archive::ObjectPtr<ScheduleViewState> view(Archive::getMod(35, 12));
        view->setTagSetVisible(setId, true);
        view->setTagSetVisible(otherSet, true);

        auto library = std::make_shared<InteractionPropertyLibrary>();
        library->addTagSet(setId);
        library->addTagSet(otherSet);
        add(library, InteractionPropertyLibrary::SingletonId);
        auto link = std::make_shared<InteractionBinding>();
        // Source and sink name different sets, so the deletion has to clear one end of the binding
        // and leave the other.
        link->setSource(InteractionPropertyKey(InteractionProperties::ActiveTag, 46, setId));
        link->setSink(InteractionPropertyKey(InteractionProperties::ActiveTag, 46, otherSet));
        binding = add(link);
        // The library was never told of this space: its binding keeps its keys.
        auto other = std::make_shared<InteractionBinding>();
        other->setSource(InteractionPropertyKey(InteractionProperties::ActiveScene, 45, 1));
        other->setSink(InteractionPropertyKey(InteractionProperties::ActiveTag, 46, setId + 100));
        // Transforms name tags: the pair loses the deleted one, the equality
        // test of another set's tag keeps its shared definition.
        auto pair = std::make_shared<TagPairTransformDefinition>();
        // Only the off tag belongs to the deleted set. The transform has to survive with its on
        // tag intact.
        pair->setOffTag(tags[0]);
        pair->setOnTag(otherTags[1]);
        other->setTransform(pair);
        unrelated = add(other);
        auto equality = std::make_shared<TagEqualityTransformDefinition>();
        equality->setTag(otherTags[0]);
        keptDefinition = equality;
        auto third = std::make_shared<InteractionBinding>();
        third->setSource(InteractionPropertyKey(InteractionProperties::ActiveScene, 45, 1));
        third->setSink(InteractionPropertyKey(InteractionProperties::ActiveTag, 46, otherSet));
        third->setTransform(equality);
        equalityBinding = add(third);
    });

    // The deletion is run, undone and redone here, with objects and records compared after the
    // undo and after the redo.
    expectUndoAndRedoExact([&] { deleteTagSet(setId); });

    EXPECT_FALSE(committed<TagSet>(setId));
    EXPECT_FALSE(committed<Tag>(tags[0]));
    EXPECT_FALSE(committed<Tag>(tags[1]));
    EXPECT_FALSE(committed<Vesko::SchedulingEvent>(dayEvent));
    EXPECT_FALSE(committed<Scene>(tagged)->isTagged(tags[0]));
    EXPECT_FALSE(committed<Scene>(tagged)->isTagged(tags[1]));
    EXPECT_TRUE(committed<Scene>(tagged)->isTagged(otherTags[0]));
    EXPECT_TRUE(committed<Scene>(untouched)->isTagged(otherTags[1]));
    // The records have to follow the objects: the deleted tag has no users left, while the other
    // set's tag still lists the scene.
    EXPECT_TRUE(UsageTracker::getTagUsers(tags[1]).empty());
    EXPECT_TRUE(UsageTracker::getTagUsers(otherTags[0]).at(48).test(tagged));
    EXPECT_EQ(UsageTracker::getTagSetOfTag(tags[0]), NoId);

    const auto touch = committed<TouchStation>(station);
    for (const PageSet& pages : touch->getPageSets()) {
        EXPECT_EQ(pages.welcomePage.zones[0].mode, Touch::WelcomePageZoneMode::Nothing);
        EXPECT_FALSE(pages.welcomePage.zones[0].value.isValid());
        EXPECT_EQ(pages.welcomePage.zones[1].mode, Touch::WelcomePageZoneMode::TagsPanel);
        EXPECT_EQ(pages.welcomePage.zones[1].value, QVariant(otherSet));
    }
    // The station's three kinds of reference are cleared separately: the skin set becomes NoId,
    // the map loses just the deleted tag's entry, and the visible sets lose one bit.
    EXPECT_EQ(touch->getSkinTagSetId(), NoId);
    EXPECT_EQ(touch->getTaggedSkins(), (std::map<std::uint32_t, std::uint8_t>{{otherTags[0], 4}}));
    EXPECT_EQ(touch->getVisibleTagSets(), ids(40, {otherSet}));
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(otherTags[0]).test(station));

    const auto dali = committed<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    // A cleared recall target reads back as a pair of -1, while the neighbouring one still gives
    // the array and id of the other set.
    EXPECT_EQ(dali->sceneRecallTarget(0, 2), std::make_pair(-1, -1));
    EXPECT_EQ(dali->sceneRecallTarget(0, 3), std::make_pair(46, static_cast<std::int32_t>(otherSet)));
    const Archive::ConstObjectPtr<ScheduleViewState> view(Archive::get(35, 12));
    EXPECT_FALSE(view->isTagSetVisible(setId));
    EXPECT_TRUE(view->isTagSetVisible(otherSet));

    const auto library = committed<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId);
    EXPECT_FALSE(library->contains(0, InteractionPropertyKey(InteractionProperties::ActiveTag, 46, setId)));
    EXPECT_TRUE(library->contains(1, InteractionPropertyKey(InteractionProperties::ActiveTag, 46, otherSet)));
    const auto link = committed<InteractionBinding>(binding);
    // The binding itself stays; only the end that named the deleted set becomes invalid.
    EXPECT_FALSE(link->getSource().isValid());
    EXPECT_EQ(link->getSink(), InteractionPropertyKey(InteractionProperties::ActiveTag, 46, otherSet));
    EXPECT_EQ(committed<InteractionBinding>(unrelated)->getSource(),
              InteractionPropertyKey(InteractionProperties::ActiveScene, 45, 1));
    EXPECT_EQ(committed<InteractionBinding>(unrelated)->getSink(),
              InteractionPropertyKey(InteractionProperties::ActiveTag, 46, setId + 100));
    const auto* pair =
        dynamic_cast<const TagPairTransformDefinition*>(committed<InteractionBinding>(unrelated)->getTransform().get());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->getOffTag(), NoId);
    EXPECT_EQ(pair->getOnTag(), otherTags[1]);
    // This compares pointers, so an equal copy would fail. A transform that names no deleted tag
    // must not be replaced.
    EXPECT_EQ(committed<InteractionBinding>(equalityBinding)->getTransform(), keptDefinition);
}

TEST_F(TagOperations, EventsMadeInTheSameEditGoWithTheirTags)
{
    const auto setIdAndTags = createTagSet(TagSet::TwentyFourHourRhythm);
    const auto& setId = setIdAndTags.first;
    const auto& tags = setIdAndTags.second;
    edit([&] {
        // The events exist only in the still open edit when the set is deleted, so the deletion
        // has to find objects that are not yet committed.
        VeskoOperations::ScheduleBuilder().addTagSet(setId);
        deleteTagSet(setId);
    });
    EXPECT_EQ(Archive::getArrayObjectCount(52), 0u);
    // The events' records must be gone too, or they would point from the tags to events that no
    // longer exist.
    for (const std::uint32_t tag : tags)
        EXPECT_TRUE(UsageTracker::getEventsForTag(tag).none());
}

// The Emergency key holds no set id, unlike the ActiveTag keys, so deleting the set has to remove
// it by its kind.
TEST_F(TagOperations, AnEmergencySetTakesTheEmergencyEndpointsWithIt)
{
    const auto setIdAndTags = createTagSet(TagSet::Emergency);
    const auto& setId = setIdAndTags.first;
    Archive::ObjectId binding = 0;
    edit([&] {
        auto library = std::make_shared<InteractionPropertyLibrary>();
        library->addTagSet(setId);
        library->addSource(InteractionProperties::PushButton, 19, 0, 0);
        add(library, InteractionPropertyLibrary::SingletonId);
        auto link = std::make_shared<InteractionBinding>();
        // Both ends use the same 19 and 0 and differ only in kind. A deletion that matched on
        // those numbers alone would clear the push button as well.
        link->setSource(InteractionPropertyKey(InteractionProperties::PushButton, 19, 0));
        link->setSink(InteractionPropertyKey(InteractionProperties::Emergency, 19, 0));
        binding = add(link);
    });
    edit([&] { deleteTagSet(setId); });
    EXPECT_EQ(committed<InteractionBinding>(binding)->getSource(),
              InteractionPropertyKey(InteractionProperties::PushButton, 19, 0));
    EXPECT_FALSE(committed<InteractionBinding>(binding)->getSink().isValid());
    const auto library = committed<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId);
    // List 0, which addSource filled, keeps its one entry, while list 1 is left empty.
    EXPECT_TRUE(library->propertyList(1).empty());
    ASSERT_EQ(library->propertyList(0).size(), 1u);
    EXPECT_EQ(library->propertyList(0)[0].kind, InteractionProperties::PushButton);
}

TEST_F(TagOperations, SetsAndTagsNamingMissingObjectsAreSkipped)
{
    std::uint32_t setId = 0;
    std::uint32_t realTag = 0;
    edit([&] {
        realTag = static_cast<std::uint32_t>(add(std::make_shared<Tag>()));
        auto set = std::make_shared<TagSet>();
        // Tag 650 does not exist, and the real tag is listed twice. Deleting the set must pass
        // over the first and cope with the second listing once the tag is already gone.
        set->insertTag(650);
        set->insertTag(realTag);
        set->insertTag(realTag);
        setId = static_cast<std::uint32_t>(add(set));
        auto touch = std::make_shared<TouchStation>();
        // The station names the tag, but its skins are not recorded with the usage tracker.
        touch->setTaggedSkins({{realTag, 1}});
        add(touch);
    });
    edit([&] {
        // None of these three ids exists; each call has to return without throwing, so that the
        // real deletion below still runs in the same edit.
        deleteTag(777);
        deleteTagSet(888);
        setTagSetEnabled(999, false);
        deleteTagSet(setId);
    });
    EXPECT_FALSE(committed<TagSet>(setId));
    EXPECT_FALSE(committed<Tag>(realTag));
    // Called outside an edit, where an archive edit would throw, so the missing set is noticed
    // before anything is opened for modification.
    EXPECT_EQ(reorderTag(888, 0, 1), std::make_pair(-1, -1));

    // A tag listed twice leaves no stale listing behind.
    edit([&] {
        realTag = static_cast<std::uint32_t>(add(std::make_shared<Tag>()));
        auto set = std::make_shared<TagSet>();
        set->insertTag(realTag);
        set->insertTag(650);
        set->insertTag(realTag);
        setId = static_cast<std::uint32_t>(add(set));
    });
    edit([&] { deleteTag(realTag); });
    // Both listings of the deleted tag go, while 650 stays even though it names nothing.
    EXPECT_EQ(tagsOf(setId), std::vector<std::uint32_t>{650});
}

// The target is a position in the order before the move, so 0 to 2 puts the first tag ahead of the
// third and gives {1, 0, 2}. A target of 3 means the end of the list. The result holds the tag's
// new index and that index plus one, here {1, 2}.
TEST_F(TagOperations, ReorderingMovesBeforeTheTagAtTheTarget)
{
    struct Case
    {
        int from;
        int to;
        std::vector<int> order;
        std::pair<int, int> result;
    };
    // A target may equal the tag count but a source may not: 0 to 3 moves to the end, while 3 to
    // 0, 0 to 4 and a source of -1 give {-1, -1} and keep the order.
    const std::vector<Case> cases = {
        {0, 2, {1, 0, 2}, {1, 2}},     {0, 3, {1, 2, 0}, {2, 3}},  {2, 0, {2, 0, 1}, {0, 1}},
        {1, 1, {0, 1, 2}, {1, 2}},     {3, 0, {0, 1, 2}, {-1, -1}}, {0, 4, {0, 1, 2}, {-1, -1}},
        {-1, 0, {0, 1, 2}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Each case gets a set of its own, so its order starts at 0, 1, 2 whatever the earlier
        // cases moved.
        const auto setIdAndTags = createTagSet(TagSet::Custom, 3);
        const auto& setId = setIdAndTags.first;
        const auto& tags = setIdAndTags.second;
        std::pair<int, int> result;
        expectUndoAndRedoExact([&] { result = reorderTag(setId, c.from, c.to); });
        EXPECT_EQ(result, c.result) << c.from << "->" << c.to;
        std::vector<std::uint32_t> expected;
        for (const int i : c.order)
            expected.push_back(tags[static_cast<std::size_t>(i)]);
        EXPECT_EQ(tagsOf(setId), expected) << c.from << "->" << c.to;
    }
}

TEST_F(TagOperations, TogglingRemovesWhereCarriedAndAddsElsewhere)
{
    const auto setIdAndTags = createTagSet(TagSet::Occupancy);
    const auto& tags = setIdAndTags.second;
    std::uint32_t carrying = 0, bare = 0;
    Archive::ObjectId plain = 0;
    edit([&] {
        carrying = addScene({tags[1], tags[0]});
        bare = addScene({});
        // Not taggable: skipped.
        plain = add(std::make_shared<TouchStation>());
    });
    // Each object is toggled on its own: in the same call the scene with the tag loses it and the
    // bare one gains it.
    expectUndoAndRedoExact([&] { toggleTag(48, ids(100, {carrying, bare}), tags[1]); });
    EXPECT_FALSE(committed<Scene>(carrying)->isTagged(tags[1]));
    EXPECT_TRUE(committed<Scene>(carrying)->isTagged(tags[0]));
    EXPECT_TRUE(committed<Scene>(bare)->isTagged(tags[1]));
    // The users recorded for the tag have to switch together with the scenes.
    const Pellin::Bitvector users = UsageTracker::getTagUsers(tags[1]).at(48);
    EXPECT_FALSE(users.test(carrying));
    EXPECT_TRUE(users.test(bare));

    const SavedObjects before = savedObjects();
    edit([&] {
        // Three calls that must change nothing: a station, which cannot carry tags, a scene id
        // that is not in the project, and a tag that does not exist.
        toggleTag(50, ids(100, {static_cast<std::uint32_t>(plain)}), tags[1]);
        toggleTag(48, ids(100, {99}), tags[1]);
        toggleTag(48, ids(100, {bare}), 5000);
    });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

TEST_F(TagOperations, DisablingEmptiesOnlyTheSetsOwnSkinEntries)
{
    const auto setIdAndTags = createTagSet(TagSet::Occupancy);
    const auto& setId = setIdAndTags.first;
    const auto& tags = setIdAndTags.second;
    // The second set is of the same kind, so an operation that chose skin entries by kind instead
    // of by set would be caught.
    const auto otherSetAndTags = createTagSet(TagSet::Occupancy);
    const auto& otherTags = otherSetAndTags.second;
    std::uint32_t station = 0;
    edit([&] {
        auto touch = std::make_shared<TouchStation>();
        // One station holds skins for tags of both sets, so its map must be thinned out and not
        // emptied.
        touch->setTaggedSkins({{tags[0], 1}, {tags[1], 2}, {otherTags[0], 3}});
        station = static_cast<std::uint32_t>(add(touch));
        UsageTracker::addStationToSkinTags(station, touch->getTaggedSkins());
    });
    expectUndoAndRedoExact([&] { setTagSetEnabled(setId, false); });
    EXPECT_FALSE(committed<TagSet>(setId)->isEnabled());
    EXPECT_EQ(committed<TouchStation>(station)->getTaggedSkins(),
              (std::map<std::uint32_t, std::uint8_t>{{otherTags[0], 3}}));
    // The station is dropped from the records of the disabled set's tags but stays listed for the
    // other set's tag.
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(tags[0]).none());
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(otherTags[0]).test(station));

    // Enabling again changes the flag only.
    const SavedObjects before = savedObjects();
    edit([&] { setTagSetEnabled(setId, true); });
    // The set is the sole object changed, so the skin entries removed by disabling do not come
    // back.
    EXPECT_EQ(changesSince(before), std::vector<std::string>{"changed 46:" + std::to_string(setId)});
}



using namespace OperationsTest;

// Adds nothing to the project fixture; it gives the error tests a suite name of their own.
class TagOperationErrors : public TagProjectTest
{
};

TEST_F(TagOperationErrors, AnArchiveErrorPassesToTheCallerWhoRollsBack)
{
    std::uint32_t setId = 0;
    std::uint32_t tagId = 0;
    std::uint32_t scene = 0;
    edit([&] {
        scene = static_cast<std::uint32_t>(add(std::make_shared<Scene>()));
        setId = static_cast<std::uint32_t>(add(std::shared_ptr<TagSet>(TagSetBuilder::makeTagSet(TagSet::Custom))));
        // Set and tag are both registered, so the records have something to lose if a failed
        // deletion went halfway.
        UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(setId));
        tagId = TarnelOperations::addTagToTagSet(std::make_shared<Tag>(), setId);
    });
    const SavedObjects before = savedObjects();
    const TagRecords recordsBefore = tagRecords();
    // Outside an edit transaction the first archive edit throws.
    EXPECT_THROW(TarnelOperations::deleteTagSet(setId), Archive::archive_exception);
    // The scene exists and does not carry the tag, so the toggle really has to edit it and cannot
    // return early.
    EXPECT_THROW(TarnelOperations::toggleTag(48, Pellin::makeBitvector(100, scene), tagId), Archive::archive_exception);
    {
        // A caller whose edit fails later cancels the whole transaction.
        Archive::EditContext cancelled;
        // No commit follows, so leaving the block destroys the context and cancels the deletion.
        TarnelOperations::deleteTagSet(setId);
    }
    // Covers the calls that threw as well as the cancelled edit, since the snapshot was taken
    // before all of them.
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    // The records are compared separately, because they must roll back together with the saved
    // objects.
    EXPECT_EQ(tagRecords().differences(recordsBefore), std::vector<std::string>());
}

} // namespace TagOperationsTestFile
