#pragma once

// The one function that hears of changed channel values (the plan feedback
// counts them to redraw). Function and context are installed and removed as
// one pair under a mutex that the engine's refresh pass holds, so removal
// waits for a running pass and the function never sees a freed context.
// The function runs on the engine thread and must only record the change.

#include <cstdint>
#include <mutex>

class ParameterChangeHook
{
public:
    using Function = void (*)(std::int32_t elementId, std::uint32_t functionId, void* context);

    void install(Function function, void* context);
    // Returns once no refresh pass uses the function any more.
    void remove();
    // Returns once a refresh pass running now has ended, so that a context's
    // data the pass might still hold (taken out of the context before the
    // call) can be freed while the function stays installed.
    void waitUntilQuiet();

    // Held while parameters refresh (and while they are created), so
    // report() may read the pair without locking each call.
    class Pass
    {
    public:
        explicit Pass(ParameterChangeHook& hook) : m_lock(hook.m_mutex) {}

    private:
        std::lock_guard<std::mutex> m_lock;
    };

    // Only under a Pass. False when nothing is installed.
    bool isInstalled() const { return m_function != nullptr; }
    void report(std::int32_t elementId, std::uint32_t functionId) const;

private:
    std::mutex m_mutex;
    Function m_function = nullptr;
    void* m_context = nullptr;
};
