/*
 * Registers the Lua classes for the device and object handles and answers their members. A member
 * call gets its handle through onSelf, takes the database and lookup tables from the state's
 * ScriptContext, and finds the project record anew each time, so no record is kept between calls.
 * When the database is closed or the record is gone, the answer falls back to nil, false, 0 or an
 * empty name, depending on the member. The register functions at the end decide which members an
 * interface version has.
 */
#include "script/script_device_classes.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/core/script_variant.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "script/lua_class.h"
#include "script/script_api_support.h"
#include "script/script_context.h"
#include "script/script_device_values.h"
#include "script/script_lookups.h"
#include "script/script_reference_tables.h"

#include <lua5.3/lua.h>

#include <cstdint>
#include <utility>
#include <variant>

namespace ScriptApi {

namespace {

using Lua::Detail::onSelf;

// Serves both get_output and get_input, and ignores whatever further arguments the script passes.
int qvnFalse(lua_State* state)
{
    return onSelf<QVN>(state, [state](QVN&, Lua::CallError&) {
        lua_pushboolean(state, 0);
        return 1;
    });
}

// The counts of the program's model table when the state has it, else of
// the project model's remote-device table (which knows no controllers).
int qvnInputCountMember(lua_State* state)
{
    return onSelf<QVN>(state, [state](QVN& self, Lua::CallError&) {
        const ReferenceTables* tables = ScriptContext::of(state).tables;
        // The count depends on the hardware type alone, so it is answered even for a number that
        // the project has no device for.
        lua_pushinteger(state, tables ? tables->inputCount(self.hardwareType) : Hardware::getInputCount(self.hardwareType));
        return 1;
    });
}

int qvnOutputCountMember(lua_State* state)
{
    return onSelf<QVN>(state, [state](QVN& self, Lua::CallError&) {
        const ReferenceTables* tables = ScriptContext::of(state).tables;
        lua_pushinteger(
            state, tables ? tables->outputCount(self.hardwareType) : Hardware::getOutputCount(self.hardwareType));
        return 1;
    });
}

// Whether a device of the type has input i (the inputs the controller
// reports thresholds for).
bool hasInput(std::uint8_t type, std::uint32_t input)
{
    // Inputs count from 1. Refusing 0 here also keeps the later input - 1 from wrapping round to a
    // huge index.
    if (type == 101 || type == 119)
        return input >= 1 && input <= 8;
    if (type == 102)
        return input >= 1 && input <= 4;
    return false;
}

// Pushes the result of the query on input i of the device, or nil with the
// logged reason.
template <bool Threshold>
int qvnInputQuery(lua_State* state)
{
    // One body serves get_input_type and get_input_threshold, so both apply the same checks and
    // differ just in what they push.
    return onSelf<QVN>(state, [state](QVN& self, Lua::CallError& error) {
        std::uint32_t input = 0;
        if (!Lua::Stack<std::uint32_t>::get(state, 2, input, error))
            return 0;
        const ScriptContext& context = ScriptContext::of(state);
        // The handle holds a type and a number, so the lookups must first turn these into an
        // object id; without lookups the id is -1.
        const std::int32_t id = context.lookups ? context.lookups->lookupRemoteDevice(self.hardwareType, self.number) : -1;
        Archive::ConstObjectPtr<RemoteDevice> device;
        // A negative id has to be stopped before the cast, which would turn it into a large object
        // id.
        if (id >= 0 && Archive::isDatabaseOpen(context.databaseId))
            device = Archive::findObject<RemoteDevice>(static_cast<Archive::ObjectId>(id), context.databaseId);
        // Reached alike when there are no lookups, the lookup finds nothing, the database is
        // closed or the object is missing.
        if (!device) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sQVN is not present on this controller [%d].",
                messagePrefix, static_cast<int>(self.number));
            lua_pushnil(state);
            return 1;
        }
        // Null when the device holds settings of another kind, hence the test of the pointer
        // before its inputs are read.
        const auto* settings = std::get_if<RemoteDevice::QvnSettings>(&device->getSettings());
        // The record found decides, not the handle's type. The size test covers a settings list
        // shorter than the type allows: input 4 needs at least four entries, as it reads
        // inputs[3].
        if (!hasInput(device->getType(), input) || !settings || settings->inputs.size() < input) {
            // Held in a named variable so that constData() stays valid through the log call.
            const QByteArray name = Hardware::hardwareTypeName(device->getType()).toUtf8();
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%s(QVN:get_input_type) %s has fewer than [%d] inputs",
                messagePrefix, name.constData(), static_cast<int>(input));
            lua_pushnil(state);
            return 1;
        }
        const RemoteDevice::QvnSettings::Input& record = settings->inputs[input - 1];
        if constexpr (Threshold) {
            lua_createtable(state, 0, 2);
            // Thresholds are stored in tenths, so 25 gives 2.5. The value passes through float: 33
            // reaches the script as the float nearest to 3.3, which does not compare equal to 3.3
            // in Lua.
            lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(record.lowThreshold / 10.0)));
            lua_setfield(state, -2, "low");
            lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(record.highThreshold / 10.0)));
            lua_setfield(state, -2, "high");
        } else {
            // The type goes out as its stored number, with no name attached.
            lua_pushinteger(state, record.gpioType);
        }
        return 1;
    });
}

