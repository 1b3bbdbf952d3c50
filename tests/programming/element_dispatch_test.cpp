/*
 * Checks how the rows linked to a timeline element resolve to a target id and fixture elements,
 * and how drivers and the look builder turn those into look elements. The tests share one small
 * project that is filled afresh before each of them. A test builds an element on some rows,
 * usually wraps it in a fragment, then resolves it through ElementTargets, records a driver's
 * steps in a callback, or renders it into a LookBuilder. Tests that place fixtures in a space do
 * so before activating the tracker.
 */
#include "programming/compile_drivers.h"
#include "programming/element_dispatch.h"
#include "programming/element_targets.h"

#include "model/programming/colour_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline_fragment.h"
#include "programming/look_builder.h"
#include "programming_project.h"

#include <algorithm>

namespace ProgrammingTest {
namespace {

FixOrGroupKey spaceRow(std::uint16_t space)
{
    return FixOrGroupKey::make(RowKind::SpaceRow, space);
}

// The rows land in a set ordered by key, so the order in which a test lists them has no effect and
// a row listed twice counts once.
TimelineEl elementOn(std::int32_t type, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl element;
    element.setType(type);
    element.linkedRows = rows;
    return element;
}

// Twelve fixtures of one model, each with a single element, plus system groups 0 to 2, user group
// 10 and spaces 0 and 7. Tests count on these exact ids and places, so a change to the setup
// shifts the expected targets.
class DispatchProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        addModel(1, {modelElement(true)});
        for (std::uint32_t f = 1; f <= 12; ++f)
            elements[f] = addFixture(f, 1).front();
        // "All Groups", "All Fixtures", "All Pixel Matrices".
        addGroup(0, {FixOrGroupKey::makeGroup(11), FixOrGroupKey::makeGroup(12), FixOrGroupKey::makeGroup(10)},
                 [](Group& g) { g.setSystemGroup(); });
        addGroup(1, {}, [](Group& g) { g.setSystemGroup(); });
        addGroup(
            2, {FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 5), FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 3)},
            [](Group& g) { g.setSystemGroup(); });
        // Group 10 stands third in the member list of group 0, after 11 and 12. Its id and its
        // place differ, so a test can tell a target taken from the place from one taken from the
        // id.
        addGroup(10, {FixOrGroupKey::makeFixture(3), FixOrGroupKey::makeFixture(4)});
        addSpace(0, 0xFFFFFFFFu);
        // Space 7 has space 0 as its parent, which makes its depth 1; the all-ones parent of space
        // 0 marks it as top-level.
        addSpace(7, 0);
    }

    std::map<std::uint32_t, std::uint32_t> elements;
};

} // namespace

TEST_F(DispatchProject, TheFirstRowThatNamesATargetGivesTheTargetId)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
    for (std::uint32_t f = 1; f <= 4; ++f)
        cells.emplace_back(f, elements[f]);
    // Matrix 3 is the second member of group 2, after 5, and the pixel matrix case relies on that
    // place.
    addPixelMatrix(3, 2, 2, cells);
    struct Case
    {
        const char* name;
        TimelineEl element;
        std::int32_t target;
    };
    // The space of depth 1 expects 964 + 61 + 7 = 1032, seven above the 1025 of the top-level
    // space. Group 10 expects 3497 both alone and beside the row of space 9, which does not exist.
    const Case cases[] = {
        {"fixture element", elementOn(11, {FixOrGroupKey::makeElement(std::uint16_t(elements[2]))}), 4095},
        {"fixture", elementOn(11, {FixOrGroupKey::makeFixture(2)}), 4094},
        {"All Fixtures", elementOn(11, {FixOrGroupKey::makeGroup(1)}), 3501},
        {"another system group", elementOn(11, {FixOrGroupKey::makeGroup(2)}), 3500},
        {"third user group of All Groups", elementOn(11, {FixOrGroupKey::makeGroup(10)}), 3497},
        {"pixel matrix second in All Pixel Matrices", elementOn(202, {FixOrGroupKey::make(4, 3)}), 1633},
        {"top-level space", elementOn(11, {spaceRow(0)}), 1025},
        {"space of depth 1", elementOn(11, {spaceRow(7)}), 964 + 61 + 7},
        // A stale space row gives no target: the next row's counts.
        {"missing space, then a group", elementOn(11, {FixOrGroupKey::makeGroup(10), spaceRow(9)}), 3497},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementTargets(c.element).target, c.target) << c.name;

    // Rows keep their set order (kind first): the fixture row decides over the later space row.
    const ElementTargets mixed(elementOn(11, {FixOrGroupKey::makeFixture(5), spaceRow(9)}));
    EXPECT_EQ(mixed.target, 4094);
    const ElementTargets onlyStale(elementOn(11, {spaceRow(9)}));
    EXPECT_FALSE(onlyStale.targetSet);
    EXPECT_TRUE(onlyStale.isEmpty());
}

