// The space engine on a real project database: spaces, fixtures (DALI too)
// placed in them, scenes with their static scenes and cue lists, edited
// through transactions whose change lists reach the engine as the engine's
// change pass hands them over; the engine stepped by hand, and the events it
// posts caught on the application object.

#include "archive/typed_access.h"
#include "engine_change_feed.h"
#include "fixture_play_test_support.h"
#include "io/space_engine.h"
#include "model/core/dali_fade_time.h"
#include "model/core/space_ancestor_iterator.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "output/dali_output_event.h"
#include "output/live_output.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "playback/dali_play_fix_element.h"
#include "playback/override_playback.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"
#include "text_utils/text_utils.h"

#include <string>

namespace FixturePlayTest {
namespace {

using State = SpaceEngine::SpaceSceneState;
using Change = PlaybackAPI::SceneStateChange;

// Stands as the parent of a space that has none. An ancestor walk begun from this value is at its
// end at once.
constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

// Every log line with its code.
class LogLines
{
public:
    // The callback is registered together with this object's address, so the destructor has to
    // remove the same pair; a later log line would otherwise write into a dead object.
    LogLines() { Logging::installLogCallback(&capture, this); }
    ~LogLines() { Logging::removeLogCallback(&capture, this); }
    // Matches category, level and the whole text. Captured lines end in a newline, which is added
    // here so that callers can leave it out.
    bool has(LogCategory category, LogLevel level, const std::string& text) const
    {
        for (const auto& [code, line] : lines)
            if (code == Logging::engineLogCode(category, level) && line == text + "\n")
                return true;
        return false;
    }
    // The search is pinned to position 0, so it tests for a prefix. It suits messages whose ending
    // the caller doesn't want to fix, and it ignores the code.
    bool anyStartingWith(const std::string& start) const
    {
        for (const auto& entry : lines)
            if (entry.second.rfind(start, 0) == 0)
                return true;
        return false;
    }
    std::vector<std::pair<std::uint32_t, std::string>> lines;

private:
    // Static, because the log takes a plain function; self is the pointer given at installation.
    static void capture(std::uint32_t code, std::int64_t, const char* text, void* self)
    {
        static_cast<LogLines*>(self)->lines.emplace_back(code, text);
    }
};

// Holds a project database, the engine playing it and the feed between them. Tests first write
// objects with the helpers, then call activate(), which loads what is there. Later commits reach
// the engine through the feed, and tests that edit call processArchiveChanges() where the tables
// must be up to date.
class SpaceProject : public Project
{
protected:
    // Adds four fixture models that differ in the parameters the engine sorts elements by:
    // intensity alone, intensity with colour temperature, intensity with three colour parameters,
    // and a DALI model. The warm and colour models start as copies of the plain one, so each of
    // them has an intensity too.
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement intensity;
        intensity.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(IntensityModel, intensity);
        FixtureModelElement warm = intensity;
        warm.parameters[FunctionColourTemperature] = makeParameter(Parameter::Ltp8Bit, 1);
        addModel(TemperatureModel, warm);
        FixtureModelElement colour = intensity;
        colour.flags = FixtureModelElement::CmyMixing;
        for (std::uint32_t f = 1; f < 4; ++f)
            colour.parameters[f] = makeParameter(Parameter::Ltp8Bit, f);
        addModel(ColourModel, colour);
        FixtureModelElement dali;
        dali.patchPoints = {{0, 1}};
        dali.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(DaliModel, dali);
    }
    // The order matters. The feed was built on the engine, so it goes first; the engine is
    // unloaded before it is destroyed, and the database goes last. A test that never activated has
    // no engine, hence the check.
    void TearDown() override
    {
        feed.reset();
        if (engine)
            engine->unload();
        engine.reset();
        Project::TearDown();
    }

    static constexpr Archive::ObjectId IntensityModel = 1;
    static constexpr Archive::ObjectId TemperatureModel = 2;
    static constexpr Archive::ObjectId ColourModel = 3;
    static constexpr Archive::ObjectId DaliModel = 4;

