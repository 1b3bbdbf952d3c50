// The value traffic between Qt and an IO module's Lua state, on a real state
// with the IO-module classes and the script Variant class registered.

#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "iom_test_runtime.h"
#include "model/core/io_m_variable.h"
#include "script/variant_class.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

namespace LuaTableHelpersTestFile {

using ScriptApi::Variant;

Variant intVariant(std::int32_t value)
{
    Variant variant;
    variant.setInt(value, 255);
    return variant;
}

// Reals are stored as 16.16 fixed point: 1.5 becomes 1.5 * 65536 = 98304. The cast drops any finer
// fraction, and value must lie from -32768 up to but not including 32768 to fit the 32 bits.
Variant realVariant(float value)
{
    Variant variant;
    variant.setReal(static_cast<std::int32_t>(value * 65536.0f));
    return variant;
}

Variant textVariant(const char* text)
{
    Variant variant;
    variant.setString(text);
    return variant;
}

// The highest byte is the first part of the address, so 0x0A000102 reads as 10.0.1.2.
Variant addressVariant(std::uint32_t address)
{
    Variant variant;
    variant.setIpAddress(address);
    return variant;
}

// Builds a property value that refers to a captured variable instead of holding a literal. The
// index counts from 0, while the text shown to scripts counts from 1.
QVariant bound(std::int16_t index, std::uint32_t valueType)
{
    IoMVariable variable;
    variable.index = index;
    variable.valueType = valueType;
    return QVariant::fromValue(variable);
}

// The helpers under test take and return Lua references. setGlobal makes such a reference visible
// to a script under a name, and evaluate goes the other way, turning a script expression into a
// reference.
class LuaTableHelpers : public ::testing::Test
{
protected:
    // Variants placed in a Lua table are read by scripts through fields such as integer and
    // string, which need this class registered. The runtime member is already built when this body
    // runs, so its state exists.
    LuaTableHelpers() { ScriptApi::registerVariantClass(Lua::Namespace::global(runtime.lua.state)); }

    lua_State* state() { return runtime.lua.state; }
    void setGlobal(const char* name, const Lua::Ref& value)
    {
        LuaBudget::HostSection host(state());
        // The push adds one value and lua_setglobal takes it off again, so the stack height is
        // unchanged.
        value.push(state());
        lua_setglobal(state(), name);
    }
    // The code must be an expression, because "return " is put in front of it. Its first result
    // stays at stack index 1 after the call. An error fails the test without ending it.
    Lua::Ref evaluate(const std::string& code)
    {
        EXPECT_EQ(runtime.run("return " + code), "");
        return Lua::Ref(state(), 1);
    }
    // One resolved argument as text ("nil" when the key is unset), and ok.
    std::string resolved(const Variant& value, std::uint32_t valueType, bool& ok)
    {
        // The single property p is bound to index 0, the only captured value. After a mismatch the
        // key is unset, and the text below becomes "nil:nil".
        const Lua::Ref arguments = IoMLuaUtils::resolveVariables(state(), {{QStringLiteral("p"), bound(0, valueType)}},
                                                                 {value}, QStringLiteral("Action"), &ok);
        setGlobal("arguments", arguments);
        return runtime.text("local v = arguments.p; return type(v) .. ':' .. tostring(v)");
    }

