#pragma once

// What the plan knows of one fixture element's live output: which of its
// functions changed since the plan last read them, and a count of changes
// the fixture renderers compare to know when to repaint. The playback
// thread marks; the GUI thread reads.

#include <atomic>
#include <cstdint>

class FeedbackElement
{
public:
    // Functions 0 to 27 have a bit each; any other function (an emitter of
    // the fixture model) shares one bit.
    static constexpr std::uint32_t FunctionBits = 0x0FFFFFFFu;
    static constexpr std::uint32_t EmitterBit = 0x10000000u;

    // Every function starts changed, so the first read takes them all.
    explicit FeedbackElement(std::uint32_t elementId)
        : m_elementId(elementId)
    {
    }

    std::uint32_t elementId() const { return m_elementId; }
    void markDirty(std::uint32_t functionId)
    {
        const std::uint32_t bit = functionId < 28 ? (1u << functionId) : EmitterBit;
        m_dirty.fetch_or(bit, std::memory_order_relaxed);
        m_changeCount.fetch_add(1, std::memory_order_relaxed);
    }
    // The changed functions, forgotten as they are handed out.
    std::uint32_t takeDirty() { return m_dirty.exchange(0, std::memory_order_relaxed); }
    int changeCount() const { return m_changeCount.load(std::memory_order_relaxed); }

    // The colour the element shows now (0xAARRGGBB), kept by whoever reads
    // the engine's values; black until then.
    std::uint32_t colour() const { return m_colour.load(std::memory_order_relaxed); }
    void setColour(std::uint32_t rgba)
    {
        m_colour.store(rgba, std::memory_order_relaxed);
        m_changeCount.fetch_add(1, std::memory_order_relaxed);
    }

private:
    std::uint32_t m_elementId;
    std::atomic<std::uint32_t> m_dirty{FunctionBits | EmitterBit};
    std::atomic<int> m_changeCount{0};
    std::atomic<std::uint32_t> m_colour{0xFF000000u};
};