    // Number 0 means the default, id + 1, so space 1 is number 2 and its default name is "Space
    // 2". The parent isn't checked: a child may be written before its parent, and tests use this
    // to build loops and dead ends.
    void space(Archive::ObjectId id, std::uint32_t parent, SpaceType type = SpaceTypeDependent,
               std::uint32_t number = 0, const QString& name = {})
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Space>();
        object->setLocation(SpaceLocation{parent, {}});
        object->setType(type);
        object->setUserNumber(number ? number : id + 1);
        object->setUserName(name);
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // The keys name DALI elements that the look sets itself, each with a default DaliEl. What
    // counts for the tests is whether an element is in the look at all.
    void staticScene(Archive::ObjectId id, std::int32_t fade, const std::vector<std::uint32_t>& daliKeys = {})
    {
        Archive::EditContext edit;
        auto object = std::make_shared<StaticScene>();
        object->getLook().setFadeTime(fade);
        for (std::uint32_t key : daliKeys)
            object->getLook().setDaliElement(key, DaliEl());
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // The content id is a static scene or a timeline, depending on the type. It is stored
    // unchecked, so it may name an object that is added later or not at all.
    void scene(Archive::ObjectId id, std::uint32_t number, std::uint32_t spaceId, std::uint8_t type,
               std::uint32_t content, const QString& name = {})
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Scene>();
        object->setUserNumber(number);
        object->setLocation(SpaceLocation{spaceId, {}});
        object->setType(type);
        object->setContentId(content);
        object->setUserName(name);
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // A fixture of the model placed in the space; its element ids.
    std::vector<std::uint32_t> fixture(Archive::ObjectId id, Archive::ObjectId model, std::uint32_t spaceId,
                                       bool dali = false)
    {
        // The callback runs on the fixture while it is being built, so a DALI colour kind is part
        // of what gets stored. A fixture has no space of its own; the instance added below puts it
        // into one.
        const auto elements = addFixture(id, model, [&](Fixture& fixture) {
            if (dali)
                fixture.setDaliColourKind(0);
        });
        instance(id, spaceId);
        return elements;
    }
    void instance(Archive::ObjectId fixtureId, std::uint32_t spaceId)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<FixtureInstance>();
        object->setFixtureId(fixtureId);
        object->setLocation(SpaceLocation{spaceId, {}});
        // An invalid id leaves the choice of id to the archive. Calling this twice for one fixture
        // gives two instances in the order of the calls.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureInstance::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // A timeline of the id with its cue list, as the builder leaves them.
    void timeline(Archive::ObjectId id, std::shared_ptr<Cuelist> cuelist)
    {
        Archive::EditContext edit;
        Archive::ObjectId at = id;
        Archive::addObject(Cuelist::_getArrayId(), at, Archive::PointerBase(std::move(cuelist)));
        // Set again because the first addObject may have written to it; cue list and timeline have
        // to share one id to belong together.
        at = id;
        Archive::addObject(Timeline::_getArrayId(), at, Archive::PointerBase(std::make_shared<Timeline>()));
        edit.commit();
    }
    // Runs the edit on the archive's editable object and commits it as one transaction. The
    // engine's tables follow at its next change pass, not here.
    template <class T, class Edit>
    void change(Archive::ObjectId id, Edit edit)
    {
        Archive::EditContext context;
        edit(*Archive::editObject<T>(id));
        context.commit();
    }
    // The archive is given the object as the open transaction sees it, so the EditContext has to
    // exist before the lookup.
    template <class T>
    void remove(Archive::ObjectId id)
    {
        Archive::EditContext context;
        Archive::removeObject(T::_getArrayId(), Archive::getFromContext(T::_getArrayId(), id));
        context.commit();
    }

    SpaceEngine& activate()
    {
        // A second activation replaces the engine, so the feed tied to the earlier one has to go
        // first. The new feed is connected after the project is loaded, which means it carries
        // later commits and not the loading itself.
        feed.reset();
        engine = std::make_unique<PlaybackEngine>(context());
        engine->activateProject(-1, folder.path(), false);
        // Commits reach the engine as the application's change handlers pass them.
        feed = std::make_unique<EngineChangeFeed>(*engine, db);
        return engine->getSpaceEngine();
    }
    // One engine step at the next tick's raw time.
    void step()
    {
        // Time advances by hand, so nothing plays between two calls. Starts made without a step in
        // between count as being in the same engine step.
        rawTime += 6;
        engine->step(rawTime);
    }
    // A missing space is reported as a failure and answered with an empty runtime, so that the
    // caller can go on without reading through a null pointer.
    const SpaceEngine::SpaceRuntime& runtime(std::uint32_t spaceId)
    {
        const auto* found = engine->getSpaceEngine().getRuntime(spaceId);
        EXPECT_NE(found, nullptr) << spaceId;
        static const SpaceEngine::SpaceRuntime none;
        return found ? *found : none;
    }
    // Bits come out in ascending order, so expected lists must be sorted by id, whatever order the
    // engine added them in.
    static std::vector<std::uint32_t> ids(const Pellin::Bitvector& set)
    {
        std::vector<std::uint32_t> result;
        for (auto i = set.find_first(); i != Pellin::Bitvector::npos; i = set.find_next(i))
            result.push_back(static_cast<std::uint32_t>(i));
        return result;
    }
    // Returns the id of the static scene being played, not that of the Scene object: Scene 101
    // with content 41 gives 41. No playback gives -1, and a playback of another kind -2.
    static std::int32_t sceneOf(const std::unique_ptr<PlaybackBase>& playback)
    {
        if (auto* scene = dynamic_cast<StaticScenePlayback*>(playback.get()))
            return scene->getSceneId();
        return playback ? -2 : -1;
    }

    std::unique_ptr<PlaybackEngine> engine;
    // Declared after the engine, so it is destroyed before it even without the explicit reset.
    std::unique_ptr<EngineChangeFeed> feed;
    std::int64_t rawTime = 0;
};

// ---- element sets ----

TEST_F(SpaceProject, DependentElementsReachEveryAncestorAndDependantsFollowTheLinks)
{
    const std::pair<SpaceType, const char*> cases[] = {{SpaceTypeDependent, "dependent"},
                                                       {SpaceTypeIndependent, "independent"},
                                                       {SpaceTypeIndependentExceptOff, "independent except off"}};
    space(0, NoSpace);
    // Space 5 hangs below space 2, which is written anew in each pass with the type under test.
    // The fixtures are added from the deepest space up, so their element ids ascend in the order
    // e5, e2, e0 used below.
    space(5, 2);
    const auto own5 = fixture(10, IntensityModel, 5);
    const auto own2 = fixture(11, IntensityModel, 2);
    const auto own0 = fixture(12, IntensityModel, 0);
    for (const auto& [type, what] : cases) {
        SCOPED_TRACE(what);
        space(2, 0, type);
        SpaceEngine& spaces = activate();
        const auto e5 = own5[0];
        const auto e2 = own2[0];
        const auto e0 = own0[0];
        // Space 5 is dependent on space 2 in all three cases, so the lower part of the tree gives
        // the same sets each time. The type of space 2 changes just what the root gets.
        EXPECT_EQ(ids(*runtime(5).elements), (std::vector<std::uint32_t>{e5}));
        EXPECT_EQ(ids(*runtime(2).elements), (std::vector<std::uint32_t>{e5, e2}));
        EXPECT_EQ(ids(runtime(5).dependants), std::vector<std::uint32_t>{});
        EXPECT_EQ(ids(runtime(2).dependants), (std::vector<std::uint32_t>{5}));
        // Child lists follow the tree whatever the type; dependants follow the links that pass
        // scenes on.
        EXPECT_EQ(ids(spaces.getChildSpaceIds(2)), (std::vector<std::uint32_t>{5}));
        EXPECT_EQ(ids(spaces.getChildSpaceIds(0)), (std::vector<std::uint32_t>{2}));
        switch (type) {
        case SpaceTypeDependent:
            EXPECT_EQ(ids(*runtime(0).elements), (std::vector<std::uint32_t>{e5, e2, e0}));
            EXPECT_EQ(ids(runtime(0).dependants), (std::vector<std::uint32_t>{2}));
            EXPECT_EQ(ids(runtime(0).offElements), (std::vector<std::uint32_t>{e5, e2, e0}));
            break;
        case SpaceTypeIndependent:
            // An independent space cuts off everything beneath it: e5 is missing from the root
            // too, though space 5 itself is dependent.
            EXPECT_EQ(ids(*runtime(0).elements), (std::vector<std::uint32_t>{e0}));
            EXPECT_EQ(ids(runtime(0).dependants), std::vector<std::uint32_t>{});
            EXPECT_EQ(ids(runtime(0).offElements), (std::vector<std::uint32_t>{e0}));
            break;
        default:
            // The root's scenes don't reach space 2, but switching the root off does, so the
            // elements appear in offElements alone.
            EXPECT_EQ(ids(*runtime(0).elements), (std::vector<std::uint32_t>{e0}));
            EXPECT_EQ(ids(runtime(0).dependants), std::vector<std::uint32_t>{});
            EXPECT_EQ(ids(runtime(0).offElements), (std::vector<std::uint32_t>{e5, e2, e0}));
            break;
        }
        // The engine is shut down before space 2 is removed, and the removal frees id 2 for the
        // next type.
        feed.reset();
        engine->unload();
        engine.reset();
        remove<Space>(2);
    }
}

TEST_F(SpaceProject, ElementsAreClassedByTheirModelAndDaliFixturesKeptApart)
{
    space(0, NoSpace);
    const auto plain = fixture(10, IntensityModel, 0)[0];
    const auto warm = fixture(11, TemperatureModel, 0)[0];
    const auto colour = fixture(12, ColourModel, 0)[0];
    const auto dali = fixture(13, DaliModel, 0, true)[0];
    activate();
    const auto& root = runtime(0);
    // DALI elements are classed too: overrides by class reach them.
    EXPECT_EQ(ids(root.intensityElements), (std::vector<std::uint32_t>{plain, dali}));
    EXPECT_EQ(ids(root.colourTemperatureElements), (std::vector<std::uint32_t>{warm}));
    // A fixture with several classes of parameter lands in one set: the colour model has an
    // intensity but isn't listed among the intensity elements, and neither is the warm one.
    EXPECT_EQ(ids(root.colourElements), (std::vector<std::uint32_t>{colour}));
    // DALI elements are left out here and kept in daliElements, because a scene start handles the
    // two groups in different ways. The same split holds for the off sets.
    EXPECT_EQ(ids(*root.elements), (std::vector<std::uint32_t>{plain, warm, colour}));
    EXPECT_EQ(ids(root.daliElements), (std::vector<std::uint32_t>{dali}));
    EXPECT_EQ(ids(root.offDaliElements), (std::vector<std::uint32_t>{dali}));
    EXPECT_FALSE(root.offElements.test(dali));
}

TEST_F(SpaceProject, AFixtureBelongsToTheSpaceOfItsFirstInstance)
{
    space(0, NoSpace);
    space(3, 0, SpaceTypeIndependent);
    space(4, 0, SpaceTypeIndependent);
    const auto element = fixture(10, IntensityModel, 3)[0];
    // The second instance points to space 4. Both spaces are independent, so no link between them
    // could bring the element into the other set.
    instance(10, 4);
    activate();
    EXPECT_TRUE(runtime(3).elements->test(element));
    EXPECT_FALSE(runtime(4).elements->test(element));
    EXPECT_FALSE(runtime(4).offElements.test(element));
}

// ---- lookups ----

TEST_F(SpaceProject, AncestorWalksEndAtTheRootAtAMissingSpaceAndOnACycle)
{
    space(0, NoSpace);
    space(1, 0);
    space(2, 1);
    space(3, 2);
    EXPECT_TRUE(SpaceAncestorIterator(NoSpace) == SpaceAncestorIterator::end());
    EXPECT_TRUE(SpaceAncestorIterator(9) == SpaceAncestorIterator::end()); // no such space

    std::vector<std::uint32_t> visited;
    for (SpaceAncestorIterator it(3); !(it == SpaceAncestorIterator::end()); ++it)
        visited.push_back(it.spaceId());
    // The walk starts with the space itself and ends with the root.
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{3, 2, 1, 0}));

    SpaceAncestorIterator walk(1);
    // The postfix form returns the place before the move, so before stays at 1 while walk is at
    // the root.
    const SpaceAncestorIterator before = walk++;
    EXPECT_EQ(before.spaceId(), 1u);
    EXPECT_EQ(walk.spaceId(), 0u);
    EXPECT_TRUE(++walk == SpaceAncestorIterator::end());
    EXPECT_TRUE(++walk == SpaceAncestorIterator::end()); // stays at the end

