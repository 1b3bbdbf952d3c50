#pragma once

// A space engine for the engine benchmarks that only counts what it is asked
// to do, so that what is measured is the caller's own work.

#include "io/abstract_space_engine.h"

#include <cstdint>

class CountingSpaces : public AbstractSpaceEngine
{
public:
    void startScene(std::uint32_t, std::int32_t, std::int64_t) override { ++starts; }
    void setSpaceOff(std::uint32_t, std::int32_t, std::int64_t) override { ++offs; }
    std::uint64_t starts = 0;
    std::uint64_t offs = 0;
};
