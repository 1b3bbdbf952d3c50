#pragma once

// The navigation buttons every page carries. Stream form: uint8 first
// setting, uint8 second setting, the entries as a vector of uint8.

#include "archive/record_code.h"
#include "model/core/gradient.h"
#include "model/core/user_object_id.h"

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class NavigationButtons
{
public:
    ARCHIVE_RECORD_CODE(NavigationButtons, 144)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const NavigationButtons&) const = default;

    std::int32_t firstSetting = 0;
    std::int32_t secondSetting = 0;
    std::vector<std::uint8_t> entries;
};