    // A parent that is gone ends the walk there; a loop of parents ends too.
    space(7, 8);
    space(8, 7);
    space(6, 12);
    // Spaces 7 and 8 are each other's parent. The iterator ends such a walk after 30 spaces; the
    // bound of 1000 just keeps a walk that never ends from hanging the test.
    std::size_t steps = 0;
    for (SpaceAncestorIterator it(7); !(it == SpaceAncestorIterator::end()) && steps < 1000; ++it)
        ++steps;
    EXPECT_EQ(steps, 30u);
    visited.clear();
    for (SpaceAncestorIterator it(6); !(it == SpaceAncestorIterator::end()); ++it)
        visited.push_back(it.spaceId());
    // Space 12, the parent, doesn't exist, so the walk ends after space 6 and doesn't visit the
    // missing id.
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{6}));
}

TEST_F(SpaceProject, ASpaceLookupOfAnObjectOfAnotherClassIsNull)
{
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 4;
        // Puts a Tag into the array of spaces. The typed lookup has to check the class of what it
        // finds and return null, and the ancestor walk relies on that same answer.
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(std::make_shared<Tag>()));
        edit.commit();
    }
    space(5, NoSpace);
    EXPECT_FALSE(Archive::findCommittedObject<Space>(4));
    EXPECT_TRUE(Archive::findCommittedObject<Space>(5));
    EXPECT_FALSE(Archive::findCommittedObject<Space>(6));
    EXPECT_TRUE(SpaceAncestorIterator(4) == SpaceAncestorIterator::end());
}

// ---- scenes in spaces ----

class ScenePlayback : public SpaceProject
{
protected:
    // The tree is 0 with children 1 and 2, and 3 below 2, each with one fixture. Scenes 100 to 102
    // belong to the root, 120 to 122 to spaces 1 to 3, and 110 + s is the Off scene of space s.
    // Contents have different fade times, and the percent sign in the root's name must come
    // through the log unchanged.
    void SetUp() override
    {
        SpaceProject::SetUp();
        space(0, NoSpace, SpaceTypeDependent, 1, QStringLiteral("Hall %"));
        space(1, 0);
        space(2, 0);
        space(3, 2);
        for (Archive::ObjectId s = 0; s < 4; ++s)
            fixture(10 + s, IntensityModel, s);
        staticScene(40, 150);
        staticScene(41, 50);
        staticScene(42, 70);
        staticScene(49, 120); // the Off scenes' content
        // The literal is split because a hex escape takes in all hex digits that follow; joined
        // up, the c of the next part would be read as part of the escape.
        scene(100, 4, 0, Scene::Static, 40, QString::fromUtf8("K\xc3\xbc" "che"));
        scene(101, 5, 0, Scene::Static, 41);
        scene(102, 6, 0, Scene::Static, 42);
        for (Archive::ObjectId s = 0; s < 4; ++s)
            scene(110 + s, 20 + s, s, Scene::Off, 49);
        scene(120, 30, 1, Scene::Static, 41);
        scene(121, 31, 2, Scene::Static, 41);
        scene(122, 32, 3, Scene::Static, 41);
    }
    // Changes are collected in the engine until they are posted, so they have to be flushed before
    // the catcher is asked. Taking the events also empties the catcher, which tests use to drop
    // what came before.
    std::vector<PlaybackAPI::SpaceStatesChangeEvent*> postedStates(EventCatcher& catcher)
    {
        engine->getSpaceEngine().postPendingEvents();
        return catcher.take<PlaybackAPI::SpaceStatesChangeEvent>();
    }
};

TEST_F(ScenePlayback, TwoStartsInOneStepReplaceTheFirstAndAStepMakesItThePrevious)
{
    SpaceEngine& spaces = activate();
    // Expected values here are content ids: scenes 100, 101 and 102 play 40, 41 and 42. Only a
    // playback that has been through a step can become the previous one.
    spaces.startScene(100, SpaceEngine::DefaultFade, 0);
    spaces.startScene(101, SpaceEngine::DefaultFade, 0);
    // The second start within the step deleted the first; previous untouched.
    EXPECT_EQ(sceneOf(runtime(0).current), 41);
    EXPECT_EQ(sceneOf(runtime(0).previous), -1);
    step();
    spaces.startScene(100, SpaceEngine::DefaultFade, 0);
    EXPECT_EQ(sceneOf(runtime(0).current), 40);
    EXPECT_EQ(sceneOf(runtime(0).previous), 41);
    step();
    spaces.startScene(102, SpaceEngine::DefaultFade, 0);
    // The one that was previous is gone, the one that ran fades under the new.
    EXPECT_EQ(sceneOf(runtime(0).current), 42);
    EXPECT_EQ(sceneOf(runtime(0).previous), 40);
    // Compares the pointers, not the bits: the playback shares the space's element set, so a
    // change to the set reaches it.
    EXPECT_EQ(runtime(0).current->getElementMask(), runtime(0).elements);
    // The second value is the scene id, the third tells whether the space is overridden, and the
    // fourth whether a scene in a space above holds it.
    EXPECT_EQ(spaces.getSpaceSceneState(0), (State{0, 102, 0, 0}));
}

TEST_F(ScenePlayback, AnOffSceneSwitchesEveryDependantToItsOwnOffScene)
{
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceStatesChangeEvent::type()});
    for (Archive::ObjectId scene : {120, 121, 122})
        spaces.startScene(scene, 0, 0);
    spaces.startScene(100, 0, 0);
    step();
    // Drops the events of the four starts, so the lists below show the switch to Off alone.
    postedStates(catcher);
    spaces.startScene(110, 90, 0);
    for (std::uint32_t d : {1u, 2u, 3u}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(spaces.getSpaceSceneState(d), (State{0, static_cast<std::int32_t>(110 + d), 0, 0}));
        // An Off scene replaces the scenes of the dependants with their own Off scenes, so nothing
        // is left for the root to hold and the holds from scene 100 are gone.
        EXPECT_TRUE(runtime(d).heldBy.none());
    }
    EXPECT_EQ(spaces.getSpaceSceneState(0), (State{0, 110, 0, 0}));
    ASSERT_NE(runtime(0).current, nullptr);
    EXPECT_EQ(runtime(0).current->getObjectId(), 0);
    const auto events = postedStates(catcher);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->getSpaces(), (std::set<std::uint32_t>{0, 1, 2, 3}));
    // A change is a space, a scene and a code: 0 for a scene that ended, 1 for one that started.
    // The list goes space by space, with the ended scene before its successor.
    EXPECT_EQ(events[0]->getChanges(), (std::vector<Change>{{0, 100, 0}, {0, 110, 1}, {1, 120, 0}, {1, 111, 1},
                                                            {2, 121, 0}, {2, 112, 1}, {3, 122, 0}, {3, 113, 1}}));
}

TEST_F(ScenePlayback, ASceneInAParentHoldsItsDependantsOnce)
{
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceStatesChangeEvent::type()});
    spaces.startScene(120, 0, 0);
    postedStates(catcher);
    spaces.startScene(100, 0, 0);
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, 120, 0, 1}));
    EXPECT_EQ(ids(runtime(1).heldBy), (std::vector<std::uint32_t>{0}));
    // The hold passes through space 2 down to space 3, and both name the root as the holder
    // although neither has a scene running.
    EXPECT_EQ(ids(runtime(3).heldBy), (std::vector<std::uint32_t>{0}));
    auto events = postedStates(catcher);
    ASSERT_EQ(events.size(), 1u);
    // Code 3 reports that scene 120 is now held. Spaces 2 and 3 are held as well but have no scene
    // to report, so they don't appear.
    EXPECT_EQ(events[0]->getChanges(), (std::vector<Change>{{0, 100, 1}, {1, 120, 3}}));
    // The dependants are already held by the root, so a further scene there changes nothing for
    // them and the event names space 0 alone.
    spaces.startScene(101, 0, 0);
    events = postedStates(catcher);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->getSpaces(), (std::set<std::uint32_t>{0}));
    EXPECT_EQ(events[0]->getChanges(), (std::vector<Change>{{0, 100, 0}, {0, 101, 1}}));
    // Switching the parent off lets them go.
    spaces.setSpaceOff(101, 0, 0);
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, 120, 0, 0}));
    EXPECT_TRUE(runtime(1).heldBy.none());
    // The call names the running scene, and the root moves to its Off scene 110. Unlike a start of
    // 110, this leaves scene 120 in space 1 and just lifts the hold.
    EXPECT_EQ(spaces.getSpaceSceneState(0), (State{0, 110, 0, 0}));
}

