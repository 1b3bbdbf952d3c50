// The tag engine over a real project database: tag sets of several kinds
// (rotary dial and emergency too), tags, spaces and tagged scenes, edited
// through transactions. The engine talks to a space engine that records what
// it is asked to start and switch off, and registers its endpoints with a
// real binding runtime; its change events are caught by an event filter on
// the application object.

#include "archive/typed_access.h"
#include "engine_change_feed.h"
#include "fixture_play_test_support.h"
#include "interaction_test_support.h"
#include "interactions/interaction_binding_runtime.h"
#include "interactions/scene_advance_transform.h"
#include "interactions/interaction_sink.h"
#include "interactions/interaction_source.h"
#include "interactions/vrod_integration.h"
#include "io/abstract_space_engine.h"
#include "io/tag_engine.h"
#include "model/core/custom_tag_set.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "playback/group_fader.h"
#include "playback/playback_api.h"
#include "playback/playback_command.h"
#include "playback/playback_engine.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "playback/active_tags_change_event.h"

#include <QCoreApplication>
#include <QObject>

#include <chrono>
#include <string>
#include <vector>

namespace FixturePlayTest {
namespace {

// The engine returns this value for "no scene", "no tag" and "no set", and the capacity test also
// passes it in as an id that must be rejected.
constexpr std::uint32_t None = TagEngine::None;

// What the tag engine asked of the space engine, in order.
class RecordingTagSpaces : public AbstractSpaceEngine
{
public:
    // Records the fade exactly as the tag engine passed it and drops the time, so "start 5 0"
    // reads as scene 5 with fade 0.
    void startScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t) override
    {
        calls.push_back("start " + std::to_string(sceneId) + " " + std::to_string(fade));
    }
    // The id is that of the scene being left, not of the space: when space 1 loses scene 3 the
    // entry is "off 3 0".
    void setSpaceOff(std::uint32_t sceneId, std::int32_t fade, std::int64_t) override
    {
        calls.push_back("off " + std::to_string(sceneId) + " " + std::to_string(fade));
    }
    // Empties the list as it returns it, so each expectation sees just the calls made since the
    // previous take(). Tests also call it with the result ignored, to discard what the setup
    // caused.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// The active-tags change events posted to the application object.
class TagEvents : public QObject
{
public:
    // The application object must exist when this is built and when it is destroyed, as both ends
    // call through instance().
    TagEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TagEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Tag ids read out of one event: the tags active when it was posted, and those among them that
    // became active since the event before.
    struct Seen
    {
        std::vector<std::size_t> active;
        std::vector<std::size_t> activated;
    };
    // Delivers what is posted and returns the events seen since the last call.
    std::vector<Seen> take()
    {
        // Sending by hand replaces an event loop. Limiting the call to this one type leaves other
        // events for the application object in the queue.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), PlaybackAPI::ActiveTagsChangeEvent::type());
        return std::exchange(seen, {});
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The static_cast below relies on this type check. Returning true ends the event here, so
        // the application object does not handle it as well.
        if (event->type() == PlaybackAPI::ActiveTagsChangeEvent::type()) {
            const auto& change = static_cast<const PlaybackAPI::ActiveTagsChangeEvent&>(*event);
            seen.push_back({bits(change.getActive()), bits(change.getActivated())});
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    std::vector<Seen> seen;

private:
    // Turns the bitset into a list of ids in ascending order, which lets tests compare against a
    // plain vector. With no bit set, find_first() gives npos at once and the list is empty.
    static std::vector<std::size_t> bits(const PlaybackAPI::ActiveTagsChangeEvent::Tags& tags)
    {
        std::vector<std::size_t> out;
        for (auto b = tags.find_first(); b != tags.npos; b = tags.find_next(b))
            out.push_back(b);
        return out;
    }
};

// The tag engine's log lines (category Trigger, level Normal).
class TagLog
{
public:
    // The callback is a plain function, so this object travels along as the user pointer. Removal
    // has to name the same pair of function and pointer.
    TagLog() { Logging::installLogCallback(&capture, this); }
    ~TagLog() { Logging::removeLogCallback(&capture, this); }
    std::vector<std::string> lines;

private:
    static void capture(std::uint32_t code, std::int64_t, const char* text, void* self)
    {
        // Lines with any other category or level are dropped. The text is kept as logged,
        // including its trailing newline, which the expected strings therefore contain.
        if (code == Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal))
            static_cast<TagLog*>(self)->lines.emplace_back(text);
    }
};

class TagProject : public Project
{
protected:
    void TearDown() override
    {
        // The engine was built on the space recorder and the binding runtime and reads the project
        // database, so it is destroyed before the base fixture takes the project down.
        tags.reset();
        Project::TearDown();
    }

