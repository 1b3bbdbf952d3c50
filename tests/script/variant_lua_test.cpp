/*
 * Runs short Lua chunks and compares what they return, as a Variant, with one built directly in
 * C++. The fixture registers the Variant class in its own Lua state, and result() runs a chunk and
 * converts its first result through variantFromLua. Tests that need raw Lua types, several results
 * or an error message read the state's stack or the text from lua.run instead, where an empty text
 * means success. The make functions build the expected values, and the defaults test calls the C++
 * conversions without any Lua state.
 */
#include "lua_test_state.h"

#include "model/core/script_variant.h"
#include "script/lua_call_error.h"
#include "script/lua_namespace.h"
#include "script/variant_class.h"
#include "script/variant_lua.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace VariantLuaTestFile {

using ScriptApi::Variant;

class VariantLuaTest : public ::testing::Test
{
protected:
    VariantLuaTest()
    {
        // Must come before any chunk runs, since the scripts call Variant and variant_text as
        // globals.
        ScriptApi::registerVariantClass(Lua::Namespace::global(lua.state));
        lua_register(lua.state, "variant_text", &ScriptApi::variantToString);
    }

    // The chunk's first result through variantFromLua.
    Variant result(const std::string& code)
    {
        // Index 1 is read after every run, so this relies on lua.run leaving only the latest
        // chunk's results on the stack.
        Variant value;
        const std::string failure = lua.run(code);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after a failure the caller still gets a Variant to compare.
        EXPECT_EQ(failure, "") << code;
        Lua::CallError error;
        EXPECT_TRUE(ScriptApi::variantFromLua(lua.state, 1, value, error)) << code << ": " << error.text;
        return value;
    }

    LuaTestState lua;
};

// A plain Lua integer arrives with range 255 and a boolean with range -1, so the expected range is
// part of each comparison.
Variant makeInt(std::int32_t value, std::int32_t range)
{
    Variant v;
    v.setInt(value, range);
    return v;
}

// Takes 16.16 fixed point: 65536 is 1.0, so 98304 is 1.5.
Variant makeReal(std::int32_t fixed)
{
    Variant v;
    v.setReal(fixed);
    return v;
}

Variant makeString(const char* text)
{
    Variant v;
    v.setString(text);
    return v;
}

Variant makeAddress(std::uint32_t address)
{
    Variant v;
    v.setIpAddress(address);
    return v;
}

struct FromLuaCase {
    const char* code;
    Variant expected;
};

TEST_F(VariantLuaTest, LuaValuesBecomeVariants)
{
    // Reals are cut toward zero: -1.99999 x 65536 is -131071.34 and gives -131071, where rounding
    // down would give -131072. Reals too large for the fixed format stop at its limits, and
    // not-a-number becomes 0. Nil, tables and functions convert without error to an empty Variant.
    const FromLuaCase cases[] = {
        {"return 7", makeInt(7, 255)},
        {"return -2147483648", makeInt(std::numeric_limits<std::int32_t>::min(), 255)},
        {"return true", makeInt(1, -1)},
        {"return false", makeInt(0, -1)},
        {"return 1.5", makeReal(98304)},
        {"return 3.0", makeReal(3 * 65536)},
        {"return -1.99999", makeReal(-131071)},
        // Single precision first: 0.1 is 0.100000001490116, x 65536 truncated.
        {"return 0.1", makeReal(6553)},
        {"return 1e30", makeReal(std::numeric_limits<std::int32_t>::max())},
        {"return -1e300", makeReal(std::numeric_limits<std::int32_t>::min())},
        {"return 0/0", makeReal(0)},
        {"return 'ab'", makeString("ab")},
        {"return Variant(3, 10)", makeInt(3, 10)},
        {"return nil", Variant()},
        {"return {}", Variant()},
        {"return print", Variant()},
    };
    for (const FromLuaCase& c : cases)
        EXPECT_TRUE(result(c.code) == c.expected) << c.code;
}

