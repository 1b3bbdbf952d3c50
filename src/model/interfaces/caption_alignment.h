#pragma once

// The text alignments most kinds carry (stored from archive version 79).

#include <cstdint>

struct CaptionAlignment
{
    static constexpr int DefaultHorizontalAlignment = 4; // horizontally centred
    static constexpr int DefaultVerticalAlignment = 128; // vertically centred

    std::int32_t horizontal = DefaultHorizontalAlignment;
    std::int32_t vertical = DefaultVerticalAlignment;
};
