#pragma once

// The whole record of what one database load keeps from retired formats of
// older archives: the parts of every folder of the model joined in one
// object. The project creates one per load and attaches it to the stream
// (`attachTo`); each loader reaches its own part through the stream, and the
// project's conversion of old archives reads them all after the load.
//
// A new retired record goes into the part of the folder whose loader reads
// it, not here.

#include "model/core/legacy_core_data.h"
#include "model/interfaces/legacy_interfaces_data.h"
#include "model/output/legacy_output_data.h"
#include "model/programming/legacy_programming_data.h"

#include <memory>

class LegacyStreamedData : public LegacyCoreData,
                           public LegacyProgrammingData,
                           public LegacyInterfacesData,
                           public LegacyOutputData
{
public:
    // The record attached to the stream; null when the caller of the load
    // gave none or gave only some of the parts.
    static std::shared_ptr<LegacyStreamedData> fromStream(const Archive::InStream& in)
    {
        return std::dynamic_pointer_cast<LegacyStreamedData>(LegacyCoreData::fromStream(in));
    }
};
