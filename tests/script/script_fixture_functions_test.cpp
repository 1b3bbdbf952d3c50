// "get_fixture" and "get_fixtures", and the Ethernet-DMX node universes, over
// a real project database.

#include "fake_engine_services.h"
#include "fake_reference_tables.h"
#include "lua_test_state.h"

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/custom_properties.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/remote_device.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_overrides.h"
#include "model/output/rdm_device_id.h"
#include "pellin_core/date_time.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "script/script_lookups.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace ScriptFixtureFunctionsTestFile {

using ::testing::HasSubstr;

// Lookups answered from two maps that a test fills; a key that is not in them gives -1, the answer
// for no such object.
class NodeTable : public ScriptApi::ScriptLookups
{
public:
    std::int32_t lookupRemoteDevice(std::uint8_t type, std::uint8_t number) const override
    {
        const auto it = devices.find({type, number});
        return it == devices.end() ? -1 : it->second;
    }
    std::int32_t lookupPowerSupply(std::int32_t) const override { return -1; }
    std::int32_t lookupUniverse(std::uint16_t kind, std::uint32_t number, std::uint16_t subNumber) const override
    {
        asked.push_back({kind, number, subNumber});
        const auto it = universes.find({kind, number, subNumber});
        return it == universes.end() ? -1 : it->second;
    }
    // Type and number are eight bits wide, so a larger number from a script reaches this map cut
    // down: 258 arrives as 2.
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::int32_t> devices;
    // The key is kind, object id of the node and port counted from 0; the value is the id of the
    // universe.
    std::map<std::tuple<std::uint16_t, std::uint32_t, std::uint16_t>, std::int32_t> universes;
    // Mutable because the const lookup appends to it, and it does so before searching, so misses
    // are recorded as well.
    mutable std::vector<std::tuple<std::uint16_t, std::uint32_t, std::uint16_t>> asked;
};

class ScriptFixtureFunctions : public ::testing::Test
{
protected:
    // The order matters: the database is opened first, the context is filled with its id and the
    // fakes, then the context is attached to the Lua state, and the functions are registered last.
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        // The helpers below add objects without naming a database, so the project has to be the
        // current one.
        Archive::setCurrentDatabase(db);
        context.databaseId = db;
        context.services = &engine;
        context.lookups = &nodes;
        context.tables = &tables;
        {
            LuaBudget::HostSection host(lua.state);
            ScriptApi::ScriptContext::attach(lua.state, &context);
        }
        ScriptApi::registerFunctions(lua.state, 12, nullptr);

        auto wash = std::make_shared<FixtureModel>();
        wash->getSpec().name = "Wash 7";
        // The 23 is the manufacturer number, which the entry in tables.manufacturers below turns
        // into a name.
        wash->getSpec().key = FixtureModelKey(23, 4, 1);
        add<FixtureModel>(7, wash);
        auto other = std::make_shared<FixtureModel>();
        other->getSpec().name = "Strip";
        // Fixtures of model 8 have neither protocol unless a DALI colour kind is set on them,
        // which lets the tests reach the refusal in get_fixture.
        other->getSpec().modelClass = FixtureModelSpec::ClassCorvane;
        add<FixtureModel>(8, other);
        tables.manufacturers[23] = "Orlen Lighting";
        // Number of ports by device type: 109 (JDZ20) has 20 and 110 (JDZ10) has 10. The port
        // checks in NodeUniverses depend on these limits.
        tables.ports = {{109, 20}, {110, 10}, {114, 4}};
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    template <class T>
    void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        // Every add is an edit of its own, opened and committed here, so a test must not expect
        // several adds to form one change.
        Archive::EditContext edit;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // A fixture of the model with a number and a name, known to the engine.
    std::shared_ptr<Fixture> addFixture(Archive::ObjectId id, std::uint32_t number, Archive::ObjectId model,
        const QString& name = QString())
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(number, name));
        fixture->setModelId(model);
        add<Fixture>(id, fixture);
        // Scripts name a fixture by its number, the project by its object id, and the engine
        // translates. In the first table test number 12 leads to object 3; a number without an
        // entry here, such as 99, is unknown to get_fixture.
        engine.fixtures[number] = id;
        return fixture;
    }
    // The members are keys made from object ids, not from fixture numbers. With user false the
    // group becomes a system group, which scripts do not get to see in a fixture's list.
    void addGroup(Archive::ObjectId id, std::vector<FixOrGroupKey> members, bool user = true)
    {
        auto group = std::make_shared<::Group>();
        for (const FixOrGroupKey& key : members)
            group->insertKey(key);
        if (!user)
            group->setSystemGroup();
        add<::Group>(id, group);
    }
    // Matches the whole line in the ControllerApi category at Normal level, so the same text under
    // another category or level does not count.
    bool logged(const std::string& line) const { return log.has(LogCategory::ControllerApi, LogLevel::Normal, line); }

    Archive::DatabaseId db = 0;
    LuaTestState lua;
    FakeEngineServices engine;
    NodeTable nodes;
    FakeReferenceTables tables;
    ScriptApi::ScriptContext context;
    LogCapture log;
};

