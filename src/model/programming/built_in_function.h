#pragma once

// One entry of the table of built-in fixture functions: its id, its name and its family.

#include <QString>

#include <array>
#include <cstdint>

struct BuiltInFunction
{
    std::int32_t id;
    QString name;
    std::int32_t family;
};

// The 28 built-in functions in their stored order; rows 10 to 13 hold ids 11,
// 10, 13 and 12, so a row's position is not its id there.
const std::array<BuiltInFunction, 28>& builtInFunctionTable();
