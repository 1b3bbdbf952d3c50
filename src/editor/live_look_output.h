#pragma once

// The live parameter editor's road to the playback engine: live-edit layer 1
// and the reads of what the engine plays. The program's form queues the
// commands to the real engine; tests put a recording form in its place.

#include <cstdint>

class Look;
struct FunctionValue;

class LiveLookOutput
{
public:
    virtual ~LiveLookOutput();

    // Queued, executed by the engine thread in the order given.
    virtual void releaseLiveLook() = 0;                               // command 11
    virtual void setLiveSpace(std::int32_t spaceId) = 0;              // command 110, -1 none
    virtual void setLiveLook(const Look& look, bool immediate) = 0;   // command 10, a copy of the look
    // Returns when the engine has run everything queued before (command 100).
    virtual void waitForCommands() = 0;

    // What the engine plays for the element's function; the value is left
    // alone when the engine has no parameter for them.
    virtual void getElementValue(std::uint32_t elementId, std::uint32_t functionId, FunctionValue& value) = 0;
    // (1 << 32) | the 16-bit output, or 0 when the engine has no parameter for them.
    virtual std::uint64_t getOutputValue(std::uint32_t elementId, std::uint32_t functionId) = 0;
};