// Button and effect are script values; a button outside 1 to 8 is logged.
bool zwfButton(lua_State* state, std::int32_t& button, Lua::CallError& error)
{
    // Index 2, because the handle itself is argument 1. False has two meanings: a failed
    // conversion sets the error, whereas an out-of-range button is logged and leaves the error
    // unset. Callers that must tell them apart ask error.isSet().
    if (!intArgument(state, 2, button, error))
        return false;
    if (button < 1 || button > 8) {
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sOut of range button for ZWF [%d].", messagePrefix,
            static_cast<int>(button));
        return false;
    }
    return true;
}

int zwfGetState(lua_State* state)
{
    return onSelf<ZWF>(state, [state](ZWF&, Lua::CallError& error) {
        std::int32_t button = 0;
        const bool valid = zwfButton(state, button, error);
        // A failed conversion stops here without a result. Button 9 passes this test, since its
        // error is unset, and is answered with 0.
        if (error.isSet())
            return 0;
        // No station answers on the desktop: every button is released.
        lua_pushinteger(state, valid ? 3 : 0);
        return 1;
    });
}

int zwfSetLed(lua_State* state)
{
    return onSelf<ZWF>(state, [state](ZWF&, Lua::CallError& error) {
        std::int32_t button = 0;
        // No result is returned either way; whether a Lua error follows depends on zwfButton
        // having set the error.
        if (!zwfButton(state, button, error))
            return 0;
        std::int32_t effect = 0;
        if (!intArgument(state, 3, effect, error))
            return 0;
        // The cast makes one comparison cover both ends: -1 becomes 4294967295 and is reported
        // like 10. The effect is just checked, as no LED is driven.
        if (static_cast<std::uint32_t>(effect) > 9)
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid value for LED effect.", messagePrefix);
        return 0;
    });
}

int playbackGroupName(lua_State* state)
{
    return onSelf<PlaybackGroup>(state, [state](PlaybackGroup& self, Lua::CallError&) {
        const ScriptContext& context = ScriptContext::of(state);
        // Stays empty when the database is closed or the group no longer exists, so the script
        // gets an empty string and not nil.
        QString name;
        // Inside this namespace PlaybackGroup is the small handle; ::PlaybackGroup is the
        // project's record that the handle's id leads to.
        if (Archive::isDatabaseOpen(context.databaseId))
            if (auto group = Archive::findObject<::PlaybackGroup>(self.id, context.databaseId))
                name = group->getDisplayName(false);
        Lua::Stack<QString>::push(state, name);
        return 1;
    });
}

int controllerOnline(lua_State* state)
{
    return onSelf<Controller>(state, [state](Controller&, Lua::CallError&) {
        lua_pushboolean(state, 0);
        return 1;
    });
}

int controllerVlanTag(lua_State* state)
{
    return onSelf<Controller>(state, [state](Controller&, Lua::CallError&) {
        // This is the text "None", not nil, so a script's plain truth test on it succeeds.
        lua_pushliteral(state, "None");
        return 1;
    });
}

