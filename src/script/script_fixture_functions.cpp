/*
 * Builds what controller scripts read about fixtures: one table for a single fixture, or a plain
 * list of fixture numbers. A lookup by number first asks the engine services for the object id,
 * then loads the fixture and its model from the project database of the script context and fills
 * the result field by field. Each push helper leaves exactly one value on the Lua stack and
 * setField moves it into the table beneath, so the two must stay paired. The list walks the
 * database directly and needs no engine services. Both entry points run inside hostCall, whose
 * outcome goes through raiseIfFailed.
 */
#include "script/script_fixture_functions.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/custom_properties.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/output/rdm_device_id.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_overrides.h"
#include "pellin_core/date_time.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"
#include "script/script_api_support.h"
#include "script/script_context.h"
#include "script/script_date_time_class.h"
#include "script/script_engine_services.h"
#include "script/script_object_values.h"
#include "script/script_reference_tables.h"

#include <lua5.3/lua.h>

#include <cmath>
#include <cstdint>

namespace ScriptApi {

namespace {

using Lua::CallError;

// The project's custom property values: object 10 of array 0.
constexpr Archive::ObjectId customPropertiesId = 10;

constexpr std::uint8_t statusAll = 255;
constexpr std::uint8_t statusUnknown = 0;
// The two values a script can read from the protocol field. Scripts compare against the bare
// numbers, so they belong to the interface.
constexpr std::int32_t protocolDmx = 1;
constexpr std::int32_t protocolDali = 512;

// The status record of a fixture: what a live device would report. With no
// source of it, every fixture's is the empty one.
struct FixtureStatus
{
    std::int64_t updatedAt = 0;
    std::uint8_t status = statusUnknown;
    std::uint32_t issues = 0;
};

// Leaves one table of name to value on the stack in every case; without a properties object it is
// empty, so the caller can store it unconditionally.
void pushCustomProperties(lua_State* state, Archive::ObjectId fixtureId, Archive::DatabaseId databaseId)
{
    lua_newtable(state);
    const auto properties = Archive::findObject<CustomProperties>(customPropertiesId, databaseId);
    if (!properties)
        return;
    for (const auto& [name, value] : properties->getObjectProperties(Fixture::FixtureArrayId, fixtureId)) {
        Lua::Stack<QString>::push(state, name);
        Lua::Stack<QString>::push(state, value);
        // The table lies below the key and the value, hence -3. The call pops both, which brings
        // the table back to the top for the next pair.
        lua_rawset(state, -3);
    }
}

// The user groups holding the whole fixture (not one of its elements).
void pushGroups(lua_State* state, Archive::ObjectId fixtureId, Archive::DatabaseId databaseId)
{
    lua_newtable(state);
    lua_Integer index = 0;
    for (auto it = Archive::ObjectIterator<::Group>::begin(databaseId); it.next();) {
        if (!it->isUserGroup())
            continue;
        for (const FixOrGroupKey& member : it->getMembers()) {
            // The kind is compared as well as the id, because a member of another kind may carry
            // the same number.
            if (member.getKind() == FixOrGroupKey::Fixture && member.getObjectId() == fixtureId) {
                Lua::Stack<Group>::push(state, Group {static_cast<std::int32_t>(it.getObjectId())});
                lua_rawseti(state, -2, ++index);
                // One match is enough: a group that lists the fixture twice is still reported
                // once.
                break;
            }
        }
    }
}

// Turns the issue bits into a list of numbers without gaps: 0x3 gives {1, 2}, 0x2 gives {2} at
// index 1, and 0 gives an empty table. Other bits are ignored.
void pushIssues(lua_State* state, std::uint32_t issues)
{
    lua_newtable(state);
    lua_Integer index = 0;
    if (issues & 0x1) {
        lua_pushinteger(state, 1);
        lua_rawseti(state, -2, ++index);
    }
    if (issues & 0x2) {
        lua_pushinteger(state, 2);
        lua_rawseti(state, -2, ++index);
    }
}

void pushRdmDevices(lua_State* state, const Fixture& fixture)
{
    // Held in a local while the raw pointer taken from it is in use below.
    const auto overrides = FixtureOverrides::getOverrides();
    const std::vector<std::uint64_t> uids = FixtureOverrides::rdmUidsFor(fixture, overrides.get());
    lua_createtable(state, static_cast<int>(uids.size()), 0);
    lua_Integer index = 0;
    for (const std::uint64_t uid : uids) {
        Lua::Stack<Rdm::DeviceId>::push(state, Rdm::DeviceId::fromNumber(uid));
        lua_rawseti(state, -2, ++index);
    }
}

// Expects the value on top of the stack and the table directly below it; the value is popped, so
// the table is on top again.
void setField(lua_State* state, const char* key)
{
    lua_setfield(state, -2, key);
}

// A number that names no fixture is logged and answered with nil, so a script can test for it. A
// number that resolves to an id whose fixture or model cannot be loaded raises an error instead.
int getFixture(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        std::uint32_t number = 0;
        if (!Lua::Stack<std::uint32_t>::get(state, 1, number, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        // Without engine services no number can be resolved, so each one is treated as invalid.
        const std::int64_t id = context.services ? context.services->fixtureIdFromNumber(number) : -1;
        if (id < 0) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid fixture number [%u]", messagePrefix,
                number);
            lua_pushnil(state);
            return 1;
        }
        const Archive::DatabaseId databaseId = context.databaseId;
        const auto fixtureId = static_cast<Archive::ObjectId>(id);
        Archive::ConstObjectPtr<Fixture> fixture;
        Archive::ConstObjectPtr<FixtureModel> model;
        // With the database closed both pointers stay null, so the one test below covers a closed
        // database, a missing fixture and a missing model.
        if (Archive::isDatabaseOpen(databaseId))
            fixture = Archive::findObject<Fixture>(fixtureId, databaseId);
        if (fixture)
            model = Archive::findObject<FixtureModel>(fixture->getModelId(), databaseId);
        if (!fixture || !model) {
            error.set("Internal error looking up fixture");
            return 0;
        }
        // The DALI test takes precedence: a fixture with a DALI colour kind is accepted whatever
        // the class of its model.
        const bool hasSubAddress = fixture->getDaliColourKind() != Fixture::NotDali;
        if (!hasSubAddress && model->getSpec().modelClass == FixtureModelSpec::ClassCorvane) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sFixture is not DMX or DALI [%u]",
                messagePrefix, number);
            lua_pushnil(state);
            return 1;
        }
        const FixtureStatus status;
        // Room for the twelve fields set below. It is only a size hint, so a further field would
        // still be stored.
        lua_createtable(state, 0, 12);
        pushCustomProperties(state, fixtureId, databaseId);
        setField(state, "custom_properties");
        pushGroups(state, fixtureId, databaseId);
        setField(state, "groups");
        pushIssues(state, status.issues);
        setField(state, "issues");
        const QString manufacturer = context.tables
            ? context.tables->manufacturerName(model->getSpec().key.getManufacturerId())
            : QString();
        Lua::Stack<QString>::push(state, manufacturer);
        setField(state, "manufacturer");
        Lua::Stack<QString>::push(state, fixture->getUserName());
        setField(state, "name");
        lua_pushinteger(state, static_cast<lua_Integer>(number));
        setField(state, "number");
        lua_newtable(state);
        setField(state, "patch");
        lua_pushinteger(state, hasSubAddress ? protocolDali : protocolDmx);
        setField(state, "protocol");
        pushRdmDevices(state, *fixture);
        setField(state, "rdm_devices");
        lua_pushinteger(state, status.status);
        setField(state, "status");
        Lua::Stack<QString>::push(state, model->getSpec().name);
        setField(state, "type");
        // A null update time is clamped to the first instant a DateTime holds.
        const std::int64_t updatedAt =
            status.updatedAt < ::DateTime::min ? ::DateTime::min : std::min(status.updatedAt, ::DateTime::max);
        Lua::Stack<::DateTime>::push(state, dateTimeOfSeconds(updatedAt));
        setField(state, "updated_at");
        return 1;
    }));
}

