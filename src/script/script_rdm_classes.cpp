/*
 * Gives scripts RDM device ids and universe keys as value objects they can build, change, compare
 * and print. Arguments are read with Lua::Stack get, which reports a failure through the
 * CallError; the function then returns without pushing a result, and raiseIfFailed passes the
 * error on to Lua. Setters read all their arguments before touching the object, so a failed call
 * leaves it as it was. The code works only on the values on the Lua stack and keeps no state
 * between calls.
 */
#include "script/script_rdm_classes.h"

#include "model/output/rdm_device_id.h"
#include "model/output/universe_key.h"
#include "model/output/universe_key_helper.h"
#include "script/lua_class.h"

#include <lua5.3/lua.h>

#include <cstdint>
#include <utility>

namespace ScriptApi {

namespace {

using Lua::CallError;

template <class T, class Body>
int onArgument(lua_State* state, int index, Body&& body)
{
    return Lua::Detail::onObject<T>(state, index, std::forward<Body>(body));
}

// Serves the comparison functions, which need two objects of the same type. The body is captured
// by reference, which works because hostCall has finished by the time its result is passed to
// raiseIfFailed.
template <class T, class Body>
int onPair(lua_State* state, Body&& body)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state, &body](CallError& error) {
        auto* a = static_cast<T*>(Lua::Detail::toObject(state, 1, Lua::Detail::keyOf<T>(), error));
        // The second operand is looked up only if the first one was good, so the error kept is the
        // one for the first bad operand.
        auto* b = a ? static_cast<T*>(Lua::Detail::toObject(state, 2, Lua::Detail::keyOf<T>(), error)) : nullptr;
        if (!b)
            return 0;
        lua_pushboolean(state, body(*a, *b) ? 1 : 0);
        return 1;
    }));
}

// A script integer is 32-bit: the whole forms see it sign-extended, so a
// negative one gives manufacturer 0xFFFF.
Rdm::DeviceId fromWhole(std::int32_t number)
{
    // The upper half is a copy of the sign bit, so the manufacturer can only be 0 or 0xFFFF. The
    // number 5 gives manufacturer 0 and device 5, while -2 gives manufacturer 0xFFFF and device
    // 0xFFFFFFFE. The sub-device is 0 either way.
    const auto wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
    return Rdm::DeviceId(static_cast<std::uint16_t>(wide >> 32), 0, static_cast<std::uint32_t>(wide));
}

// Reads manufacturer, device and sub-device from three indexes in a row. first is 1 for the
// constructor, which has no self, and 2 for the method, where self takes index 1. The result is
// written only once all three have been read.
bool readParts(lua_State* state, int first, Rdm::DeviceId& out, CallError& error)
{
    std::uint16_t manufacturer = 0;
    std::uint32_t device = 0;
    std::uint16_t subDevice = 0;
    if (!Lua::Stack<std::uint16_t>::get(state, first, manufacturer, error)
        || !Lua::Stack<std::uint32_t>::get(state, first + 1, device, error)
        || !Lua::Stack<std::uint16_t>::get(state, first + 2, subDevice, error))
        return false;
    // The constructor takes the sub-device before the device, unlike the order in which scripts
    // pass them.
    out = Rdm::DeviceId(manufacturer, subDevice, device);
    return true;
}

int newInParts(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        Rdm::DeviceId id;
        if (!readParts(state, 1, id, error))
            return 0;
        Lua::Stack<Rdm::DeviceId>::push(state, id);
        return 1;
    }));
}

int newWhole(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        std::int32_t number = 0;
        if (!Lua::Stack<std::int32_t>::get(state, 1, number, error))
            return 0;
        Lua::Stack<Rdm::DeviceId>::push(state, fromWhole(number));
        return 1;
    }));
}

// self refers to the object on the stack, so the assignment changes that object in place and
// nothing is returned to the script.
int setIdParts(lua_State* state)
{
    return onArgument<Rdm::DeviceId>(state, 1, [state](Rdm::DeviceId& self, CallError& error) {
        Rdm::DeviceId id;
        if (readParts(state, 2, id, error))
            self = id;
        return 0;
    });
}

// Replaces the complete id, not just the device number: the sub-device goes back to 0 and the
// manufacturer follows the sign, as in new_whole.
int setIdWhole(lua_State* state)
{
    return onArgument<Rdm::DeviceId>(state, 1, [state](Rdm::DeviceId& self, CallError& error) {
        std::int32_t number = 0;
        if (Lua::Stack<std::int32_t>::get(state, 2, number, error))
            self = fromWhole(number);
        return 0;
    });
}

// The id is left alone if the manufacturer cannot be read as a 16-bit number.
int setBroadcast(lua_State* state)
{
    return onArgument<Rdm::DeviceId>(state, 1, [state](Rdm::DeviceId& self, CallError& error) {
        std::uint16_t manufacturer = 0;
        if (Lua::Stack<std::uint16_t>::get(state, 2, manufacturer, error))
            self.setBroadcast(manufacturer);
        return 0;
    });
}

int isBroadcast(lua_State* state)
{
    return onArgument<Rdm::DeviceId>(state, 1, [state](Rdm::DeviceId& self, CallError&) {
        lua_pushboolean(state, self.isBroadcast() ? 1 : 0);
        return 1;
    });
}

int deviceIdText(lua_State* state)
{
    return onArgument<Rdm::DeviceId>(state, 1, [state](Rdm::DeviceId& self, CallError&) {
        Lua::Stack<QString>::push(state, self.toString());
        return 1;
    });
}