TEST_F(ScriptFixtureFunctions, AnUnknownNumberIsLoggedAndGivesNil)
{
    // A number nobody has is no error: the script gets nil and goes on, and the log tells why. An
    // argument of the wrong type, as below, does end the script.
    EXPECT_TRUE(lua.truth("return get_fixture(99) == nil"));
    EXPECT_TRUE(logged("Script API: Invalid fixture number [99]"));
    EXPECT_THAT(lua.run("get_fixture('x')"), HasSubstr("bad argument #1"));
}

TEST_F(ScriptFixtureFunctions, ADmxFixturesTable)
{
    // The %s has to come back unchanged, which fails if the name is ever used as a format string
    // on its way to Lua.
    addFixture(3, 12, 7, "Front %s wash");
    // The table is kept in a global, so the checks that follow all look at one result.
    ASSERT_EQ(lua.run("f = get_fixture(12)"), "");
    EXPECT_TRUE(lua.truth("return f.protocol == PROTOCOL_DMX and f.status == STATUS_UNKNOWN and #f.issues == 0"
                          " and next(f.patch) == nil and next(f.custom_properties) == nil and #f.groups == 0"
                          " and #f.rdm_devices == 0"));
    EXPECT_TRUE(lua.truth("return f.number == 12 and f.name == 'Front %s wash' and f.type == 'Wash 7'"
                          " and f.manufacturer == 'Orlen Lighting'"));
    // No live status: the first instant of a DateTime's range, in local time
    // (west of Greenwich still 1999 there, which the record cannot hold).
    const DateTime first = DateTime::localFromUTC(946684800);
    // Built with the same DateTime class, so the expected text, time first and then date, is right
    // in whatever time zone the test runs.
    const std::string expected = first.timeString(true) + " " + first.dateString();
    EXPECT_TRUE(lua.truth("return tostring(f.updated_at) == '" + expected + "' and f.updated_at.utc_timestamp == "
        + (first.isValid() ? "946684800" : "-1")));
    // Without the program's tables no manufacturer is known.
    context.tables = nullptr;
    // A new call is needed, as f was built while the tables were there. The changed pointer takes
    // effect without attaching again because the Lua state works with this context object itself.
    EXPECT_TRUE(lua.truth("return get_fixture(12).manufacturer == ''"));
}

TEST_F(ScriptFixtureFunctions, DaliAndOtherKinds)
{
    // Number 1 has the DMX model and a DALI colour kind, number 2 the other model and no kind,
    // number 3 the other model and kind 0. A set kind wins over the model's class, so 1 and 3 are
    // DALI and 2 is refused.
    addFixture(3, 1, 7);
    addFixture(4, 2, 8);
    addFixture(5, 3, 8);
    {
        Archive::EditContext edit;
        Archive::editObject<Fixture>(3, db)->setDaliColourKind(2);
        // Kind 0 is still a set kind: fixture 3 must come out as DALI, so unset and 0 have to stay
        // distinct.
        Archive::editObject<Fixture>(5, db)->setDaliColourKind(0);
        edit.commit();
    }
    EXPECT_TRUE(lua.truth("return get_fixture(1).protocol == PROTOCOL_DALI and get_fixture(3).protocol == 512"));
    EXPECT_TRUE(lua.truth("return get_fixture(2) == nil"));
    EXPECT_TRUE(logged("Script API: Fixture is not DMX or DALI [2]"));
}

TEST_F(ScriptFixtureFunctions, GroupsHoldingTheWholeFixture)
{
    addFixture(3, 1, 7);
    addFixture(4, 2, 7);
    // These are the object ids 4 and 3, that is the fixtures with the numbers 2 and 1.
    addGroup(20, {FixOrGroupKey::makeFixture(4), FixOrGroupKey::makeFixture(3)});
    addGroup(21, {FixOrGroupKey::makeElement(300)}); // only one of its elements
    addGroup(22, {FixOrGroupKey::makeFixture(3)});
    addGroup(23, {FixOrGroupKey::makeFixture(3)}, false); // not a user group
    // Object 3 is in groups 20, 22 and 23, and 23 is dropped as a system group, which leaves two.
    // Group 21 names a single element and does not count.
    EXPECT_TRUE(lua.truth("local g = get_fixture(1).groups return #g == 2 and type(g[1]) == 'userdata'"
                          " and type(g[2]) == 'userdata'"));
    EXPECT_TRUE(lua.truth("return #get_fixture(2).groups == 1"));
}

