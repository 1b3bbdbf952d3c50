#pragma once

// One output slot of a universe as a driver holds it: not a copied value but
// where the value comes from (a play parameter's live output byte or a
// constant), with a park value and two override layers above it. Resolved
// into the slot's value once per tick.

#include <cstdint>

struct OutputChannel
{
    enum Flag : std::uint8_t {
        PointerSource = 0x01,
        ConstantSource = 0x02,
        Parked = 0x04,
        Override2 = 0x08,
        Override3 = 0x10,
        ReservedSourceA = 0x20,
        ReservedSourceB = 0x40,
    };
    // A channel with any of these belongs to a patch.
    static constexpr std::uint8_t OccupiedMask = PointerSource | ConstantSource | ReservedSourceA | ReservedSourceB;

    // The live byte's address (PointerSource) or, in its low byte, the
    // constant (ConstantSource).
    std::uintptr_t source = 0;
    std::uint8_t parkValue = 0;
    std::uint8_t override2 = 0;
    std::uint8_t override3 = 0;
    std::uint8_t flags = 0;

    bool isOccupied() const { return (flags & OccupiedMask) != 0; }

    // Park, then the overrides, then the source; 0 without any.
    std::uint8_t value() const
    {
        if (flags & Parked)
            return parkValue;
        if (flags & Override2)
            return override2;
        if (flags & Override3)
            return override3;
        if (flags & PointerSource)
            return *reinterpret_cast<const std::uint8_t*>(source);
        if (flags & ConstantSource)
            return static_cast<std::uint8_t>(source & 0xFF);
        return 0;
    }

    void setPointer(const std::uint8_t* byte)
    {
        source = reinterpret_cast<std::uintptr_t>(byte);
        flags = static_cast<std::uint8_t>((flags & ~(ConstantSource | ReservedSourceA)) | PointerSource);
    }
    void setConstant(std::uint8_t constant)
    {
        source = constant;
        flags = static_cast<std::uint8_t>((flags & ~(PointerSource | ReservedSourceA)) | ConstantSource);
    }
    // Takes the value source of another channel, keeping this one's park.
    void copySource(const OutputChannel& other)
    {
        source = other.source;
        flags = static_cast<std::uint8_t>((flags & ~OccupiedMask) | (other.flags & OccupiedMask));
    }
    // An unpatch: the park and its value survive.
    void clearSource()
    {
        source = 0;
        flags = static_cast<std::uint8_t>(flags & ~(PointerSource | ConstantSource | ReservedSourceA));
    }
};
