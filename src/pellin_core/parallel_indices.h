#pragma once

// Work spread over a few threads for a batch of independent items (files to
// read, rows to fill): each index is taken by exactly one thread, the calling
// thread among them, and the call returns once every thread has ended.

#include <cstddef>
#include <functional>

namespace ParallelIndices {

// The threads to use for `count` items: one below `parallelFrom` items (a
// thread costs more than it saves on a few), else the processors, at most
// `most`.
std::size_t threadsFor(std::size_t count, std::size_t parallelFrom, std::size_t most);

// Calls work(i) for every i below count on `threads` threads. The first
// exception thrown leaves the indices not yet taken undone and is thrown
// again here once every thread has ended.
void forEach(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

} // namespace ParallelIndices
