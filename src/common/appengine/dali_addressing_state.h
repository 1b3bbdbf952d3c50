#pragma once

// The working fields of the DALI controller's addressing runs (the binary
// search of the random addresses and the programming of short addresses),
// private to the controller's sources.

#include <cstdint>

struct DaliAddressingState
{
    static constexpr int Ended = 11;
    static constexpr int Compare = 6;
    static constexpr int Programme = 8;
    // Readdressing all: the short address the device found held before.
    static constexpr int ReadPrevious = 12;
    // Counting, or passing over a device no short address is left for: the
    // random address the search ended at is asked whether a device holds it.
    static constexpr int Verify = 13;
    // After programming and its settling time: the device is asked for the
    // short address it took.
    static constexpr int QueryProgrammed = 14;

    // The frames one device's search takes at most: a halving of the 24-bit
    // range per level (25 levels), each up to three search bytes and nine
    // compares, then the few frames that question, programme and withdraw it.
    static constexpr int FramesPerFind = 25 * (3 + 9) + 6;
    // One find more than a bus holds devices (the one left over told), the
    // set-up before and the end.
    static constexpr int FrameBound = (64 + 2) * FramesPerFind + 5;
    // Searches again from the bottom after closing on an address no device
    // answered at, at most this often in one run.
    static constexpr int MaxRestarts = 3;
    // Random addresses are 24-bit: no device found yet.
    static constexpr std::uint32_t NoneFound = 1u << 24;

    int state = Ended;
    // The short address the next device found gets; -1 when every short
    // address is taken.
    int target = -1;
    // INITIALISE selector: 0 devices without short address, 1 one short
    // address (the value), 3 all devices.
    int selectorType = 0;
    int selectorValue = 0;
    // Counts the devices the search finds instead of programming them.
    bool countOnly = false;
    int counted = 0;
    // The random address the last device found was withdrawn at.
    std::uint32_t lastFound = NoneFound;
    // Frames this run has sent, held to FrameBound.
    int frames = 0;
    int restarts = 0;
    // Readdressing all asks each device found for its old short address
    // before it programmes a new one: -1 none, -2 not asked yet.
    int previous = -2;
    int afterBytes = Compare;
    int compareRetries = 0;
    std::uint32_t search = 0xFFFFFF;
    std::uint32_t high = 0xFFFFFF;
    std::uint32_t low = 0;
    std::uint8_t lastL = 0;
    std::uint8_t lastM = 0;
    std::uint8_t lastH = 0;
};