// A white element plays on every fixture its row reaches, whatever the row
// (the fixture's own, a group of it, a group of its space, the space) and
// whatever the fixture: a DMX fixture is keyed as a fixture, a DALI fixture
// by the key of an element by index, as groups hold it. Each case compiles
// the element and finds the fixture's element in the look.
TEST_F(DispatchProject, AWhiteElementPlaysOnTheFixturesOfEveryKindOfRow)
{
    constexpr std::uint32_t Dmx = 20;
    constexpr std::uint32_t Dali = 21;
    const std::uint32_t dmxElement = addFixture(Dmx, 1).front();
    const std::uint32_t daliElement = addFixture(Dali, 1, [](Fixture& fixture) { fixture.setDaliColourKind(0); }).front();
    const FixOrGroupKey dmxKey = Archive::findObject<Fixture>(Dmx)->getFixOrGroupKey();
    const FixOrGroupKey daliKey = Archive::findObject<Fixture>(Dali)->getFixOrGroupKey();
    // The DALI cases only mean something if this fixture is keyed by element index; were it keyed
    // as a fixture, they would repeat the DMX ones.
    ASSERT_EQ(daliKey.getKind(), FixOrGroupKey::FixtureElementByIndex);
    edit([&] {
        Archive::editObject<Fixture>(Dmx)->setFixtureOrder(1);
        Archive::editObject<Fixture>(Dali)->setFixtureOrder(2);
    });
    placeFixture(Dmx, Dmx, 7);
    placeFixture(Dali, Dali, 7);
    addGroup(30, {dmxKey});
    addGroup(31, {daliKey});
    addGroup(32, {dmxKey}, [](Group& g) { g.setSpaceGroup(7); });
    addGroup(33, {daliKey}, [](Group& g) { g.setSpaceGroup(7); });
    activateTracker();

    struct Case
    {
        const char* name;
        FixOrGroupKey row;
        std::uint32_t element;
    };
    const std::vector<Case> cases = {
        {"DMX fixture row", dmxKey, dmxElement},
        {"DALI fixture row", daliKey, daliElement},
        {"group row of a DMX fixture", FixOrGroupKey::makeGroup(30), dmxElement},
        {"group row of a DALI fixture", FixOrGroupKey::makeGroup(31), daliElement},
        {"space group row of a DMX fixture", FixOrGroupKey::makeGroup(32), dmxElement},
        {"space group row of a DALI fixture", FixOrGroupKey::makeGroup(33), daliElement},
        {"space row, DMX fixture", spaceRow(7), dmxElement},
        {"space row, DALI fixture", spaceRow(7), daliElement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimelineEl element = elementOn(TimelineElWhite, {c.row});
        const TimelineFragment fragment(element, -1, 0, 800, 0, 0);
        LookBuilder builder;
        renderTimelineElement(fragment, builder);
        Look look;
        builder.build(look, 0);
        // The search goes through the whole look, because the space row reaches two fixtures and
        // the wanted element need not come first.
        const bool lit = std::any_of(look.elements.begin(), look.elements.end(),
                                     [&](const Lkel& e) { return e.getElementId() == c.element; });
        EXPECT_TRUE(lit) << "element " << c.element << " among " << look.elements.size() << " look elements";
    }
}

TEST_F(DispatchProject, RowsResolveToFixtureElementsOnceEach)
{
    // Fixture 3 is named by its own row and again as a member of group 10, yet its element appears
    // once. The output row yields no fixture element; it becomes a reference of another kind with
    // the same object id 0x0102.
    const ElementTargets targets(elementOn(11, {FixOrGroupKey::makeFixture(3), FixOrGroupKey::makeGroup(10),
                                                FixOrGroupKey::make(RowKind::OutputRow, 0x0102)}));
    EXPECT_EQ(targets.elements, (std::vector<std::uint32_t>{elements[3], elements[4]}));
    ASSERT_EQ(targets.references.size(), 1u);
    EXPECT_EQ(targets.references[0].getKind(), RowKind::OutputElementRow);
    EXPECT_EQ(targets.references[0].getObjectId(), 0x0102);
}

TEST_F(DispatchProject, DaliElementsAddNothingAtStartOrEnd)
{
    for (std::int32_t type : {300, 301, 302, 303}) {
        // Fixture 1 is a valid row with an element, so an empty look comes from the type and not
        // from a missing target. Render and release feed the same builder, and one build shows
        // both.
        TimelineEl element = elementOn(type, {FixOrGroupKey::makeFixture(1)});
        const TimelineFragment fragment(element, -1, 0, 1000, 0, 0);
        LookBuilder builder;
        renderTimelineElement(fragment, builder);
        releaseTimelineElement(fragment, builder);
        Look look;
        builder.build(look, 0);
        EXPECT_TRUE(look.elements.empty()) << type;
        EXPECT_TRUE(look.releases.empty()) << type;
    }
}

namespace {

// The fields of a driver step that the position and skew tests compare. The defaulted equality
// covers every field, so whole vectors can be checked against a literal list.
struct Emitted
{
    std::uint32_t position;
    std::uint32_t count;
    std::uint32_t elementId;
    std::int32_t release;
    bool operator==(const Emitted&) const = default;
};

std::vector<Emitted> driveGrouped(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t size,
                                  std::uint32_t repeat)
{
    std::vector<Emitted> out;
    CompileDrivers::driveGrouped(fragment, targets, size, repeat, [&](const DriverStep& s) {
        out.push_back({s.position, s.count, s.elementId, s.release});
    });
    return out;
}

} // namespace

TEST_F(DispatchProject, GroupedDriverPositionsAndSkew)
{
    TimelineEl element;
    element.setType(TimelineElColour);
    for (std::uint32_t f = 1; f <= 10; ++f)
        element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(f)));
    element.skewType = 2; // "Individually": the offset follows the group
    element.value3 = 1;
    const TimelineFragment fragment(element, -1, 0, 1000, 1000, 0);
    const ElementTargets targets(element);
    ASSERT_EQ(targets.positionCount(), 10u);

    struct Case
    {
        std::uint32_t size, repeat;
        std::vector<std::uint32_t> positions;
        std::uint32_t count;
    };
    // Position is i / size, taken modulo repeat when repeat is not 0: with size 2 and repeat 3,
    // index 6 gives 6 / 2 = 3 and 3 % 3 = 0. Count is the number of distinct positions, 10 / 2 = 5
    // without repeat and 3 with it. A size of 0 acts like 1.
    const Case cases[] = {
        {2, 0, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, 5},
        {2, 3, {0, 0, 1, 1, 2, 2, 0, 0, 1, 1}, 3},
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
        {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
    };
    for (const Case& c : cases) {
        const std::vector<Emitted> emitted = driveGrouped(fragment, targets, c.size, c.repeat);
        ASSERT_EQ(emitted.size(), 10u);
        for (std::size_t i = 0; i < emitted.size(); ++i) {
            EXPECT_EQ(emitted[i].position, c.positions[i]) << c.size << "/" << c.repeat << " at " << i;
            EXPECT_EQ(emitted[i].count, c.count);
            EXPECT_EQ(emitted[i].elementId, elements[std::uint32_t(i) + 1]);
        }
        // All members of a group share the skew of its first member.
        const std::uint32_t size = c.size == 0 ? 1 : c.size;
        // The skew does not wrap with the repeat: for size 2, index 7 gives 7 / 2 * 2 * 10 = 60
        // although its position is back at 0. One position is worth 10 here, for a fragment of
        // 1000 with 10 positions.
        for (std::size_t i = 0; i < emitted.size(); ++i)
            EXPECT_EQ(emitted[i].release, static_cast<std::int32_t>((i / size) * size * 10)) << i;
    }
}