    // Commits one space in a transaction of its own. The user number is id + 1, so messages that
    // show numbers call the space with id 1 "Space 2".
    void space(Archive::ObjectId id, std::uint32_t parent)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Space>();
        object->setLocation(SpaceLocation{parent, {}});
        object->setUserNumber(id + 1);
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // Numbered like spaces: the tag with id 3 appears in messages as "Tag 4" unless it is given a
    // name.
    void tag(Archive::ObjectId id, const QString& name = {})
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Tag>();
        object->setUserNumber(id + 1);
        object->setUserName(name);
        Archive::addObject(Tag::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // The order of tagIds matters, because the first tag is the one that loading activates as the
    // set's default. A test that needs a named tag creates it beforehand, since tags that already
    // exist are left as they are.
    template <class Set = CustomTagSet>
    void tagSet(Archive::ObjectId id, const std::vector<std::uint32_t>& tagIds, const QString& name = {},
                std::chrono::milliseconds fade = std::chrono::milliseconds(0))
    {
        // Missing tags are committed before the edit for the set opens, so the set refers to tags
        // that are already in the database.
        for (std::uint32_t t : tagIds)
            if (!Archive::get(Tag::_getArrayId(), t, db).holdsObject())
                tag(t);
        Archive::EditContext edit;
        auto object = std::make_shared<Set>();
        object->setUserNumber(id + 1);
        object->setUserName(name);
        object->setFadeTime(fade);
        for (std::uint32_t t : tagIds)
            object->insertTag(t);
        // Whatever Set is, the object goes into the array of TagSet. Custom, rotary dial and
        // emergency sets therefore share one range of ids.
        Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // Tags may come from one set or several. A scene with an empty list is not picked by tags and
    // starts only when requested.
    void scene(Archive::ObjectId id, std::uint32_t spaceId, const std::vector<std::uint32_t>& tagIds,
               std::uint32_t content = Scene::NoContent, std::uint32_t number = 0, const QString& name = {},
               std::uint8_t type = Scene::Static)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Scene>();
        // A number of 0 means "use the id", so a scene is shown by its id in messages unless the
        // test gives it another number.
        object->setUserNumber(number ? number : id);
        object->setUserName(name);
        object->setContentId(content);
        object->setLocation(SpaceLocation{spaceId, {}});
        object->setType(type);
        for (std::uint32_t t : tagIds)
            object->setTagged(t, true);
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }

    // A loaded and started engine.
    TagEngine& started()
    {
        // load() builds the tables and activates the default tags, while start() lets the engine
        // start scenes. A scene that matches the defaults can thus already be recorded when this
        // returns, which is why several tests call spaces.take() next.
        tags = std::make_unique<TagEngine>(spaces, runtime);
        tags->load();
        tags->start({});
        return *tags;
    }
    void activate(std::uint32_t tagId) { tags->activateTag(tagId, TagEngine::DefaultFade, 0); }

    // Declared before the engine that is built on them, the recorder and the runtime also outlive
    // it in member destruction.
    RecordingTagSpaces spaces;
    InteractionBindingRuntime runtime;
    std::unique_ptr<TagEngine> tags;
};

TEST_F(TagProject, OfCandidatesWithEqualScoresTheLowerSceneIdStarts)
{
    space(1, 0);
    tagSet(0, {1, 2});
    // Scene 9 is added before scene 5, so the result cannot come from the order of insertion. Both
    // cover one active tag, and the lower id decides.
    scene(9, 1, {2});
    scene(5, 1, {2});
    started();
    spaces.take();
    activate(2);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 5 0"});
}

TEST_F(TagProject, TheSceneCoveringMoreActiveTagsWins)
{
    space(1, 0);
    tagSet(0, {1, 2});
    tagSet(1, {3, 4});
    scene(4, 1, {2});
    scene(6, 1, {2, 4});
    started();
    // Scene 6 needs tags 2 and 4, so it does not qualify yet. Tag 2 then makes both scenes qualify
    // in the same step, scene 4 covering one active tag and scene 6 two, and the count beats the
    // lower id.
    activate(4);
    spaces.take();
    activate(2);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 6 0"});
}

TEST_F(TagProject, AnOnlyCandidateThatPlaysStartsNothingButDropsTheRequest)
{
    space(1, 0);
    tagSet(0, {1, 2});
    scene(3, 1, {2});
    scene(4, 1, {});
    TagEngine& engine = started();
    activate(2);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 0"});
    // With the third argument false, a request starts a scene only if it is not already the one
    // playing. Scene 4 has no tags, so nothing but this request can bring it up.
    engine.requestScene(4, 0, false, 0);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 4 0"});
    EXPECT_EQ(engine.getRequestedScene(1), 4u);
    // Scene 3 is the only candidate, but the engine last started 4.
    activate(2);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 0"});
    EXPECT_EQ(engine.getRequestedScene(1), None);
    // Asking for the scene that plays starts nothing; the tags then drop the request.
    engine.requestScene(3, 0, false, 0);
    EXPECT_EQ(engine.getRequestedScene(1), 3u);
    activate(2);
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_EQ(engine.getRequestedScene(1), None);
}

TEST_F(TagProject, ARequestedSceneStaysUntilATagChangeMakesACandidateFresh)
{
    space(1, 0);
    tagSet(0, {1, 2});
    tagSet(1, {3, 4});
    scene(5, 1, {1});
    scene(6, 1, {1});
    scene(7, 1, {3});
    scene(8, 1, {});
    TagEngine& engine = started();
    activate(1);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 5 0"});
    // The request replaces scene 5 although scenes 5 and 6 still qualify through tag 1.
    engine.requestScene(8, 0, false, 0);
    spaces.take();
    activate(1); // the same candidates again: none fresh
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_EQ(engine.getRequestedScene(1), 8u);
    activate(3); // scene 7 qualifies now, so is fresh
    // Tag 2 takes the place of tag 1 in set 0, so scenes 5 and 6 no longer qualify. Scene 7, which
    // needs just tag 3, is the one candidate left; it plays and the request is gone.
    activate(2);
    EXPECT_EQ(engine.getRequestedScene(1), None);
    EXPECT_EQ(engine.getCurrentScene(1), 7u);
}

TEST_F(TagProject, ASpaceLosingAllCandidatesIsSwitchedOffOnceUnlessASceneIsRequested)
{
    space(1, 0);
    space(2, 0);
    tagSet(0, {1, 2});
    scene(3, 1, {2});
    scene(4, 2, {2});
    scene(5, 2, {});
    TagEngine& engine = started();
    activate(2);
    EXPECT_EQ(spaces.take(), (std::vector<std::string>{"start 3 0", "start 4 0"}));
    // Gives space 2 a requested scene, so that the two spaces differ when both lose their tagged
    // scenes below.
    engine.requestScene(5, 0, false, 0);
    spaces.take();
    // Scenes 3 and 4 both stop qualifying. Space 1 is switched off, while space 2 keeps its
    // requested scene 5 and gets no call.
    activate(1);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"off 3 0"});
    activate(1);
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_EQ(engine.getCurrentScene(2), 5u);
}

TEST_F(TagProject, ActivatingTheActiveTagLogsAgainAndRestartsNothing)
{
    space(1, 0);
    // Created ahead of the set, because tagSet() would otherwise add tag 2 without a name and the
    // log line could not show "Evening".
    tag(2, "Evening");
    tagSet(0, {1, 2}, "Mode");
    scene(3, 1, {2});
    started();
    spaces.take();
    TagLog log;
    activate(2);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 0"});
    const auto source = runtime.findSource(InteractionPropertyKey(VrodIntegration::activeTag, TagSet::_getArrayId(), 0, 0));
    ASSERT_TRUE(source);
    QStringList messages;
    // Taking the value clears the source's changed state. Without this, the first activation would
    // still be pending and hasChanged() below could not show that the second one left the source
    // alone.
    source->takeValue(messages);
    activate(2);
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_FALSE(source->hasChanged());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Evening activated in Mode\n", "Evening activated in Mode\n"}));
    activate(7); // no loaded set lists it
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(TagProject, TagsOfOneSetAreAlternativesAndTagsOfTwoSetsAreAllRequired)
{
    space(1, 0);
    tagSet(0, {1, 2, 3});
    tagSet(1, {4, 5});
    scene(6, 1, {2, 3});
    scene(7, 1, {3, 5});
    TagEngine& engine = started();
    activate(2);
    EXPECT_EQ(engine.getCurrentScene(1), 6u);
    // Scene 6 lists tags 2 and 3 of the same set, so moving from one to the other keeps it. Scene
    // 7 also lists tag 3, but set 1 is still at its default, tag 4.
    activate(3);
    EXPECT_EQ(engine.getCurrentScene(1), 6u);
    activate(1);
    EXPECT_EQ(engine.getCurrentScene(1), None);
    // Scene 7 has its tag of set 1 now, but set 0 is at tag 1, and one matching set out of two is
    // not enough.
    activate(5);
    EXPECT_EQ(engine.getCurrentScene(1), None);
    // Scenes 6 and 7 both qualify: scene 6 covers tag 3, scene 7 covers tags 3 and 5, so 7 wins in
    // spite of its higher id.
    activate(3);
    EXPECT_EQ(engine.getCurrentScene(1), 7u);
}

TEST_F(TagProject, ARotaryDialAwayFromItsDefaultAdmitsOnlyScenesCarryingItsTag)
{
    space(1, 0);
    space(2, 0);
    tagSet<RotaryDialTagSet>(0, {1, 2, 3});
    tagSet(1, {4, 5});
    scene(6, 1, {4});
    scene(7, 2, {4});
    scene(8, 2, {4, 2});
    TagEngine& engine = started();
    EXPECT_TRUE(engine.isTagActive(1)) << "the dial's default";
    // The dial is at its default, tag 1, which neither scene 6 nor scene 7 carries. At the default
    // this does not matter, and tag 4 alone admits both.
    activate(4);
    EXPECT_EQ(engine.getCurrentScene(1), 6u);
    EXPECT_EQ(engine.getCurrentScene(2), 7u);
    // With the dial at tag 2, scene 7 is no longer admitted because it lacks that tag. Scene 8
    // carries both 4 and 2 and takes over space 2.
    activate(2);
    EXPECT_EQ(engine.getCurrentScene(2), 8u);
    // Discards the calls caused by turning the dial. No scene of space 1 carries a dial tag, so
    // space 1 is not evaluated until a tag of set 1 is activated.
    spaces.take();
    activate(4); // space 1 has no scene tagged 2 and is now switched off
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"off 6 0"});
    EXPECT_EQ(engine.getCurrentScene(1), None);
}

TEST_F(TagProject, LoadingActivatesDefaultsAndTheFirstEventReportsThem)
{
    tagSet(0, {1, 2});
    tagSet(1, {3, 4});
    // A set without tags has no default, so it adds nothing to the active tags reported below.
    tagSet(2, {});
    TagEvents events;
    TagEngine& engine = started();
    engine.postActiveTagsChange();
    const auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(seen[0].activated, (std::vector<std::size_t>{1, 3}));
    // Nothing has changed since the last event, so posting again yields none.
    engine.postActiveTagsChange();
    EXPECT_TRUE(events.take().empty());
}

TEST_F(TagProject, ChangesWithinOnePassYieldOneEventAndADeletedTagLeavesTheActiveSet)
{
    tagSet(0, {1, 2, 3});
    TagEvents events;
    TagEngine& engine = started();
    engine.postActiveTagsChange();
    events.take();
    // Tag 2 is active only between two posts. The single event compares the ends and reports tag 3
    // alone, with no trace of 2.
    activate(2);
    activate(3);
    engine.postActiveTagsChange();
    auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, std::vector<std::size_t>{3});
    EXPECT_EQ(seen[0].activated, std::vector<std::size_t>{3});

