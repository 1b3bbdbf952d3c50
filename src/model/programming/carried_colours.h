#pragma once

// The colour list an element of archive version 350 or older kept outside
// its record: the element hands it to its record as a load context on the
// stream while the record loads.

#include "archive/load_context.h"
#include "model/programming/colour_records.h"

#include <vector>

namespace ElementParameterFields {

class CarriedColours : public Archive::LoadContext
{
public:
    std::vector<RGBData> colours;
};

} // namespace ElementParameterFields
