/*
 * Finds an element's patch point by filling a temporary FixtureTemplate and applying its rule, so
 * the grouping is defined in one place.
 */
#include "fixture_library/fixture_template_parameters.h"

#include "model/programming/fixture_template.h"

std::uint32_t FixtureTemplateParameters::getPatchPointTypeForElement(std::uint32_t element) const
{
    // Tested before the cast below, which would turn a negative mode into a large unsigned one.
    if (patchMode < 0 || patchMode > 1)
        return FixtureTemplate::NoPatchPoint;
    FixtureTemplate patching;
    patching.patchMode = static_cast<std::uint32_t>(patchMode);
    patching.elementsPerPatchPoint = elementsPerPoint;
    return FixtureTemplate::patchPointOf(patching, element);
}