    Archive::ArrayChangeSet changes;
    // The fields are the id, the new object and the old one, so an empty new pointer describes a
    // deletion. The notification is made by hand here; the database itself still holds tag 3.
    changes.insert(Archive::ArrayObjectChange{3, Archive::PointerBase(), Archive::get(Tag::_getArrayId(), 3, db)});
    engine.onTagsChanged(changes);
    engine.postActiveTagsChange();
    seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    // Set 0 does not fall back to its default, tag 1, when its active tag is deleted: it is left
    // with no active tag.
    EXPECT_TRUE(seen[0].active.empty());
    EXPECT_FALSE(engine.isTagActive(3));
}

TEST_F(TagProject, ASpaceFollowsItsParentInASetsSpaceList)
{
    space(1, 0);
    space(2, 0);
    space(3, 1);
    tagSet(0, {1, 2});
    scene(4, 1, {2});
    scene(5, 2, {2});
    scene(6, 3, {2}); // its parent, space 1, is listed: it goes right after it
    scene(7, 0, {2}); // the root's parent is none: appended
    TagEngine& engine = started();
    // Read in scene order, the list grows from 1 to 1, 2. Space 3 then goes in behind its parent,
    // giving 1, 3, 2, and space 0 is added at the end.
    EXPECT_EQ(engine.getSpacesOfTagSet(0), (std::vector<std::uint32_t>{1, 3, 2, 0}));
}