TEST_F(ScenePlayback, TheStartIsLoggedWithBothNamesAndNothingPendingPostsNothing)
{
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceStatesChangeEvent::type(), PlaybackAPI::SpaceOverrideChangeEvent::type()});
    spaces.postPendingEvents();
    // Flushing with nothing pending must not post an empty event of either type.
    EXPECT_TRUE(catcher.take<QEvent>().empty());
    LogLines log;
    spaces.startScene(100, SpaceEngine::DefaultFade, 0);
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Normal, "Started K\xc3\xbc" "che in Hall %"));
    spaces.startScene(120, SpaceEngine::DefaultFade, 0);
    // Neither object has a name here, so the line is built from type and number: scene 120 is
    // number 30, and space 1 is number 2.
    EXPECT_TRUE(log.has(LogCategory::Trigger, LogLevel::Normal, "Started Static 30 in Space 2"));
    spaces.postPendingEvents();
    // Both starts are gathered into a single event, and posting clears what was pending.
    EXPECT_EQ(catcher.take<QEvent>().size(), 1u);
    spaces.postPendingEvents();
    EXPECT_TRUE(catcher.take<QEvent>().empty());

    // The display names the lines use.
    EXPECT_EQ(TextUtils::sceneName(110), "Off");
    // An Off scene is called "Off" even when the number is asked for, while scene 100 gets its
    // number in front.
    EXPECT_EQ(TextUtils::sceneName(110, true), "Off");
    EXPECT_EQ(TextUtils::sceneName(100, true), QString::fromUtf8("4: K\xc3\xbc" "che"));
    bool defaulted = false;
    // The flag tells the caller that the name was made up from the number and not given by the
    // user. It is written in both cases, so a value left from an earlier call doesn't survive.
    EXPECT_EQ(TextUtils::spaceName(1, true, &defaulted), "2: Space 2");
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(TextUtils::spaceName(0, false, &defaulted), "Hall %");
    EXPECT_FALSE(defaulted);
    // An id without an object gives an empty name.
    EXPECT_EQ(TextUtils::spaceName(0xFFFFFFFFu), QString());
    EXPECT_EQ(TextUtils::sceneName(999), QString());
}

TEST_F(SpaceProject, AStaticSceneDimsOnlyTheDaliElementsItDoesNotSet)
{
    space(0, NoSpace);
    std::vector<std::uint32_t> dali;
    for (Archive::ObjectId f = 0; f < 3; ++f)
        dali.push_back(fixture(20 + f, DaliModel, 0, true)[0]);
    // Sets the first two elements and leaves out the third, the one that has to be switched off.
    staticScene(40, 300, {dali[0], dali[1]});
    scene(100, 1, 0, Scene::Static, 40);
    SpaceEngine& spaces = activate();
    // The devices get addresses 10, 11 and 12, so a command can be traced back to its fixture.
    for (std::size_t i = 0; i < dali.size(); ++i)
        dynamic_cast<DaliPlayFixElement*>(engine->getPlayFixElement(dali[i]))
            ->addDaliDevice(2, static_cast<std::uint8_t>(10 + i), 0);
    DaliReceiver receiver;
    spaces.startScene(100, SpaceEngine::DefaultFade, 0);
    const auto sent = receiver.take();
    // One command goes out at the start: address 12 is told to go to 0, with the scene's own fade
    // of 300 because the default fade was asked for. The two elements in the look must not be
    // dimmed first.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].addressByte(), 0x40 | 12);
    EXPECT_EQ(sent[0].value(), 0);
    EXPECT_EQ(sent[0].fadeTimeCode(), Dali::fadeTimeCode(300));
}

TEST(SpaceEngineDali, ValuesScaleTo254AndColoursBecomeTheirComplements)
{
    // Intensity scales to 254 and not 255: 0x8000 / 0x10000 * 254 = 127. Colours are inverted, so
    // full red becomes 0 and no green becomes 254. Blue was never set and gets no entry.
    OverrideParams values;
    values.intensity = 0x8000;
    values.red = 0x10000;
    values.green = 0;
    values.colourTemperature = -2; // capture has no DALI level
    const SpaceEngine::DaliValue value = SpaceEngine::makeDaliValue(0, &values);
    EXPECT_EQ(value.levels, (std::map<std::uint32_t, std::uint8_t>{{0, 127}, {1, 0}, {2, 254}}));
    EXPECT_EQ(value.fadeCode, 0);
    // Without values the result is a plain switch-off: intensity 0 and no colour entries, with the
    // given fade.
    const SpaceEngine::DaliValue off = SpaceEngine::makeDaliValue(150, nullptr);
    EXPECT_EQ(off.levels, (std::map<std::uint32_t, std::uint8_t>{{0, 0}}));
    EXPECT_EQ(off.fadeCode, Dali::fadeTimeCode(150));
}

// ---- masters ----

TEST_F(SpaceProject, MastersMultiplyDownTheDependantsButNotIntoIndependentSpaces)
{
    space(0, NoSpace);
    space(1, 0);
    space(2, 0, SpaceTypeIndependent);
    fixture(10, IntensityModel, 1);
    const auto independent = fixture(11, IntensityModel, 2)[0];
    SpaceEngine& spaces = activate();
    // 0x8000 is half of the full level 0x10000. Space 1 has its own half on top of the root's, so
    // 0x8000 * 0x8000 / 0x10000 = 0x4000, or 25 percent.
    engine->setGroupFaderLevel(GroupFader::spaceKey(0), 0, 0x8000, 0, 0);
    engine->setGroupFaderLevel(GroupFader::spaceKey(1), 0, 0x8000, 0, 0);
    // Set again: the fader is attached once.
    engine->setGroupFaderLevel(GroupFader::spaceKey(0), 0, 0x8000, 0, 0);
    step();
    EXPECT_EQ(runtime(0).faders.size(), 1u);
    // Holds its own fader and the root's. Setting the root's fader twice must not attach it twice,
    // as the level would then be multiplied in once more.
    EXPECT_EQ(runtime(1).faders.size(), 2u);
    EXPECT_TRUE(runtime(2).faders.empty());
    EXPECT_EQ(spaces.getMasterLevel(0), 0x8000u);
    EXPECT_EQ(spaces.getMasterLevel(1), 0x4000u);
    EXPECT_EQ(spaces.getMasterLevel(2), 0x10000u);
    EXPECT_EQ(spaces.getSpaceSceneState(0).masterPercent, 50);
    EXPECT_EQ(spaces.getSpaceSceneState(1).masterPercent, 25);
    // The cut has to reach the fixture too: with no master attached, its output can't be scaled by
    // the root.
    EXPECT_TRUE(engine->getPlayFixElement(independent)->getMasters().empty());
}

// ---- overrides ----

class Overrides : public SpaceProject
{
protected:
    // Both fixtures sit in space 1, so an override's reach shows in whether plain, warm or both
    // light up. Group 7 belongs to space 1 and contains fixture 10 alone; group 8 has the same
    // member but no space.
    void SetUp() override
    {
        SpaceProject::SetUp();
        space(0, NoSpace);
        space(1, 0);
        plain = fixture(10, IntensityModel, 1)[0];
        warm = fixture(11, TemperatureModel, 1)[0];
        Archive::EditContext edit;
        auto spaceGroup = std::make_shared<Group>();
        spaceGroup->setSpaceGroup(1);
        spaceGroup->insertKey(FixOrGroupKey::makeFixture(10));
        Archive::ObjectId id = 7;
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(spaceGroup));
        auto userGroup = std::make_shared<Group>();
        userGroup->insertKey(FixOrGroupKey::makeFixture(10));
        id = 8;
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(userGroup));
        edit.commit();
    }
    // A fade of 0 lets the level show at the next step. Components that aren't set keep their
    // default, which leaves them alone.
    static OverrideParams intensity(std::int32_t level)
    {
        OverrideParams values;
        values.intensity = level;
        values.fade = 0;
        return values;
    }
    std::uint16_t outputOf(std::uint32_t element)
    {
        return engine->getPlayFixElement(element)->getParam(FunctionIntensity)->getOutput();
    }
    // Flushes what is pending and returns the contents of the last event, or an empty map if none
    // was posted, so a caller can count keys without a check for null.
    PlaybackAPI::SpaceOverrideChangeEvent::Overrides postedOverrides(EventCatcher& catcher)
    {
        engine->getSpaceEngine().postPendingEvents();
        auto events = catcher.take<PlaybackAPI::SpaceOverrideChangeEvent>();
        return events.empty() ? PlaybackAPI::SpaceOverrideChangeEvent::Overrides{} : events.back()->getOverrides();
    }

    std::uint32_t plain = 0;
    std::uint32_t warm = 0;
};