TEST_F(VariantLuaTest, IntegersBeyond32BitsAndForeignUserdataAreRefused)
{
    // The two integers lie one past either end of the 32-bit range. Unlike a large float, which is
    // held at the limit, an integer that does not fit is an error.
    for (const char* code : {"return 2147483648", "return -2147483649", "return io.stdout"}) {
        ASSERT_EQ(lua.run(code), "");
        // Filled beforehand so that a refused conversion is seen to leave its output untouched.
        Variant value = makeString("kept");
        Lua::CallError error;
        EXPECT_FALSE(ScriptApi::variantFromLua(lua.state, 1, value, error)) << code;
        EXPECT_TRUE(error.isSet()) << code;
        EXPECT_TRUE(value == makeString("kept")) << code;
    }
}

struct ScriptCase {
    const char* code;
    Variant expected;
};

TEST_F(VariantLuaTest, ConstructorAndArithmetic)
{
    // Sums and differences of reals come out whole, cut toward zero: 1.5 + 1.25 gives 2 and -1.5 +
    // 0 gives -1, while products and quotients keep their fraction. Integer division also cuts
    // toward zero, so -7 / 2 is -3, where Lua's own // gives -4. Integer results wrap at 32 bits:
    // 65536 x 65536 is 2^32, which leaves 0. They come back as plain Lua integers, so the
    // operands' ranges are lost and 255 appears. A string operand such as 'x' counts as 0.
    const ScriptCase cases[] = {
        {"return Variant(3)", makeReal(3 * 65536)},
        {"return Variant(3, 10)", makeInt(3, 10)},
        {"return Variant('x')", makeString("x")},
        {"return Variant({})", Variant()},
        {"return Variant()", Variant()},
        {"return Variant(1.5, 'a')", makeReal(98304)},
        {"return Variant(1.5) + Variant(1.25)", makeReal(2 * 65536)},
        {"return Variant(1.5) - Variant(0.25)", makeReal(1 * 65536)},
        {"return Variant(-1.5) + 0", makeReal(-1 * 65536)},
        {"return Variant(3) + true", makeReal(4 * 65536)},
        {"return Variant(1.5) * 2", makeReal(3 * 65536)},
        {"return 2 * Variant(1.5)", makeReal(3 * 65536)},
        {"return Variant(1) / 4", makeReal(16384)},
        {"return Variant(7, 10) / 2", makeInt(3, 255)},
        {"return Variant(-7, 10) / 2", makeInt(-3, 255)},
        {"return Variant(7, 10) + Variant(5, 100)", makeInt(12, 255)},
        {"return Variant(7, 10) - 'x'", makeInt(7, 255)},
        {"return Variant(2147483647, 0) + 1", makeInt(std::numeric_limits<std::int32_t>::min(), 255)},
        {"return Variant(65536, 0) * 65536", makeInt(0, 255)},
        {"return Variant('ab') .. 5", makeString("ab5")},
        {"return 5 .. Variant(1.5)", makeString("51.5")},
        {"return Variant() .. 'x'", makeString("x")},
    };
    for (const ScriptCase& c : cases) {
        const Variant value = result(c.code);
        EXPECT_TRUE(value == c.expected) << c.code << ": kind " << value.kind();
    }
    // Integer results are Lua integers, real ones floats.
    ASSERT_EQ(lua.run("return Variant(7, 10) / 2, Variant(1.5) + Variant(1.25)"), "");
    // The second sum is a whole 2.0 but must stay a float.
    EXPECT_TRUE(lua_isinteger(lua.state, 1));
    EXPECT_FALSE(lua_isinteger(lua.state, 2));
}

TEST_F(VariantLuaTest, ARealDivisorOfZeroGivesAnInfinity)
{
    // Read straight from the stack, because converting to a Variant would hold the infinity at the
    // largest fixed value and hide it.
    ASSERT_EQ(lua.run("return Variant(1.5) / 0"), "");
    EXPECT_EQ(lua_tonumber(lua.state, 1), std::numeric_limits<double>::infinity());
}

