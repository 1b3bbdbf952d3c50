#include "fake_engine_services.h"
#include "lua_test_state.h"

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "script/script_lookups.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace ScriptApiProjectTestFile {

// What a controller would know of its devices: filled by the test.
class DeviceTable : public ScriptApi::ScriptLookups
{
public:
    std::int32_t lookupRemoteDevice(std::uint8_t type, std::uint8_t number) const override
    {
        const auto it = devices.find({type, number});
        return it == devices.end() ? -1 : it->second;
    }
    std::int32_t lookupPowerSupply(std::int32_t key) const override { return key == 4 ? 90 : -1; }
    std::int32_t lookupUniverse(std::uint16_t kind, std::uint32_t number, std::uint16_t subNumber) const override
    {
        const auto it = universes.find({kind, number, subNumber});
        return it == universes.end() ? -1 : it->second;
    }
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::int32_t> devices;
    std::map<std::tuple<std::uint16_t, std::uint32_t, std::uint16_t>, std::int32_t> universes;
};

class ScriptApiProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        context.databaseId = db;
        context.services = &engine;
        context.lookups = &table;
        {
            LuaBudget::HostSection host(lua.state);
            ScriptApi::ScriptContext::attach(lua.state, &context);
        }
        ScriptApi::registerFunctions(lua.state, 12, nullptr);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    template <class T>
    void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::EditContext edit;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    std::shared_ptr<RemoteDevice> device(std::uint8_t type, std::uint8_t number)
    {
        return std::make_shared<RemoteDevice>(RDKey(type, number));
    }
    template <class T>
    std::shared_ptr<T> numbered(std::uint32_t number, const QString& name)
    {
        auto object = std::make_shared<T>();
        object->setUserId(UserObjectId(number, name));
        return object;
    }

    Archive::DatabaseId db = 0;
    LuaTestState lua;
    FakeEngineServices engine;
    DeviceTable table;
    ScriptApi::ScriptContext context;
    LogCapture log;
};

TEST_F(ScriptApiProjectTest, QvnInputsComeFromTheDeviceRecord)
{
    auto qvn = device(102, 3);
    auto& inputs = std::get<RemoteDevice::QvnSettings>(qvn->getSettings()).inputs;
    ASSERT_EQ(inputs.size(), 4u);
    inputs[3] = {1, 25, 120};
    add<RemoteDevice>(7, qvn);
    add<RemoteDevice>(8, device(108, 1));
    table.devices[{102, 3}] = 7;
    table.devices[{108, 1}] = 8;

    EXPECT_TRUE(lua.truth("return get_qvn(QVN44, 3):get_input_type(4) == DIGITAL"));
    EXPECT_TRUE(lua.truth("local t = get_qvn(QVN44, 3):get_input_threshold(4)"
                          " return math.abs(t.low - 2.5) < 1e-6 and math.abs(t.high - 12) < 1e-6"));
    EXPECT_TRUE(lua.truth("return get_qvn(QVN44, 3):get_input_type(5) == nil"));
    const std::string fewer =
        log.startingWith(LogCategory::ControllerApi, LogLevel::Normal, "Script API: (QVN:get_input_type) ");
    EXPECT_NE(fewer.find(" has fewer than [5] inputs"), std::string::npos) << fewer;
    // The counts and the inputs read different tables.
    EXPECT_TRUE(lua.truth("local q = get_qvn(UVR, 1) return q:get_input_count() == 8 and q:get_input_type(1) == nil"));
    EXPECT_TRUE(lua.truth("return get_qvn(QVN44, 9):get_input_type(1) == nil"));
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal, "Script API: QVN is not present on this controller [9]."));
    // Lookups keep answering after the device is gone.
    {
        Archive::EditContext edit;
        Archive::removeObject(RemoteDevice::_getArrayId(), Archive::get(RemoteDevice::_getArrayId(), 7, db), db);
        edit.commit();
    }
    EXPECT_TRUE(lua.truth("return get_qvn(QVN44, 3):get_input_type(4) == nil"));
}