TEST_F(Overrides, OverridesOfOneSpaceShareAPlaybackAndMergeTheirComponents)
{
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceOverrideChangeEvent::type()});
    // An override key is a kind in the top bits plus an id. With 0x20000000 the id is a space and
    // the intensity elements are meant, with 0x80000000 it is a group, and kind 0 means all
    // elements of the space.
    spaces.setOverride(0x20000000 + 1, intensity(0x8000));
    const PlaybackBase* playback = runtime(1).current.get();
    ASSERT_NE(dynamic_cast<const OverridePlayback*>(playback), nullptr);
    OverrideParams colour;
    colour.red = 0x10000;
    spaces.setOverride(0x40000000 + 1, colour);
    // A second key for the same space joins the playback that is already running and doesn't start
    // another.
    EXPECT_EQ(runtime(1).current.get(), playback);
    // The same key again: what it leaves alone keeps the older value.
    OverrideParams again;
    again.green = 0x4000;
    spaces.setOverride(0x20000000 + 1, again);
    const auto pending = postedOverrides(catcher);
    ASSERT_EQ(pending.size(), 2u);
    // The components are intensity, red, green, blue and colour temperature, with -1 for one not
    // set. Intensity 0x8000 from the first call survives the second, which set green alone; the
    // two keys stay separate.
    EXPECT_EQ(pending.at(0x20000000 + 1), (PlaybackAPI::SpaceOverrideChangeEvent::Components{0x8000, -1, 0x4000, -1, -1}));
    EXPECT_EQ(pending.at(0x40000000 + 1), (PlaybackAPI::SpaceOverrideChangeEvent::Components{-1, 0x10000, -1, -1, -1}));
    EXPECT_EQ(spaces.getSpaceSceneState(1).overridden, 1);
}

TEST_F(Overrides, AnIntensityOnlyOverrideLeavesTemperatureElementsAlone)
{
    SpaceEngine& spaces = activate();
    spaces.setOverride(0x20000000 + 1, intensity(0x10000));
    step();
    EXPECT_EQ(outputOf(plain), 255);
    // The warm element has an intensity as well, yet it is classed by colour temperature and so
    // isn't reached by this kind.
    EXPECT_EQ(outputOf(warm), 0);
    // Every element for kind 0.
    spaces.setOverride(1, intensity(0x10000));
    step();
    EXPECT_EQ(outputOf(warm), 255);
}

TEST_F(Overrides, AUserGroupIsNoTargetAndClearingWithoutOverrideDoesNothing)
{
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceOverrideChangeEvent::type(), PlaybackAPI::SpaceStatesChangeEvent::type()});
    // A group without a space can't say which space to override, so the call does nothing: no
    // playback, no event and no change in output. The same goes for an id that isn't a group.
    spaces.setOverride(0x80000000u + 8, intensity(0x10000));
    spaces.setOverride(0x80000000u + 99, intensity(0x10000)); // no such group
    step();
    EXPECT_EQ(outputOf(plain), 0);
    EXPECT_EQ(runtime(1).current, nullptr);
    spaces.clearOverride(1, 0);
    // Space 29 doesn't exist; clearing it must be as quiet as clearing a space that has no
    // override.
    spaces.clearOverride(29, 0);
    spaces.postPendingEvents();
    EXPECT_TRUE(catcher.take<QEvent>().empty());
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, -1, 0, 0}));

    // The space group reaches its members; clearing lets the space go.
    spaces.setOverride(0x80000000u + 7, intensity(0x10000));
    step();
    EXPECT_EQ(outputOf(plain), 255);
    // The warm fixture is in the space but not in the group, so the override doesn't touch it.
    EXPECT_EQ(outputOf(warm), 0);
    EXPECT_EQ(spaces.getSpaceSceneState(1).overridden, 1);
    spaces.clearOverride(1, 0);
    step();
    EXPECT_EQ(spaces.getSpaceSceneState(1).overridden, 0);
    EXPECT_EQ(outputOf(plain), 0);
    // A new override after the clearing shows again.
    spaces.setOverride(0x20000000 + 1, intensity(0x8000));
    step();
    step();
    EXPECT_EQ(outputOf(plain), 128);
}

// A press on a panel at the instant the schedule starts a scene in the
// same space: whichever came last within the engine's step is what the GUI
// is told, as the engine holds it. An override the scene's start ended is
// not posted after the scene's state (which would leave the panels showing
// the override over the scene the plan shows); one set after the start is.
TEST_F(Overrides, AnOverrideEndedByASceneStartInTheSameStepIsNotToldAfterIt)
{
    staticScene(40, 0);
    scene(100, 4, 1, Scene::Static, 40);
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceOverrideChangeEvent::type()});
    step();
    struct Case
    {
        const char* order;
        bool overrideLast;
    };
    for (const Case c : {Case{"press, then the scheduled start", false}, Case{"the scheduled start, then press", true}}) {
        SCOPED_TRACE(c.order);
        // Drops events left from the round before, so that the count below belongs to this order
        // alone.
        catcher.take<PlaybackAPI::SpaceOverrideChangeEvent>();
        OverrideParams colour;
        colour.red = 0x10000;
        colour.intensity = 0x10000;
        colour.fade = 0;
        if (!c.overrideLast)
            spaces.setOverride(0x40000000 + 1, colour);
        // No step lies between the start and the override in either order, so what decides is the
        // order of the calls and not their times.
        spaces.startScene(100, 0, std::int64_t(rawTime) * 10);
        if (c.overrideLast)
            spaces.setOverride(0x40000000 + 1, colour);
        // Posted before any step, while both requests are still in the same one. The engine's
        // state and the event must agree: overridden 1 with the key present, or 0 with the key
        // absent.
        const auto posted = postedOverrides(catcher);
        EXPECT_EQ(spaces.getSpaceSceneState(1).overridden, c.overrideLast ? 1 : 0);
        EXPECT_EQ(posted.count(0x40000000 + 1), c.overrideLast ? 1u : 0u)
            << "the override told to the GUI is the one the engine holds";
        step();
        // Ends the override of this round and flushes its events, so that the second order starts
        // from a space without one.
        spaces.clearOverride(1, 0);
        step();
        spaces.postPendingEvents();
    }
}

TEST_F(Overrides, TheFunctionInterfaceReachesTheEngineOnItsThread)
{
    scene(100, 1, 1, Scene::Static, 40);
    staticScene(40, 0);
    SpaceEngine& spaces = activate();
    // Here the engine runs through its own loop and not by step(), so requests made through the
    // function interface are taken up while runTo() advances it.
    engine->setPaused(false);
    EventCatcher catcher({PlaybackAPI::SpaceOverrideChangeEvent::type(), PlaybackAPI::SpaceStatesChangeEvent::type()});
    runTo(*engine, 1);
    PlaybackAPI::startSceneInSpace(*engine, 100, 0, engine->getEngineTime());
    OverrideParams values = intensity(0x10000);
    PlaybackAPI::setOverride(*engine, 0x20000000 + 1, values);
    runTo(*engine, 4);
    // Both requests were handled in the order they were made: the scene started first, so the
    // override set after it is still there, and its full level is the output.
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, 100, 1, 0}));
    EXPECT_EQ(outputOf(plain), 255);
    // Takes the space and not a scene, unlike setSpaceOff. It ends the override as well, as the
    // cleared third value below shows.
    PlaybackAPI::setSpaceOffWithFade(*engine, 1, 0, engine->getEngineTime());
    runTo(*engine, 6);
    // The space has no Off scene: it shows none.
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, -1, 0, 0}));
    // Has to come before the count, so that the engine is done posting.
    finish(*engine);
    std::map<QEvent::Type, int> posted;
    for (QEvent* event : catcher.take<QEvent>())
        ++posted[event->type()];
    // The start and the switch-off each change the state, so two is the least. The number of
    // batches isn't fixed, whereas the single override gives exactly one event.
    EXPECT_GE(posted[PlaybackAPI::SpaceStatesChangeEvent::type()], 2);
    EXPECT_EQ(posted[PlaybackAPI::SpaceOverrideChangeEvent::type()], 1);
}

