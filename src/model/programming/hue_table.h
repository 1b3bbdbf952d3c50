#pragma once

// The levels of one colour channel around the hue circle; its id is the
// function id under which the hue parameter is known.

#include "archive/record_code.h"
#include "model/programming/fixture_hue_curves.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/range_mode.h"

#include <QString>

#include <array>
#include <cstdint>

class HueTable
{
public:
    ARCHIVE_RECORD_CODE(HueTable, 270)

    // The model writes the stream form (it depends on the archive version).
    bool operator==(const HueTable&) const = default;

    std::uint32_t id = 0xFFFFFFFFu;
    QString name;
    std::uint8_t whiteValue = 255;
    std::array<std::uint8_t, HueTableSize> table{};
};
