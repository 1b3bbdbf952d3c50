#pragma once

// One process-wide counter per tag. Classes that need a small id of their own,
// unique within one run of the program, take the counter's value on first use
// and count it on; the ids are never stored, so they may differ between runs.
// GUI thread.

template <class Key, class Tag>
struct UniqueInstance
{
    static inline Key nextKey{};
};
