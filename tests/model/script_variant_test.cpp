/*
 * Checks how a Variant holding nothing, an integer, a real, a string or an IP address converts,
 * prints, copies and compares. Reals are 16.16 fixed point, so 65536 is 1.0, and an integer may
 * carry a range that serves as the divisor when it becomes a fraction. The helpers build a value
 * or read its text, and the tests then look at the returned bool, the result and the error message
 * together. A failed conversion has to leave its output untouched, which is why results are preset
 * to recognisable values.
 */
#include "model/core/script_variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ScriptVariantTestFile {

using ScriptApi::Variant;

// The default range of -1 marks the integer as unbound, so it has no fraction.
Variant intValue(std::int32_t value, std::int32_t range = -1)
{
    Variant v;
    v.setInt(value, range);
    return v;
}

Variant realValue(std::int32_t fixed)
{
    Variant v;
    v.setReal(fixed);
    return v;
}

// A string value may hold a null pointer with toString still succeeding. Building a std::string
// from null is undefined, so null is turned into a visible marker.
std::string text(const Variant& v)
{
    const char* result = nullptr;
    EXPECT_TRUE(v.toString(result));
    return result ? result : "<null>";
}

TEST(VariantTest, DefaultIsNoneAndEveryConversionFails)
{
    const Variant v;
    const char* error = nullptr;
    std::int32_t number = 77;
    std::uint32_t address = 77;
    const char* string = "untouched";
    EXPECT_FALSE(v.toInt(number, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to integer");
    EXPECT_FALSE(v.toReal(number, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to real");
    EXPECT_FALSE(v.toFraction(number, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to fraction");
    EXPECT_FALSE(v.toString(string, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to string");
    EXPECT_FALSE(v.toIpAddress(address, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to ip address");
    EXPECT_EQ(number, 77);
    EXPECT_EQ(address, 77u);
    EXPECT_STREQ(string, "untouched");
    EXPECT_EQ(v.getRange(), -1);
    EXPECT_TRUE(v == Variant());
    // A null error pointer still fails cleanly.
    EXPECT_FALSE(v.toInt(number));
    EXPECT_EQ(number, 77);
}

TEST(VariantTest, NumberConversions)
{
    std::int32_t result = 0;
    // -98304 is -1.5, and the result is -1: the conversion cuts towards zero, where a plain right
    // shift would give -2. Likewise 131071, just under 2.0, gives 1.
    ASSERT_TRUE(realValue(-98304).toInt(result));
    EXPECT_EQ(result, -1);
    ASSERT_TRUE(realValue(131071).toInt(result));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(intValue(255, 255).toFraction(result));
    EXPECT_EQ(result, 65536);
    // 128 * 65536 / 255 is 32896.5 and a little more, so the expected 32896 shows that the
    // quotient is cut, not rounded.
    ASSERT_TRUE(intValue(128, 255).toFraction(result));
    EXPECT_EQ(result, 32896);
    // 40000 lies beyond the 32767 a 16.16 real can hold. Its shifted bits are kept as they are, so
    // bit 31 is set and the result is negative.
    ASSERT_TRUE(intValue(40000).toReal(result));
    EXPECT_LT(result, 0);
    EXPECT_EQ(result, static_cast<std::int32_t>(40000u << 16));

    const char* error = nullptr;
    // A range of 0 would mean dividing by zero and -1 means no range; both are refused with the
    // same message, and the preset 9 survives.
    for (std::int32_t range : {0, -1}) {
        result = 9;
        EXPECT_FALSE(intValue(5, range).toFraction(result, &error));
        EXPECT_STREQ(error, "Can't convert unbound integer to fraction");
        EXPECT_EQ(result, 9);
    }

    Variant address;
    address.setIpAddress(0xC0A80001u);
    // An address becomes a real by keeping its 32 bits, without scaling; the top bit of 0xC0A80001
    // makes the number negative.
    ASSERT_TRUE(address.toReal(result));
    EXPECT_EQ(result, static_cast<std::int32_t>(0xC0A80001u));
    EXPECT_FALSE(address.toFraction(result, &error));
    EXPECT_STREQ(error, "Can't convert ip address to fraction");
    EXPECT_EQ(text(address), "192.168.0.1");
    std::uint32_t back = 0;
    ASSERT_TRUE(intValue(-1).toIpAddress(back));
    EXPECT_EQ(back, 0xffffffffu);
    EXPECT_FALSE(realValue(1).toIpAddress(back, &error));
    EXPECT_STREQ(error, "Can't convert real to ip address");

    Variant string;
    string.setString("12");
    EXPECT_FALSE(string.toInt(result, &error));
    EXPECT_STREQ(error, "Can't convert string to integer");
    EXPECT_FALSE(string.toFraction(result, &error));
    EXPECT_STREQ(error, "Can't convert string to fraction");
}

TEST(VariantTest, RealText)
{
    // Text has at most three decimals, cut and not rounded: 4096 is 0.0625 and prints "0.062", 65
    // is 0.00099 and prints "0.0". Trailing zeros go, but one decimal stays. -16384 must keep its
    // sign although its whole part is 0, and the lowest value has no positive counterpart in 32
    // bits.
    const struct {
        std::int32_t fixed;
        const char* text;
    } cases[] = {
        {98304, "1.5"}, {131072, "2.0"}, {8192, "0.125"}, {3277, "0.05"}, {4096, "0.062"},
        {6553, "0.099"}, {66, "0.001"}, {65, "0.0"}, {33, "0.0"}, {65535, "0.999"},
        {-98304, "-1.5"}, {-16384, "-0.25"}, {-32768, "-0.5"}, {-131072, "-2.0"},
        {2147483647, "32767.999"}, {-2147483648, "-32768.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(realValue(c.fixed)), c.text) << c.fixed;
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(text(intValue(-2147483647 - 1)), "-2147483648");
}

TEST(VariantTest, StringsOwnTheirText)
{
    const char source[] = "abcdef";
    Variant v;
    v.setString(source, 3);
    EXPECT_EQ(text(v), "abc");
    // A length of -1 reads up to the terminator, so the "z" behind the embedded zero is dropped.
    v.setString("xy\0z", -1);
    EXPECT_EQ(text(v), "xy");

    Variant ranged = intValue(7, 255);
    ranged.setString("on");
    // setString leaves the range from the earlier setInt in place. Equality includes the range, so
    // the same text in a fresh value, whose range is -1, does not match.
    EXPECT_EQ(ranged.getRange(), 255);
    Variant fresh;
    fresh.setString("on");
    EXPECT_FALSE(ranged == fresh);

    Variant& self = fresh;
    // Self-assignment has to keep the text: releasing the old string before copying would lose the
    // source.
    fresh = self;
    EXPECT_EQ(text(fresh), "on");
    fresh.setString(nullptr);
    const char* none = "x";
    EXPECT_TRUE(fresh.toString(none));
    EXPECT_EQ(none, nullptr);
    Variant other;
    other.setString(nullptr);
    EXPECT_TRUE(fresh == other);
    // A null string equals another null string but not an empty one, so comparing must tell the
    // two apart.
    other.setString("");
    EXPECT_FALSE(fresh == other);

    // Assigning a String to an Int and back shares no text.
    Variant number = intValue(1);
    Variant word;
    word.setString("lamp");
    number = word;
    word.setInt(3, -1);
    EXPECT_EQ(text(number), "lamp");
    word = number;
    number.setReal(65536);
    EXPECT_EQ(text(word), "lamp");
    // Setting a value from its own text.
    const char* own = nullptr;
    ASSERT_TRUE(word.toString(own));
    // The argument points into the buffer that word itself owns, so the new text must be copied
    // before the old buffer is released.
    word.setString(own + 1);
    EXPECT_EQ(text(word), "amp");
}

TEST(VariantTest, EqualityComparesKindRangeAndContent)
{
    EXPECT_FALSE(intValue(5, 255) == intValue(5, -1));
    EXPECT_TRUE(intValue(5, 255) == intValue(5, 255));
    // Both hold the number 65536, yet one is the integer 65536 and the other the real 1.0, so the
    // kind decides.
    EXPECT_FALSE(intValue(65536) == realValue(65536));
    Variant a;
    a.setString("lamp");
    Variant b(a);
    EXPECT_TRUE(a == b);
    EXPECT_NE(std::strcmp(text(a).c_str(), ""), 0);
}

} // namespace ScriptVariantTestFile
