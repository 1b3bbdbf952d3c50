#pragma once

// The scheduling events of a tag switched by events made elsewhere.

#include <cstdint>
#include <vector>

class ComplexAutoScheduledObject
{
public:
    std::vector<std::uint32_t> eventIds;
};
