#pragma once

// Which element types have which capabilities: filled once at start-up,
// before any element exists.

#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class TimelineElSupport
{
public:
    static TimelineElSupport& get();

    void add(std::int32_t type, std::uint32_t capability);
    bool supports(std::int32_t type, std::uint32_t capability) const;
    // An empty set when no type has the capability.
    const Pellin::Bitvector& typesWith(std::uint32_t capability) const;

private:
    TimelineElSupport();

    std::map<std::uint32_t, Pellin::Bitvector> m_typesByCapability;
    std::map<std::int32_t, Pellin::Bitvector> m_capabilitiesByType;
};
