#pragma once

// A fixture model element of one 8-bit intensity channel at the start of its
// footprint, as the tests that play a plain dimmer make it.

#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"

namespace TestSupport {

inline FixtureModelElement dimmerElement()
{
    FixtureModelElement element;
    element.patchPoints = {{0, 1}};
    Parameter intensity;
    intensity.type = Parameter::Ltp8Bit;
    intensity.patchOffset = 0;
    intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
    element.parameters[FunctionIntensity] = intensity;
    return element;
}

} // namespace TestSupport
