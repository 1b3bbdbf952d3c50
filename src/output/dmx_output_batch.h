#pragma once

// Holds back the live-output frames its thread posts while it is open and
// hands them to the receiver, unchanged and in the same order, in one post
// when it closes.
//
// The engine builds every universe's frame of a tick inside one batch. Each
// posted frame can wake the GUI thread, which on a busy machine may then take
// the processor from the engine half-way through the tick, or half-way
// through posting it, and leave the rest of the tick's frames a whole time
// slice late; carried by one post, they reach the receiver one right after
// another.

class DmxOutputBatch
{
public:
    // Opens the thread's batch; inside one already open it adds nothing.
    DmxOutputBatch();
    // Hands what the batch holds to the receiver of that moment; nothing
    // when live output went off meanwhile.
    ~DmxOutputBatch();
    DmxOutputBatch(const DmxOutputBatch&) = delete;
    DmxOutputBatch& operator=(const DmxOutputBatch&) = delete;

private:
    bool m_outermost;
};
