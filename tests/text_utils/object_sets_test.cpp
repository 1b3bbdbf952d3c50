/*
 * Checks the ObjectSets queries, which take sets of object ids and answer which space, fixtures,
 * elements or models belong to them. One project is rebuilt for each test, with spaces, fixtures
 * and their instances placed so that shared, mixed, deleted and misplaced objects all occur. The
 * tests are mostly tables: ids become a bit set through bits(), a query runs, and ids() turns a
 * resulting set back into a list. Some queries see the changes of an open edit and others the
 * committed state, and the last test runs them with no project selected.
 */
#include "text_utils/object_sets.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"
#include "project_file/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ObjectSetsTestFile {

using ObjectSets::CommonValue;
using Ids = std::vector<std::uint32_t>;

// All bits set. It stands for no parent, no fixture order and no id alike, and is the value
// reported when a set holds no object.
constexpr std::uint32_t None = 0xFFFFFFFFu;

// One unit of the models' 16.16 fixed-point geometry.
constexpr std::int32_t Unit = 65536;

// A set sized to the array with the ids, grown for an id beyond it.
Pellin::Bitvector bits(Archive::ArrayId array, const Ids& members)
{
    // The set starts at the array's capacity. Growing it for a larger id lets a test hand a query
    // bits that have no slot: id 90000 in a set for 4000 instances makes it 90001 bits long.
    Pellin::Bitvector set(Archive::getArrayCapacity(array));
    for (const std::uint32_t id : members) {
        if (id >= set.size())
            set.resize(std::size_t(id) + 1);
        set.set(id);
    }
    return set;
}

// Lists the set bits in rising order, so expected lists must be sorted by id too.
Ids ids(const Pellin::Bitvector& set)
{
    Ids result;
    for (auto bit = set.find_first(); bit != Pellin::Bitvector::npos; bit = set.find_next(bit))
        result.push_back(static_cast<std::uint32_t>(bit));
    return result;
}

// A real project with the usage tracker active, holding:
//
//   spaces   0 (project space) > 1, 2, 5, 6, 7, 8, 9; 1 > 3, 4
//   models   wash (3 elements, 3 x 2 geometry), ballast (DALI, 1 element),
//            spot (1 element)
//   fixtures a wash order 4      instances a1 in 6, a2 in 7
//            b wash order 9              b1 in 6, b2 in 3
//            c ballast, no order         c1 in 9
//            d wash order 2000           d1 in 7
//            e spot order 1999           e1 in 8
//            f wash order 7              f1, f2 in 3
//            g spot, no order            g1 in 4
//            h wash order 50, deleted    h1 in 9 (left behind)
//            n of a model not in the project, no order; n1 in 5
//   scenes   s1, s2 in 1, s3 in 2; stations t1, t2 in 3, t3 in 4
//   groups   default groups of wash and ballast, a user group, the default
//            group of a model the project lacks
//   strays   a scene stored in the instance array and in the station array
class ObjectSetsProject : public ::testing::Test
{
protected:
    // Builds the whole layout in one edit and deletes fixture h in a second. Expected lists such
    // as {a, b, g} and the value of a mixed result count on ids rising in the order of creation
    // here.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([] { UsageTracker::activateProject(); });

