#pragma once

// How the fixture painter places and patches the fixtures it paints. This
// base patches to no output type; each kind of placement says for itself
// which output types it can patch to.

#include <cstdint>

class FixturePlacementPolicy
{
public:
    virtual ~FixturePlacementPolicy() = default;

    virtual bool acceptsOutputType(std::uint16_t) const { return false; }
};
