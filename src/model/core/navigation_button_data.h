#pragma once

// One navigation button of a new touch-interface page: what kind of button it
// is and the object it leads to. Stream form: uint8 kind, uint32 target; the
// owner frames it with tag 272.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class NavigationButtonData
{
public:
    ARCHIVE_RECORD_CODE(NavigationButtonData, 272)

    // The kind of a button that leads to a page.
    static constexpr std::uint32_t PageButton = 3;
    static constexpr std::uint32_t NoTarget = 0xFFFFFFFFu;

    NavigationButtonData() = default;
    NavigationButtonData(std::uint8_t kind, std::uint32_t target)
        : kind(kind)
        , target(target)
    {
    }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const NavigationButtonData&) const = default;

    std::uint32_t kind = 0; // one byte in the stream
    std::uint32_t target = NoTarget;
};
