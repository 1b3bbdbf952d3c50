#pragma once

// The editable values of one fixture element: one entry per function its
// model element has a parameter for, and whether any is set or the values
// were converted for direct-colour editing.

#include "model/programming/function_value.h"

#include <cstdint>
#include <map>

struct ElementValues
{
    std::map<std::uint32_t, FunctionValue> values; // by function id
    bool noValues = true;
    bool convertedForDirectColour = false;
};
