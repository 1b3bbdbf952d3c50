/*
 * Moves values between Qt, the captured variables of triggers and Lua tables. Towards Lua, the
 * functions build a table on the stack and take it off as a `Lua::Ref` with `popRef`; towards C++,
 * they walk a script's table with lua_next, log each entry they refuse and go on with the rest. A
 * property may hold a fixed value or an `IoMVariable`, a reference to a captured variable:
 * `createPropertyTable` shows such references as text, `resolveVariables` replaces them with the
 * captured values. The helpers must leave the stack balanced, since they share it with their
 * callers.
 */
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"

#include "io_modules/objects/iom_hardware_resources.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "model/core/io_m_variable.h"
#include "model/output/universe_key.h"
#include "pellin_core/diagnostics.h"
#include "script/lua_budget.h"
#include "script/lua_object.h"
#include "script/variant_lua.h"

#include <QCoreApplication>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace IoMLuaUtils {

namespace {

// A script's property table nested deeper than this (or holding itself) is
// cut off there instead of recursing without end.
constexpr int maxPropertyTableDepth = 32;

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

bool isVariable(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<IoMVariable>();
}

Lua::Ref popRef(lua_State* state)
{
    // The reference is taken while the value is still on the stack; popping first could let the
    // collector take it.
    Lua::Ref ref(state, -1);
    lua_pop(state, 1);
    return ref;
}

// Pushes the value, or nil after the non-fatal report.
void pushQVariant(lua_State* state, const QVariant& value)
{
    // Exactly one value is pushed on every path, which the callers that set a field or list
    // element right afterwards depend on. The types with fixed ids are handled here; the project's
    // own types are compared one by one below.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        lua_pushboolean(state, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
        lua_pushinteger(state, value.toInt());
        return;
    // A property of 0.1 therefore reaches the script as about 0.10000000149.
    case QMetaType::Double:
        // The controller's Lua computes in single precision.
        lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(value.toDouble())));
        return;
    case QMetaType::QString:
        lua_pushstring(state, value.toString().toUtf8().constData());
        return;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        // The limit of 1048576 applies to the preallocation alone; a longer list is still copied
        // whole, as the table grows.
        lua_createtable(state, static_cast<int>(std::min<qsizetype>(list.size(), 1 << 20)), 0);
        lua_Integer index = 0;
        for (const QVariant& element : list) {
            // Counted up even when the element turns out as nil, so later elements keep their
            // positions: a bad second element of three leaves 1 and 3 set.
            ++index;
            pushQVariant(state, element);
            lua_rawseti(state, -2, index);
        }
        return;
    }
    default:
        break;
    }
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<SerialResource>())
        Lua::Stack<SerialResource>::push(state, value.value<SerialResource>());
    else if (type == QMetaType::fromType<DigitalInputResource>())
        Lua::Stack<DigitalInputResource>::push(state, value.value<DigitalInputResource>());
    else if (type == QMetaType::fromType<DigitalOutputResource>())
        Lua::Stack<DigitalOutputResource>::push(state, value.value<DigitalOutputResource>());
    else if (type == QMetaType::fromType<AnalogInputResource>())
        Lua::Stack<AnalogInputResource>::push(state, value.value<AnalogInputResource>());
    else if (type == QMetaType::fromType<Rdm::UniverseKey>())
        Lua::Stack<Rdm::UniverseKey>::push(state, value.value<Rdm::UniverseKey>());
    else {
        PELLIN_REPORT_ERROR("qVariantToLuaValue() for type id " + std::to_string(type.id()));
        lua_pushnil(state);
    }
}

QString variableText(const IoMVariable& variable)
{
    // The stored index counts from 0, the text from 1: index 0 reads "<variable 1>".
    return tr("<variable %1>").arg(static_cast<std::uint32_t>(static_cast<std::uint16_t>(variable.index)) + 1);
}

int readOnlyNewIndex(lua_State* state)
{
    // The table's name travels as the closure's one upvalue, set in `makeReadOnlyTable`.
    // luaL_error does not return.
    return luaL_error(state, "Attempt to modify read only table \"%s\"", lua_tostring(state, lua_upvalueindex(1)));
}

