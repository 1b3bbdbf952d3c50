#pragma once

// The limits every script state runs under, kept where the allocator, the
// instruction hook and the binder all find them (the state's extra space):
// the bytes the state holds against a hard cap, the deadline of the run in
// progress, and whether host code is working on the state. While host code
// works (registration, the binder's conversions, the runner's own set-up) the
// cap is not enforced: what the host pushes is bounded by the host, and a
// memory error there would unwind through C++ frames, which Lua's longjmp
// must never cross.

#include <chrono>
#include <cstddef>

struct lua_State;

struct LuaBudget
{
    static constexpr std::size_t defaultCapBytes = 16384u * 1024u;

    std::size_t used = 0;
    std::size_t cap = defaultCapBytes;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    bool timedOut = false;
    int hostDepth = 0;
    // The longest one call of the host into a script handler may run
    // (Lua::callBounded's limit where the caller has none of its own).
    std::chrono::milliseconds handlerLimit{1000};

    // A new state whose every allocation is counted against this budget, with
    // the panic handler that logs and ends the program (an unprotected error
    // is a fault of ours, never of a script) and the instruction hook that
    // ends a run past its deadline. The budget must outlive the state.
    static lua_State* newState(LuaBudget* budget);
    // The budget of a state made by newState (coroutines share it).
    static LuaBudget* of(lua_State* state);

    // Marks a stretch of host code working on the state; nests.
    class HostSection
    {
    public:
        explicit HostSection(lua_State* state);
        ~HostSection();
        HostSection(const HostSection&) = delete;
        HostSection& operator=(const HostSection&) = delete;

    private:
        LuaBudget* m_budget;
    };

    // Inside a host section, runs script code again under the cap (a host
    // call back into Lua); restores the host section after.
    class GuestSection
    {
    public:
        explicit GuestSection(lua_State* state);
        ~GuestSection();
        GuestSection(const GuestSection&) = delete;
        GuestSection& operator=(const GuestSection&) = delete;

    private:
        LuaBudget* m_budget;
        int m_saved;
    };
};