TEST_F(Overrides, TheFunctionInterfaceClearsASpaceOverrideAtOnceForTheDefaultFade)
{
    SpaceEngine& spaces = activate();
    engine->setPaused(false);
    runTo(*engine, 1);
    PlaybackAPI::setOverride(*engine, 0x20000000 + 1, intensity(0x10000));
    runTo(*engine, 4);
    // Without the override showing first, the 0 checked below would prove nothing.
    ASSERT_EQ(outputOf(plain), 255);
    // The default fade asks for no fade here, not for the override
    // playback's release time.
    EXPECT_EQ(PlaybackAPI::clearSpaceOverride(*engine, 1, 0x7fffffff), 0);
    // Two further ticks are enough for the output to reach 0, which a fade over the playback's
    // release time wouldn't allow.
    runTo(*engine, 6);
    EXPECT_EQ(outputOf(plain), 0);
    EXPECT_EQ(spaces.getSpaceSceneState(1).overridden, 0);
    finish(*engine);
}

// ---- faults ----

TEST_F(SpaceProject, AStartThatCannotPlayLeavesTheSpaceAsItWas)
{
    space(0, NoSpace);
    staticScene(40, 0);
    scene(100, 1, 0, Scene::Static, 40);
    scene(101, 2, 0, Scene::Static, 77);           // its static scene is missing
    scene(102, 3, 0, Scene::Timeline, 0xFFFFFFFFu); // nothing to play
    scene(103, 4, 9, Scene::Static, 40);           // a space without runtime
    SpaceEngine& spaces = activate();
    spaces.startScene(100, 0, 0);
    // Installed after the good start, so that the lines captured come from the three that fail.
    LogLines log;
    spaces.startScene(101, 0, 0);
    spaces.startScene(102, 0, 0);
    spaces.startScene(103, 0, 0);
    // The checks come before anything is replaced: scene 100 stays the reported scene and its
    // playback keeps running, though two of the failed starts aimed at the same space.
    EXPECT_EQ(spaces.getSpaceSceneState(0), (State{0, 100, 0, 0}));
    EXPECT_EQ(sceneOf(runtime(0).current), 40);
    // A root without a name is called "Project Space" in these lines. Only the beginning is
    // compared, so the reason given after it may change.
    EXPECT_TRUE(log.anyStartingWith("Could not start Static 2 in Project Space"));
    EXPECT_TRUE(log.anyStartingWith("Could not start Timeline 3 in Project Space"));

    // A request for a scene deleted since it was made.
    remove<Scene>(100);
    spaces.startScene(100, 0, 0);
    spaces.setSpaceOff(100, 0, 0);
    EXPECT_EQ(sceneOf(runtime(0).current), 40);
}

TEST_F(SpaceProject, SceneChangesKeepNumbersListsAndTheRunningScene)
{
    space(0, NoSpace);
    space(1, 0);
    staticScene(40, 0);
    scene(20, 7, 1, Scene::Static, 40);
    scene(21, 7, 1, Scene::Static, 40);
    scene(22, 3, 1, Scene::Static, 40);
    SpaceEngine& spaces = activate();
    // Scenes 20 and 21 share number 7, and the lower id answers for it.
    EXPECT_EQ(spaces.getSceneIdFromNumber(7), 20);
    spaces.startScene(20, 0, 0);
    remove<Scene>(20);
    change<Scene>(22, [](Scene& scene) { scene.setUserNumber(9); });
    scene(23, 1, 1, Scene::Static, 40);
    // One pass takes in a removal, a new number and an added scene together, so the lists must
    // come out right whatever the mix.
    engine->processArchiveChanges();
    // The second scene numbered 7 keeps the number.
    EXPECT_EQ(spaces.getSceneIdFromNumber(7), 21);
    EXPECT_EQ(spaces.getSceneIdFromNumber(9), 22);
    // Scene 22 moved from 3 to 9, so its old number must no longer find it.
    EXPECT_EQ(spaces.getSceneIdFromNumber(3), -1);
    // Sorted by user number, 1, 7 and 9, whereas getChildSceneIds goes by id. The two orders
    // differ here on purpose, so a mix-up would show.
    EXPECT_EQ(spaces.getSceneIdsInNumberOrder(1), (std::vector<std::int32_t>{23, 21, 22}));
    EXPECT_EQ(spaces.getChildSceneIds(1), (std::vector<std::int32_t>{21, 22, 23}));
    // Scene 20 was running when it was removed, so the space ends up with no scene and not with an
    // id that no longer exists.
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, -1, 0, 0}));
    std::size_t index = 0;
    EXPECT_TRUE(spaces.getIndexOfSceneIdInSpace(22, index));
    // The index counts in number order: scene 22 is last there, but would be at 1 in the order of
    // ids.
    EXPECT_EQ(index, 2u);
}

TEST_F(SpaceProject, SpaceChangesMoveChildrenAndElementsAtOnce)
{
    space(0, NoSpace);
    space(2, 0, SpaceTypeIndependent);
    space(5, 2);
    const auto element = fixture(10, IntensityModel, 5)[0];
    SpaceEngine& spaces = activate();
    engine->setGroupFaderLevel(GroupFader::spaceKey(0), 0, 0x8000, 0, 0);
    step();
    // Space 5 still hangs below the independent space 2, so the root's half level doesn't reach
    // it.
    EXPECT_EQ(spaces.getMasterLevel(5), 0x10000u);
    // The move and the renumbering are two commits handled in one change pass.
    change<Space>(5, [](Space& moved) { moved.setLocation(SpaceLocation{0, {}}); });
    change<Space>(2, [](Space& renumbered) { renumbered.setUserNumber(40); });
    engine->processArchiveChanges();
    EXPECT_EQ(ids(spaces.getChildSpaceIds(2)), std::vector<std::uint32_t>{});
    EXPECT_EQ(ids(spaces.getChildSpaceIds(0)), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_TRUE(runtime(0).elements->test(element));
    EXPECT_FALSE(runtime(2).elements->test(element));
    EXPECT_EQ(ids(runtime(0).dependants), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(spaces.getSpaceIdFromNumber(40), 2);
    // Space 2 had the default number 2 + 1 = 3 until it became 40, so 3 finds nothing now.
    EXPECT_EQ(spaces.getSpaceIdFromNumber(3), -1);
    // The master of the new parent now reaches the space.
    EXPECT_EQ(spaces.getMasterLevel(5), 0x8000u);

    {
        Archive::EditContext edit;
        auto group = std::make_shared<Group>();
        // The group is tied to space 5, and the space is renamed before the same pass, so a change
        // to the space must not lose the group's link.
        group->setSpaceGroup(5);
        Archive::ObjectId id = 9;
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
        edit.commit();
    }
    change<Space>(5, [](Space& named) { named.setUserName(QStringLiteral("Foyer")); });
    engine->processArchiveChanges();
    EXPECT_EQ(spaces.getChildGroupIds(5), std::vector<std::int32_t>{9});

    // The fixture's instance still names space 5, but without that space its element drops out of
    // the root's set as well.
    remove<Space>(5);
    engine->processArchiveChanges();
    EXPECT_FALSE(spaces.hasSpace(5));
    EXPECT_EQ(ids(spaces.getChildSpaceIds(0)), (std::vector<std::uint32_t>{2}));
    EXPECT_FALSE(runtime(0).elements->test(element));
}

TEST_F(SpaceProject, TagNumbersFollowRenumberedSetsAndTags)
{
    space(0, NoSpace);
    {
        Archive::EditContext edit;
        for (Archive::ObjectId id : {20u, 21u}) {
            auto tag = std::make_shared<Tag>();
            // Tags 20 and 21 get numbers 1 and 2, which count within their set.
            tag->setUserNumber(id - 19);
            // A copy of the id, as addObject may write to the variable it is given.
            Archive::ObjectId added = id;
            Archive::addObject(Tag::_getArrayId(), added, Archive::PointerBase(tag));
        }
        auto tagSet = std::make_shared<TagSet>();
        tagSet->setUserNumber(4);
        tagSet->insertTag(20);
        tagSet->insertTag(21);
        Archive::ObjectId id = 6;
        Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(tagSet));
        edit.commit();
    }
    SpaceEngine& spaces = activate();
    EXPECT_EQ(spaces.getTagSetIdFromNumber(4), 6);
    EXPECT_EQ(spaces.findTagId(6, 2), 21);
    // Set and tag are renumbered in the same pass. Both lookups then have to find the new number
    // and refuse the old one, while tag 20, which nobody touched, keeps number 1.
    change<TagSet>(6, [](TagSet& tagSet) { tagSet.setUserNumber(9); });
    change<Tag>(21, [](Tag& tag) { tag.setUserNumber(7); });
    engine->processArchiveChanges();
    EXPECT_EQ(spaces.getTagSetIdFromNumber(4), -1);
    EXPECT_EQ(spaces.getTagSetIdFromNumber(9), 6);
    EXPECT_EQ(spaces.findTagId(6, 1), 20);
    EXPECT_EQ(spaces.findTagId(6, 7), 21);
    EXPECT_EQ(spaces.findTagId(6, 2), -1);
    // The engine's own lookup has to give the same answer as the space engine's.
    EXPECT_EQ(engine->getTagIdFromTagSetIdAndNumber(6, 7), 21);
    remove<TagSet>(6);
    engine->processArchiveChanges();
    EXPECT_EQ(spaces.getTagSetIdFromNumber(9), -1);
    // Tag 20 still exists, but a tag is found through its set, and the set is gone.
    EXPECT_EQ(spaces.findTagId(6, 1), -1);
}

TEST_F(SpaceProject, RunningScenePlaybacksFollowTheirContent)
{
    space(0, NoSpace);
    const auto dali = fixture(20, DaliModel, 0, true)[0];
    staticScene(40, 0);
    {
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 500); // the first cue comes later: DALI goes dark at once
        timeline(3, cuelist);
    }
    scene(100, 1, 0, Scene::Static, 40);
    scene(101, 2, 0, Scene::Timeline, 3);
    SpaceEngine& spaces = activate();
    dynamic_cast<DaliPlayFixElement*>(engine->getPlayFixElement(dali))->addDaliDevice(2, 5, 0);
    spaces.startScene(100, 0, 0);
    const PlaybackBase* playing = runtime(0).current.get();
    change<StaticScene>(40, [](StaticScene& scene) { scene.getLook().setFadeTime(90); });
    engine->processArchiveChanges();
    // Same pointer as before the edit: a change to the content is taken over by the running
    // playback, without a restart.
    EXPECT_EQ(runtime(0).current.get(), playing);
    remove<StaticScene>(40);
    engine->processArchiveChanges();
    // With the static scene gone there is nothing to play, so the playback is removed and not left
    // pointing at it.
    EXPECT_EQ(runtime(0).current, nullptr);

    DaliReceiver receiver;
    // The timeline has no cue at time 0, so the DALI fixture is sent to 0 at the start. The fade
    // of 30 given here is the one used in the command.
    spaces.startScene(101, 30, 0);
    auto* timeline = dynamic_cast<TimelinePlayback*>(runtime(0).current.get());
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTimelineId(), 3u);
    const auto sent = receiver.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value(), 0);
    EXPECT_EQ(sent[0].fadeTimeCode(), Dali::fadeTimeCode(30));
    // The timeline goes, and its playback with it; the space keeps its scene.
    remove<Timeline>(3);
    engine->processArchiveChanges();
    EXPECT_EQ(runtime(0).current, nullptr);
    // The state names the scene the space was given, not what plays: the Scene object 101 still
    // exists, so it stays although its timeline is gone.
    EXPECT_EQ(spaces.getSpaceSceneState(0).sceneId, 101);
}

