#pragma once

// The patch arrangement of a fixture template: patch mode 0 (so many
// elements per patch point), 1 (so many patch points) or 2 and above (other
// arrangements), and the elements per patch point.

#include <cstdint>

struct FixtureTemplate
{
    static constexpr std::uint32_t NoPatchPoint = 256;

    std::uint32_t patchMode = 1;
    std::uint32_t elementsPerPatchPoint = 0;

    // The element's patch point: its index divided by the elements per patch
    // point, or no patch point (256) in patch modes 2 and above. A template
    // whose elements per patch point is still 0 counts as one per point.
    static std::uint32_t patchPointOf(const FixtureTemplate& fixtureTemplate, std::uint32_t elementIndex);
};