        edit([&] {
            // The project space is the root and has no parent. It comes first, and spaces 3 and 4
            // wait until their parent 1 exists.
            addSpace(0, None);
            for (const std::uint32_t id : {1u, 2u, 5u, 6u, 7u, 8u, 9u})
                addSpace(id, 0);
            addSpace(3, 1);
            addSpace(4, 1);

            // The points are grid positions counted from zero, so the largest, 2 across and 1
            // down, span three by two elements. Three elements fill only part of that grid, which
            // shows that a footprint follows the geometry and not the element count.
            wash = addModel("Wash", FixtureModelSpec::ClassWash, FixtureModelKey(1, 1, 0),
                            {{0, 0}, {2 * Unit, 0}, {0, Unit}}, 3);
            ballast = addModel("Ballast", FixtureModelSpec::ClassDali, FixtureModelKey(1, 2, 0), {{0, 0}}, 1);
            spot = addModel("Spot", FixtureModelSpec::ClassSpot, FixtureModelKey(1, 3, 0), {{0, 0}}, 1);

            a = addFixture(wash, 4);
            b = addFixture(wash, 9);
            c = addFixture(ballast, None);
            d = addFixture(wash, 2000);
            e = addFixture(spot, 1999);
            f = addFixture(wash, 7);
            g = addFixture(spot, None);
            h = addFixture(wash, 50);
            // Must be an id that no model has; the fixture then ends up without elements.
            n = addFixture(60, None);

            // The two numbers are the width and height of one element, not of the whole fixture.
            // Where a test looks at a footprint they differ from each other, so that swapped sides
            // show.
            a1 = place(a, 6, 10, 12);
            a2 = place(a, 7);
            b1 = place(b, 6);
            b2 = place(b, 3);
            c1 = place(c, 9);
            d1 = place(d, 7);
            e1 = place(e, 8);
            f1 = place(f, 3);
            f2 = place(f, 3);
            g1 = place(g, 4, 20, 8);
            h1 = place(h, 9);
            n1 = place(n, 5, 6, 4);

            s1 = addScene(1);
            s2 = addScene(1);
            s3 = addScene(2);
            t1 = addStation(3);
            t2 = addStation(3);
            t3 = addStation(4);

            // A default group is tied to its model by key alone. This key is the wash's, while the
            // last group below uses one that no model carries.
            washGroup = addGroup(FixtureModelKey(1, 1, 0));
            ballastGroup = addGroup(FixtureModelKey(1, 2, 0));
            userGroup = add(std::make_shared<Group>());
            orphanGroup = addGroup(FixtureModelKey(1, 9, 0));

            // A scene in an array meant for another class. The queries have to notice the class
            // and treat the slot as empty.
            strayInstance = addAt(FixtureInstance::_getArrayId(), std::make_shared<Scene>());
            strayStation = addAt(Station::_getArrayId(), std::make_shared<Scene>());
        });
        // Read while h still exists, because its elements can no longer be reached through it
        // after the removal below.
        hElements = Archive::findObject<Fixture>(h)->getElementIds();
        // The fixture goes, its elements and its instance stay behind.
        edit([&] {
            // The pointer is fetched first since both the tracker and the archive need the object,
            // and the tracker is told before the archive lets it go.
            const Archive::PointerBase fixture = Archive::get(Fixture::_getArrayId(), h);
            UsageTracker::removeFixture(*Archive::ConstObjectPtr<Fixture>(fixture));
            Archive::removeObject(Fixture::_getArrayId(), fixture);
        });
    }

    // Runs the work in one committed edit transaction.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // The array follows from the static type T. The id is handed back by the archive, unless the
    // caller fixed it, as addSpace does.
    template <class T>
    static std::uint32_t add(std::shared_ptr<T> object, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    // An object of any class in the array, as a damaged file could hold it.
    static std::uint32_t addAt(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object)
    {
        // The array is chosen by the caller and not checked against the object's class, which is
        // what makes the strays possible.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
        return id;
    }

    // Space ids are fixed rather than handed out, so the tables can write them as plain numbers.
    static void addSpace(std::uint32_t id, std::uint32_t parent)
    {
        auto space = std::make_shared<Space>();
        space->setLocation(SpaceLocation{parent, QPointF(id, id)});
        add(space, id);
        UsageTracker::addSpace(*space);
    }

    static std::uint32_t addModel(const QString& name, std::int32_t modelClass, const FixtureModelKey& key,
                                  std::vector<FixtureModelSpec::Point> geometry, std::uint16_t elements)
    {
        // Filled completely before it is added, and added before the tracker sees it.
        auto model = std::make_shared<FixtureModel>();
        FixtureModelSpec& spec = model->getSpec();
        spec.name = name;
        spec.modelClass = modelClass;
        spec.key = key;
        spec.geometry = std::move(geometry);
        // The element count is independent of the geometry passed in; fixtures built from the
        // model get this many elements.
        for (std::uint16_t index = 0; index < elements; ++index) {
            FixtureModelElement element;
            element.elementIndex = index;
            element.patchPoints = {{0, 1}};
            model->addElement(element);
        }
        const std::uint32_t id = add(model);
        UsageTracker::addFixtureModel(*model);
        return id;
    }

    // A fixture of the model with its elements; a model the project lacks
    // leaves it without elements.
    static std::uint32_t addFixture(std::uint32_t model, std::uint32_t order)
    {
        auto fixture = std::make_shared<Fixture>();
        // Added before the model is applied. If that fails because the model is not in the
        // project, the model id is still recorded, so the fixture points at a model that cannot be
        // found.
        std::uint32_t id = add(fixture);
        if (!fixture->initialiseFromModel(model))
            fixture->setModelId(model);
        // Set before the tracker is told, so that it sees the fixture with its order. None leaves
        // the fixture without one.
        fixture->setFixtureOrder(order);
        UsageTracker::addFixture(*fixture);
        return id;
    }

    // Puts an instance of the fixture into the space. The fixture is named by id alone, so its
    // later removal does not take the instance along.
    static std::uint32_t place(std::uint32_t fixture, std::uint32_t space, std::uint16_t width = 10,
                               std::uint16_t height = 10)
    {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation{space, QPointF(1, 2)});
        instance->setWidth(width);
        instance->setHeight(height);
        const std::uint32_t id = add(instance);
        UsageTracker::addFixtureInstance(*instance);
        return id;
    }

    static std::uint32_t addScene(std::uint32_t space)
    {
        // Unlike stations, scenes go into the array of their own class, so plain add() will do.
        auto scene = std::make_shared<Scene>();
        scene->setType(Scene::Static);
        scene->setLocation(SpaceLocation{space, QPointF(3, 4)});
        const std::uint32_t id = add(scene);
        UsageTracker::addScene(*scene);
        return id;
    }

    static std::uint32_t addStation(std::uint32_t space)
    {
        auto station = std::make_shared<TouchStation>();
        station->setSpaceLocation(SpaceLocation{space, QPointF(5, 6)});
        // Stored in the array of Station, the class whose ids the queries take, hence addAt() with
        // the array named outright.
        const std::uint32_t id = addAt(Station::_getArrayId(), station);
        UsageTracker::addStation(*station);
        return id;
    }

    static std::uint32_t addGroup(const FixtureModelKey& key)
    {
        // Without the call to setDefaultGroup a group counts as a user group, which is how
        // userGroup is made.
        auto group = std::make_shared<Group>();
        group->setDefaultGroup(key);
        return add(group);
    }

    // The fixture must exist, as the result of the lookup is used without a check. For the deleted
    // h use hElements.
    static Ids elementsOf(std::uint32_t fixture) { return Archive::findObject<Fixture>(fixture)->getElementIds(); }

    ProjectFileTest::TestProject project;
    std::uint32_t wash = 0, ballast = 0, spot = 0;
    std::uint32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0, n = 0;
    std::uint32_t a1 = 0, a2 = 0, b1 = 0, b2 = 0, c1 = 0, d1 = 0, e1 = 0, f1 = 0, f2 = 0, g1 = 0, h1 = 0, n1 = 0;
    std::uint32_t s1 = 0, s2 = 0, s3 = 0, t1 = 0, t2 = 0, t3 = 0;
    std::uint32_t washGroup = 0, ballastGroup = 0, userGroup = 0, orphanGroup = 0;
    std::uint32_t strayInstance = 0, strayStation = 0;
    // The elements h had before its removal. They stay in the archive with no fixture behind them.
    Ids hElements;
};