TEST_F(VariantLuaTest, HostileOperandsRaiseLuaErrors)
{
    // Each would trap the process in an integer division, or is not a Variant.
    EXPECT_THAT(lua.run("return Variant(7, 10) / 0"), ::testing::HasSubstr("attempt to perform 'n//0'"));
    // The string counts as 0, so this ends in the same error as the line before.
    EXPECT_THAT(lua.run("return Variant(7, 10) / 'x'"), ::testing::HasSubstr("attempt to perform 'n//0'"));
    // The quotient would be 2147483648, one more than a 32-bit integer holds.
    EXPECT_THAT(lua.run("return Variant(-2147483648, 0) / -1"), ::testing::HasSubstr("integer division overflow"));
    EXPECT_THAT(lua.run("return Variant(1.5, 10)"), ::testing::HasSubstr("number has no integer representation"));
    // With a range given, the value must be a 32-bit integer. Lua's ^ yields a float, and 2^40 is
    // whole but too large.
    EXPECT_THAT(lua.run("return Variant(2^40, 10)"), ::testing::HasSubstr("number has no integer representation"));
    EXPECT_NE(lua.run("return Variant(1) + io.stdout"), "");
    EXPECT_NE(lua.run("return Variant(1) + (1 << 40)"), "");
    // The state is still usable.
    EXPECT_TRUE(lua.truth("return (Variant(2, 0) + 1) == 3"));
}

TEST_F(VariantLuaTest, AJoinPastTheMemoryCapFails)
{
    // The cap is set relative to what the state already uses, leaving 1 MiB (1048576 bytes). Lua
    // joins from the right, so s, s .. 'y' and the final text need 400000 + 400001 + 800001 bytes.
    lua.budget.cap = lua.budget.used + (1u << 20);
    EXPECT_THAT(lua.run("local s = string.rep('x', 400000) return Variant(s) .. s .. 'y'"),
                ::testing::HasSubstr("not enough memory"));
}

TEST_F(VariantLuaTest, TextOfAnEmptyVariantIsNil)
{
    // The range does not show in the text: Variant(3, 10) reads "3".
    ASSERT_EQ(lua.run("return variant_text(Variant()), variant_text(Variant(2.5)), variant_text(Variant(3, 10))"), "");
    EXPECT_TRUE(lua_isnil(lua.state, 1));
    EXPECT_STREQ(lua_tostring(lua.state, 2), "2.5");
    EXPECT_STREQ(lua_tostring(lua.state, 3), "3");
    EXPECT_TRUE(lua.truth("return tostring(Variant('ab')) == 'ab'"));
}

TEST_F(VariantLuaTest, PropertiesTestsAndSetters)
{
    EXPECT_TRUE(lua.truth("local v = Variant(3, 10) return v:is_integer() and v.range == 10 and "
                          "math.abs(v.fraction - 0.3) < 1e-4"));
    EXPECT_TRUE(lua.truth("local v = Variant(5) return v:is_real() and v.real == 5.0"));
    // Setting a range turns a real into an integer, cutting 2.7 to 2; a string has no number to
    // keep and becomes 0.
    EXPECT_TRUE(lua.truth("local v = Variant(2.7) v.range = 100 return v:is_integer() and v.integer == 2 "
                          "and v.range == 100"));
    EXPECT_TRUE(lua.truth("local v = Variant('x') v.integer = 7 return v:is_integer() and v.integer == 7 "
                          "and v.range == -1"));
    EXPECT_TRUE(lua.truth("local v = Variant('x') v.range = 5 return v.integer == 0 and v.range == 5"));
    // The address has its top bit set, so the same 32 bits read as a signed integer are negative.
    EXPECT_TRUE(lua.truth("local v = Variant(1) v.ip_address = 0x80000001 return v:is_ip_address() "
                          "and v.integer < 0 and v.string == '128.0.0.1'"));
    EXPECT_THAT(lua.run("local v = Variant(1) v.ip_address = 1.5"),
                ::testing::HasSubstr("number has no integer representation"));
    EXPECT_THAT(lua.run("Variant(1).fraction = 2"), ::testing::HasSubstr("'fraction' is read-only"));
}