// A timeline scene started where a static scene played: the static scene
// fades out under it, as a controller plays the start, so the timeline's
// gaps show nothing of it, while the space reports only the timeline.
TEST_F(SpaceProject, ATimelineThatReplacedASceneShowsNothingOfItInItsGaps)
{
    space(0, NoSpace);
    const std::uint32_t element = fixture(20, IntensityModel, 0).at(0);
    // Layers keep the two scenes apart: the static scene plays on layer 0 and the timeline on
    // layer 1, which is the layer its releases name.
    const auto lit = [&](std::uint16_t value, std::uint16_t layer) {
        Lkel level;
        level.setElementId(static_cast<std::uint16_t>(element));
        level.setParameterId(FunctionIntensity);
        level.setType(LKEL_VALUE);
        level.setValue(value);
        level.setLayer(layer);
        return level;
    };
    {
        Archive::EditContext edit;
        auto half = std::make_shared<StaticScene>();
        half->getLook().setFadeTime(0);
        half->getLook().addElement(lit(128, 0));
        Archive::ObjectId id = 40;
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(half));
        edit.commit();
    }
    {
        // Full from 0 to 1 s, nothing from 1 s to 3 s, full from 3 s to 4 s.
        auto cuelist = std::make_shared<Cuelist>();
        // Times are in hundredths of a second. Each cue goes in at the end, so the indices used
        // below follow the order of the times.
        for (const std::int32_t time : {0, 100, 300, 400})
            cuelist->insertCueAt(cuelist->cues.size(), time);
        // One bit more than the element's id is the least size that lets its bit be set.
        Pellin::Bitvector fixel(element + 1);
        fixel.set(element);
        cuelist->cues[0].look.addElement(lit(255, 1));
        cuelist->cues[1].look.addRelease(1, 0, 0, fixel);
        cuelist->cues[2].look.addElement(lit(255, 1));
        cuelist->cues[3].look.addRelease(1, 0, 0, fixel);
        timeline(3, cuelist);
    }
    scene(100, 1, 0, Scene::Static, 40);
    scene(101, 2, 0, Scene::Timeline, 3);
    SpaceEngine& spaces = activate();
    const auto output = [&] { return engine->getPlayFixElement(element)->getParam(FunctionIntensity)->getOutput(); };
    // Read before anything starts, as the value the gap has to return to.
    const std::uint16_t dark = output();
    spaces.startScene(100, 0, engine->getEngineTime());
    step();
    step();
    const std::uint16_t half = output();
    // The replaced scene has to be visible first; if half equalled dark, the check in the gap
    // would pass without showing anything.
    ASSERT_GT(half, dark);

    spaces.startScene(101, 0, engine->getEngineTime());
    const auto* played = dynamic_cast<const TimelinePlayback*>(runtime(0).current.get());
    ASSERT_NE(played, nullptr);
    // Steps until the timeline reaches the position. The limit of 200 passes ends the loop if the
    // timeline doesn't advance, so that case fails in the checks instead of hanging.
    const auto playUntil = [&](std::int32_t position) {
        for (int pass = 0; pass < 200 && played->getPosition() < position; ++pass)
            step();
    };
    playUntil(50);
    const std::uint16_t full = output();
    EXPECT_GT(full, half);
    // In the gap: what the timeline leaves, not the scene it replaced.
    playUntil(200);
    EXPECT_EQ(output(), dark) << "the replaced static scene shows in the timeline's gap";
    EXPECT_EQ(spaces.getSpaceSceneState(0).sceneId, 101);
    playUntil(350);
    EXPECT_EQ(output(), full);
}

// A timeline scene's "White" elements on a space's DALI ballast: look
// elements, which the space's timeline plays on the ballast as on any other
// fixture, 230 and then 40, each reaching the bus.
TEST_F(SpaceProject, ATimelineScenePlaysItsLookElementsOnTheSpacesDaliFixtures)
{
    space(0, NoSpace);
    const std::uint32_t element = fixture(20, DaliModel, 0, true).at(0);
    // Builds an ordinary look element for the DALI fixture's intensity, and not a DaliEl as the
    // static scenes here use.
    const auto level = [&](std::uint16_t value) {
        Lkel lkel;
        lkel.setElementId(static_cast<std::uint16_t>(element));
        lkel.setParameterId(FunctionIntensity);
        lkel.setType(LKEL_VALUE);
        lkel.setValue(value);
        lkel.setLayer(1);
        return lkel;
    };
    {
        auto cuelist = std::make_shared<Cuelist>();
        // The first cue stands at time 0.
        for (const std::int32_t time : {0, 100})
            cuelist->insertCueAt(cuelist->cues.size(), time);
        cuelist->cues[0].look.addElement(level(230));
        cuelist->cues[1].look.addElement(level(40));
        timeline(3, cuelist);
    }
    scene(101, 1, 0, Scene::Timeline, 3);
    SpaceEngine& spaces = activate();
    auto* dali = dynamic_cast<DaliPlayFixElement*>(engine->getPlayFixElement(element));
    ASSERT_NE(dali, nullptr);
    dali->addDaliDevice(2, 5, 0);
    DaliReceiver receiver;
    spaces.startScene(101, 0, engine->getEngineTime());
    const auto* played = dynamic_cast<const TimelinePlayback*>(runtime(0).current.get());
    ASSERT_NE(played, nullptr);
    std::vector<int> levels;
    // Runs to 150, past the second cue at 100. Commands are taken after each step, so the list
    // keeps their order, and the filter drops those for other addresses.
    for (int pass = 0; pass < 200 && played->getPosition() < 150; ++pass) {
        step();
        for (const Dali::Command& command : receiver.take())
            if (command.addressByte() == (0x40 | 5))
                levels.push_back(command.value());
    }
    EXPECT_EQ(dali->getParam(FunctionIntensity)->getOutput(), 40);
    // An exact list: no 0 is sent ahead of the first cue, and neither level is repeated while it
    // stands.
    EXPECT_EQ(levels, (std::vector<int>{230, 40}));
}

