#pragma once

// The editable value of one function of one fixture element, as the live
// parameter editor and the look refresh of the model operations hold it
// between a look and the fixtures, and as the engine reports what a
// parameter plays now: the fields of a value look element spread out, with
// flags telling whether it is set, carries effect settings or is released.

#include <cstdint>

class Lkel;

struct FunctionValue
{
    enum Flag : std::uint16_t {
        Set = 1,
        HasEffect = 2,
        Released = 4,
    };
    static constexpr std::uint16_t Unset = 0xFFFF;

    std::uint16_t value = Unset; // DMX value, 8 or 16 bits
    std::uint16_t flags = 0;
    std::uint32_t levelMode = 0; // 4 bits, copied through
    std::uint32_t effectKind = 0; // 5 bits; 0 no effect
    std::uint32_t effectDepth = 0; // 0 to 0xFFFF
    std::uint32_t effectPeriod = 0;
    std::uint32_t effectOffset = 0;
    std::uint32_t effectSize = 0;
    std::uint16_t effectSpread = 0; // 0 to 4
    std::uint16_t effectSharedSize = 0; // 3 bits
    bool effectMirror = false; // look element flag bit 0
    bool effectReverse = false; // bit 1
    bool effectSnapRelease = false; // bit 4

    bool isSet() const { return (flags & Set) != 0; }
    // Back to the state of a value never loaded or set.
    void reset() { *this = FunctionValue(); }

    // Reads a look element: a release only marks the value released; any
    // other element sets the value and, with an effect, its settings.
    void read(const Lkel& element);
    // The value look element of element `elementId`, function `functionId`.
    Lkel toLkel(std::uint16_t elementId, std::uint8_t functionId) const;

    bool operator==(const FunctionValue&) const = default;
};
