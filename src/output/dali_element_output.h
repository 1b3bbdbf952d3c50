#pragma once

// The DALI output of one fixture element patched to DALI interfaces: which
// functions each patch point of its model element carries, the DALI devices
// (interface and short address) patched to it, and the conversion of the
// element's DALI values into one command per device: an arc level, or a
// colour command (xy chromaticity or colour temperature) chosen from the
// functions the device's patch point carries.

#include "archive/object_base.h"
#include "model/core/dali_command.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class FixtureModelElement;

class DaliElementOutput
{
public:
    enum ColourMode : std::uint8_t { Level = 0, ColourXy = 1, ColourTemperatureMode = 2, Rgbwaf = 3, NoMode = 255 };
    static constexpr std::uint8_t SeveralFunctions = 255;

    struct Target
    {
        std::int32_t interfaceId = -1;
        std::uint8_t shortAddress = 0;
        std::uint64_t patchPoint = 0;
        std::uint8_t mode = NoMode;
        std::uint8_t function = SeveralFunctions;
    };

    // Function id -> 8-bit value, with the fade byte of the commands.
    struct ValueSet
    {
        std::map<std::uint32_t, std::uint8_t> values;
        std::uint8_t fade = 255; // the DALI fade-time code; 255 keeps the ballasts' own
    };

    DaliElementOutput() = default;
    DaliElementOutput(const FixtureModelElement& element, Archive::ObjectId fixtureId);

    void patchTarget(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint);
    // Removes every target with these three values.
    void unpatchTarget(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint);
    const std::vector<Target>& getTargets() const { return m_targets; }

    // One command per target, in target order (none for a target whose mode
    // gives no command). The override, when given, replaces the fade byte.
    std::vector<Dali::Command> buildMacros(const ValueSet& values, std::optional<std::uint8_t> fadeOverride = {}) const;

    // The command's level byte (kinds 0 and 8: byte 5, 7: byte 9, 9: byte
    // 10); null for kinds without a level.
    static std::uint8_t* levelByte(Dali::Command& command);

private:
    std::uint16_t m_flags = 0;
    std::map<std::uint64_t, std::uint64_t> m_functionSets;
    std::vector<Target> m_targets;
    Archive::ObjectId m_fixtureId = Archive::INVALID_OBJECT;
};