// One row for the queries that reduce a set to a single value: the state tells none, same or mixed
// apart, and the value goes with it.
struct CommonCase
{
    std::string name;
    Ids ids;
    CommonValue expected;
};

// Runs a table against one query. The array decides how large the bit set starts, so it must be
// the one the query reads.
void expectCommon(const std::vector<CommonCase>& cases, Archive::ArrayId array,
                  CommonValue (*query)(const Pellin::Bitvector&))
{
    for (const CommonCase& c : cases) {
        const CommonValue value = query(bits(array, c.ids));
        // Compared as int so that a failure prints a number. State and value are checked apart
        // because None may come with any of the three states.
        EXPECT_EQ(int(value.state), int(c.expected.state)) << c.name;
        EXPECT_EQ(value.value, c.expected.value) << c.name;
    }
}

// The value is None here as well, so a caller has to look at the state: two objects that share "no
// parent" give the same value with the state Same.
constexpr CommonValue NoObject{CommonValue::NoObject, None};

CommonValue same(std::uint32_t value)
{
    return {CommonValue::Same, value};
}

// The value of a mixed set is that of its lowest id, not the smallest value: b1 in space 6 comes
// before b2 in space 3, so the pair gives 6.
CommonValue mixed(std::uint32_t first)
{
    return {CommonValue::Mixed, first};
}

