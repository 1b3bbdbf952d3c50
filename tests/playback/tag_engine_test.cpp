// The tag engine over a real project database: tag sets of several kinds
// (rotary dial and emergency too), tags, spaces and tagged scenes, edited
// through transactions. The engine talks to a space engine that records what
// it is asked to start and switch off, and registers its endpoints with a
// real binding runtime; its change events are caught by an event filter on
// the application object.

#include "archive/typed_access.h"
#include "fixture_play_test_support.h"
#include "interactions/interaction_binding_runtime.h"
#include "interactions/interaction_source.h"
#include "interactions/vrod_integration.h"
#include "io/abstract_space_engine.h"
#include "io/tag_engine.h"
#include "model/core/custom_tag_set.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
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

constexpr std::uint32_t None = TagEngine::None;

// What the tag engine asked of the space engine, in order.
class RecordingSpaces : public AbstractSpaceEngine
{
public:
    void startScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t) override
    {
        calls.push_back("start " + std::to_string(sceneId) + " " + std::to_string(fade));
    }
    void setSpaceOff(std::uint32_t sceneId, std::int32_t fade, std::int64_t) override
    {
        calls.push_back("off " + std::to_string(sceneId) + " " + std::to_string(fade));
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// The active-tags change events posted to the application object.
class TagEvents : public QObject
{
public:
    TagEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TagEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    struct Seen
    {
        std::vector<std::size_t> active;
        std::vector<std::size_t> activated;
    };
    // Delivers what is posted and returns the events seen since the last call.
    std::vector<Seen> take()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), PlaybackAPI::ActiveTagsChangeEvent::type());
        return std::exchange(seen, {});
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == PlaybackAPI::ActiveTagsChangeEvent::type()) {
            const auto& change = static_cast<const PlaybackAPI::ActiveTagsChangeEvent&>(*event);
            seen.push_back({bits(change.getActive()), bits(change.getActivated())});
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    std::vector<Seen> seen;

private:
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
    TagLog() { Logging::installLogCallback(&capture, this); }
    ~TagLog() { Logging::removeLogCallback(&capture, this); }
    std::vector<std::string> lines;

private:
    static void capture(std::uint32_t code, std::int64_t, const char* text, void* self)
    {
        if (code == Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal))
            static_cast<TagLog*>(self)->lines.emplace_back(text);
    }
};

class TagProject : public Project
{
protected:
    void TearDown() override
    {
        tags.reset();
        Project::TearDown();
    }

    void space(Archive::ObjectId id, std::uint32_t parent)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Space>();
        object->setLocation(SpaceLocation{parent, {}});
        object->setUserNumber(id + 1);
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    void tag(Archive::ObjectId id, const QString& name = {})
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Tag>();
        object->setUserNumber(id + 1);
        object->setUserName(name);
        Archive::addObject(Tag::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    template <class Set = CustomTagSet>
    void tagSet(Archive::ObjectId id, const std::vector<std::uint32_t>& tagIds, const QString& name = {},
                std::chrono::milliseconds fade = std::chrono::milliseconds(0))
    {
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
        Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    void scene(Archive::ObjectId id, std::uint32_t spaceId, const std::vector<std::uint32_t>& tagIds)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Scene>();
        object->setUserNumber(id);
        object->setLocation(SpaceLocation{spaceId, {}});
        object->setType(Scene::Static);
        for (std::uint32_t t : tagIds)
            object->setTagged(t, true);
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }

    // A loaded and started engine.
    TagEngine& started()
    {
        tags = std::make_unique<TagEngine>(spaces, runtime);
        tags->load();
        tags->start({});
        return *tags;
    }
    void activate(std::uint32_t tagId) { tags->activateTag(tagId, TagEngine::DefaultFade, 0); }

    RecordingSpaces spaces;
    InteractionBindingRuntime runtime;
    std::unique_ptr<TagEngine> tags;
};

TEST_F(TagProject, OfCandidatesWithEqualScoresTheLowerSceneIdStarts)
{
    space(1, 0);
    tagSet(0, {1, 2});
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
    engine.requestScene(8, 0, false, 0);
    spaces.take();
    activate(1); // the same candidates again: none fresh
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_EQ(engine.getRequestedScene(1), 8u);
    activate(3); // scene 7 qualifies now, so is fresh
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
    engine.requestScene(5, 0, false, 0);
    spaces.take();
    activate(1);
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"off 3 0"});
    activate(1);
    EXPECT_TRUE(spaces.take().empty());
    EXPECT_EQ(engine.getCurrentScene(2), 5u);
}

TEST_F(TagProject, ActivatingTheActiveTagLogsAgainAndRestartsNothing)
{
    space(1, 0);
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
    activate(3);
    EXPECT_EQ(engine.getCurrentScene(1), 6u);
    activate(1);
    EXPECT_EQ(engine.getCurrentScene(1), None);
    activate(5);
    EXPECT_EQ(engine.getCurrentScene(1), None);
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
    activate(4);
    EXPECT_EQ(engine.getCurrentScene(1), 6u);
    EXPECT_EQ(engine.getCurrentScene(2), 7u);
    activate(2);
    EXPECT_EQ(engine.getCurrentScene(2), 8u);
    spaces.take();
    activate(4); // space 1 has no scene tagged 2 and is now switched off
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"off 6 0"});
    EXPECT_EQ(engine.getCurrentScene(1), None);
}

TEST_F(TagProject, LoadingActivatesDefaultsAndTheFirstEventReportsThem)
{
    tagSet(0, {1, 2});
    tagSet(1, {3, 4});
    tagSet(2, {});
    TagEvents events;
    TagEngine& engine = started();
    engine.postActiveTagsChange();
    const auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(seen[0].activated, (std::vector<std::size_t>{1, 3}));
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
    activate(2);
    activate(3);
    engine.postActiveTagsChange();
    auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, std::vector<std::size_t>{3});
    EXPECT_EQ(seen[0].activated, std::vector<std::size_t>{3});

    Archive::ArrayChangeSet changes;
    changes.insert(Archive::ArrayObjectChange{3, Archive::PointerBase(), Archive::get(Tag::_getArrayId(), 3, db)});
    engine.onTagsChanged(changes);
    engine.postActiveTagsChange();
    seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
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
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 30000"});
    activate(1);
    engine.activateTag(2, 1500, 0); // milliseconds from the interface
    EXPECT_EQ(spaces.take(), (std::vector<std::string>{"off 3 30000", "start 3 150"}));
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
    activate(2);
    EXPECT_TRUE(tags->isTagActive(2));
    EXPECT_TRUE(spaces.take().empty());
    tags->start({});
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 3 0"});

    // A new scene with the tag, and the tables follow at the next reload.
    scene(4, 1, {2, 1});
    Archive::ArrayChangeSet changes;
    changes.insert(Archive::ArrayObjectChange{4, Archive::get(Scene::_getArrayId(), 4, db), Archive::PointerBase()});
    tags->onScenesChanged(changes);
    tags->reloadIfChanged(0);
    EXPECT_TRUE(tags->isTagActive(2)) << "active tags outlive a reload";
    // Scene 4 ties with 3 but newly qualifies: a fresh candidate goes first.
    EXPECT_EQ(spaces.take(), std::vector<std::string>{"start 4 0"});
    tags->stop();
    activate(1);
    EXPECT_TRUE(spaces.take().empty());
}

} // namespace
} // namespace FixturePlayTest