int readOnlyLength(lua_State* state)
{
    // The read-only wrapper is itself empty, so its own length would be 0. This goes through the
    // metatable to the table behind __index and takes the raw length there, without running any
    // metamethod.
    if (!lua_getmetatable(state, 1))
        return 0;
    lua_pushstring(state, "__index");
    lua_rawget(state, -2);
    lua_pushinteger(state, lua_istable(state, -1) ? static_cast<lua_Integer>(lua_rawlen(state, -1)) : 0);
    return 1;
}

int variableInfoToString(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_pushstring(state, "value_or_variable");
    lua_rawget(state, 1);
    lua_pushstring(state, "is_variable");
    lua_rawget(state, 1);
    // The flag is on top with the value below it. For a variable the value is its number, already
    // counted from 1, so 3 gives "<variable 3>".
    if (lua_toboolean(state, -1)) {
        const QByteArray text = tr("<variable %1>").arg(lua_tointeger(state, -2)).toUtf8();
        lua_pushstring(state, text.constData());
        return 1;
    }
    // With the flag gone, the fixed value itself is on top and becomes the result.
    lua_pop(state, 1);
    return 1;
}

void pushVariableInfo(lua_State* state, const QVariant& value)
{
    // Both kinds of property get the same two fields, so a script can test `is_variable` first and
    // then read `value_or_variable` as a variable number or a value.
    lua_createtable(state, 0, 2);
    if (isVariable(value)) {
        const IoMVariable variable = value.value<IoMVariable>();
        lua_pushboolean(state, 1);
        lua_setfield(state, -2, "is_variable");
        lua_pushinteger(state, static_cast<lua_Integer>(static_cast<std::uint16_t>(variable.index)) + 1);
    } else {
        lua_pushboolean(state, 0);
        lua_setfield(state, -2, "is_variable");
        pushQVariant(state, value);
    }
    lua_setfield(state, -2, "value_or_variable");
    lua_createtable(state, 0, 1);
    lua_pushcfunction(state, &variableInfoToString);
    lua_setfield(state, -2, "__tostring");
    lua_setmetatable(state, -2);
}

void logConversion(const QString& text)
{
    logObjectFailure(text);
}

// A decimal integer of 32 bits, the whole text.
bool parseInteger(const char* text, lua_Integer& out)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // The end check refuses trailing text and the limits keep 32 bits: "12" is taken, "12a" and
    // "2147483648" are not. Leading blanks are skipped by strtoll, so " 12" still gives 12.
    if (errno != 0 || *end != '\0' || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = value;
    return true;
}

bool parseReal(const char* text, lua_Number& out)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; the finite check
    // refuses all three.
    if (*end != '\0' || !std::isfinite(value))
        return false;
    out = static_cast<lua_Number>(static_cast<float>(value));
    return true;
}

// Pushes the captured value as the property's type expects it; false (and
// nothing pushed) on a mismatch.
bool pushResolved(lua_State* state, const ScriptApi::Variant& value, std::uint32_t valueType)
{
    std::int32_t number = 0;
    const char* text = nullptr;
    // An integer fits the widest choice of property types; a real becomes a real or a string; a
    // string is parsed for numeric types; an address serves as address or string. Any other
    // pairing returns false before something is pushed.
    switch (value.kind()) {
    case ScriptApi::Variant::Int:
        if (!value.toInt(number))
            return false;
        switch (valueType) {
        case IoMVariable::Integer:
        // A whole number for a real property stays a Lua integer: 3 arrives as 3, not 3.0.
        case IoMVariable::Real:
            lua_pushinteger(state, number);
            return true;
        case IoMVariable::String:
            lua_pushstring(state, std::to_string(number).c_str());
            return true;
        case IoMVariable::Boolean:
            lua_pushboolean(state, number != 0 ? 1 : 0);
            return true;
        default:
            return false;
        }
    case ScriptApi::Variant::Real:
        if (valueType == IoMVariable::Real && value.toReal(number)) {
            // The real is held as an integer in units of 1/65536, so 98304 gives 1.5.
            lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(number) / 65536.0f));
            return true;
        }
        if (valueType == IoMVariable::String && value.toString(text) && text) {
            lua_pushstring(state, text);
            return true;
        }
        return false;
    case ScriptApi::Variant::String: {
        if (!value.toString(text) || !text)
            return false;
        if (valueType == IoMVariable::String) {
            lua_pushstring(state, text);
            return true;
        }
        if (valueType == IoMVariable::Integer) {
            lua_Integer parsed = 0;
            if (!parseInteger(text, parsed))
                return false;
            lua_pushinteger(state, parsed);
            return true;
        }
        if (valueType == IoMVariable::Real) {
            lua_Number parsed = 0;
            if (!parseReal(text, parsed))
                return false;
            lua_pushnumber(state, parsed);
            return true;
        }
        return false;
    }
    case ScriptApi::Variant::IpAddress:
        if ((valueType == IoMVariable::IpAddress || valueType == IoMVariable::String) && value.toString(text) && text) {
            lua_pushstring(state, text);
            return true;
        }
        return false;
    default:
        return false;
    }
}

