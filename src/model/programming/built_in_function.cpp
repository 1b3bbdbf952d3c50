/*
 * Holds the fixed table of built-in functions and hands out a reference to the one shared copy.
 */
#include "model/programming/built_in_function.h"

const std::array<BuiltInFunction, 28>& builtInFunctionTable()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The size must follow the number of rows: with too few rows the rest would silently become
    // entries with id 0 and an empty name. Look functions up by comparing ids, not by index:
    // table[12] holds id 13, "Colour 2".
    static const std::array<BuiltInFunction, 28> table = {{
        {0, QStringLiteral("Intensity"), 0},
        {1, QStringLiteral("Cyan"), 2},
        {2, QStringLiteral("Magenta"), 2},
        {3, QStringLiteral("Yellow"), 2},
        {4, QStringLiteral("Colour Temperature"), 2},
        {5, QStringLiteral("Amber"), 7},
        {6, QStringLiteral("White"), 7},
        {7, QStringLiteral("Strobe"), 0},
        {8, QStringLiteral("Pan"), 1},
        {9, QStringLiteral("Tilt"), 1},
        {11, QStringLiteral("Colour"), 2},
        {10, QStringLiteral("Colour Mode"), 2},
        {13, QStringLiteral("Colour 2"), 2},
        {12, QStringLiteral("Colour Mode 2"), 2},
        {14, QStringLiteral("Gobo Mode"), 3},
        {15, QStringLiteral("Gobo"), 3},
        {16, QStringLiteral("Gobo <> Mode"), 3},
        {17, QStringLiteral("Gobo <>"), 3},
        {18, QStringLiteral("Gobo Mode 2"), 3},
        {19, QStringLiteral("Gobo 2"), 3},
        {20, QStringLiteral("Gobo <> Mode 2"), 3},
        {21, QStringLiteral("Gobo <> 2"), 3},
        {22, QStringLiteral("Iris"), 4},
        {23, QStringLiteral("Warm White"), 7},
        {24, QStringLiteral("Cool White"), 7},
        {25, QStringLiteral("Hue"), 7},
        {26, QStringLiteral("Saturation"), 7},
        {27, QStringLiteral("Brightness"), 7},
    }};
    return table;
}