    IoMTestRuntime runtime;
};

TEST_F(LuaTableHelpers, ReadOnlyViewRefusesWritesAndHidesPairs)
{
    // The name key already exists in the target, so the write below shows that existing entries
    // are protected too, not just new ones as with props[4].
    const Lua::Ref target = evaluate("{10, 20, 30, name = 'x'}");
    setGlobal("props", IoMLuaUtils::makeReadOnlyTable(state(), target, QStringLiteral("trigger properties")));
    const std::string error = runtime.run("props.name = 'y'");
    EXPECT_NE(error.find("Attempt to modify read only table \"trigger properties\""), std::string::npos) << error;
    EXPECT_NE(runtime.run("props[4] = 1"), "");
    EXPECT_EQ(runtime.integer("return #props"), 3);
    // pairs finds no entries in the view, while the length, indexing and ipairs reach the target:
    // 10 + 20 + 30 = 60.
    EXPECT_EQ(runtime.integer("local n = 0 for _ in pairs(props) do n = n + 1 end return n"), 0);
    EXPECT_EQ(runtime.integer("local s = 0 for _, v in ipairs(props) do s = s + v end return s"), 60);
    EXPECT_EQ(runtime.text("return props.name"), "x");
}

TEST_F(LuaTableHelpers, PropertyTableShowsBoundVariables)
{
    // One property is bound to a variable and one is a literal; the first appears as a placeholder
    // text, since no captured values are given here.
    const IoMLuaUtils::PropertyMap properties {{QStringLiteral("level"), bound(0, IoMVariable::Integer)},
                                               {QStringLiteral("name"), QStringLiteral("door")}};
    setGlobal("props", IoMLuaUtils::makeReadOnlyTable(state(), IoMLuaUtils::createPropertyTable(state(), properties),
                                                      QStringLiteral("Trigger properties")));
    EXPECT_EQ(runtime.text("return props.level"), "<variable 1>");
    EXPECT_EQ(runtime.text("return props.name"), "door");

    // Index 0 becomes variable 1 for the script. is_variable tells this number apart from a
    // literal that happens to be 1.
    setGlobal("info", IoMLuaUtils::variableInfo(state(), bound(0, IoMVariable::Integer)));
    EXPECT_TRUE(runtime.truth("return info.is_variable == true and info.value_or_variable == 1"));
    EXPECT_EQ(runtime.text("return tostring(info)"), "<variable 1>");
    setGlobal("literal", IoMLuaUtils::variableInfo(state(), QStringLiteral("door")));
    EXPECT_TRUE(runtime.truth("return literal.is_variable == false and tostring(literal) == 'door'"));
}

TEST_F(LuaTableHelpers, QVariantValuesBecomeLuaValues)
{
    const QVariantList list {1, QStringLiteral("a"), true, 2.5};
    setGlobal("list", IoMLuaUtils::qVariantToLuaValue(state(), list));
    EXPECT_TRUE(runtime.truth("return list[1] == 1 and list[2] == 'a' and list[3] == true and list[4] == 2.5"));

    // A map inside a list leaves a hole after the report; nothing raises.
    setGlobal("holed", IoMLuaUtils::qVariantToLuaValue(state(), QVariantList {1, QVariantMap {{"k", 1}}, 3}));
    EXPECT_TRUE(runtime.truth("return holed[1] == 1 and holed[2] == nil and holed[3] == 3"));
    // An unsigned int is not converted although a plain int is, so callers have to pass a type the
    // helper handles.
    EXPECT_TRUE(IoMLuaUtils::qVariantToLuaValue(state(), QVariant::fromValue(7u)).isNil());
    EXPECT_TRUE(IoMLuaUtils::qVariantToLuaValue(state(), QVariant()).isNil());

    setGlobal("headers", IoMLuaUtils::variantMapToTable(state(), {{"Length", 12}, {"Type", QStringLiteral("text")}}));
    EXPECT_TRUE(runtime.truth("return headers.Length == 12 and headers.Type == 'text'"));
}

TEST_F(LuaTableHelpers, CapturedValuesConvertByPropertyType)
{
    struct Case
    {
        Variant value;
        std::uint32_t valueType;
        std::string expected; // "nil" for a mismatch
    };
    // The target type decides the conversion. Integers become booleans by being non-zero, but text
    // does not, not even "on". Text must parse as a whole and fit: "12x" fails, and so does
    // 99999999999, which is above the 32-bit limit of 2147483647. A real is not cut down to an
    // integer, an address converts only to text, and an empty Variant matches nothing, not even
    // String.
    const Case cases[] = {
        {intVariant(7), IoMVariable::Boolean, "boolean:true"},
        {intVariant(0), IoMVariable::Boolean, "boolean:false"},
        {intVariant(7), IoMVariable::String, "string:7"},
        {intVariant(7), IoMVariable::Integer, "number:7"},
        {intVariant(7), IoMVariable::Real, "number:7"},
        {intVariant(7), IoMVariable::IpAddress, "nil"},
        {textVariant("12x"), IoMVariable::Integer, "nil"},
        {textVariant("12"), IoMVariable::Integer, "number:12"},
        {textVariant("99999999999"), IoMVariable::Integer, "nil"},
        {textVariant("2.5"), IoMVariable::Real, "number:2.5"},
        {textVariant("on"), IoMVariable::Boolean, "nil"},
        {realVariant(1.5f), IoMVariable::String, "string:1.5"},
        {realVariant(1.5f), IoMVariable::Real, "number:1.5"},
        {realVariant(1.5f), IoMVariable::Integer, "nil"},
        {addressVariant(0x0A000102u), IoMVariable::IpAddress, "string:10.0.1.2"},
        {addressVariant(0x0A000102u), IoMVariable::String, "string:10.0.1.2"},
        {addressVariant(0x0A000102u), IoMVariable::Integer, "nil"},
        {Variant(), IoMVariable::String, "nil"},
        {intVariant(7), 9, "nil"},
    };
    for (const Case& test : cases) {
        // Starts as false, so a true result can only come from the call.
        bool ok = false;
        const std::string got = resolved(test.value, test.valueType, ok);
        const bool mismatch = test.expected == "nil";
        // type(v) and tostring(v) both give "nil" for an unset key, hence the doubled text.
        EXPECT_EQ(got, mismatch ? "nil:nil" : test.expected) << test.expected << " type " << test.valueType;
        EXPECT_EQ(ok, !mismatch) << test.expected << " type " << test.valueType;
    }
    // Several cases log this same line, so the check asks only that it occurs.
    EXPECT_GT(runtime.count("Action: Type mismatch in variable assigned to p."), 0);
}

TEST_F(LuaTableHelpers, VariableOutOfRangeIsLoggedAndLeftOut)
{
    // Starts as true, so the false below must have been written by the call.
    bool ok = true;
    setGlobal("arguments",
              IoMLuaUtils::resolveVariables(state(), {{QStringLiteral("p"), bound(3, IoMVariable::Integer)},
                                                      {QStringLiteral("q"), 5}},
                                            {intVariant(1), intVariant(2)}, QStringLiteral("Condition"), &ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(runtime.truth("return arguments.p == nil and arguments.q == 5"));
    EXPECT_EQ(runtime.count("Condition: Variable assigned to p out of range."), 1);
}

TEST_F(LuaTableHelpers, PropertyMapFollowsTheMask)
{
    // The value '12' is quoted, yet it counts as a number, as the log line shows. With only
    // strings allowed, b is therefore dropped while a stays.
    const QVariantMap strings = IoMLuaUtils::createPropertyMap(state(), evaluate("{a = 'x', b = '12'}"),
                                                               IoMLuaUtils::AllowString, QStringLiteral("http: "), false);
    EXPECT_EQ(strings, (QVariantMap {{"a", QStringLiteral("x")}}));
    EXPECT_EQ(runtime.count("http: Unsupported value set for key b in property table. Number values are not "
                            "permitted in this case."),
              1);

    // An integer key is reported and skipped even though the mask lets its string value through.
    EXPECT_TRUE(IoMLuaUtils::createPropertyMap(state(), evaluate("{[1] = 'x'}"), 0xff, QStringLiteral("X "), false)
                    .isEmpty());
    EXPECT_EQ(runtime.count("X Only string keys are allowed in a property table."), 1);
    // Input that is no table gives an empty map and a log line, not a script error.
    EXPECT_TRUE(IoMLuaUtils::createPropertyMap(state(), evaluate("5"), 0xff, QStringLiteral("X "), false).isEmpty());
    EXPECT_EQ(runtime.count("X A property table is expected but the value passed in is not a table."), 1);

    const QVariantMap nested = IoMLuaUtils::createPropertyMap(
        state(), evaluate("{on = true, n = 2, t = {u = 'v'}, f = print}"), 0xff, QStringLiteral("Y "), true);
    EXPECT_EQ(nested.value("on"), QVariant(true));
    EXPECT_EQ(nested.value("n").toDouble(), 2.0);
    EXPECT_EQ(nested.value("t").toMap().value("u"), QVariant(QStringLiteral("v")));
    // A function has no counterpart in the map, so f is left out although the mask is 0xff, and
    // the other entries are kept.
    EXPECT_FALSE(nested.contains("f"));
}

// A script's table that holds itself must not recurse without end.
TEST_F(LuaTableHelpers, SelfHoldingPropertyTableIsCutOff)
{
    // The function is called on the spot because evaluate needs a single expression. Each level
    // finds self again, so only a depth limit can end the descent.
    const QVariantMap map = IoMLuaUtils::createPropertyMap(state(), evaluate("(function() local t = {x = 1} t.self = t "
                                                                             "return t end)()"),
                                                           0xff, QStringLiteral("Z "), false);
    EXPECT_EQ(map.value("x").toDouble(), 1.0);
    // The report comes once, at the level where the descent stops, and the entries of the outer
    // table are kept.
    EXPECT_EQ(runtime.count("Z Property table for key self is nested too deeply."), 1);
    // Only the result of evaluate is left on the stack, so each level must take off what it
    // pushed, also when the descent is cut short.
    EXPECT_EQ(lua_gettop(state()), 1);
}

TEST_F(LuaTableHelpers, VariablesTravelBothWays)
{
    // The empty table at index 3 cannot become a Variant. It is reported with its Lua index,
    // counted from 1, and left out of the result.
    std::vector<Variant> values = IoMLuaUtils::tableToVariables(evaluate("{10, 'a', {}}"), QStringLiteral("Trigger"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], intVariant(10));
    EXPECT_EQ(values[1], textVariant("a"));
    EXPECT_EQ(runtime.count("Trigger: Value at index 3 is not valid. Values for an array of captured variables must "
                            "be of type Variant, number, string or boolean."),
              1);

    // Key 3 is missing, so the run of keys ends at 2 and key 4 is reported and ignored; the gap is
    // not filled with an empty Variant.
    values = IoMLuaUtils::tableToVariables(evaluate("{[1] = 1, [2] = 2, [4] = 4}"), QStringLiteral("T"));
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(runtime.count("T: Invalid key detected and ignored. A variables array expects integer keys 1, 2, 3, "
                            "etc."),
              1);
    EXPECT_TRUE(IoMLuaUtils::tableToVariables(evaluate("'x'"), QStringLiteral("T")).empty());

    // With 1 as the last argument, three values leave the first two in the table.
    setGlobal("vars", IoMLuaUtils::variablesToTable(state(), {intVariant(1), textVariant("b"), intVariant(9)}, 1));
    EXPECT_TRUE(runtime.truth("return #vars == 2 and vars[1].integer == 1 and vars[2].string == 'b'"));
    // The table now holds Variant objects rather than plain Lua values, and these come back equal
    // to the ones put in.
    values = IoMLuaUtils::tableToVariables(Lua::Ref::global(state(), "vars"), QStringLiteral("T"));
    EXPECT_EQ(values, (std::vector<Variant> {intVariant(1), textVariant("b")}));
    // With 4 as the last argument, a single value leaves an empty table, not nil, so a script can
    // still take its length.
    setGlobal("none", IoMLuaUtils::variablesToTable(state(), {intVariant(1)}, 4));
    EXPECT_EQ(runtime.integer("return #none"), 0);
}

TEST_F(LuaTableHelpers, VariablesStartWith)
{
    const std::vector<Variant> captured {intVariant(1), textVariant("a")};
    // An empty prefix matches any captured list.
    EXPECT_TRUE(IoMLuaUtils::variablesStartWith(captured, {}));
    EXPECT_TRUE(IoMLuaUtils::variablesStartWith(captured, {intVariant(1)}));
    EXPECT_FALSE(IoMLuaUtils::variablesStartWith(captured, {intVariant(2)}));
    // The argument order matters: the second list is the prefix, and one longer than the captured
    // list cannot match, even if the shared part is equal.
    EXPECT_FALSE(IoMLuaUtils::variablesStartWith({intVariant(1)}, captured));
}

TEST(IoMVariableStream, WritesTypeByteThenIndex)
{
    IoMVariable variable;
    variable.index = 2;
    variable.valueType = IoMVariable::String;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << variable;
    }
    // The type takes one byte, 04, although the field is wider; the index follows as 16 bits, high
    // byte first: 00 02.
    EXPECT_EQ(bytes, QByteArray::fromHex("040002"));
    // The type byte is read back zero-extended.
    QDataStream in(QByteArray::fromHex("ff0005"));
    IoMVariable read;
    in >> read;
    EXPECT_EQ(read.valueType, 255u);
    EXPECT_EQ(read.index, 5);
    // The stream ends after the type byte. The variable keeps its defaults, including the type
    // whose byte was present, so a short read does not leave it half filled.
    QDataStream truncated(QByteArray::fromHex("04"));
    IoMVariable untouched;
    truncated >> untouched;
    EXPECT_EQ(untouched.index, -1);
    EXPECT_EQ(untouched.valueType, 0u);
}

} // namespace LuaTableHelpersTestFile