TEST_F(DispatchProject, EffectOrdersSpreadOverTheHighestOrderAndMissingModelsShiftNoOne)
{
    // Fixtures 1 and 2 in the space with effect orders 1 and 8; fixture 12 has no model.
    edit([&] {
        for (auto [fixture, order] : {std::pair<std::uint32_t, std::uint32_t>{1, 1}, {2, 8}}) {
            auto edited = Archive::editObject<Fixture>(fixture);
            edited->setFixtureOrder(order);
        }
        Archive::editObject<Fixture>(12)->setModelId(99);
    });
    placeFixture(1, 1, 0);
    placeFixture(2, 2, 0);
    activateTracker();

    TimelineEl element = elementOn(TimelineElColour, {spaceRow(0)});
    element.skewType = 2;
    const TimelineFragment fragment(element, -1, 0, 800, 800, 0);
    const ElementTargets targets(element);
    // The count is the highest effect order, 8, not the 2 fixtures present. An order is one-based
    // and a position zero-based, so orders 1 and 8 land on 0 and 7, and the second carries a
    // release of 7 * 10 = 70.
    EXPECT_EQ(targets.positionCount(), 8u);
    std::vector<Emitted> out;
    CompileDrivers::drivePlain(fragment, targets, [&](const DriverStep& s) {
        out.push_back({s.position, s.count, s.elementId, s.release});
    });
    EXPECT_EQ(out, (std::vector<Emitted>{{0, 8, elements[1], 0}, {7, 8, elements[2], 70}}));

    TimelineEl plain = elementOn(TimelineElColour, {FixOrGroupKey::makeFixture(11), FixOrGroupKey::makeFixture(12),
                                                    FixOrGroupKey::makeFixture(3)});
    const TimelineFragment plainFragment(plain, -1, 0, 800, 0, 0);
    out.clear();
    CompileDrivers::drivePlain(plainFragment, ElementTargets(plain), [&](const DriverStep& s) {
        out.push_back({s.position, s.count, s.elementId, s.release});
    });
    // Rows are ordered by key: fixture 3, 11, 12; 12 has no model and emits nothing.
    EXPECT_EQ(out, (std::vector<Emitted>{{0, 3, elements[3], 0}, {1, 3, elements[11], 0}}));
}

