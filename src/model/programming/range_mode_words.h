#pragma once

// The words of the range-mode table of fixture-model definition text, in
// their fixed order: a range whose name holds word i has bit i of its range
// mode set.

#include <QString>

constexpr int MaxRangeModeIndex = 10;
// "continuous", "snap", "spin>", "spin<", "spin=", "index", ">>", "<<", "<>",
// "shake", "scan" for 0 to 10; empty for any other index.
QString getRangeModeKeyword(int index);