QVariantMap propertyMapOf(lua_State* state, int tableIndex, std::uint8_t mask, const QString& context,
                          bool skipOtherValues, int depth)
{
    QVariantMap map;
    // Made absolute because the pushes below shift relative indices, and the nested call passes
    // -1.
    const int table = lua_absindex(state, tableIndex);
    lua_pushnil(state);
    while (lua_next(state, table)) {
        // Key at -2, value at -1. Only string keys are read, and never
        // converted in place, so next stays valid.
        if (lua_type(state, -2) != LUA_TSTRING) {
            logConversion(context + tr("Only string keys are allowed in a property table."));
            lua_pop(state, 1);
            // Only the value has been popped; lua_next needs the key on top to find the following
            // entry.
            continue;
        }
        const QString key = QString::fromUtf8(lua_tostring(state, -2));
        const int type = lua_type(state, -1);
        // Names the refused type for the one shared message below; it stays null when the entry
        // was stored or already reported.
        const char* refused = nullptr;
        if (type == LUA_TBOOLEAN) {
            if (mask & AllowBoolean)
                map.insert(key, lua_toboolean(state, -1) != 0);
            else
                refused = "Boolean";
        } else if (type == LUA_TNUMBER || (type == LUA_TSTRING && lua_isnumber(state, -1))) {
            // A string that reads as a number lands here too: "12" is stored as the double 12.
            if (mask & AllowNumber) {
                lua_pushvalue(state, -1);
                map.insert(key, static_cast<double>(static_cast<float>(lua_tonumber(state, -1))));
                lua_pop(state, 1);
            } else
                refused = "Number";
        } else if (type == LUA_TSTRING) {
            if (mask & AllowString)
                map.insert(key, QString::fromUtf8(lua_tostring(state, -1)));
            else
                refused = "String";
        } else if (type == LUA_TTABLE) {
            // The outermost table has depth 0 and a table inside depth 32 is no longer entered. A
            // table that contains itself thus ends after a bounded number of levels, with the
            // innermost key left out and logged.
            if (!(mask & AllowTable))
                refused = "Table";
            else if (depth >= maxPropertyTableDepth)
                logConversion(context + tr("Property table for key %1 is nested too deeply.").arg(key));
            else
                map.insert(key, propertyMapOf(state, -1, mask, context, skipOtherValues, depth + 1));
        } else if (!skipOtherValues) {
            // With `skipOtherValues` set, functions, userdata and the like are left out without a
            // message; refusals by the mask are logged either way.
            logConversion(context
                          + tr("Invalid value set for key %1 in property table. Each value must be of type boolean, "
                               "number, string, table or nil.")
                                .arg(key));
        }
        if (refused)
            logConversion(context
                          + tr("Unsupported value set for key %1 in property table. %2 values are not permitted in "
                               "this case.")
                                .arg(key, QString::fromLatin1(refused)));
        lua_pop(state, 1);
    }
    return map;
}

} // namespace

