#pragma once

// What the discovery helper asks of the universe's present patch: whether it
// has any, and its entries.

#include "appengine/usage_tracker/patch_record_container.h"

#include <vector>

class AbstractRdmDiscoveryPatchInterface
{
public:
    virtual ~AbstractRdmDiscoveryPatchInterface() = default;

    virtual bool hasPatch() const = 0;
    virtual std::vector<PatchRecordContainer::Entry> patchEntries() const = 0;
};
