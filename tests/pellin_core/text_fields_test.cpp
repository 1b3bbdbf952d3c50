/*
 * Checks the helpers that move text between QString and byte fields of fixed size. Some fields may
 * be filled to the last byte without a terminator, while C strings keep room for one; in both, a
 * cut falls between whole UTF-8 characters.
 */
#include "pellin_core/text_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace TextFieldsTestFile {

TEST(FixedBufferText, TruncationKeepsWholeCharacters)
{
    const QString text = QString::fromUtf8("ab\u00e9c"); // the third character is 2 bytes
    // The text is 5 bytes long. A limit of 3 would split the two-byte character, so the result
    // stops at 2 bytes.
    EXPECT_EQ(utf8Truncated(text, 3), QByteArray("ab"));
    EXPECT_EQ(utf8Truncated(text, 4), QByteArray("ab\xc3\xa9"));
    EXPECT_EQ(utf8Truncated(text, 0), QByteArray());
    EXPECT_EQ(utf8Truncated(text, 100), text.toUtf8());
}

TEST(FixedBufferText, AFieldOfExactlyItsSizeHasNoTerminator)
{
    std::array<std::uint8_t, 4> field{};
    // The filler shows which bytes a call really wrote, including the zero padding after a short
    // text.
    field.fill(0xEE);
    writeUtf8Field(QStringLiteral("abcd"), field.data(), 4);
    EXPECT_EQ(field, (std::array<std::uint8_t, 4>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(readUtf8Field(field.data(), 4), QStringLiteral("abcd"));
    writeUtf8Field(QStringLiteral("ab"), field.data(), 4);
    EXPECT_EQ(field, (std::array<std::uint8_t, 4>{'a', 'b', 0, 0}));
    // A last byte that is not zero: all bytes, zeros inside included.
    const std::uint8_t inner[4] = {'a', 0, 'b', 'c'};
    EXPECT_EQ(readUtf8Field(inner, 4), QString::fromUtf8("a\0bc", 4));
    // The euro sign takes 3 bytes and 2 + 3 is more than 4, so only "ab" is written and counted.
    EXPECT_EQ(writeUtf8Bytes(QString::fromUtf8("ab\u20ac"), field.data(), 4), 2u);
}

TEST(FixedBufferText, CStringsEndInsideTheFieldAtACharacterBoundary)
{
    struct Case
    {
        QString text;
        std::size_t size;
        std::vector<std::uint8_t> expected;
    };
    // Size 4 leaves 3 bytes for text. A zero inside the text ends it, and the rest is padded.
    const Case cases[] = {
        {QStringLiteral("abcdef"), 4, {'a', 'b', 'c', 0}},
        {QString::fromUtf8("ab\u00e9"), 4, {'a', 'b', 0, 0}},
        {QString::fromUtf8("a\0bc", 4), 4, {'a', 0, 0, 0}},
        {QStringLiteral("x"), 1, {0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> field(c.size, 0xEE);
        copyToCString(c.text, field.data(), c.size);
        EXPECT_EQ(field, c.expected) << c.text.toStdString();
    }
    std::uint8_t untouched = 0xEE;
    // Size 0 has no room even for a terminator, so the byte must stay as it was.
    copyToCString(QStringLiteral("x"), &untouched, 0);
    EXPECT_EQ(untouched, 0xEE);
}

} // namespace TextFieldsTestFile