Lua::Ref makeReadOnlyTable(lua_State* state, const Lua::Ref& table, const QString& name)
{
    LuaBudget::HostSection host(state);
    // This table stays empty on purpose: Lua calls __newindex only for keys that are absent, so an
    // assignment to a key that exists in the real table is caught as well.
    lua_newtable(state);
    lua_createtable(state, 0, 3);
    // The real table is referenced, not copied, so the wrapper shows its current contents on each
    // read.
    table.push(state);
    lua_setfield(state, -2, "__index");
    lua_pushstring(state, name.toUtf8().constData());
    lua_pushcclosure(state, &readOnlyNewIndex, 1);
    lua_setfield(state, -2, "__newindex");
    lua_pushcfunction(state, &readOnlyLength);
    lua_setfield(state, -2, "__len");
    lua_setmetatable(state, -2);
    return popRef(state);
}

Lua::Ref variableInfo(lua_State* state, const QVariant& value)
{
    LuaBudget::HostSection host(state);
    pushVariableInfo(state, value);
    return popRef(state);
}

Lua::Ref qVariantToLuaValue(lua_State* state, const QVariant& value)
{
    LuaBudget::HostSection host(state);
    pushQVariant(state, value);
    return popRef(state);
}

Lua::Ref variantMapToTable(lua_State* state, const QVariantMap& map)
{
    LuaBudget::HostSection host(state);
    lua_createtable(state, 0, static_cast<int>(std::min<qsizetype>(map.size(), 1 << 20)));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // A value that comes out as nil leaves no entry under its key, since setting nil stores
        // nothing.
        pushQVariant(state, it.value());
        lua_setfield(state, -2, it.key().toUtf8().constData());
    }
    return popRef(state);
}

Lua::Ref createPropertyTable(lua_State* state, const PropertyMap& properties)
{
    LuaBudget::HostSection host(state);
    lua_newtable(state);
    // The second table becomes the metatable of the first. Both use the property names as keys:
    // the first holds the value or the variable's text, the second the matching info table, so a
    // script can ask the metatable whether a property is a variable.
    lua_newtable(state);
    for (const auto& [key, value] : properties) {
        const QByteArray name = key.toUtf8();
        if (isVariable(value))
            lua_pushstring(state, variableText(value.value<IoMVariable>()).toUtf8().constData());
        else
            pushQVariant(state, value);
        // The values table is at -3 here, under the metatable and the new value; two lines on, the
        // metatable is at -2.
        lua_setfield(state, -3, name.constData());
        pushVariableInfo(state, value);
        lua_setfield(state, -2, name.constData());
    }
    lua_setmetatable(state, -2);
    return popRef(state);
}

Lua::Ref resolveVariables(lua_State* state, const PropertyMap& properties,
                          const std::vector<ScriptApi::Variant>& variables, const QString& context, bool* ok)
{
    LuaBudget::HostSection host(state);
    // Starts as true and is only ever lowered. The loop goes on after a failure, so one call logs
    // each bad property, and the result still holds the good ones.
    if (ok)
        *ok = true;
    lua_newtable(state);
    for (const auto& [key, value] : properties) {
        const QByteArray name = key.toUtf8();
        if (!isVariable(value)) {
            pushQVariant(state, value);
            lua_setfield(state, -2, name.constData());
            continue;
        }
        const IoMVariable variable = value.value<IoMVariable>();
        const std::size_t index = static_cast<std::uint16_t>(variable.index);
        // Indices count from 0: with two captured variables, 0 and 1 are valid and 2 is out of
        // range.
        if (index >= variables.size()) {
            if (ok)
                *ok = false;
            logConversion(QStringLiteral("%1: Variable assigned to %2 out of range.").arg(context, key));
            continue;
        }
        // Nothing was pushed on a mismatch, so the loop can go on without a pop; the property is
        // missing from the result.
        if (!pushResolved(state, variables[index], variable.valueType)) {
            if (ok)
                *ok = false;
            logConversion(QStringLiteral("%1: Type mismatch in variable assigned to %2.").arg(context, key));
            continue;
        }
        lua_setfield(state, -2, name.constData());
    }
    return popRef(state);
}

