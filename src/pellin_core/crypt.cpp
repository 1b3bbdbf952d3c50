#include "pellin_core/crypt.h"

namespace {

// Part of the scrambled file format: files written with other constants cannot
// be read back.
using Crypt::BuiltInRegister;

// Shift right by one; the new top bit is the XOR of bits 0, 10, 30 and 31 of
// the old value (x^32 + x^22 + x^2 + x + 1).
inline std::uint32_t step(std::uint32_t reg)
{
    const std::uint32_t feedback = (reg ^ (reg >> 10) ^ (reg >> 30) ^ (reg >> 31)) & 1u;
    return (reg >> 1) | (feedback << 31);
}

inline std::uint32_t spread(std::uint8_t byte)
{
    return std::uint32_t(byte) * 0x01010101u;
}

} // namespace

namespace Crypt {

std::uint32_t stepRegister(std::uint32_t reg) { return step(reg); }

void encrypt(std::uint32_t length, const void* input, void* output, std::uint32_t* reg)
{
    std::uint32_t local = BuiltInRegister;
    std::uint32_t& r = reg ? *reg : local;
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    for (std::uint32_t i = 0; i < length; ++i) {
        const std::uint8_t plain = in[i];
        const auto key = static_cast<std::uint8_t>(r >> 1);
        r = step(r);
        out[i] = plain ^ key;
        r ^= spread(plain);
    }
}

void decrypt(std::uint32_t length, const void* input, void* output, std::uint32_t* reg)
{
    std::uint32_t local = BuiltInRegister;
    std::uint32_t& r = reg ? *reg : local;
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    for (std::uint32_t i = 0; i < length; ++i) {
        const auto key = static_cast<std::uint8_t>(r >> 1);
        r = step(r);
        const std::uint8_t plain = in[i] ^ key;
        out[i] = plain;
        r ^= spread(plain);
    }
}

} // namespace Crypt