TEST_F(TagProject, ATagSetsFadeReachesTheSpaceEngineInHundredths)
{
    space(1, 0);
    tagSet(0, {1, 2}, {}, std::chrono::minutes(5));
    scene(3, 1, {2});
    TagEngine& engine = started();
    spaces.take();
    activate(2);
    // Five minutes are 300000 ms, which arrive as 30000 hundredths of a second. DefaultFade,
    // passed by activate(), selects the fade of the set.
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 30000"});
    activate(1);
    // An explicit fade overrides that of the set: 1500 ms become 150 hundredths. The switch-off
    // just before still used the set's own 30000.
    engine.activateTag(2, 1500, 0); // milliseconds from the interface
    EXPECT_EQ(spaces.take(), (std::vector<std::string>{"off 3 30000", "start 3 150"}));
    // The third argument is true here, so scene 3 starts again although it is already playing. No
    // tag set takes part in a request, so the default fade is not resolved and reaches the space
    // engine as 2147483647.
    engine.requestScene(3, TagEngine::DefaultFade, true, 0);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 2147483647"});
}

TEST_F(TagProject, IdsAtOrBeyondTheCapacitiesAreRejected)
{
    space(1, 0);
    tagSet(0, {1, 2});
    scene(3, 1, {2});
    TagEngine& engine = started();
    spaces.take();
    // Each of these must leave the engine as it was. The queries below answer with None, false or
    // an empty list for such ids, and the commands make no call to the space engine.
    for (std::uint32_t id : {800u, 801u, 0xFFFFFFFEu, None})
        engine.activateTag(id, TagEngine::DefaultFade, 0);
    EXPECT_EQ(engine.getTagSetOfTag(800), None);
    EXPECT_FALSE(engine.isTagActive(800));
    EXPECT_FALSE(engine.isTagActive(None));
    EXPECT_EQ(engine.getActiveTagOfTagSet(40), None);
    EXPECT_EQ(engine.getActiveTagOfTagSet(None), None);
    engine.requestScene(500, 0, true, 0);
    engine.releaseScene(None, 0, 0);
    engine.evaluateSpace(30, 0, 0);
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_EQ(engine.getCurrentScene(30), None);
    EXPECT_TRUE(engine.getSpacesOfTagSet(40).empty());
}

