/*
 * Holds the DALI settings as a plain value type whose member initialisers are the only source of
 * defaults. Resetting assigns a freshly constructed object, so a changed initialiser takes effect
 * there as well.
 */
#pragma once

// The DALI settings of a fixture. Stream form inside tag 199: seven uint8
// levels and times, the prolong-time-set bool, two uint32 colour temperatures.

#include "archive/record_code.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/user_object_id.h"
#include "model/core/user_identified.h"
#include "model/programming/patch_map_entry.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/gui/black_body_colour.h"

#include <cstdint>

namespace Archive {
// Forward declarations are enough here, since load and save take the streams by reference.
class InStream;
class OutStream;
} // namespace Archive

class DaliFixtureProperties
{
public:
    ARCHIVE_RECORD_CODE(DaliFixtureProperties, 199)

    void reset() { *this = DaliFixtureProperties(); }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The defaulted comparison picks up a new member by itself, while load and save name each
    // field and have to be extended by hand.
    bool operator==(const DaliFixtureProperties&) const = default;

    std::uint8_t minimumLevel = 0;
    std::uint8_t maximumLevel = 254;
    std::uint8_t powerOnLevel = 1;
    std::uint8_t failureLevel = 255;
    std::uint8_t fadeTime = 0;
    std::uint8_t fadeRate = 7;
    std::uint8_t prolongTime = 0;
    bool prolongTimeSet = false;
    // Both temperatures keep their previous values when an archive older than version 681 is
    // loaded, which in a new object are these defaults.
    std::uint32_t minimumColourTemperature = Pellin::ColourTemperatureRange::DefaultWarmest;
    std::uint32_t maximumColourTemperature = Pellin::ColourTemperatureRange::DefaultCoolest;
};
