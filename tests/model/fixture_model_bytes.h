#pragma once

// Stream bytes of fixture-model records as the current archive version lays
// them out, for tests that build models by hand.

#include "stream_bytes.h"

namespace TestBytes {

// A spec after reset: the invalid key, no RDM keys, a null UUID, a null name,
// class 0, shape 1, unset dimensions, one point (0, 0), file time 0, curve 0,
// personality and generator unset.
inline Bytes& resetSpec(Bytes& b)
{
    b.tag(421).u16(0x7FFF).u16(1023).u16(127);
    b.tag(9).u32(0);
    b.u64(0).u64(0); // null UUID
    b.nullStr();
    b.u8(0).u8(1).u16(0xFFFF).u16(0xFFFF);
    b.tag(6).u32(1).tag(16).i32(0).i32(0);
    b.u64(0).u8(0).u16(0xFFFF).u16(0xFFFF);
    return b;
}

inline QByteArray resetSpecData()
{
    Bytes b;
    return resetSpec(b).data;
}

} // namespace TestBytes
