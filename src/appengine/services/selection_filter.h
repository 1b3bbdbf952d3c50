#pragma once

// What a plan mode lets the user select while it runs: installed in the
// application's selection manager, it can refuse single objects or sets.
// A refusal turns a selection into its deselecting and clearing parts only.

#include "pellin_core/id_set.h"

#include <cstdint>

class SelectionFilter
{
public:
    virtual ~SelectionFilter() = default;
    virtual bool acceptsObject(std::uint32_t arrayId, std::uint32_t objectId) const = 0;
    virtual bool acceptsObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids) const = 0;
};
