#pragma once

// Frame-array files are read straight out of shared mappings. When another
// program truncates such a file, the pages past its new end raise SIGBUS on
// access. The guard keeps the address ranges of the live mappings and turns
// such a fault into a page of zeros at the faulting address, so a reader
// reads 0 (and a writer's bytes are dropped) instead of the process dying.
// Faults outside the registered ranges go to the handler installed before.

#include <cstddef>

namespace MappingGuard {

// Installs the handler on first use; false when the range could not be
// registered (the table is full): the mapping then has no protection.
bool add(void* base, std::size_t length);
void remove(void* base);

} // namespace MappingGuard
