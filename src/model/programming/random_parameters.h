#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>
#include <vector>

// Type 2 "Random": the first colour is chosen, the others generated from it.
struct RandomParameters
{
    std::vector<RGBData> colours;
    std::uint32_t timing = 0;
    bool timingFlag = false;
    std::uint16_t count = 0;
    std::int32_t stepTime = 0; // marker int-max
    std::uint16_t seed = 0;    // 0 counts as 1
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint8_t option = 0; // marker 2; stored from archive 121

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RandomParameters&) const = default;
    // Only the first colours of the lists take part.
    void merge(const RandomParameters& other);
    // Regenerates the list when the count, the seed or the first colour changed,
    // or when the list's length is not the count.
    void apply(const RandomParameters& edit);
    // Cuts or extends the list to `count` colours and derives every colour after
    // the first from it by the seeded generator.
    void regenerateColours();
};
