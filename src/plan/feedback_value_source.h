#pragma once

// Where a feedback element reads the live value of one of its functions: the
// playback engine in the program, a table in tests.

#include "playback/parameter_info.h"

#include <cstdint>

class FeedbackValueSource
{
public:
    virtual ~FeedbackValueSource() = default;

    // The range name (empty for a plain level) and the 16.16 percentage, or
    // ParameterInfo::NoValue when the function has no value.
    virtual void read(std::uint32_t elementId, std::uint32_t functionId, PlaybackAPI::ParameterInfo& value) const = 0;
};
