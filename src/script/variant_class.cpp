/*
 * Binds a Variant held by Lua to the properties and methods scripts use on it. Each accessor goes
 * through onVariant, which fetches the object from argument 1, runs the accessor's body on it and
 * raises any error at the end. Getters convert without changing the variant and fall back to a
 * neutral value with a log entry, while setters read the new value from argument 2 and may change
 * the variant's kind. Operators and construction are only registered here; their work is done by
 * the functions of variant_lua.h.
 */
#include "script/variant_class.h"

#include "model/core/script_variant.h"
#include "pellin_core/log_message.h"
#include "script/lua_class.h"
#include "script/variant_lua.h"

#include <lua5.3/lua.h>

#include <cstdint>

namespace ScriptApi {

namespace {

// Returns null with error filled when argument 1 is not a Variant, for example when a script calls
// a method with a dot instead of a colon and passes something else first.
Variant* selfOf(lua_State* state, Lua::CallError& error)
{
    return static_cast<Variant*>(Lua::Detail::toObject(state, 1, Lua::Detail::keyOf<Variant>(), error));
}

void logConversion(const char* reason)
{
    logMessage(LogCategory::ControllerApi, LogLevel::Normal, "Script API: %s", reason);
}

// Runs body(self) as host code and raises its failure afterwards.
template <class Body>
int onVariant(lua_State* state, Body&& body)
{
    // The order matters: Lua built as C raises errors by longjmp, which skips C++ destructors, so
    // the body must have finished before raiseIfFailed runs. The body is captured by reference,
    // which holds because hostCall runs it before onVariant returns.
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state, &body](Lua::CallError& error) {
        Variant* self = selfOf(state, error);
        return self ? body(*self, error) : 0;
    }));
}

// Taking the test as a template argument gives each kind its own C function from one body.
template <bool (Variant::*test)() const>
int kindTest(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        lua_pushboolean(state, (self.*test)() ? 1 : 0);
        return 1;
    });
}

int getInteger(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        std::int32_t value = 0;
        const char* reason = nullptr;
        if (!self.toInt(value, &reason)) {
            logConversion(reason);
            // Set again after a failure, so the result does not depend on what the conversion left
            // in value.
            value = 0;
        }
        lua_pushinteger(state, value);
        return 1;
    });
}

int setInteger(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError& error) {
        std::int32_t value = 0;
        if (!Lua::Stack<std::int32_t>::get(state, 2, value, error))
            return 0;
        // Passes the variant's current range back in, so assigning "integer" changes the number
        // alone. If the argument cannot be read, the variant stays as it was.
        self.setInt(value, self.getRange());
        return 0;
    });
}

int getReal(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        std::int32_t value = 0;
        const char* reason = nullptr;
        if (!self.toReal(value, &reason)) {
            logConversion(reason);
            value = 0;
        }
        // Reals are held as integers scaled by 65536, so 98304 reads as 1.5. The step through
        // float keeps 24 significant bits: 16777217 reads as exactly 256.0.
        lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(value) / 65536.0f));
        return 1;
    });
}

int setReal(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError& error) {
        float value = 0;
        if (!Lua::Stack<float>::get(state, 2, value, error))
            return 0;
        // Scales the other way, 1.5 to 98304; values too large for the format are clamped by
        // fixedFromFloat, not refused.
        self.setReal(fixedFromFloat(value));
        return 0;
    });
}

int getString(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        const char* text = nullptr;
        const char* reason = nullptr;
        if (!self.toString(text, &reason)) {
            logConversion(reason);
            // A null text reaches the script as nil, which tells a failed conversion from an empty
            // string.
            text = nullptr;
        }
        Lua::Stack<const char*>::push(state, text);
        return 1;
    });
}

int setString(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError& error) {
        const char* text = nullptr;
        if (!Lua::Stack<const char*>::get(state, 2, text, error))
            return 0;
        self.setString(text);
        return 0;
    });
}

int getIpAddress(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        std::uint32_t value = 0;
        const char* reason = nullptr;
        if (!self.toIpAddress(value, &reason)) {
            logConversion(reason);
            value = 0;
        }
        // Script integers are signed 32-bit: addresses from 128.0.0.0 read negative.
        lua_pushinteger(state, static_cast<std::int32_t>(value));
        return 1;
    });
}

int setIpAddressProperty(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError& error) {
        // The returned bool is not needed: an unreadable argument has left its message in error,
        // and text that is no address has been logged with the variant unchanged.
        setIpAddress(self, state, 2, error);
        return 0;
    });
}

int getFraction(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        std::int32_t value = 0;
        const char* reason = nullptr;
        if (!self.toFraction(value, &reason)) {
            logConversion(reason);
            value = 0;
        }
        lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(value) / 65536.0f));
        return 1;
    });
}

int getRange(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError&) {
        lua_pushinteger(state, self.getRange());
        return 1;
    });
}

int setRangeProperty(lua_State* state)
{
    return onVariant(state, [state](Variant& self, Lua::CallError& error) {
        std::int32_t range = 0;
        if (!Lua::Stack<std::int32_t>::get(state, 2, range, error))
            return 0;
        // Rewrites the value as an integer with the new range, so a variant of another kind does
        // not keep its kind.
        setRange(self, range);
        return 0;
    });
}

} // namespace

void registerVariantClass(const Lua::Namespace& target)
{
    // "__call" is static because it acts on the class itself: Variant(5, 100) reaches variantCall
    // with the class as argument 1. The operators are ordinary members and receive both operands.
    target.beginClass<Variant>("Variant")
        .addStaticFunction("__call", &variantCall)
        .addFunction("__add", &variantAdd)
        .addFunction("__sub", &variantSub)
        .addFunction("__mul", &variantMul)
        .addFunction("__div", &variantDiv)
        .addFunction("__concat", &variantConcat)
        .addFunction("__tostring", &variantToString)
        .addFunction("is_integer", &kindTest<&Variant::isInt>)
        .addFunction("is_real", &kindTest<&Variant::isReal>)
        .addFunction("is_string", &kindTest<&Variant::isString>)
        .addFunction("is_ip_address", &kindTest<&Variant::isIpAddress>)
        .addProperty("integer", &getInteger, &setInteger)
        .addProperty("real", &getReal, &setReal)
        .addProperty("string", &getString, &setString)
        .addProperty("ip_address", &getIpAddress, &setIpAddressProperty)
        .addProperty("fraction", &getFraction)
        .addProperty("range", &getRange, &setRangeProperty);
}

} // namespace ScriptApi