int controllerIsNetworkPrimary(lua_State* state)
{
    return onSelf<Controller>(state, [state](Controller& self, Lua::CallError&) {
        const ScriptContext& context = ScriptContext::of(state);
        bool primary = false;
        // The primary is recorded in the project's single properties object, not in the
        // controller's record, so the handle's id is put to that object.
        if (Archive::isDatabaseOpen(context.databaseId))
            if (auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, context.databaseId))
                primary = properties->isNetworkPrimary(self.id);
        lua_pushboolean(state, primary ? 1 : 0);
        return 1;
    });
}

int controllerNumber(lua_State* state)
{
    return onSelf<Controller>(state, [state](Controller& self, Lua::CallError&) {
        const ScriptContext& context = ScriptContext::of(state);
        // 0 stands for a controller that could not be found.
        std::uint32_t number = 0;
        if (Archive::isDatabaseOpen(context.databaseId))
            if (auto controller = Archive::findObject<::Controller>(self.id, context.databaseId))
                number = controller->getUserNumber();
        // Passed on as a signed 32-bit value: a stored 0xFFFFFFFF would read as -1.
        lua_pushinteger(state, static_cast<std::int32_t>(number));
        return 1;
    });
}

int controllerName(lua_State* state)
{
    return onSelf<Controller>(state, [state](Controller& self, Lua::CallError&) {
        const ScriptContext& context = ScriptContext::of(state);
        QString name;
        // Asks a static function by id instead of finding the record first, so the name given for
        // an unknown id is decided there. The database must still be open.
        if (Archive::isDatabaseOpen(context.databaseId))
            name = ::Controller::getDisplayName(self.id, false, 6, nullptr, context.databaseId);
        Lua::Stack<QString>::push(state, name);
        return 1;
    });
}

} // namespace

// Members accumulate with the version: below 2 there is just get_input, 2 adds set_output, 3 adds
// get_output, and 7 adds the counts and the two input queries.
void registerQvnClass(const Lua::Namespace& target, unsigned short version)
{
    auto qvn = target.beginClass<QVN>("QVN");
    if (version >= 7) {
        qvn.addFunction("get_input_count", &qvnInputCountMember)
            .addFunction("get_input_type", &qvnInputQuery<false>)
            .addFunction("get_input_threshold", &qvnInputQuery<true>)
            .addFunction("get_output_count", &qvnOutputCountMember);
    }
    if (version >= 3)
        qvn.addFunction("get_output", &qvnFalse);
    if (version >= 2)
        qvn.addFunction("set_output", &doNothing);
    // Both forms of get_input answer false: no input is read on the desktop.
    qvn.addFunction("get_input", &qvnFalse);
}

void registerZwfClass(const Lua::Namespace& target)
{
    // Takes no version: wherever the class is registered it has both members.
    target.beginClass<ZWF>("ZWF").addFunction("get_state", &zwfGetState).addFunction("set_led", &zwfSetLed);
}

void registerTouchDeviceClass(const Lua::Namespace& target)
{
    // Has no members; the registration gives scripts a distinct type for the handle.
    target.beginClass<TouchDevice>("TouchDevice");
}

void registerPlaybackGroupClass(const Lua::Namespace& target)
{
    target.beginClass<PlaybackGroup>("PlaybackGroup").addProperty("name", &playbackGroupName);
}

// "number" and "name" exist in every version, "vlan_tag" and "is_network_primary" from 5 on,
// "online" from 9 on. Version 6 therefore has four properties.
void registerControllerClass(const Lua::Namespace& target, unsigned short version)
{
    auto controller = target.beginClass<Controller>("Controller");
    if (version >= 9)
        controller.addProperty("online", &controllerOnline);
    if (version >= 5)
        controller.addProperty("vlan_tag", &controllerVlanTag).addProperty("is_network_primary", &controllerIsNetworkPrimary);
    controller.addProperty("number", &controllerNumber).addProperty("name", &controllerName);
}

} // namespace ScriptApi
