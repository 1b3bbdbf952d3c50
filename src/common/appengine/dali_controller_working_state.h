#pragma once

// The working fields of the DALI controller's addressing and configuration
// runs, private to the controller's sources.

#include "common/appengine/dali_controller.h"

#include <cstdint>
#include <vector>

struct DaliController::Addressing
{
    static constexpr int Ended = 11;
    static constexpr int Compare = 6;
    static constexpr int Programme = 8;

    int state = Ended;
    // The short address the next device found gets; -1 when every short
    // address is taken.
    int target = -1;
    // INITIALISE selector: 0 devices without short address, 1 one short
    // address (the value), 3 all devices.
    int selectorType = 0;
    int selectorValue = 0;
    int afterBytes = Compare;
    int compareRetries = 0;
    std::uint32_t search = 0xFFFFFF;
    std::uint32_t high = 0xFFFFFF;
    std::uint32_t low = 0;
    std::uint8_t lastL = 0;
    std::uint8_t lastM = 0;
    std::uint8_t lastH = 0;
};

struct DaliController::Configuration
{
    // One patched ballast of the interface's universe.
    struct Record
    {
        std::uint32_t fixture = 0;
        std::uint64_t element = 0;
        std::uint16_t address = 0;
    };
    static constexpr int Finished = 127;

    std::int64_t interfaceId = -1;
    std::vector<Record> records;
    int index = 0;
    int lastIndex = -1;
    int subIndex = 0;
    bool retried = false;
    std::vector<int> sequence;
    int position = 0;
};