TEST_F(ScenePlayback, ClearingTheOverrideOfAHeldSpaceShowsItHeld)
{
    SpaceEngine& spaces = activate();
    EventCatcher catcher({PlaybackAPI::SpaceStatesChangeEvent::type()});
    spaces.startScene(120, 0, 0);
    OverrideParams values;
    values.intensity = 0x8000;
    spaces.setOverride(1, values);
    // The override lies on top of the scene: scene 120 is still the one reported.
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, 120, 1, 0}));
    spaces.startScene(100, 0, 0); // holds space 1
    postedStates(catcher);
    spaces.clearOverride(1, 0);
    // The hold came while the override was showing and must not be lost with it, so clearing
    // reveals scene 120 as held and not as playing.
    EXPECT_EQ(spaces.getSpaceSceneState(1), (State{0, 120, 0, 1}));
    const auto events = postedStates(catcher);
    ASSERT_EQ(events.size(), 1u);
    // Code 3, held, and not 1: a panel told that the scene had started would show it as active.
    EXPECT_EQ(events[0]->getChanges(), (std::vector<Change>{{1, 120, 3}}));
    // Clearing again changes nothing.
    spaces.clearOverride(1, 0);
    // Without an override there is nothing to change, so no second event is posted.
    EXPECT_TRUE(postedStates(catcher).empty());
}

TEST_F(SpaceProject, LoopingParentsAndIdsBeyondTheTablesEndEveryWalk)
{
    space(0, NoSpace);
    // Spaces 1 and 2 are each other's parent and dependent by default. Loading, scene starts and a
    // fader all walk these links, and each of them has to come to an end.
    space(1, 2);
    space(2, 1);
    const auto element = fixture(10, IntensityModel, 1)[0];
    staticScene(40, 0);
    staticScene(41, 0);
    scene(100, 1, 1, Scene::Static, 40);
    scene(101, 2, 2, Scene::Off, 41);
    SpaceEngine& spaces = activate();
    // The element still travels along the loop to the other space.
    EXPECT_TRUE(runtime(2).elements->test(element));
    spaces.startScene(100, 0, 0);
    spaces.startScene(101, 0, 0);
    engine->setGroupFaderLevel(GroupFader::spaceKey(1), 0, 0x8000, 0, 0);
    step();
    EXPECT_EQ(spaces.getSpaceSceneState(2).sceneId, 101);

    // Hand-made change lists naming what no table holds.
    auto farSpace = std::make_shared<Space>();
    farSpace->setLocation(SpaceLocation{45, {}});
    auto farScene = std::make_shared<Scene>();
    farScene->setLocation(SpaceLocation{40, {}});
    farScene->setType(Scene::Off);
    farScene->setContentId(41);
    // An entry is an id with the new object and then the old one: 31 is reported as added, 7000 as
    // removed. The scene list below does the same with 600 and 601.
    Archive::ArrayChangeSet spaceChanges{{31, Archive::PointerBase(farSpace), {}},
                                         {7000, {}, Archive::PointerBase(farSpace)}};
    Archive::ArrayChangeSet sceneChanges{{600, Archive::PointerBase(farScene), {}},
                                         {601, {}, Archive::PointerBase(farScene)}};
    {
        Archive::EditContext edit;
        auto wide = std::make_shared<Fixture>();
        wide->setModelId(IntensityModel);
        // Two element ids chosen to lie far out, the second near the top of the 32 bit range, so
        // that it can't be used as a bit index without a check.
        wide->setElementIds({2500, 0xFFFFFFF0u});
        Archive::ObjectId id = 30;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(wide));
        edit.commit();
    }
    instance(30, 0);
    engine->notifyArrayChanged(Scene::_getArrayId(), sceneChanges);
    engine->notifyArrayChanged(Space::_getArrayId(), spaceChanges);
    // The lists were handed over by hand, so the hold is ended by hand as well before the pass
    // takes them in. Afterwards no change flag may be left set.
    engine->endChangeHold();
    engine->processArchiveChanges();
    EXPECT_EQ(engine->getChangeFlags(), 0u);
    EXPECT_FALSE(spaces.hasSpace(31));
    EXPECT_EQ(spaces.getSpaceSceneState(40), (State{0, -1, 0, 0}));
    EXPECT_EQ(spaces.getSceneIdInSpaceAt(0, 40), -1);
    // Scene 600 was never given a number and so has 0. It is found, which shows that the list was
    // really processed.
    EXPECT_EQ(spaces.getSceneIdFromNumber(0), 600);
    // Its space 40 has no runtime, so the start has to return without touching any.
    spaces.startScene(600, 0, 0);
    // The set keeps its fixed size: the ids of the wide fixture must not make it grow.
    EXPECT_EQ(runtime(0).elements->size(), SpaceEngine::MaxElements);
}

// A user's start (a station's press) on a running engine whose refresh
// falls in the centisecond of its last pass, as one press in several does:
// the refresh shows the scene's look, and no pass ran for it. With the
// start as of the engine's time the look would wait for the next pass.
TEST_F(SpaceProject, AUsersStartShowsItsSceneInTheRefreshOfTheLastPassesCentisecond)
{
    space(0, NoSpace);
    const std::uint32_t element = fixture(20, IntensityModel, 0).at(0);
    struct Case
    {
        std::int32_t fade;
        std::uint16_t shown;
    };
    // Without a fade the level at once; with one, one centisecond of it.
    for (const Case& c : {Case{0, 200}, Case{100, 2}}) {
        SCOPED_TRACE(c.fade);
        {
            Archive::EditContext edit;
            auto look = std::make_shared<StaticScene>();
            look->getLook().setFadeTime(c.fade);
            Lkel level;
            level.setElementId(static_cast<std::uint16_t>(element));
            level.setParameterId(FunctionIntensity);
            level.setType(LKEL_VALUE);
            level.setValue(200);
            look->getLook().addElement(level);
            Archive::ObjectId id = 40;
            Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(look));
            edit.commit();
        }
        scene(100, 1, 0, Scene::Static, 40);
        // The clock stands at 1.234 s: every pass and refresh shares its centisecond.
        WakeableClock clock(1234);
        // An engine of its own on the test's clock, running on its own thread; the engine of the
        // fixture isn't used here.
        PlaybackEngine running({&clock, nullptr, &triggers});
        running.activateProject(-1, folder.path(), false);
        PlaybackAPI::resumeTicks(running);
        running.setPaused(false);
        running.startThread();
        // Once the thread sleeps, its pass is over. The counter read next is therefore stable, and
        // a later increase would mean that another pass ran.
        ASSERT_TRUE(clock.waitForSleep());
        const std::uint32_t passes = running.getUpdateCounter();
        PlayParam* intensity = running.getPlayFixElement(element)->getParam(FunctionIntensity);
        ASSERT_NE(intensity, nullptr);
        EXPECT_EQ(intensity->getOutput(), 0);

        // The output is read right after the call returns, with no wait in between, so the look
        // has to be there by then.
        PlaybackAPI::startSceneShownAtOnce(running, 100);
        EXPECT_EQ(intensity->getOutput(), c.shown) << "the look waited for the next pass";
        // The value could also have come from a pass that was woken by the start; the unchanged
        // counter rules that out.
        EXPECT_EQ(running.getUpdateCounter(), passes) << "a pass ran for the start";
        EXPECT_EQ(running.getSpaceEngine().getSpaceSceneState(0).sceneId, 100);
        EXPECT_EQ(clock.sleptOut(), 0);
        // The thread is stopped before the project is unloaded, so no pass can run on data that is
        // going away.
        running.stop();
        running.unload();
        // Frees ids 100 and 40 for the second case, which writes both again.
        remove<Scene>(100);
        remove<StaticScene>(40);
    }
}

} // namespace
} // namespace FixturePlayTest
