#pragma once

// The names the running edition gives a controller's rotary dial, as the
// tag-set operations ask for them: the run position's, how many program
// positions there are and the name of each (zero-based). The edition lives
// above the commands, so it hands its answers down in this form.

#include <QString>

#include <functional>

namespace VeskoOperations {

struct RotaryDialNames
{
    QString runPosition;
    int positionCount = 0;
    std::function<QString(unsigned position)> positionName;
};

} // namespace VeskoOperations
