#pragma once

// What the controller script interface reads of the program's reference
// tables that sit in libraries above it: the controller model table (inputs,
// outputs and DMX ports of each hardware type) and the fixture library's
// manufacturer names. The application implements it and hands it to the
// script runner, whose states and the IO-module states share it; a state
// without one answers from the project model's own remote-device table and
// knows no ports and no manufacturer names.

#include <QString>

#include <cstdint>

namespace ScriptApi {

class ReferenceTables
{
public:
    virtual ~ReferenceTables() = default;

    // Inputs and outputs of a controller model or remote-device hardware type.
    virtual int inputCount(std::uint8_t hardwareType) const = 0;
    virtual int outputCount(std::uint8_t hardwareType) const = 0;
    // DMX ports of a remote-device hardware type.
    virtual int dmxPortCount(std::uint8_t hardwareType) const = 0;
    // The name of a fixture manufacturer; empty when unknown. Called from the
    // engine and IO-module threads.
    virtual QString manufacturerName(std::uint32_t manufacturerId) const = 0;
};

} // namespace ScriptApi
