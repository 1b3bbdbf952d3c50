#pragma once

// Installing and clearing the selection filter of a mode. Clearing removes
// whatever filter is installed, so leaving any filtering mode leaves the
// selection unfiltered.

#include <memory>

class SelectionFilter;
struct ModeStateServices;

namespace ModeSelectionFilter {
void install(const ModeStateServices& services, std::unique_ptr<SelectionFilter> filter);
void clear(const ModeStateServices& services);
} // namespace ModeSelectionFilter