// The answer comes from the instances themselves, so h1 counts although its fixture is gone. Id
// 3999 is the last slot of the array and empty, 4000 the first beyond it.
TEST_F(ObjectSetsProject, CommonSpaceOfFixtureInstances)
{
    const std::vector<CommonCase> cases = {
        {"an empty set", {}, NoObject},
        {"two instances in one space", {f1, f2}, same(3)},
        {"a third in another space", {f1, f2, g1}, mixed(3)},
        {"lowest id first", {b1, b2}, mixed(6)},
        {"one fixture's instances in two spaces", {a1, a2}, mixed(6)},
        {"an instance whose fixture is gone still lies in its space", {c1, h1}, same(9)},
        {"absent ids are skipped", {f1, 3999, 4000, 90000}, same(3)},
        {"only absent ids", {3999, 4000}, NoObject},
        {"an object of another class counts as absent", {strayInstance}, NoObject},
        {"another class among instances", {strayInstance, g1}, same(4)},
    };
    expectCommon(cases, FixtureInstance::_getArrayId(), ObjectSets::commonSpaceOfFixtureInstances);
}

// Having no parent is a value like any other: the project space alone gives Same with None, and
// together with space 1, whose parent is 0, it gives Mixed with None first.
TEST_F(ObjectSetsProject, CommonParentOfSpaces)
{
    const std::vector<CommonCase> cases = {
        {"an empty set", {}, NoObject},
        {"two children of one space", {3, 4}, same(1)},
        {"three children of the project space", {1, 2, 5}, same(0)},
        {"the project space has no parent", {0}, same(None)},
        {"the project space and a child", {0, 1}, mixed(None)},
        {"children of different spaces", {1, 3}, mixed(0)},
        {"absent ids are skipped", {3, 29, 30, 500}, same(1)},
        {"only absent ids", {10, 29}, NoObject},
    };
    expectCommon(cases, Space::_getArrayId(), ObjectSets::commonParentOfSpaces);
}

// The scene array has 500 slots, so 499 is its empty last one and 500 lies beyond it.
TEST_F(ObjectSetsProject, CommonSpaceOfScenes)
{
    const std::vector<CommonCase> cases = {
        {"an empty set", {}, NoObject},
        {"one scene", {s3}, same(2)},
        {"two scenes of one space", {s1, s2}, same(1)},
        {"scenes of two spaces", {s1, s2, s3}, mixed(1)},
        {"absent ids are skipped", {s1, 499, 500, 7000}, same(1)},
        {"only absent ids", {499}, NoObject},
    };
    expectCommon(cases, Scene::_getArrayId(), ObjectSets::commonSpaceOfScenes);
}

// The stray sits in the station array itself, so the class has to be checked as well as the slot.
TEST_F(ObjectSetsProject, CommonSpaceOfStations)
{
    const std::vector<CommonCase> cases = {
        {"an empty set", {}, NoObject},
        {"two stations of one space", {t1, t2}, same(3)},
        {"stations of two spaces", {t1, t2, t3}, mixed(3)},
        {"absent ids are skipped", {t3, 99, 100}, same(4)},
        {"an object of another class counts as absent", {strayStation}, NoObject},
        {"another class among stations", {t1, strayStation}, same(3)},
    };
    expectCommon(cases, Station::_getArrayId(), ObjectSets::commonSpaceOfStations);
}

// Several instances of one fixture yield it once. An instance whose fixture was deleted
// contributes nothing, although the instance still stores its id.
TEST_F(ObjectSetsProject, FixturesOfInstances)
{
    struct Case
    {
        std::string name;
        Ids instances;
        Ids fixtures;
    };
    const std::vector<Case> cases = {
        {"an empty set", {}, {}},
        {"one instance", {b1}, {b}},
        {"two instances of one fixture", {b1, b2}, {b}},
        {"instances of three fixtures", {a1, b1, g1}, {a, b, g}},
        {"an instance whose fixture is gone", {h1}, {}},
        {"absent ids and another class", {strayInstance, 3999, 4000, 80000}, {}},
    };
    for (const Case& c : cases) {
        // Whatever the set held goes.
        Pellin::Bitvector fixtures = bits(Fixture::_getArrayId(), {a, 1999});
        ObjectSets::fixturesOfInstances(bits(FixtureInstance::_getArrayId(), c.instances), fixtures);
        // Fixture a was set beforehand, so a query that merely added bits would fail in the rows
        // without a.
        EXPECT_EQ(ids(fixtures), c.fixtures) << c.name;
        EXPECT_EQ(fixtures.size(), 2000u) << c.name;
    }
}

