/*
 * Pins the CRC-32 variants to the published check values and tests how a register is carried
 * between calls. The generate functions take 0 as the start value for a new text, while
 * crc32Update works on the bare register, so its caller chooses the start value and any final
 * inversion.
 */
#include "pellin_core/crc32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Crc32TestFile {

// The tests pass a length of 9, leaving out the terminating null byte.
const char CheckText[] = "123456789";

TEST(Crc32, CatalogueCheckValues)
{
    // Check values of the CRC catalogue for the text "123456789".
    EXPECT_EQ(Crc32b::generate(CheckText, 9, 0), 0xCBF43926u);                                  // CRC-32 (zlib)
    // This is the complement of the MPEG-2 value below: ~0xFC891918 = 0x0376E6E7.
    EXPECT_EQ(Crc32a::generate(CheckText, 9, 0), 0xFC891918u);                                  // CRC-32/BZIP2
    EXPECT_EQ(crc32Update(CheckText, 9, 0xFFFFFFFFu), 0x0376E6E7u);                             // CRC-32/MPEG-2
    EXPECT_EQ(~crc32Update(CheckText, 9, 0), 0x765E7680u);                                      // CRC-32/CKSUM core
    EXPECT_EQ(crcUpdateWithTable(CrcForm::Reflected, CheckText, 9, 0xFFFFFFFFu), 0x340BC6D9u);  // CRC-32/JAMCRC
    EXPECT_EQ(crcUpdateWithTable(CrcForm::MsbFirst, CheckText, 9, 0xFFFFFFFFu), 0x0376E6E7u);
    // An even length runs only the two-byte passes.
    EXPECT_EQ(Crc32b::generate("12345678", 8, 0), 0x9AE0DAAFu);
}

TEST(Crc32, ZeroAndEmptyInputs)
{
    const unsigned char zeros[4] = {0, 0, 0, 0};
    // A bare register of 0 stays 0 over zero bytes, so with that start value leading zeros go
    // unnoticed.
    EXPECT_EQ(crc32Update(zeros, 4, 0), 0u);
    EXPECT_EQ(crc32Update(CheckText, 0, 0x12345678u), 0x12345678u);
    EXPECT_EQ(Crc32a::generate(CheckText, 0, 0x12345678u), 0x12345678u);
    EXPECT_EQ(Crc32b::generate(CheckText, 0, 0x12345678u), 0x12345678u);
    // With length 0 verify compares the expected value with the register itself.
    EXPECT_TRUE(Crc32a::verify(CheckText, 0, 0xABCDEF01u, 0xABCDEF01u));
    EXPECT_FALSE(Crc32a::verify(CheckText, 0, 0xABCDEF00u, 0xABCDEF01u));
}

TEST(Crc32, PiecesChainThroughTheRegister)
{
    // The result for one piece is the start value for the next. Splits 0 and 9 make one piece
    // empty, which must leave the register as it was.
    for (std::uint32_t split = 0; split <= 9; ++split) {
        SCOPED_TRACE(split);
        EXPECT_EQ(Crc32b::generate(CheckText + split, 9 - split, Crc32b::generate(CheckText, split, 0)), 0xCBF43926u);
        EXPECT_EQ(Crc32a::generate(CheckText + split, 9 - split, Crc32a::generate(CheckText, split, 0)), 0xFC891918u);
        EXPECT_EQ(crc32Update(CheckText + split, 9 - split, crc32Update(CheckText, split, 0xFFFFFFFFu)), 0x0376E6E7u);
    }
}

TEST(Crc32, VerifyAndCheck)
{
    EXPECT_TRUE(Crc32a::verify(CheckText, 9, 0xFC891918u, 0));
    EXPECT_FALSE(Crc32a::verify(CheckText, 9, 0xFC891919u, 0));
    EXPECT_TRUE(Crc32b::verify(CheckText, 9, 0xCBF43926u, 0));
    EXPECT_FALSE(Crc32b::verify(CheckText, 8, 0xCBF43926u, 0));
    EXPECT_TRUE(crc32Check(CheckText, 9, 0x0376E6E7u, 0xFFFFFFFFu));
    // The same text and check value fail with another start value.
    EXPECT_FALSE(crc32Check(CheckText, 9, 0x0376E6E7u, 0));
}

} // namespace Crc32TestFile
