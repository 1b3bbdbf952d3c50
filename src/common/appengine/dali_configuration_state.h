#pragma once

// The working fields of the DALI controller's configuration uploads, private
// to the controller's sources.

#include <cstdint>
#include <vector>

struct DaliConfigurationState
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