// Lua calls __eq only for two different objects; an object compared with itself is equal without
// getting here.
int deviceIdEqual(lua_State* state)
{
    return onPair<Rdm::DeviceId>(state, [](const Rdm::DeviceId& a, const Rdm::DeviceId& b) { return a == b; });
}

// This one function also serves the other orderings in Lua 5.3: a > b is tried as b < a, and a <=
// b, with no __le present, as not (b < a).
int deviceIdLess(lua_State* state)
{
    return onPair<Rdm::DeviceId>(state, [](const Rdm::DeviceId& a, const Rdm::DeviceId& b) { return a < b; });
}

// The factory is a template argument because Lua needs a plain function pointer, which has no room
// for a captured one. The number is checked only as a 32-bit unsigned value before it reaches the
// factory.
template <Rdm::UniverseKey (*make)(std::uint32_t)>
int newNumberedKey(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        std::uint32_t number = 0;
        if (!Lua::Stack<std::uint32_t>::get(state, 1, number, error))
            return 0;
        Lua::Stack<Rdm::UniverseKey>::push(state, make(number));
        return 1;
    }));
}

// Takes the device and then the output, each read as an 8-bit number. The hardware type cannot
// come from the script, since createJdz needs it at compile time.
template <std::uint8_t HardwareType>
int newNodeKey(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        std::uint8_t device = 0;
        std::uint8_t output = 0;
        if (!Lua::Stack<std::uint8_t>::get(state, 1, device, error)
            || !Lua::Stack<std::uint8_t>::get(state, 2, output, error))
            return 0;
        Lua::Stack<Rdm::UniverseKey>::push(state, Rdm::Detail::UniverseKeyHelper::createJdz<HardwareType>(device, output));
        return 1;
    }));
}

// The cast makes the port a signed 32-bit script integer, so a port with its top bit set reads as
// a negative number.
int getPort(lua_State* state)
{
    return onArgument<Rdm::UniverseKey>(state, 1, [state](Rdm::UniverseKey& self, CallError&) {
        lua_pushinteger(state, static_cast<std::int32_t>(Rdm::Detail::UniverseKeyHelper::getPort(self)));
        return 1;
    });
}

// Called when a script assigns to the port property: the key is at index 1 and the new value at
// index 2. The key is changed in place.
int setPort(lua_State* state)
{
    return onArgument<Rdm::UniverseKey>(state, 1, [state](Rdm::UniverseKey& self, CallError& error) {
        std::uint32_t port = 0;
        if (Lua::Stack<std::uint32_t>::get(state, 2, port, error))
            Rdm::Detail::UniverseKeyHelper::setPort(self, port);
        return 0;
    });
}

int keyText(lua_State* state)
{
    return onArgument<Rdm::UniverseKey>(state, 1, [state](Rdm::UniverseKey& self, CallError&) {
        const QByteArray text = self.toString();
        // With the length given, the bytes are pushed as they are, without a search for a
        // terminating zero.
        lua_pushlstring(state, text.constData(), static_cast<std::size_t>(text.size()));
        return 1;
    });
}

int keyEqual(lua_State* state)
{
    return onPair<Rdm::UniverseKey>(state, [](const Rdm::UniverseKey& a, const Rdm::UniverseKey& b) { return a == b; });
}

int keyLess(lua_State* state)
{
    return onPair<Rdm::UniverseKey>(state, [](const Rdm::UniverseKey& a, const Rdm::UniverseKey& b) { return a < b; });
}

} // namespace

// Printing and comparing are bound in every case. Without withConstructors, scripts can still use
// those on ids they are given, but can neither make nor change one, nor read the broadcast
// property.
void registerDeviceIdClass(const Lua::Namespace& target, bool withConstructors)
{
    auto deviceId = target.beginClass<Rdm::DeviceId>("DeviceId");
    deviceId.addFunction("__tostring", &deviceIdText).addFunction("__eq", &deviceIdEqual).addFunction("__lt", &deviceIdLess);
    if (withConstructors) {
        deviceId.addStaticFunction("new_in_parts", &newInParts)
            .addStaticFunction("new_whole", &newWhole)
            .addFunction("set_id_parts", &setIdParts)
            .addFunction("set_id_whole", &setIdWhole)
            .addFunction("set_broadcast", &setBroadcast)
            .addProperty("broadcast", &isBroadcast);
    }
}

// The node constructors share one template and differ only in the hardware type, just as new_dmx
// and new_artnet differ only in their factory. The port is the one part of a key that can be
// assigned after it is made.
void registerUniverseKeyClass(const Lua::Namespace& target)
{
    using Helper = Rdm::Detail::UniverseKeyHelper;
    target.beginClass<Rdm::UniverseKey>("UniverseKey")
        .addStaticFunction("new_dmx", &newNumberedKey<&Helper::createDmx>)
        .addStaticFunction("new_artnet", &newNumberedKey<&Helper::createArtnet>)
        .addStaticFunction("new_qvnw4", &newNodeKey<114>)
        .addStaticFunction("new_jdz10", &newNodeKey<110>)
        .addStaticFunction("new_jdz20", &newNodeKey<109>)
        .addProperty("port", &getPort, &setPort)
        .addFunction("__tostring", &keyText)
        .addFunction("__eq", &keyEqual)
        .addFunction("__lt", &keyLess);
}

} // namespace ScriptApi