TEST_F(VariantLuaTest, IpAddressFromText)
{
    LogCapture log;
    // v is deliberately a global, so that it outlives this chunk and the next line can fetch it.
    ASSERT_TRUE(lua.truth("v = Variant(5) v.ip_address = '10.0.0.1' return v:is_ip_address()"));
    EXPECT_TRUE(result("return v") == makeAddress(0x0A000001u));
    // Too few or too many parts, a part over 255, letters, empty parts and a sign are each
    // refused. The refusal is a log line and not a Lua error, and w keeps its old value.
    for (const char* text : {"10.0.0", "10.0.0.256", "a.b.c.d", "10..0.1", "1.2.3.4.", "", "1.2.3.4.5", "-1.2.3.4"}) {
        // Cleared each round so that an earlier text's line cannot satisfy the check.
        log.lines.clear();
        ASSERT_EQ(lua.run(std::string("w = Variant(3, 10) w.ip_address = '") + text + "'"), "") << text;
        EXPECT_TRUE(result("return w") == makeInt(3, 10)) << text;
        EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal,
                            std::string("Script API: Cannot set IP address from string ") + text))
            << text;
    }
    // A text with a format directive reaches the line as text.
    log.lines.clear();
    // w is the global left by the loop's last round.
    ASSERT_EQ(lua.run("w.ip_address = '%s%n'"), "");
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal, "Script API: Cannot set IP address from string %s%n"));
}

TEST(VariantDefaults, ConversionsWithADefault)
{
    // Each default differs from what the value itself would give, so a result shows which of the
    // two was used.
    const Variant none;
    const Variant text = makeString("12");
    const Variant integer = makeInt(3, 10);
    const Variant unbound = makeInt(3, 0);
    const Variant real = makeReal(98304 + 1); // a hair above 1.5
    const Variant address = makeAddress(0x0A000001u);

    EXPECT_EQ(ScriptApi::toIntOr(integer, -9), 3);
    EXPECT_EQ(ScriptApi::toIntOr(text, -9), -9);
    EXPECT_EQ(ScriptApi::toIntOr(none, -9), -9);
    EXPECT_FLOAT_EQ(ScriptApi::toRealOr(real, -1.0f), 98305.0f / 65536.0f);
    EXPECT_FLOAT_EQ(ScriptApi::toRealOr(text, -1.0f), -1.0f);
    // The fraction is computed in fixed point with integer division: 3 x 65536 / 10 is 19660, a
    // little under 0.3.
    EXPECT_FLOAT_EQ(ScriptApi::toFractionOr(integer, -1.0f), static_cast<float>(3 * 65536 / 10) / 65536.0f);
    // A range of 0 has no fraction, so the default is returned.
    EXPECT_FLOAT_EQ(ScriptApi::toFractionOr(unbound, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(ScriptApi::toFractionOr(address, -1.0f), -1.0f);
    EXPECT_STREQ(ScriptApi::toStringOr(integer, "d"), "3");
    EXPECT_STREQ(ScriptApi::toStringOr(none, "d"), "d");
    EXPECT_EQ(ScriptApi::toIpOr(address, 7u), 0x0A000001u);
    EXPECT_EQ(ScriptApi::toIpOr(real, 7u), 7u);
    EXPECT_TRUE(ScriptApi::toBoolOr(integer, false));
    // A stored 0 is a real answer and wins over the default of true.
    EXPECT_FALSE(ScriptApi::toBoolOr(makeInt(0, 255), true));
    EXPECT_TRUE(ScriptApi::toBoolOr(text, true));
    // 1.5 x 100 = 150; -0.999 x 100 truncated toward zero is -99.
    EXPECT_EQ(ScriptApi::toPercentOr(real, -1), 150);
    EXPECT_EQ(ScriptApi::toPercentOr(makeReal(-65470), -1), -99);
    EXPECT_EQ(ScriptApi::toPercentOr(text, -1), -1);
}

TEST_F(VariantLuaTest, TextOfAReference)
{
    ASSERT_EQ(lua.run("return 'ab', 12, nil, {}"), "");
    EXPECT_STREQ(ScriptApi::luaRefToCString(lua.state, 1), "ab");
    EXPECT_STREQ(ScriptApi::luaRefToCString(lua.state, 2), "12");
    // Nil and tables have no text and give a null pointer, while a number reads as its digits.
    EXPECT_EQ(ScriptApi::luaRefToCString(lua.state, 3), nullptr);
    EXPECT_EQ(ScriptApi::luaRefToCString(lua.state, 4), nullptr);
}

} // namespace VariantLuaTestFile
