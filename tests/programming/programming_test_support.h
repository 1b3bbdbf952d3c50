#pragma once

// Parts the timeline builder's tests share: fixture-model elements with
// 16-bit ranges on the functions they name, and a look builder's contents
// as rows of (element, target, layer, type, value).

#include "model/programming/fixture_model.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "model/programming/look.h"

#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace ProgrammingTest {

inline Parameter sixteenBitParameter(std::uint32_t offset, std::uint16_t flags = ParamRange::Proportional)
{
    Parameter parameter;
    parameter.type = Parameter::Ltp16Bit;
    parameter.patchOffset = static_cast<std::uint16_t>(offset);
    parameter.ranges = {{0, 0xFFFF, "", flags}};
    return parameter;
}

// Intensity, and the colour functions 1 to 3 with colour mixing, and function 4 when asked.
inline FixtureModelElement modelElement(bool mixing, bool fifthFunction = false, std::uint16_t extraFlags = 0)
{
    FixtureModelElement element;
    element.flags = static_cast<std::uint16_t>((mixing ? FixtureModelElement::CmyMixing : 0) | extraFlags);
    std::uint32_t offset = 0;
    element.parameters[0] = sixteenBitParameter(offset);
    offset += 2;
    if (mixing) {
        for (std::uint32_t function = 1; function <= 3; ++function, offset += 2)
            element.parameters[function] = sixteenBitParameter(offset);
    }
    if (fifthFunction)
        element.parameters[4] = sixteenBitParameter(offset);
    return element;
}

using Row = std::tuple<int, int, int, int, int>;

// (element, target, layer, type, value) of each look element in stored order.
inline std::vector<Row> rows(const Look& look)
{
    std::vector<Row> out;
    for (const Lkel& e : look.elements)
        out.emplace_back(e.getElementId(), e.getLayer(), e.getParameterId(), e.getType(), e.getRawValue());
    return out;
}

} // namespace ProgrammingTest