TEST_F(TagProject, DisabledTheEngineKeepsTagsButStartsNothingAndReloadsFollowEdits)
{
    space(1, 0);
    tagSet(0, {1, 2});
    scene(3, 1, {2});
    tags = std::make_unique<TagEngine>(spaces, runtime);
    tags->load();
    // The engine is loaded but not started: the tag becomes active, yet no scene starts. start()
    // then evaluates the spaces with the tags as they are and catches up with scene 3.
    activate(2);
    EXPECT_TRUE(tags->isTagActive(2));
    EXPECT_TRUE(spaces.take().empty());
    tags->start({});
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 0"});

    // A new scene with the tag, and the tables follow at the next reload.
    scene(4, 1, {2, 1});
    Archive::ArrayChangeSet changes;
    // Here the old object is the empty one, which describes an addition. onScenesChanged() only
    // notes the change; the tables and the choice of scene follow in reloadIfChanged().
    changes.insert(Archive::ArrayObjectChange{4, Archive::get(Scene::_getArrayId(), 4, db), Archive::PointerBase()});
    tags->onScenesChanged(changes);
    tags->reloadIfChanged(0);
    EXPECT_TRUE(tags->isTagActive(2)) << "active tags outlive a reload";
    // Scene 4 ties with 3 but newly qualifies: a fresh candidate goes first.
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 4 0"});
    // After stop() tag 1 can still be activated, but even scene 4, which qualifies through it,
    // causes no call.
    tags->stop();
    activate(1);
    EXPECT_TRUE(spaces.take().empty());
}

// The same project played by the real playback engine, stepped by hand: its
// space engine starts the scenes, its binding runtime carries the values.
class EngineTags : public TagProject
{
protected:
    void TearDown() override
    {
        // The feed was built on the engine and the database, so it goes first. The engine is then
        // unloaded before it is destroyed, and the project is taken down last. The engine is null
        // if a test ends before play().
        feed.reset();
        if (engine)
            engine->unload();
        engine.reset();
        TagProject::TearDown();
    }

