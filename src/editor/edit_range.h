#pragma once

// One named parameter range of a function, merged by name over the selected
// fixture elements: the front-ends make one button or slider segment of it.

#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>

struct EditRange
{
    enum Flag : std::uint8_t {
        EDIT_PERCENT = 0x01,      // a "%" range
        EDIT_CENTRE = 0x02,       // choosing it starts at its centre
        EDIT_SINGLE_VALUE = 0x04, // one DMX value only
        EDIT_CONTINUES = 0x08,    // the name ends with "+": it goes on at the top of the scale
        EDIT_WRAP = 0x10,         // a wrapping range was merged in
    };

    QString name;
    std::uint32_t width = 0; // the largest high - low merged; across the wrap for a wrapping range
    std::uint8_t flags = 0;
    Pellin::Bitvector elements; // the fixture element ids that have the range
};
