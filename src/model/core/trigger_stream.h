#pragma once

// Reading and writing payload fields at the width the stream stores them,
// whatever the width of the member that holds them.

#include "archive/stream.h"

namespace TriggerIo {

template <class Stored, class Field>
void readAs(Archive::InStream& in, Field& field)
{
    Stored stored{};
    in >> stored;
    field = static_cast<Field>(stored);
}

template <class Stored, class Field>
void writeAs(Archive::OutStream& out, const Field& field)
{
    out << static_cast<Stored>(field);
}

} // namespace TriggerIo