    // Makes the content that a scene refers to by its content id. It is stored in an array of its
    // own, so content 1 and scene 1 are unrelated ids.
    void staticScene(Archive::ObjectId id)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<StaticScene>();
        object->getLook().setFadeTime(0);
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // Bindings are read in play(), so a test has to commit them before that call. Without a
    // transform the binding carries none.
    void binding(Archive::ObjectId id, const InteractionPropertyKey& source, const InteractionPropertyKey& sink,
                 InteractionBinding::TransformPtr transform = {})
    {
        Archive::EditContext edit;
        auto made = std::make_shared<InteractionBinding>();
        made->setObjectId(id);
        made->setSource(source);
        made->setSink(sink);
        made->setTransform(std::move(transform));
        Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(std::move(made)));
        edit.commit();
    }
    static InteractionPropertyKey sceneKey(std::uint32_t spaceId)
    {
        return InteractionPropertyKey(VrodIntegration::activeScene, Space::_getArrayId(), spaceId, 0);
    }
    static InteractionPropertyKey masterKey(std::uint32_t spaceId)
    {
        return InteractionPropertyKey(VrodIntegration::intensityMaster, Space::_getArrayId(), spaceId, 0);
    }
    // The emergency state belongs to the controller rather than to a tag set, so the object id is
    // fixed at 0.
    static InteractionPropertyKey emergencyKey()
    {
        return InteractionPropertyKey(VrodIntegration::emergency, InteractionProperties::ControllerArray, 0, 0);
    }

    // Activated with its bindings linked and scene support started.
    PlaybackEngine& play()
    {
        engine = std::make_unique<PlaybackEngine>(context());
        engine->activateProject(-1, folder.path(), false);
        // Bindings are loaded once the project is active, and the Restart command comes last, when
        // the feed is in place. Objects a test wants played from the beginning must be in the
        // database by now.
        PlaybackAPI::loadInteractionBindings(*engine);
        feed = std::make_unique<EngineChangeFeed>(*engine, db);
        PlaybackAPI::Command restart(PlaybackAPI::Restart);
        engine->perform(restart);
        return *engine;
    }
    void step()
    {
        // Time moves only here, so whatever a test does between two calls happens at one and the
        // same engine time.
        rawTime += 6;
        engine->step(rawTime);
    }
    // Gives -1 for a space in which no scene plays, unlike the tag engine, which answers with
    // None.
    std::int32_t sceneIn(std::uint32_t spaceId) { return engine->getSpaceEngine().getSpaceSceneState(spaceId).sceneId; }
    std::shared_ptr<InteractionSink> sink(const InteractionPropertyKey& key)
    {
        // EXPECT is used because the ASSERT macros work only in functions that return void. The
        // same holds for source() below.
        auto found = engine->getInteractionRuntime().findSink(key);
        EXPECT_TRUE(found);
        return found;
    }
    std::shared_ptr<InteractionSource> source(const InteractionPropertyKey& key)
    {
        auto found = engine->getInteractionRuntime().findSource(key);
        EXPECT_TRUE(found);
        return found;
    }

    std::unique_ptr<PlaybackEngine> engine;
    std::unique_ptr<EngineChangeFeed> feed;
    std::int64_t rawTime = 0;
    InteractionTest::InteractionLog interactionLog;
};

TEST_F(EngineTags, ATagFromCommand32StartsASceneWhoseSpaceAdvancesAnotherSpaceOnTheNextTick)
{
    space(1, 0);
    space(2, 0);
    for (Archive::ObjectId s = 1; s <= 4; ++s)
        staticScene(s);
    tagSet(0, {1, 2});
    scene(10, 1, {2}, 1);
    // The numbers run against the ids: scenes 20, 21 and 22 have numbers 3, 1 and 2. An advance by
    // number begins with 21, one by id would begin with 20.
    scene(20, 2, {}, 2, 3);
    scene(21, 2, {}, 3, 1);
    scene(22, 2, {}, 4, 2);
    auto advance = std::make_shared<SceneAdvanceTransformDefinition>();
    advance->setAdvanceContent(SceneAdvanceTransformDefinition::AllScenes);
    binding(1, sceneKey(1), sceneKey(2), advance);
    play();
    // Lets the first values pass through the binding before the log is cleared, so the lines
    // checked later come from the tag alone.
    step();
    interactionLog.lines.clear();

    PlaybackAPI::activateTag(*engine, 2, PlaybackAPI::getEngineTime(*engine));
    // The tag starts scene 10 within the call itself. The binding delivers during a step, so space
    // 2 is still without a scene.
    EXPECT_EQ(sceneIn(1), 10);
    EXPECT_EQ(sceneIn(2), -1);
    step();
    EXPECT_EQ(sceneIn(2), 21) << "the first of space 2's scenes by number";
    ASSERT_EQ(interactionLog.lines.size(), 1u);
    EXPECT_NE(interactionLog.lines[0].find("Selecting next scene."), std::string::npos) << interactionLog.lines[0];
    // rfind() with position 0 tests for a prefix. "Space 2" is the space with id 1, since messages
    // show the user number; the scene that is advanced is in the space with id 2.
    EXPECT_EQ(interactionLog.lines[0].rfind("Static 10 activated in Space 2.", 0), 0u) << interactionLog.lines[0];

    // Space 1 shows no scene for tag 1: the source delivers none, which the
    // transform passes on as nothing.
    PlaybackAPI::activateTag(*engine, 1, PlaybackAPI::getEngineTime(*engine));
    step();
    EXPECT_EQ(sceneIn(2), 21);
}