QVariantMap createPropertyMap(lua_State* state, const Lua::Ref& table, std::uint8_t mask, const QString& context,
                              bool skipOtherValues)
{
    if (!table.isTable()) {
        logConversion(context + tr("A property table is expected but the value passed in is not a table."));
        return {};
    }
    LuaBudget::HostSection host(state);
    const int top = lua_gettop(state);
    // Reserves 136 slots for the whole recursion at once, because `propertyMapOf` pushes a key and
    // a value per level without checking. If Lua can't provide them, the result is an empty map.
    if (!lua_checkstack(state, 4 * maxPropertyTableDepth + 8))
        return {};
    table.push(state);
    QVariantMap map = propertyMapOf(state, -1, mask, context, skipOtherValues, 0);
    lua_settop(state, top);
    return map;
}

Lua::Ref variablesToTable(lua_State* state, const std::vector<ScriptApi::Variant>& variables, std::uint8_t leaveOut)
{
    LuaBudget::HostSection host(state);
    // `leaveOut` drops variables from the end: five variables with 2 left out give three.
    // Comparing first keeps the unsigned subtraction from wrapping when there are fewer variables
    // than that.
    const std::size_t count = variables.size() > leaveOut ? variables.size() - leaveOut : 0;
    lua_createtable(state, static_cast<int>(std::min<std::size_t>(count, 1 << 20)), 0);
    for (std::size_t i = 0; i < count; ++i) {
        Lua::Stack<ScriptApi::Variant>::push(state, variables[i]);
        lua_rawseti(state, -2, static_cast<lua_Integer>(i + 1));
    }
    return popRef(state);
}

std::vector<ScriptApi::Variant> tableToVariables(const Lua::Ref& value, const QString& context)
{
    std::vector<ScriptApi::Variant> result;
    if (!value.isTable())
        return result;
    lua_State* state = value.state();
    LuaBudget::HostSection host(state);
    const int top = lua_gettop(state);
    value.push(state);
    const int table = lua_gettop(state);
    lua_Integer expected = 1;
    lua_pushnil(state);
    while (lua_next(state, table)) {
        int isInteger = 0;
        // Only true number keys are converted, so a string key "1" does not count as index 1, and
        // a fractional key such as 1.5 leaves `isInteger` at 0.
        const lua_Integer key = lua_type(state, -2) == LUA_TNUMBER ? lua_tointegerx(state, -2, &isInteger) : 0;
        // An entry is taken only as the direct successor of the last one, so the result has no
        // gaps. After a refused value at index 2 the expected key remains 2, and index 3 is
        // ignored as well.
        if (isInteger && key == expected) {
            ScriptApi::Variant variant;
            Lua::CallError error;
            if (ScriptApi::variantFromLua(state, -1, variant, error) && variant.kind() != ScriptApi::Variant::None) {
                result.push_back(std::move(variant));
                ++expected;
            } else {
                logConversion(context + QStringLiteral(": ")
                              + tr("Value at index %1 is not valid. Values for an array of captured variables must "
                                   "be of type Variant, number, string or boolean.")
                                    .arg(key));
            }
        } else {
            logConversion(context + QStringLiteral(": ")
                          + tr("Invalid key detected and ignored. A variables array expects integer keys 1, 2, 3, "
                               "etc."));
        }
        lua_pop(state, 1);
    }
    lua_settop(state, top);
    return result;
}

bool variablesStartWith(const std::vector<ScriptApi::Variant>& a, const std::vector<ScriptApi::Variant>& b)
{
    // The first list may be longer but not shorter; an empty second list matches anything.
    if (a.size() < b.size())
        return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

void updateCapturedVariables(std::vector<ScriptApi::Variant>& variables,
                             const std::vector<ScriptApi::Variant>& before, const Lua::Ref& variablesTable,
                             const QString& name)
{
    // A handler may append but not alter: with 5 captured before, a table of 5, 7 is accepted,
    // while 6, 7 or an emptied table is refused and `variables` stays unchanged. The list is
    // replaced as a whole, never in part.
    std::vector<ScriptApi::Variant> after = tableToVariables(variablesTable, name);
    if (variablesStartWith(after, before))
        variables = std::move(after);
    else
        logObjectFailure(
            name + QStringLiteral(": When updating captured variables, existing captured variables may not be modified."));
}

} // namespace IoMLuaUtils
