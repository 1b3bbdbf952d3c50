/*
 * Stores a point followed by its flag byte, and changes flag bits in place.
 */
#include "model/core/content_target_instance.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

void ContentTargetInstance::load(Archive::InStream& in)
{
    in >> point >> flags;
}

void ContentTargetInstance::save(Archive::OutStream& out) const
{
    out << point << flags;
}

void ContentTargetInstance::setFlag(std::uint8_t bits, bool on)
{
    // Other bits stay as they are: flags 5 with bits 4 off becomes 1.
    flags = on ? static_cast<std::uint8_t>(flags | bits) : static_cast<std::uint8_t>(flags & ~bits);
}