TEST_F(EngineTags, TheActiveSceneSinkIgnoresScenesOfOtherSpacesAndTheIdOfNoScene)
{
    space(1, 0);
    space(2, 0);
    space(3, 0);
    staticScene(1);
    scene(12, 3, {}, 1);
    play();
    step();
    interactionLog.lines.clear();
    QStringList messages;
    // A scene of space 3, the id for no scene, an id without a scene and an empty value are all
    // ignored without a log line.
    for (const InteractionValue& value : {InteractionValue::id(12), InteractionValue::id(InteractionValue::NoId),
                                          InteractionValue::id(500), InteractionValue()})
        sink(sceneKey(2))->deliver(value, messages);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(interactionLog.lines.empty());
    EXPECT_EQ(sceneIn(3), -1);
    // The same scene sent to the sink of its own space starts at once, without a step.
    sink(sceneKey(3))->deliver(InteractionValue::id(12), messages);
    EXPECT_EQ(sceneIn(3), 12);
    // A value of the wrong kind is reported, in contrast to the unsuitable ids above, which pass
    // in silence.
    sink(sceneKey(3))->deliver(InteractionValue::level(0.5), messages);
    EXPECT_EQ(interactionLog.lines,
              (std::vector<std::string>{"Activating Static 12 in Space 4.", "Unexpected value type for Active Scene."}));
}

TEST_F(EngineTags, AnIntensityMasterReadsFullWhenUnsetAndTakesLevelsLimitedToFull)
{
    space(1, 0);
    play();
    QStringList messages;
    // Sink and source word the same state differently: the sink states the current level as
    // "100%", the source reports a change as "100.00%".
    EXPECT_EQ(sink(masterKey(1))->currentValue(messages), InteractionValue::level(1.0));
    EXPECT_EQ(messages, QStringList{"Space 2 intensity master is 100%."});
    messages.clear();
    EXPECT_EQ(source(masterKey(1))->takeValue(messages), InteractionValue::level(1.0));
    EXPECT_EQ(messages, QStringList{"Space 2 intensity master changed to 100.00%."});

    const std::uint32_t key = GroupFader::spaceKey(1);
    interactionLog.lines.clear();
    messages.clear();
    sink(masterKey(1))->deliver(InteractionValue::level(0.5), messages);
    // The delivered level is checked after a step. The interface counts in percent, so 0.5 is read
    // back as 50.
    step();
    EXPECT_EQ(PlaybackAPI::getMasterLevel(*engine, key), 50);
    EXPECT_TRUE(source(masterKey(1))->hasChanged());
    messages.clear();
    EXPECT_EQ(source(masterKey(1))->takeValue(messages), InteractionValue::level(0.5));
    messages.clear();
    // The value is limited before it is logged as well as before it is applied, so 1.2 appears as
    // 100.00% and not as 120.00%.
    sink(masterKey(1))->deliver(InteractionValue::level(1.2), messages);
    step();
    EXPECT_EQ(PlaybackAPI::getMasterLevel(*engine, key), 100);
    sink(masterKey(1))->deliver(InteractionValue::onOff(true), messages);
    EXPECT_EQ(interactionLog.lines, (std::vector<std::string>{"Setting Space 2 intensity master to 50.00%.",
                                                              "Setting Space 2 intensity master to 100.00%.",
                                                              "Unexpected value type for Intensity Master."}));
}

TEST_F(EngineTags, AnEmergencySetOfThreeTagsHasNoEmergencyTag)
{
    tagSet<EmergencyTagSet>(0, {5, 6, 7});
    play();
    TagEngine& tagEngine = engine->getTagEngine();
    EXPECT_TRUE(tagEngine.isTagActive(5));
    interactionLog.lines.clear();
    QStringList messages;
    // The line is logged although no tag changes. With three tags the set offers no emergency tag,
    // so tag 5 stays active and the source has no value to report.
    sink(emergencyKey())->deliver(InteractionValue::onOff(true), messages);
    EXPECT_EQ(interactionLog.lines, std::vector<std::string>{"Entering emergency state."});
    EXPECT_TRUE(tagEngine.isTagActive(5));
    messages.clear();
    EXPECT_TRUE(source(emergencyKey())->takeValue(messages).isNone());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EngineTags, AnEmergencySetOfTwoTagsSwitchesBetweenThemAndReportsTheState)
{
    tagSet<EmergencyTagSet>(0, {5, 6});
    play();
    TagEngine& tagEngine = engine->getTagEngine();
    QStringList messages;
    // In a set of two, the first tag stands for the normal state and the second for the emergency.
    // Switching on activates 6, switching off returns to 5.
    sink(emergencyKey())->deliver(InteractionValue::onOff(true), messages);
    EXPECT_TRUE(tagEngine.isTagActive(6));
    EXPECT_EQ(source(emergencyKey())->takeValue(messages), InteractionValue::onOff(true));
    EXPECT_EQ(messages, QStringList{"Entered emergency state."});
    sink(emergencyKey())->deliver(InteractionValue::onOff(false), messages);
    EXPECT_TRUE(tagEngine.isTagActive(5));
}

