#pragma once

// One fixture instance to be numbered by a scan pattern: its fixture and its
// position in the coordinates of the space being ordered (x to the right, y
// downwards, so the top row has the smallest y).

#include <cstdint>

struct ScanRecord
{
    std::uint32_t fixtureId = 0;
    double x = 0;
    double y = 0;
};
