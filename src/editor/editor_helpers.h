#pragma once

// Small rules the live parameter editor's parts share: the mode and value
// functions that pair up, spin ranges, the editable-range flags of a
// parameter range, and the name a range shows for one fixture element.

#include "editor/edit_range.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "model/programming/range_mode.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace EditorHelpers {

inline bool isModeFunction(std::uint32_t f)
{
    return f == 10 || f == 12 || f == 14 || f == 18;
}

inline bool isValueFunction(std::uint32_t f)
{
    return f == 11 || f == 13 || f == 15 || f == 19;
}

inline bool isSpinRange(const ParamRange& range)
{
    return (range.mode.bits & (RangeMode::SpinForward | RangeMode::SpinBackward | RangeMode::SpinStop)) != 0;
}

inline std::uint8_t editFlagsOf(const ParamRange& range)
{
    std::uint8_t flags = 0;
    if (range.flags & ParamRange::Proportional)
        flags |= EditRange::EDIT_PERCENT;
    if (range.flags & ParamRange::Centre)
        flags |= EditRange::EDIT_CENTRE;
    if (range.flags & ParamRange::SingleValue)
        flags |= EditRange::EDIT_SINGLE_VALUE;
    if (range.flags & ParamRange::MarkedName)
        flags |= EditRange::EDIT_CONTINUES;
    return flags;
}

// The name range i of the parameter shows for the cached element: its stored
// name unless the element renamed a range it begins with.
inline QString rangeDisplayName(const FixtureElementCache& cache, std::uint32_t functionId,
                                const Parameter& parameter, std::size_t i)
{
    const auto& element = cache.getElement();
    if (!element || element->getRangeNameMap().empty())
        return parameter.ranges[i].name;
    return element->getRangeDisplayName(functionId, static_cast<std::uint32_t>(i));
}

// The element's own name for the range, else the stored one.
inline QString customOrStoredName(const FixtureElementCache& cache, std::uint32_t functionId,
                                  const Parameter& parameter, std::size_t i)
{
    const auto& element = cache.getElement();
    const QString own = element ? element->getStoredRangeName(functionId, static_cast<std::uint32_t>(i)) : QString();
    return own.isEmpty() ? parameter.ranges[i].name : own;
}

} // namespace EditorHelpers
