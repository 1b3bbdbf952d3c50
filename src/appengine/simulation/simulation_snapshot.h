#pragma once

// Where an interrupted project simulation was: its transport state and its
// position in milliseconds, kept while the scene editor is open.

#include <cstdint>

struct SimulationSnapshot
{
    // SimulatorStateMachine::State.
    std::uint8_t state = 0;
    std::int64_t position = 0;
};
