#pragma once

// Per-class pools for play elements: look changes create and drop elements by
// the thousand, so each concrete class takes its instances from a pool of
// blocks of its own size (first chunk 32 blocks, doubling) instead of the
// general heap. Like the elements themselves, a pool is used by one thread at
// a time (the engine thread, or the GUI thread while no engine thread runs).
//
// A concrete class derives from PooledPlayEl<Class> beside its element base.
// A subclass of a pooled class that does not name its own pool gets the
// general heap (the sized delete tells them apart).

#include <boost/pool/pool.hpp>

#include <cstddef>
#include <new>

template <class Derived>
class PooledPlayEl
{
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(Derived))
            return ::operator new(size);
        void* block = pool().malloc();
        if (!block)
            throw std::bad_alloc();
        ++state().inUse;
        return block;
    }
    static void operator delete(void* block, std::size_t size)
    {
        if (!block)
            return;
        if (size != sizeof(Derived)) {
            ::operator delete(block);
            return;
        }
        --state().inUse;
        pool().free(block);
    }

    // Blocks handed out and not yet returned.
    static std::size_t blocksInUse() { return state().inUse; }

private:
    struct State
    {
        boost::pool<> pool{sizeof(Derived), 32};
        std::size_t inUse = 0;
    };
    static State& state()
    {
        // Never destroyed: elements held by the process's engine are freed
        // during static destruction, after a function-local pool would be gone.
        static State* instance = new State;
        return *instance;
    }
    static boost::pool<>& pool() { return state().pool; }
};