TEST_F(DispatchProject, APixelMatrixDriverEmitsInPixelOrder)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
    for (std::uint32_t f = 1; f <= 12; ++f)
        cells.emplace_back(f, elements[f]);
    // Cells are listed row by row, so index 5 of the 4 x 3 matrix is x = 5 % 4 = 1, y = 5 / 4 = 1
    // and holds fixture 6.
    addPixelMatrix(3, 4, 3, cells);
    TimelineEl element = elementOn(TimelineElWave2D, {FixOrGroupKey::make(4, 3)});
    const TimelineFragment fragment(element, -1, 0, 1000, 0, 0);
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> out;
    std::pair<std::uint32_t, std::uint32_t> size;
    EXPECT_TRUE(CompileDrivers::drivePixelMatrix(
        fragment, 3,
        [&](std::uint32_t w, std::uint32_t h) {
            size = {w, h};
            return true;
        },
        [&](const DriverStep& s) { out.emplace_back(s.x, s.y, s.elementId); }));
    EXPECT_EQ(size, std::make_pair(4u, 3u));
    ASSERT_EQ(out.size(), 12u);
    for (std::uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(out[i], std::make_tuple(i % 4, i / 4, elements[i + 1])) << i;
    EXPECT_FALSE(CompileDrivers::drivePixelMatrix(
        fragment, 77, [](std::uint32_t, std::uint32_t) { return true; }, [](const DriverStep&) {}));
}