// The result set is grown to the 2000 slots of the fixture array when smaller and is never shrunk.
TEST_F(ObjectSetsProject, FixturesOfInstancesSizesTheFixtureSet)
{
    struct Case
    {
        std::string name;
        std::size_t size;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"an empty set grows to the fixture array", 0, 2000},
        {"a small set grows to the fixture array", 3, 2000},
        {"a larger set keeps its size", 2500, 2500},
    };
    for (const Case& c : cases) {
        Pellin::Bitvector fixtures(c.size);
        // Filled with ones, so that bits left over from before would show up in the result
        // whatever the size.
        fixtures.set();
        ObjectSets::fixturesOfInstances(bits(FixtureInstance::_getArrayId(), {g1}), fixtures);
        EXPECT_EQ(fixtures.size(), c.expected) << c.name;
        EXPECT_EQ(ids(fixtures), Ids{g}) << c.name;
    }
}

// A fixture counts when the set holds all of its instances. From a1, a2 and b2 only a results, as
// b1 is missing. Absent ids neither help a fixture nor spoil one.
TEST_F(ObjectSetsProject, FixturesFullyInInstanceSet)
{
    struct Case
    {
        std::string name;
        Ids instances;
        Ids fixtures;
    };
    const std::vector<Case> cases = {
        {"an empty set", {}, {}},
        {"one of a fixture's two instances", {b1}, {}},
        {"both of a fixture's instances", {b1, b2}, {b}},
        {"one instance each of two fixtures with two", {a1, b1}, {}},
        {"a whole fixture beside half of another", {a1, a2, b2}, {a}},
        {"a fixture's only instance", {g1}, {g}},
        {"two whole fixtures in one space", {f1, f2, g1}, {f, g}},
        {"an instance whose fixture is gone", {h1}, {}},
        {"absent ids and another class", {strayInstance, 3999, 4000}, {}},
        {"absent ids beside a whole fixture", {e1, 3999, 5000}, {e}},
    };
    for (const Case& c : cases) {
        // Already as large as the fixture array; growing a smaller set is tested for
        // fixturesOfInstances alone.
        Pellin::Bitvector fixtures(2000);
        ObjectSets::fixturesFullyInInstanceSet(bits(FixtureInstance::_getArrayId(), c.instances), fixtures);
        EXPECT_EQ(ids(fixtures), c.fixtures) << c.name;
    }
}

TEST_F(ObjectSetsProject, ElementsOfFixtures)
{
    // Element ids are handed out by the archive, so the expected lists are read from the fixtures
    // instead of being written down.
    const Ids ofA = elementsOf(a);
    const Ids ofC = elementsOf(c);
    ASSERT_EQ(ofA.size(), 3u);
    ASSERT_EQ(ofC.size(), 1u);
    Ids ofAAndC = ofA;
    ofAAndC.insert(ofAAndC.end(), ofC.begin(), ofC.end());
    // ids() reports in rising order, so the joined list has to be sorted before it can be
    // compared.
    std::sort(ofAAndC.begin(), ofAAndC.end());

    struct Case
    {
        std::string name;
        Ids fixtures;
        Ids elements;
    };
    const std::vector<Case> cases = {
        {"an empty set", {}, {}},
        {"one fixture", {a}, ofA},
        {"two fixtures", {a, c}, ofAAndC},
        {"a fixture of a model the project lacks has no elements", {n}, {}},
        {"a fixture that is gone", {h}, {}},
        {"absent ids", {1999, 2000, 70000}, {}},
    };
    for (const Case& c : cases) {
        // The bit set beforehand must be gone afterwards, even in the rows that find no elements.
        Pellin::Bitvector elements = bits(FixtureElement::_getArrayId(), {1999});
        ObjectSets::elementsOfFixtures(bits(Fixture::_getArrayId(), c.fixtures), elements);
        EXPECT_EQ(ids(elements), c.elements) << c.name;
    }

    // The caller sizes the element set: ids beyond it are left out.
    Pellin::Bitvector small(ofA[1]);
    // The set ends just before the second element's id. The first is below that and fits; the
    // other two have no bit and must not make the set grow.
    ObjectSets::elementsOfFixtures(bits(Fixture::_getArrayId(), {a}), small);
    EXPECT_EQ(ids(small), Ids{ofA[0]});
}