// With no argument every fixture is listed; with one, the filter decides between the whole list
// and an empty one.
int getFixtures(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError&) {
        bool all = true;
        if (lua_gettop(state) >= 1) {
            // Its integer value, 0 when it is not a number; every status is
            // unknown, so only "all" and "unknown" match.
            lua_Integer value = 0;
            if (lua_isinteger(state, 1))
                value = lua_tointeger(state, 1);
            else if (lua_type(state, 1) == LUA_TNUMBER && std::isfinite(lua_tonumber(state, 1)))
                value = static_cast<lua_Integer>(std::fmod(std::trunc(lua_tonumber(state, 1)), 4294967296.0));
            // Only the low eight bits count: 255, -1 and 256 select everything (255, 255 and 0),
            // while 1 or 1.9 selects nothing. A nil or a string leaves the value at 0 and so
            // selects everything too.
            const auto low = static_cast<std::uint8_t>(value & 0xFF);
            all = low == statusAll || low == statusUnknown;
        }
        lua_newtable(state);
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        // The table is already on the stack, so a filter without matches or a closed database
        // gives an empty list and not nil.
        if (!all || !Archive::isDatabaseOpen(databaseId))
            return 1;
        lua_Integer index = 0;
        for (auto it = Archive::ObjectIterator<Fixture>::begin(databaseId); it.next();) {
            // The user number is listed, not the object id, since get_fixture takes a number.
            lua_pushinteger(state, static_cast<lua_Integer>(it->getUserNumber()));
            lua_rawseti(state, -2, ++index);
        }
        return 1;
    }));
}

} // namespace

void installFixtureFunctions(const Lua::Namespace& target)
{
    target.addFunction("get_fixture", &getFixture).addFunction("get_fixtures", &getFixtures);
}

} // namespace ScriptApi