// A frame-array look element carries 0x8080 in its value, a "Media" element
// its colour temperature scaled from 255 to 65536, held at the field's top.
TEST_F(DispatchProject, AMediaFrameArrayCarriesItsTemperature)
{
    struct Case
    {
        std::int32_t type;
        std::uint16_t temperature;
        std::uint16_t value;
    };
    // The scaled value is cut, not rounded: 254 * 65536 / 255 is 65278.99 and gives 65278. From
    // 255 up the result would pass 16 bits and stays at 0xFFFF. Temperature 128 gives 32896, which
    // is 0x8080, so only another temperature, such as 51, tells the media rule from the fixed
    // value.
    const Case cases[] = {
        {TimelineElMedia, 0, 0},         {TimelineElMedia, 51, 13107},     {TimelineElMedia, 128, 32896},
        {TimelineElMedia, 254, 65278},   {TimelineElMedia, 255, 0xFFFF},   {TimelineElMedia, 4000, 0xFFFF},
        {TimelineElStarfield, 51, 0x8080},
    };
    for (const Case& c : cases) {
        TimelineEl element = elementOn(c.type, {FixOrGroupKey::make(4, 3)});
        if (auto* media = element.parametersAs<MediaParameters>())
            media->value1 = c.temperature;
        const TimelineFragment fragment(element, 6, 0, 1000, 0, 0);
        LookBuilder builder;
        addFrameArrayLook(fragment, builder, 1634, 3);
        Look look;
        builder.build(look, 0);
        ASSERT_EQ(look.elements.size(), 1u) << c.temperature;
        EXPECT_EQ(look.elements.front().getValue(), c.value) << c.type << " " << c.temperature;
    }
}

} // namespace ProgrammingTest

namespace ProgrammingTest {

// The scene holds fixtures 1 and 3, group 10 holds 3 and 4; only the common fixture 3 yields an
// element. It starts as a reference to scene 4 and ends as a release, both on the group's target
// 3497. A fixture row adds nothing at either end, even for a fixture the scene contains.
TEST_F(DispatchProject, SceneElementsReferToTheirSceneWithinTheirRow)
{
    auto scene = std::make_shared<StaticScene>();
    for (std::uint32_t f : {1u, 3u}) {
        Lkel value;
        value.setElementId(static_cast<std::uint16_t>(elements[f]));
        value.setParameterId(1);
        scene->getLook().addElement(value);
    }
    add(4, scene);
    struct Case
    {
        const char* name;
        FixOrGroupKey row;
        std::vector<Row> started;
        std::vector<Row> ended;
    };
    const int e3 = static_cast<int>(elements[3]);
    const Case cases[] = {
        {"group row",
         FixOrGroupKey::makeGroup(10),
         {{e3, 3497, 0x3F, LKEL_REFERENCE, 4}},
         {{e3, 3497, 1, LKEL_RELEASE, 0}}},
        {"fixture row", FixOrGroupKey::makeFixture(3), {}, {}},
    };
    for (const Case& c : cases) {
        TimelineEl element = elementOn(TimelineElScene, {c.row});
        element.parametersAs<SceneParameters>()->sceneId = 4;
        const TimelineFragment fragment(element, -1, 0, 1000, 0, 0);
        LookBuilder start;
        renderTimelineElement(fragment, start);
        Look look;
        start.build(look, 0);
        EXPECT_EQ(rows(look), c.started) << c.name;
        LookBuilder end;
        releaseTimelineElement(fragment, end);
        // The same look is built a second time, and the expected rows hold nothing from the start,
        // so build() has to replace what the look held before.
        end.build(look, 0);
        EXPECT_EQ(rows(look), c.ended) << c.name;
    }
}

} // namespace ProgrammingTest