// The two queries answer with a set of spaces instead of one value. They share a table, and the
// array in a row selects the query.
TEST_F(ObjectSetsProject, SpacesOfFixtureInstancesAndOfStations)
{
    struct Case
    {
        std::string name;
        Archive::ArrayId array;
        Ids objects;
        Ids spaces;
    };
    const Archive::ArrayId instances = FixtureInstance::_getArrayId();
    const Archive::ArrayId stations = Station::_getArrayId();
    const std::vector<Case> cases = {
        {"no instances", instances, {}, {}},
        {"two instances of one space", instances, {f1, f2}, {3}},
        {"instances of three spaces", instances, {a1, b2, g1}, {3, 4, 6}},
        {"an instance whose fixture is gone", instances, {h1}, {9}},
        {"absent instances and another class", instances, {strayInstance, 3999, 4000}, {}},
        {"no stations", stations, {}, {}},
        {"stations of two spaces", stations, {t1, t2, t3}, {3, 4}},
        {"absent stations and another class", stations, {strayStation, 99, 100}, {}},
    };
    for (const Case& c : cases) {
        const Pellin::Bitvector spaces = c.array == instances
                                             ? ObjectSets::spacesOfFixtureInstances(bits(c.array, c.objects))
                                             : ObjectSets::spacesOfStations(bits(c.array, c.objects));
        // The result has a bit for each of the 30 slots of the space array, even when no space is
        // found.
        EXPECT_EQ(spaces.size(), 30u) << c.name;
        EXPECT_EQ(ids(spaces), c.spaces) << c.name;
    }
}

// Compares the two views of an open edit: the set of spaces follows the pending copies, while the
// common value still reports what was last committed.
TEST_F(ObjectSetsProject, SpacesOfFixtureInstancesSeesAnOpenEditsPendingCopies)
{
    Archive::EditContext context;
    // f1 moves from space 3 to space 5, and a new instance joins space 8; neither is committed.
    Archive::editObject<FixtureInstance>(f1)->setLocation(SpaceLocation{5, QPointF(0, 0)});
    // Added to the edit opened above and not committed, so the common value treats this id as
    // absent.
    const std::uint32_t pending = place(g, 8);

    struct Case
    {
        std::string name;
        Ids instances;
        Ids pendingView;
        CommonValue committedView;
    };
    // With f1 moved to 5 and f2 still in 3 the pending view has two spaces, while the committed
    // view has both in 3.
    const std::vector<Case> cases = {
        {"a moved instance", {f1}, {5}, same(3)},
        {"a moved instance and one that stayed", {f1, f2}, {3, 5}, same(3)},
        {"an instance not yet committed", {pending}, {8}, NoObject},
        {"both", {f1, pending}, {5, 8}, same(3)},
    };
    for (const Case& c : cases) {
        const Pellin::Bitvector set = bits(FixtureInstance::_getArrayId(), c.instances);
        EXPECT_EQ(ids(ObjectSets::spacesOfFixtureInstances(set)), c.pendingView) << c.name;
        // The common value reads the committed instances.
        const CommonValue common = ObjectSets::commonSpaceOfFixtureInstances(set);
        EXPECT_EQ(int(common.state), int(c.committedView.state)) << c.name;
        EXPECT_EQ(common.value, c.committedView.value) << c.name;
    }
    // Cancelling drops the move and the new instance together: f1 is in space 3 again, and the
    // pending id no longer names anything.
    context.cancel();
    EXPECT_EQ(ids(ObjectSets::spacesOfFixtureInstances(bits(FixtureInstance::_getArrayId(), {f1, pending}))), Ids{3});
}

// A fixture without an order and one that cannot be found give the same answer, so callers cannot
// tell the two apart.
TEST_F(ObjectSetsProject, FixtureOrderAndElementFixtureOrder)
{
    struct Case
    {
        std::string name;
        std::uint32_t fixture;
        std::uint32_t order;
    };
    const std::vector<Case> fixtures = {
        {"an order", a, 4},
        {"no order", c, ObjectSets::NoOrder},
        {"the largest order", d, 2000},
        {"a fixture that is gone", h, ObjectSets::NoOrder},
        {"an empty slot", 1999, ObjectSets::NoOrder},
        {"beyond the array", 2000, ObjectSets::NoOrder},
        {"no id", None, ObjectSets::NoOrder},
    };
    for (const Case& c : fixtures)
        EXPECT_EQ(ObjectSets::fixtureOrder(c.fixture), c.order) << c.name;

    // Checked first because the table below takes the first entry of this list.
    ASSERT_FALSE(hElements.empty());
    // The field named fixture holds an element id in this table. The order is that of the fixture
    // the element belongs to, and it is lost when that fixture is deleted.
    const std::vector<Case> elements = {
        {"an element of a fixture with an order", elementsOf(b)[2], 9},
        {"an element of a fixture without one", elementsOf(c)[0], ObjectSets::NoOrder},
        {"an element whose fixture was deleted", hElements[0], ObjectSets::NoOrder},
        {"an empty slot", 1999, ObjectSets::NoOrder},
        {"beyond the array", 2000, ObjectSets::NoOrder},
        {"no id", None, ObjectSets::NoOrder},
    };
    for (const Case& c : elements)
        EXPECT_EQ(ObjectSets::elementFixtureOrder(c.fixture), c.order) << c.name;
}

