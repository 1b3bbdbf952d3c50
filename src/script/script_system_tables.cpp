/*
 * Answers a script's questions about the controller with fixed values. Small Lua C functions each
 * push one fixed result, and the register functions bind them to names in the namespace they are
 * given. The getters read no arguments and keep no state, so one of them can serve many fields.
 * The version matters only while the "system" table is being registered; reading a field later
 * just calls the function bound to it.
 */
#include "script/script_system_tables.h"

#include "pellin_core/date_time.h"
#include "pellin_core/software_version.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"
#include "script/script_api_support.h"

#include <lua5.3/lua.h>

#include <cstdint>
#include <string>

namespace ScriptApi {

namespace {

// Named arrays, because a string literal cannot be a template argument while an array with static
// storage can. That makes text<unknown> a plain function pointer needing no upvalue.
constexpr char unknown[] = "Unknown";
constexpr char empty[] = "";

template <const char* Text>
int text(lua_State* state)
{
    lua_pushstring(state, Text);
    return 1;
}

template <int Value>
int integer(lua_State* state)
{
    lua_pushinteger(state, Value);
    return 1;
}

// Pushes a boolean and not the number 0, which Lua treats as true in a condition.
int no(lua_State* state)
{
    lua_pushboolean(state, 0);
    return 1;
}

// The version the desktop reports as the controller's firmware.
int firmwareVersion(lua_State* state)
{
    const std::string version = SoftwareVersion(2, 1, 1).toStdString(false);
    lua_pushlstring(state, version.data(), version.size());
    return 1;
}

// The push runs as host code inside hostCall, and raiseIfFailed raises a failure only once that
// call has ended. Scripts get a DateTime object even here, not nil.
int invalidDateTime(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](Lua::CallError&) {
        Lua::Stack<::DateTime>::push(state, ::DateTime());
        return 1;
    }));
}

// Each read makes a new empty table, so entries a script adds to one result do not show up in the
// next.
int noServers(lua_State* state)
{
    lua_newtable(state);
    return 1;
}

// The addresses of the controller's own network interface (index -1), which
// is never in this computer's interface table, so every one reads 0.0.0.0.
// The table is not consulted: it takes no lock and its owner may be
// rescanning it while a script runs.
int noAddress(lua_State* state)
{
    lua_pushliteral(state, "0.0.0.0");
    return 1;
}

} // namespace

// The version decides which names exist, so an older script finds nil where a later field would
// be. Version 4, for example, gets "broadcast_address" and "memory_free" but neither "dns_servers"
// nor the two Lua memory fields; version 11 gets all of these, with "memory_available" in place of
// "memory_free".
void registerSystemTable(const Lua::Namespace& target, unsigned short version)
{
    const Lua::Namespace system = target.beginNamespace("system");
    if (version >= 11)
        system.addProperty("lua_memory_used", &text<unknown>).addProperty("lua_memory_allowed", &text<unknown>);
    if (version >= 5)
        system.addProperty("dns_servers", &noServers);
    if (version >= 3)
        system.addProperty("broadcast_address", &noAddress);
    system.addProperty("hardware_type", &text<unknown>)
        .addProperty("channel_capacity", &integer<0>)
        .addProperty("serial_number", &text<empty>)
        .addProperty("memory_total", &text<unknown>)
        .addProperty("memory_used", &text<unknown>);
    // The same field under its older name before version 5.
    system.addProperty(version >= 5 ? "memory_available" : "memory_free", &text<unknown>);
    system.addProperty("storage_size", &text<unknown>)
        .addProperty("bootloader_version", &text<unknown>)
        .addProperty("firmware_version", &firmwareVersion)
        .addProperty("reset_reason", &text<unknown>)
        .addProperty("last_boot_time", &invalidDateTime)
        .addProperty("ip_address", &noAddress)
        .addProperty("subnet_mask", &noAddress)
        .addProperty("default_gateway", &noAddress);
}

// The power-on time is a function here, called with parentheses, while "system" offers its boot
// time as a property. The other entries are properties answered by the same getters as in
// "system".
void registerHardwareTable(const Lua::Namespace& target)
{
    target.beginNamespace("hardware")
        .addFunction("get_last_power_on", &invalidDateTime)
        .addProperty("type", &text<unknown>)
        .addProperty("channel_capacity", &integer<0>)
        .addProperty("serial_number", &text<empty>)
        .addProperty("memory_total", &text<unknown>)
        .addProperty("memory_used", &text<unknown>)
        .addProperty("memory_free", &text<unknown>)
        .addProperty("memory_card_size", &text<unknown>)
        .addProperty("bootloader_version", &text<unknown>)
        .addProperty("firmware_version", &firmwareVersion)
        .addProperty("reset_reason", &text<unknown>)
        .addProperty("ip_address", &noAddress)
        .addProperty("subnet_mask", &noAddress)
        .addProperty("default_gateway", &noAddress);
}

void registerWebServerTable(const Lua::Namespace& target)
{
    target.beginNamespace("web_server")
        .addProperty("is_enabled", &no)
        .addProperty("http_port", &integer<0>)
        .addProperty("https_port", &integer<0>);
}

void registerProtocolInterfaceTable(const Lua::Namespace& target)
{
    target.beginNamespace("protocol_interface")
        .addProperty("has_interface", &no)
        .addProperty("is_up", &no)
        .addProperty("ip_address", &noAddress)
        .addProperty("subnet_mask", &noAddress)
        .addProperty("gateway", &noAddress)
        .addProperty("broadcast_address", &noAddress);
}

void registerOutputTable(const Lua::Namespace& target)
{
    // sACN output runs whenever it is enabled here: nothing to force.
    target.beginNamespace("output").addFunction("force_sacn_output", &doNothing);
}

} // namespace ScriptApi
