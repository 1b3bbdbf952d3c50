#pragma once

#include <QString>

#include <cstdint>

// A colour name of a fixture model's hue table with the key it is ordered by.
struct HueName
{
    QString name;
    std::int32_t sortKey = 0;

    // The primary colours first, in their usual order, then everything else:
    // red 0, green 1, blue 2, amber 3, white 4, any other name 5 (ignoring case).
    void initSortKey();
};
