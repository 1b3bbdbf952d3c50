#pragma once

// Stream bytes of fixture-model records as the current archive version lays
// them out, and in the forms older versions stored, for tests that build
// models by hand.

#include "stream_bytes.h"

#include <QUuid>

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

// ---- older stream forms ----

// An element of the current form with the given parameter entries and patch points already laid out.
inline Bytes& elementBytes(Bytes& b, quint16 version, const QByteArray& parameters, quint32 parameterCount,
                    std::uint16_t flags)
{
    b.tag(130).str("E").u16(2).u16(1);
    b.tag(8).u32(parameterCount).raw(parameters);
    b.tag(6).u32(1).tag(115).u16(2).u8(7);
    if ((version >= 114 && version <= 119) || version >= 144)
        b.tag(6).u32(1).tag(299).u16(3).u16(0);
    if (version >= 73 && version <= 167)
        b.tag(6).u32(2).u16(11).u16(22);
    b.tag(7).u32(1).tag(116).u8(0);
    if (version <= 119)
        b.u16(0xABCD);
    b.u16(4);
    b.u16(540).u16(10).u16(270).u16(20).u8(1).u16(flags);
    if (version <= 61)
        b.u16(1).u16(2);
    return b;
}

inline QByteArray parameterBytes(std::uint32_t functionId, std::uint8_t type, bool isVirtual, std::uint16_t defaultValue,
                          std::uint16_t highlight, quint16 version)
{
    Bytes b;
    b.u32(functionId).tag(114).u8(type).u16(isVirtual ? 0xFFFF : 0).u16(defaultValue).u16(highlight).u8(1);
    b.u8(isVirtual).u8(0);
    if (version <= 61)
        b.u8(0);
    b.u16(0).tag(6).u32(1).tag(113).u16(0).u16(255).str("").u16(2).tag(112).u16(0);
    return b.data;
}

inline QByteArray modelBytes(quint16 version, const QByteArray& spec, const QByteArray& elements, quint32 elementCount,
                      const QByteArray& hueTables = {}, quint32 hueTableCount = 0)
{
    Bytes b;
    b.tag(121).raw(spec);
    if (version >= 587)
        b.str("extra");
    b.tag(6).u32(elementCount).raw(elements);
    b.tag(6).u32(1).tag(124).u8(3).u16(0);
    b.tag(8).u32(2).u32(0).str("Intensity").u32(1).str("Fixture");
    if (version >= 73)
        b.tag(6).u32(hueTableCount).raw(hueTables);
    if (version >= 609)
        b.raw(QUuid("{00000000-0000-0000-0000-000000000001}").toRfc4122()).str("/defs/par.txt");
    return b.data;
}

// A spec in the form of the given archive version, named "Old", of the class
// (LED unless given), one point.
inline QByteArray specBytes(quint16 version, std::uint16_t manufacturer, std::uint16_t modelAndMode,
                            std::uint8_t modelClass = 4)
{
    Bytes b;
    if (version >= 264)
        b.tag(421);
    if (version >= 266)
        b.u16(manufacturer).u16(modelAndMode >> 6).u16(modelAndMode & 63);
    else
        b.u16(manufacturer).u16(modelAndMode);
    if (version <= 109)
        b.u16(0xFFFF).u16(0xFFFF).u8(255);
    else
        b.tag(9).u32(0);
    if (version >= 7)
        b.u64(0).u64(0);
    b.str("Old").u8(modelClass).u8(1).u16(6).u16(6).tag(6).u32(1).tag(16);
    if (version <= 54 || version == 62)
        b.u16(0).u16(0);
    else
        b.i32(0).i32(0);
    b.u64(0).u8(0).u16(0xFFFF).u16(0xFFFF);
    return b.data;
}

} // namespace TestBytes