TEST_F(ScriptApiProjectTest, ControllersAndRemoteDevicesByNumber)
{
    add<Controller>(30, numbered<Controller>(2, "Roof"));
    add<Controller>(31, numbered<Controller>(1, "Hall %s"));
    add<RemoteDevice>(10, device(102, 3));
    add<RemoteDevice>(11, device(101, 1));
    add<RemoteDevice>(12, device(102, 1));
    EXPECT_TRUE(lua.truth("local c = get_controllers() return c[2].number == 2 and c[1].name == 'Hall %s'"
                          " and c[2].online == false and c[2].vlan_tag == 'None'"));
    EXPECT_TRUE(lua.truth("local d = get_remote_devices() return #d[102] == 2 and d[102][1] == 3 and d[102][2] == 1"
                          " and d[101][1] == 1 and d[103] == nil"));
    {
        Archive::EditContext edit;
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db);
        if (!properties) {
            Archive::ObjectId id = ProjectProperties::SingletonId;
            Archive::addObject(ProjectProperties::_getArrayId(), id,
                Archive::PointerBase(std::make_shared<ProjectProperties>()));
            properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db);
        }
        ASSERT_TRUE(properties);
        properties->setNetworkPrimaryController(31);
        edit.commit();
    }
    EXPECT_TRUE(lua.truth("local c = get_controllers() return c[1].is_network_primary and not c[2].is_network_primary"));
    EXPECT_TRUE(lua.truth("return get_current_controller().is_network_primary == false"));
}

TEST_F(ScriptApiProjectTest, TimelinesAndScenesFilteredByPlaybackGroup)
{
    add<PlaybackGroup>(50, numbered<PlaybackGroup>(1, "Front"));
    add<PlaybackGroup>(51, numbered<PlaybackGroup>(2, ""));
    auto timeline = [](std::uint32_t number, std::uint32_t group) {
        auto object = std::make_shared<Timeline>();
        object->userObjectId = UserObjectId(number, QString());
        object->playbackValue = group;
        return object;
    };
    add<Timeline>(60, timeline(11, 50));
    add<Timeline>(61, timeline(12, 51));
    add<Timeline>(62, timeline(13, 0xFFFFFFFFu));
    auto scene = numbered<StaticScene>(21, "Warm");
    scene->setPlaybackGroup(51);
    add<StaticScene>(70, scene);

    EXPECT_TRUE(lua.truth("local t = get_timelines() return #t == 3 and t[1] == 11 and t[3] == 13"));
    EXPECT_TRUE(lua.truth("local t = get_timelines(2) return #t == 1 and t[1] == 12"));
    EXPECT_TRUE(lua.truth("local t = get_timelines('Front') return #t == 1 and t[1] == 11"));
    EXPECT_TRUE(lua.truth("return #get_timelines('front') == 0 and #get_timelines(9) == 0"));
    EXPECT_TRUE(lua.truth("local s = get_scenes(2.0) return #s == 1 and s[1] == 21"));
    EXPECT_TRUE(lua.truth("local g = get_playback_groups() return #g == 2 and g[1] == 1 and g[2] == 2"));
    engine.playbackGroups[1] = 50;
    EXPECT_TRUE(lua.truth("return get_playback_group(1).name == 'Front'"));
}

TEST_F(ScriptApiProjectTest, ScenesAndTimelinesByNumberCarryTheirNames)
{
    add<StaticScene>(70, numbered<StaticScene>(21, "Warm %s"));
    auto timeline = std::make_shared<Timeline>();
    timeline->userObjectId = UserObjectId(11, QString());
    add<Timeline>(60, timeline);
    engine.scenes[21] = 70;
    engine.timelines[11] = 60;
    engine.scenes[22] = 60; // a timeline's id is no scene
    EXPECT_TRUE(lua.truth("return get_scene(21).name == 'Warm %s' and get_timeline(11).name == 'Timeline 11'"));
    EXPECT_TRUE(lua.truth("return get_scene(22) == nil"));
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal,
        "Script API: Could not match argument to a scene in get_scene. [22]"));
}

TEST_F(ScriptApiProjectTest, UniversesThroughTheContextsLookup)
{
    table.universes[{1, 0, 0}] = 300;
    table.universes[{4, 0, 0}] = 301;
    table.universes[{8, 90, 1}] = 302;
    EXPECT_TRUE(lua.truth("return get_dmx_universe(1) ~= nil and get_artnet_universe(0) ~= nil"
                          " and get_dmx_universe(2) == nil"));
    EXPECT_TRUE(lua.truth("return get_kinet_universe(4, 2) ~= nil and get_kinet_universe(5, 2) == nil"));
}

} // namespace ScriptApiProjectTestFile
