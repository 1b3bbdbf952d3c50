#pragma once

// One page of a page set: its template and the template's options. Stream
// form: the type as uint8, then, from archive version 371, the options as uint32.

#include "model/stations/touch_enumerations.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

struct PageTemplateEntry
{
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PageTemplateEntry&) const = default;

    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    // Kept as the plain 32-bit value the file stores, whatever bits it holds;
    // readers take the option bits they know as Touch::PageTemplateOptionFlags.
    std::uint32_t options = 0;
};
