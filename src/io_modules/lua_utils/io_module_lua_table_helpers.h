#pragma once

// The traffic of values between Qt and an IO module's Lua state: read-only
// views of tables handed to handlers, QVariant values and maps as Lua values,
// property maps whose values may stand for captured trigger variables
// (IoMVariable) resolved into typed handler arguments, property tables
// written by scripts read back as QVariantMap, and captured-variable lists in
// both directions. Problems are logged (Trigger, Normal) and skipped; nothing
// here raises into a script except a write into a read-only view.

#include "model/core/script_variant.h"
#include "script/lua_ref.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <map>
#include <vector>

struct lua_State;

namespace IoMLuaUtils {

// The properties of a trigger, condition or action, in key order.
using PropertyMap = std::map<QString, QVariant>;

// Bits of the value mask of createPropertyMap.
enum PropertyValueMask : std::uint8_t {
    AllowNil = 1,
    AllowBoolean = 2,
    AllowNumber = 4,
    AllowString = 8,
    AllowTable = 16,
};

// An empty table whose metatable reads from the target, refuses every write
// with the Lua error "Attempt to modify read only table \"<name>\"" and gives
// the target's raw length. pairs over it yields nothing; ipairs and indexed
// reads see the target.
Lua::Ref makeReadOnlyTable(lua_State* state, const Lua::Ref& table, const QString& name);

// {is_variable, value_or_variable} of one property value (the 1-based
// variable number, or the literal), whose tostring is "<variable N>" or the
// literal.
Lua::Ref variableInfo(lua_State* state, const QVariant& value);

// Bool, Int, Double (single precision), QString, QVariantList (recursively)
// and the IO hardware resource records and universe keys as values of their
// Lua classes; anything else is reported and gives nil.
Lua::Ref qVariantToLuaValue(lua_State* state, const QVariant& value);
Lua::Ref variantMapToTable(lua_State* state, const QVariantMap& map);

// The display table of properties ("<variable N>" for a bound property) whose
// metatable holds each property's variableInfo. Hand it to scripts only
// through makeReadOnlyTable.
Lua::Ref createPropertyTable(lua_State* state, const PropertyMap& properties);

// The handler arguments of the properties: literals as they are, a bound
// property as the captured value converted to the property's value type. A
// variable out of range or of an unsuitable kind is logged, left out and
// clears ok.
Lua::Ref resolveVariables(lua_State* state, const PropertyMap& properties,
                          const std::vector<ScriptApi::Variant>& variables, const QString& context,
                          bool* ok = nullptr);

// A property table written by a script as a map; values of a kind whose mask
// bit is clear are logged and skipped, as are non-string keys. Nested tables
// deeper than a fixed limit (a table holding itself, say) are logged and
// skipped.
QVariantMap createPropertyMap(lua_State* state, const Lua::Ref& table, std::uint8_t mask, const QString& context,
                              bool skipOtherValues);

// The values, but the last leaveOut, as a list of script Variants.
Lua::Ref variablesToTable(lua_State* state, const std::vector<ScriptApi::Variant>& variables,
                          std::uint8_t leaveOut = 0);
// The array 1, 2, 3 ... of a script's table as Variants; other keys and
// values without a Variant form are logged and skipped.
std::vector<ScriptApi::Variant> tableToVariables(const Lua::Ref& value, const QString& context);

// Whether a begins with every value of b.
bool variablesStartWith(const std::vector<ScriptApi::Variant>& a, const std::vector<ScriptApi::Variant>& b);

// After a handler that may capture values: takes the handler's variables table
// as the new captured variables when it only added to them (before being what
// they were when the handler was called); a handler that changed or removed a
// value already captured is logged under the handler's name and the variables
// stay as they were.
void updateCapturedVariables(std::vector<ScriptApi::Variant>& variables,
                             const std::vector<ScriptApi::Variant>& before, const Lua::Ref& variablesTable,
                             const QString& name);

} // namespace IoMLuaUtils
