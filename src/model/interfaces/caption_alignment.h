#pragma once

// The text alignments most kinds carry (stored from archive version 79).

#include "model/interfaces/interface_control.h"

#include <cstdint>

struct CaptionAlignment
{
    std::int32_t horizontal = InterfaceControl::DefaultHorizontalAlignment;
    std::int32_t vertical = InterfaceControl::DefaultVerticalAlignment;
};
