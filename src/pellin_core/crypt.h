#pragma once

#include <cstdint>

// The byte scrambler of our scrambled data files: a keystream from a 32-bit
// shift register into which every plain byte is fed back. It hides data from a
// casual look; it is not encryption in the cryptographic sense.
//
// The register is owned by the caller and updated in place, so a long stream can
// be processed in pieces. Descrambling a run with the register value that
// scrambling started from restores the input and leaves the register in the same
// state as the scrambler's. Without a register the built-in starting value is
// used for that call only.
namespace Crypt {
// The register's built-in starting value and one step of it (shift right by
// one, the new top bit fed back from the taps); the fixture library's data
// files are decoded with the same register, one step per 32-bit word.
constexpr std::uint32_t BuiltInRegister = 0x1D872B41u;
std::uint32_t stepRegister(std::uint32_t reg);

void encrypt(std::uint32_t length, const void* input, void* output, std::uint32_t* reg = nullptr);
void decrypt(std::uint32_t length, const void* input, void* output, std::uint32_t* reg = nullptr);

} // namespace Crypt