TEST_F(EngineTags, ANumberForTheActiveTagSinkIsReportedOnALineOfItsOwn)
{
    tagSet(0, {1, 2, 3}, "Mode");
    tagSet(1, {4, 5});
    play();
    const InteractionPropertyKey key(VrodIntegration::activeTag, TagSet::_getArrayId(), 0, 0);
    interactionLog.lines.clear();
    // Text already collected from whatever triggered the sink. It is put in front of the sink's
    // own message, and both form one log line.
    QStringList messages{"Button pressed."};
    sink(key)->deliver(InteractionValue::number(2), messages);
    EXPECT_EQ(interactionLog.lines, std::vector<std::string>{"Button pressed. Unexpected value type for Active Tag."});
    // The sink belongs to set 0, so tag 4 of set 1 is ignored, as is the id for no tag. Tag 1, the
    // default, stays active.
    sink(key)->deliver(InteractionValue::id(4), messages); // a tag of another set
    sink(key)->deliver(InteractionValue::id(InteractionValue::NoId), messages);
    EXPECT_TRUE(engine->getTagEngine().isTagActive(1));
    sink(key)->deliver(InteractionValue::id(3), messages);
    EXPECT_TRUE(engine->getTagEngine().isTagActive(3));
    // The collected text went out with the first report, so "Button pressed." is not repeated
    // here. "Tag 4" is the tag with id 3.
    EXPECT_EQ(interactionLog.lines.back(), "Activating Tag 4 in Mode.");
    messages.clear();
    EXPECT_EQ(sink(key)->currentValue(messages), InteractionValue::id(3));
    EXPECT_EQ(messages, QStringList{"Currently active tag in Mode is Tag 4."});
}

TEST_F(EngineTags, SceneNumberNamesAnUnnumberedSceneByItsDisplayName)
{
    space(1, 0);
    scene(3, 1, {}, Scene::NoContent, 0, "Dusk");
    scene(4, 1, {});
    play();
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    // Numbers here come from the definition, not from the scenes' user numbers. Scene 4 gets
    // number 1, while scene 3 has none, even though scene() gave it user number 3.
    numbers->setSceneNumber(4, 1);
    // The transform is made directly by the factory around the sink, so no binding has to be
    // stored and no step is needed.
    const auto transform = engine->getInteractionRuntime().getTransformFactory().create(numbers, sink(sceneKey(1)));
    ASSERT_TRUE(transform);
    QStringList messages;
    transform->deliver(InteractionValue::id(3), messages);
    EXPECT_EQ(messages, QStringList{"Scene Dusk has not been assigned a number."});
}

TEST_F(EngineTags, AnAdvanceOverAllScenesButOffKeepsTheFirstOfEqualNumbers)
{
    space(1, 0);
    scene(3, 1, {}, Scene::NoContent, 5);
    // Scenes 4 and 6 share number 2, so just one of them can be a candidate.
    scene(4, 1, {}, Scene::NoContent, 2);
    scene(5, 1, {}, Scene::NoContent, 1, {}, Scene::Off);
    scene(6, 1, {}, Scene::NoContent, 2);
    scene(7, 0, {}, Scene::NoContent, 3);
    play();
    auto advance = std::make_shared<SceneAdvanceTransformDefinition>();
    advance->setAdvanceContent(SceneAdvanceTransformDefinition::AllScenesExceptOff);
    // The sink decides whose scenes are considered. It belongs to space 1, so scene 7 in space 0
    // is left out.
    const auto transform = engine->getInteractionRuntime().getTransformFactory().create(advance, sink(sceneKey(1)));
    ASSERT_TRUE(transform);
    // By number the order is 4 (2), then 3 (5). Scene 6 repeats number 2 and is dropped, and scene
    // 5 is left out because of its Off type.
    EXPECT_EQ(static_cast<SceneAdvanceTransform&>(*transform).getSelection().getCandidates(),
              (std::vector<std::uint32_t>{4, 3}));
    // Changes the definition that is already in use, so a new transform is created from it. Scene
    // 5 with number 1 now comes first, and scene 6 is still dropped.
    advance->setAdvanceContent(SceneAdvanceTransformDefinition::AllScenes);
    const auto all = engine->getInteractionRuntime().getTransformFactory().create(advance, sink(sceneKey(1)));
    EXPECT_EQ(static_cast<SceneAdvanceTransform&>(*all).getSelection().getCandidates(),
              (std::vector<std::uint32_t>{5, 4, 3}));
}

} // namespace
} // namespace FixturePlayTest
