#pragma once

#include <cstdint>

// Table-driven 32-bit CRCs of the polynomial 0x04C11DB7, in the MSB-first form
// and in the reflected form. The register is passed in and returned so that long
// data can be checked in pieces.

// MSB-first register update with no inversion on entry or exit. Length 0
// returns the register.
std::uint32_t crc32Update(const void* data, std::uint32_t length, std::uint32_t crc);
// Whether crc32Update(data, length, crc) equals the expected value.
bool crc32Check(const void* data, std::uint32_t length, std::uint32_t expected, std::uint32_t crc);

enum class CrcForm : int {
    MsbFirst = 0,  // register = (register << 8) ^ table[(register >> 24) ^ byte]
    Reflected = 1, // register = (register >> 8) ^ table[(register ^ byte) & 255]
};

std::uint32_t crcUpdateWithTable(CrcForm form, const void* data, std::uint32_t length, std::uint32_t crc);

// MSB-first with the register inverted on entry and exit; with register 0 this
// is CRC-32/BZIP2.
namespace Crc32a {
std::uint32_t generate(const void* data, std::uint32_t length, std::uint32_t crc);
bool verify(const void* data, std::uint32_t length, std::uint32_t expected, std::uint32_t crc);
} // namespace Crc32a

// Reflected with the register inverted on entry and exit; with register 0 this
// is the standard CRC-32 of zlib and zip.
namespace Crc32b {
std::uint32_t generate(const void* data, std::uint32_t length, std::uint32_t crc);
bool verify(const void* data, std::uint32_t length, std::uint32_t expected, std::uint32_t crc);
} // namespace Crc32b
