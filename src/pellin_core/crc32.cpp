#include "pellin_core/crc32.h"

#include <array>

namespace {

using CrcTable = std::array<std::uint32_t, 256>;

const CrcTable& msbFirstTable()
{
    static const CrcTable table = [] {
        CrcTable t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    return table;
}

const CrcTable& reflectedTable()
{
    static const CrcTable table = [] {
        CrcTable t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 1u) ? (r >> 1) ^ 0xEDB88320u : (r >> 1);
            t[i] = r;
        }
        return t;
    }();
    return table;
}

inline std::uint32_t stepMsbFirst(const CrcTable& t, std::uint32_t crc, std::uint8_t byte)
{
    return (crc << 8) ^ t[(crc >> 24) ^ byte];
}

inline std::uint32_t stepReflected(const CrcTable& t, std::uint32_t crc, std::uint8_t byte)
{
    return (crc >> 8) ^ t[(crc ^ byte) & 0xFFu];
}

// An odd first byte alone, then two bytes per pass.
template<typename Step>
std::uint32_t runUpdate(const CrcTable& t, Step step, const void* data, std::uint32_t length, std::uint32_t crc)
{
    if (length == 0 || data == nullptr)
        return crc;
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (length & 1u)
        crc = step(t, crc, *p++);
    for (std::uint32_t pairs = length / 2; pairs > 0; --pairs) {
        crc = step(t, crc, p[0]);
        crc = step(t, crc, p[1]);
        p += 2;
    }
    return crc;
}

} // namespace

std::uint32_t crc32Update(const void* data, std::uint32_t length, std::uint32_t crc)
{
    return runUpdate(msbFirstTable(), stepMsbFirst, data, length, crc);
}

bool crc32Check(const void* data, std::uint32_t length, std::uint32_t expected, std::uint32_t crc)
{
    return crc32Update(data, length, crc) == expected;
}

std::uint32_t crcUpdateWithTable(CrcForm form, const void* data, std::uint32_t length, std::uint32_t crc)
{
    if (form == CrcForm::Reflected)
        return runUpdate(reflectedTable(), stepReflected, data, length, crc);
    return crc32Update(data, length, crc);
}

namespace Crc32a {

std::uint32_t generate(const void* data, std::uint32_t length, std::uint32_t crc)
{
    if (length == 0)
        return crc;
    return ~crc32Update(data, length, ~crc);
}

bool verify(const void* data, std::uint32_t length, std::uint32_t expected, std::uint32_t crc)
{
    return expected == generate(data, length, crc);
}

} // namespace Crc32a

namespace Crc32b {

std::uint32_t generate(const void* data, std::uint32_t length, std::uint32_t crc)
{
    return ~crcUpdateWithTable(CrcForm::Reflected, data, length, ~crc);
}

bool verify(const void* data, std::uint32_t length, std::uint32_t expected, std::uint32_t crc)
{
    return expected == generate(data, length, crc);
}

} // namespace Crc32b