TEST_F(ScriptFixtureFunctions, CustomPropertiesAsText)
{
    addFixture(3, 1, 7);
    auto properties = std::make_shared<CustomProperties>();
    // A property is declared for the whole fixture array first; its values are then set for each
    // object id.
    ASSERT_TRUE(properties->addProperty(Fixture::FixtureArrayId, "Room"));
    ASSERT_TRUE(properties->addProperty(Fixture::FixtureArrayId, "Circuit"));
    ASSERT_TRUE(properties->setPropertyValue(Fixture::FixtureArrayId, 3, "Room", "Lobby"));
    // This value belongs to object 4, so fixture 1 (object 3) must not show Circuit at all, not
    // even as an empty text.
    ASSERT_TRUE(properties->setPropertyValue(Fixture::FixtureArrayId, 4, "Circuit", "C2"));
    add<CustomProperties>(10, properties);
    EXPECT_TRUE(lua.truth("local p = get_fixture(1).custom_properties return p.Room == 'Lobby' and p.Circuit == nil"));
}

TEST_F(ScriptFixtureFunctions, RdmDevicesFromTheOverridesWhenThereAreAny)
{
    addFixture(3, 1, 7);
    addFixture(4, 2, 7);
    {
        Archive::EditContext edit;
        auto fixture = Archive::editObject<Fixture>(3, db);
        fixture->addRdmUid(Rdm::DeviceId(0x1234, 0, 0x56).toNumber());
        fixture->addRdmUid(Rdm::DeviceId(0x1234, 0, 0x57).toNumber());
        Archive::editObject<Fixture>(4, db)->addRdmUid(Rdm::DeviceId(1, 0, 1).toNumber());
        edit.commit();
    }
    // The text form is the manufacturer in four hex digits, a colon and the device in eight,
    // listed in the order in which they were added.
    EXPECT_TRUE(lua.truth("local d = get_fixture(1).rdm_devices return #d == 2"
                          " and tostring(d[1]) == '1234:00000056' and tostring(d[2]) == '1234:00000057'"));

    // The row with NO_ID ends the list.
    static const Archive::ArrayInitialiser overrideArrays[] = {
        {FixtureOverrides::_getArrayId(), Archive::StorageBinary, "fixture_overrides", 1},
        {Archive::NO_ID, 0, "", 0},
    };
    // The overrides live in a second database under a fixed id, by which they are found; the
    // ASSERT makes sure that it was given that id.
    const Archive::DatabaseId overridesDb = Archive::initialiseDatabase(
        Archive::DatabaseInitialiser(), overrideArrays, FixtureOverrides::OverridesDatabaseId);
    ASSERT_EQ(overridesDb, FixtureOverrides::OverridesDatabaseId);
    // The project becomes current again, so the edit below has to name the overrides database
    // explicitly, both in the context and in addObject.
    Archive::setCurrentDatabase(db);
    {
        auto overrides = std::make_shared<FixtureOverrides>();
        // Only object 3 gets an override. Its list replaces the fixture's own two devices instead
        // of joining them, while fixture 2 has no entry and keeps its one device.
        overrides->setRdmUids(3, {Rdm::DeviceId(0x7FF0, 0, 9).toNumber()});
        Archive::EditContext edit(overridesDb);
        Archive::ObjectId id = FixtureOverrides::OverridesObjectId;
        Archive::addObject(FixtureOverrides::_getArrayId(), id, Archive::PointerBase(overrides), overridesDb);
        edit.commit();
    }
    EXPECT_TRUE(lua.truth("local d = get_fixture(1).rdm_devices return #d == 1 and tostring(d[1]) == '7ff0:00000009'"));
    EXPECT_TRUE(lua.truth("return #get_fixture(2).rdm_devices == 1"));
    // The second database is closed here because TearDown closes only the project.
    Archive::cleanupDatabase(overridesDb);
    Archive::setCurrentDatabase(db);
}

TEST_F(ScriptFixtureFunctions, AMissingModelIsAnInternalError)
{
    // No model 99 exists. Unlike an unknown number, a fixture that points to a missing model ends
    // the script with an error.
    addFixture(3, 1, 99);
    EXPECT_THAT(lua.run("get_fixture(1)"), HasSubstr("Internal error looking up fixture"));
}