// The next order is the highest order among the fixtures in the space plus one, and no more than
// 2000. An empty space starts at 1.
TEST_F(ObjectSetsProject, NextFixtureOrderInSpace)
{
    struct Case
    {
        std::string name;
        std::uint32_t space;
        std::uint32_t order;
    };
    // In space 6 orders 4 and 9 give 10; gaps below the highest are not filled. In space 7 the sum
    // would be 2001 and stays at 2000. In space 9 the deleted h had order 50, which no longer
    // counts.
    const std::vector<Case> cases = {
        {"a space without instances", 1, 1},
        {"only a fixture without an order, of a model the project lacks", 5, 1},
        {"orders 4 and 9", 6, 10},
        {"orders 9 and 7, two instances of the second", 3, 10},
        {"an order of 2000 is the limit", 7, 2000},
        {"1999 reaches the limit", 8, 2000},
        {"no fixture with an order", 4, 1},
        {"no order, and a fixture that is gone", 9, 1},
        {"an empty slot of the space array", 20, 1},
        {"beyond the space array", 30, 1},
        {"no space", None, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectSets::nextFixtureOrderInSpace(c.space), c.order) << c.name;

    // A fixture given the next order counts at once.
    edit([&] {
        // The order is computed before the new fixture exists and gives 10. After the commit that
        // 10 is the highest, so the next call answers 11.
        const std::uint32_t next = addFixture(spot, ObjectSets::nextFixtureOrderInSpace(6));
        place(next, 6);
    });
    EXPECT_EQ(ObjectSets::nextFixtureOrderInSpace(6), 11u);
}

// Follows a fixture to the spec of its model. The result is null when either of the two cannot be
// found.
TEST_F(ObjectSetsProject, FixtureModelOfFixture)
{
    struct Case
    {
        std::string name;
        std::uint32_t fixture;
        const char* model; // null: none
        std::uint32_t key;
    };
    const std::vector<Case> cases = {
        {"a wash", a, "Wash", FixtureModelKey(1, 1, 0).getWord()},
        {"a DALI ballast", c, "Ballast", FixtureModelKey(1, 2, 0).getWord()},
        {"a spot", g, "Spot", FixtureModelKey(1, 3, 0).getWord()},
        {"a model the project lacks", n, nullptr, 0},
        {"a fixture that is gone", h, nullptr, 0},
        {"an empty slot", 1999, nullptr, 0},
        {"beyond the array", 2000, nullptr, 0},
    };
    for (const Case& c : cases) {
        const FixtureModelSpec* spec = ObjectSets::fixtureModelOfFixture(c.fixture);
        if (!c.model) {
            EXPECT_EQ(spec, nullptr) << c.name;
            continue;
        }
        // Stops the test on null, because the lines below read through the pointer.
        ASSERT_NE(spec, nullptr) << c.name;
        EXPECT_EQ(spec->name, QString::fromLatin1(c.model)) << c.name;
        EXPECT_EQ(spec->key.getWord(), c.key) << c.name;
    }
}

// The rectangle is centred on the origin: three elements of width 10 make 30, from -15 to 15, and
// two of height 12 make 24, from -12 to 12. Without a model the size of one element is used, and
// without an instance the rectangle is empty.
TEST_F(ObjectSetsProject, FixtureInstanceFootprint)
{
    struct Case
    {
        std::string name;
        std::uint32_t instance;
        QRectF footprint;
    };
    const std::vector<Case> cases = {
        // The wash's geometry spans 3 by 2 elements.
        {"three by two elements of 10 by 12", a1, QRectF(-15, -12, 30, 24)},
        {"three by two elements of 10 by 10", b1, QRectF(-15, -10, 30, 20)},
        {"one element of 20 by 8", g1, QRectF(-10, -4, 20, 8)},
        {"a model the project lacks measures one element", n1, QRectF(-3, -2, 6, 4)},
        {"a fixture that is gone measures one element", h1, QRectF(-5, -5, 10, 10)},
        {"an empty slot", 3999, QRectF()},
        {"beyond the array", 4000, QRectF()},
        {"another class", strayInstance, QRectF()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectSets::fixtureInstanceFootprint(c.instance), c.footprint) << c.name;

    // Inside an edit the pending sizes count.
    Archive::EditContext context;
    // The changes apply to a pending copy. Looked up by id, a1 now measures three times 2 by two
    // times 4, that is 6 by 8.
    auto resized = Archive::editObject<FixtureInstance>(a1);
    resized->setWidth(2);
    resized->setHeight(4);
    EXPECT_EQ(ObjectSets::fixtureInstanceFootprint(a1), QRectF(-3, -4, 6, 8));
    // This overload measures the instance it is given. findObject returns the committed one here,
    // which still has elements of 10 by 12.
    EXPECT_EQ(ObjectSets::fixtureInstanceFootprint(*Archive::findObject<FixtureInstance>(a1)),
              QRectF(-15, -12, 30, 24));
    context.cancel();
}

// The answer needs the whole chain: a group that is a default group, a model in the project with
// its key, and the DALI class on that model. A break anywhere gives false, as with orphanGroup.
TEST_F(ObjectSetsProject, IsDaliModelGroup)
{
    struct Case
    {
        std::string name;
        std::uint32_t group;
        bool dali;
    };
    const std::vector<Case> cases = {
        {"the default group of a DALI model", ballastGroup, true},
        {"the default group of a wash", washGroup, false},
        {"a user group", userGroup, false},
        {"the default group of a model the project lacks", orphanGroup, false},
        {"the built-in group All Fixtures", 1, false},
        {"an empty slot", 1800, false},
        {"beyond the array", 1867, false},
        {"no id", None, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectSets::isDaliModelGroup(c.group), c.dali) << c.name;
}

// The ids used here are valid in the project, so the empty answers come from having no database
// selected and not from the ids.
TEST_F(ObjectSetsProject, WithNoProjectOpenEveryAnswerIsEmpty)
{
    const Pellin::Bitvector instances = bits(FixtureInstance::_getArrayId(), {a1, b1});
    const Pellin::Bitvector fixtures = bits(Fixture::_getArrayId(), {a});
    // A copy, taken while the project can still be read, so that the overload for a given instance
    // can be tried afterwards.
    const FixtureInstance instance = *Archive::findObject<FixtureInstance>(a1);
    Archive::setCurrentDatabase(Archive::NO_ID);

    // Starts with a bit set, so that the query has to clear the set even though it can look
    // nothing up.
    Pellin::Bitvector out = fixtures;
    ObjectSets::fixturesOfInstances(instances, out);
    EXPECT_TRUE(out.none());
    out = fixtures;
    ObjectSets::fixturesFullyInInstanceSet(instances, out);
    EXPECT_TRUE(out.none());
    Pellin::Bitvector elements(2000);
    elements.set(5);
    ObjectSets::elementsOfFixtures(fixtures, elements);
    EXPECT_TRUE(elements.none());
    EXPECT_TRUE(ObjectSets::spacesOfFixtureInstances(instances).none());
    EXPECT_TRUE(ObjectSets::spacesOfStations(bits(Station::_getArrayId(), {})).none());
    EXPECT_EQ(ObjectSets::fixtureModelOfFixture(a), nullptr);
    EXPECT_EQ(ObjectSets::fixtureInstanceFootprint(a1), QRectF());
    // The instance knows the size of its element, but its model cannot be found, so one element of
    // 10 by 12 is measured instead of three by two.
    EXPECT_EQ(ObjectSets::fixtureInstanceFootprint(instance), QRectF(-5, -6, 10, 12));
    EXPECT_FALSE(ObjectSets::isDaliModelGroup(ballastGroup));
    EXPECT_EQ(ObjectSets::fixtureOrder(a), ObjectSets::NoOrder);
    EXPECT_EQ(ObjectSets::elementFixtureOrder(0), ObjectSets::NoOrder);
    EXPECT_EQ(ObjectSets::nextFixtureOrderInSpace(6), 1u);
    EXPECT_EQ(ObjectSets::commonSpaceOfFixtureInstances(instances), NoObject);
    // The binary literal sets bits 3 and 4, the two children of space 1. The same set gives Same
    // with the project open.
    EXPECT_EQ(ObjectSets::commonParentOfSpaces(Pellin::Bitvector(30, 0b11000)), NoObject);
    EXPECT_EQ(ObjectSets::commonSpaceOfScenes(Pellin::Bitvector(500, 0b1)), NoObject);
    EXPECT_EQ(ObjectSets::commonSpaceOfStations(Pellin::Bitvector(100, 0b1)), NoObject);

    // The selection outlasts the test body, so the project is made current again before the
    // fixture is torn down.
    Archive::setCurrentDatabase(project.getDatabaseId());
}

} // namespace ObjectSetsTestFile
