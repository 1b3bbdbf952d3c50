#pragma once

// The corner a grid is filled from (fixture templates and arrays), as a value
// a QVariant can carry. The numbers are those of the template files' words
// "topLeft", "topRight", "bottomLeft" and "bottomRight".

#include <QMetaType>

#include <cstdint>

namespace Pellin {

enum Corner : std::int8_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};

} // namespace Pellin

// Equality and ordering by value come with the enumeration; Qt's enum support
// streams it as its signed byte.
Q_DECLARE_METATYPE(Pellin::Corner)