// The fixtures are added out of order, yet the list must ascend by number. Number 20 is listed as
// well, although its model is one that get_fixture refuses.
TEST_F(ScriptFixtureFunctions, NumbersByStatus)
{
    addFixture(5, 30, 7);
    addFixture(3, 10, 7);
    addFixture(4, 20, 8);
    const char* all = "{10, 20, 30}";
    struct Case {
        const char* call;
        bool listsAll;
    };
    // None of the fixtures has a live status, so they count as unknown and the online and offline
    // masks find nothing. The results fit a mask cut to eight bits: 511 leaves 255, which is
    // STATUS_ALL, and 256 leaves 0, which lists everything just like a missing or textual
    // argument. The float 4.0 is taken as a number and not as a missing argument.
    const Case cases[] = {
        {"get_fixtures()", true}, {"get_fixtures(STATUS_ALL)", true}, {"get_fixtures(STATUS_UNKNOWN)", true},
        {"get_fixtures(511)", true}, {"get_fixtures(STATUS_ONLINE)", false}, {"get_fixtures(STATUS_OFFLINE)", false},
        {"get_fixtures(256)", true}, {"get_fixtures('x')", true}, {"get_fixtures(4.0)", false},
    };
    for (const Case& c : cases) {
        // In "local t, e = call, {...}" the call is cut to one value, so e is surely the expected
        // list. The length is compared first; with 0 the loop does not run and the chunk returns
        // true.
        const std::string check = std::string("local t, e = ") + c.call + ", " + all
            + " if #t ~= (" + (c.listsAll ? "3" : "0") + ") then return false end"
              " for i = 1, #t do if t[i] ~= e[i] then return false end end return true";
        EXPECT_TRUE(lua.truth(check)) << c.call;
    }
}

TEST_F(ScriptFixtureFunctions, NodeUniverses)
{
    auto node = std::make_shared<RemoteDevice>(RDKey(109, 2));
    add<RemoteDevice>(30, node);
    auto spi = std::make_shared<RemoteDevice>(RDKey(110, 1));
    // This byte makes the universe of the node one of kind 256 (JDZ_SPI) instead of 128 (JDZ_DMX),
    // as the keys below show.
    std::get<RemoteDevice::NodeSettings>(spi->getSettings()).nodeBytes[0] = 1;
    add<RemoteDevice>(31, spi);
    nodes.devices[{109, 2}] = 30;
    nodes.devices[{110, 1}] = 31;
    // Scripts count ports from 1, the lookup from 0: port 20 is asked for as 19.
    nodes.universes[{128, 30, 19}] = 500;
    nodes.universes[{256, 31, 0}] = 501;

    EXPECT_TRUE(lua.truth("return get_jdz_universe(JDZ20, 2, 20) ~= nil and get_jdz_universe(JDZ10, 1, 1) ~= nil"));
    EXPECT_TRUE(log.lines.empty());
    struct Case {
        const char* call;
        const char* line;
    };
    // The checks run in the order type, number, port, universe, and each failure has its own line.
    // 258 passes as device number 2 after the cut to eight bits, and port 1 is in range, but no
    // universe is stored under {128, 30, 0}, so only the last step fails and the line shows the
    // cut number.
    const Case cases[] = {
        {"get_jdz_universe(111, 2, 1)", "Script API: Invalid JDZ type [111]."},
        {"get_jdz_universe(JDZ20, 3, 1)", "Script API: Invalid JDZ number [3]."},
        {"get_jdz_universe(JDZ20, 2, 0)", "Script API: Invalid JDZ port [0]."},
        {"get_jdz_universe(JDZ20, 2, 21)", "Script API: Invalid JDZ port [21]."},
        {"get_jdz_universe(JDZ20, 258, 1)", "Script API: Could not match arguments to an JDZ universe [2/1]."},
        {"get_jdz_universe(JDZ10, 1, 11)", "Script API: Invalid JDZ port [11]."},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so a line from an earlier case cannot satisfy this one.
        log.lines.clear();
        EXPECT_TRUE(lua.truth(std::string("return ") + c.call + " == nil")) << c.call;
        EXPECT_TRUE(logged(c.line)) << c.call << (log.lines.empty() ? "" : ": " + log.lines[0].text);
    }
    // Lua itself would turn '1' into a number in arithmetic; this function does not and raises an
    // error.
    EXPECT_THAT(lua.run("get_jdz_universe(JDZ20, 2, '1')"), HasSubstr("Can't convert string to integer"));
    // Without the program's model table no port is known.
    context.tables = nullptr;
    // The same call found its universe above, but without a port count port 20 is out of range.
    EXPECT_TRUE(lua.truth("return get_jdz_universe(JDZ20, 2, 20) == nil"));
}

} // namespace ScriptFixtureFunctionsTestFile
