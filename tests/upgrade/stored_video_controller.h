#pragma once

// A video controller (model type 4 or 5) in the stored form of an archive
// version from 66 on, as older project files hold it: the shared head (model
// type, capacity, number and name, one unit, the serial port and input
// bytes), the video block naming the picture container or layout it shows,
// and the shared tail of switches.

#include "../model/stream_bytes.h"

#include <QtGlobal>

#include <cstdint>

namespace UpgradeTest {

inline QByteArray storedVideoController(quint16 version, std::uint8_t modelType, std::uint32_t number,
                                        std::uint32_t shownId)
{
    TestBytes::Bytes b;
    b.u8(modelType).u32(256000);
    if (version >= 135 && version <= 617)
        b.u32(0);
    if (version < 300)
        b.u16(static_cast<std::uint16_t>(number)).str(QStringLiteral("Video"));
    else
        b.tag(441).u32(number).str(QStringLiteral("Video"));
    if (version <= 137)
        b.str(QStringLiteral("S0"));
    else if (version <= 185)
        b.tag(8).u32(1).u32(0).str(QStringLiteral("S0"));
    else
        b.tag(8).u32(1).u32(0).tag(407).str(QStringLiteral("S0")).u16(0);
    if (version >= 81)
        b.u32(0x82);
    b.u32(19200).u8(8).u8(1).u8(0).u32(0);
    for (int i = 0; i < 24; ++i)
        b.u8(0);

    // The video block: output mode, the alternate address and mask, the
    // carried content and the shown container or layout.
    b.u8(0).u32(0).u32(0);
    if (version < 112 || (version >= 120 && version <= 124))
        b.u32(0);
    b.u8(0);
    if (version >= 124)
        b.u8(0).i32(0).i32(0).u16(1).u8(0);
    b.u8(0).u16(0xFFFF);
    if (version >= 192)
        b.u8(100);
    if (version >= 582)
        b.u8(0).u8(0).u8(0);
    b.u32(shownId);
    if (version <= 171)
        b.tag(8).u32(0); // no video targets

    // The tail: no pass-through buses, then the switches.
    if (version >= 700)
        b.tag(24).u32(8000).raw(QByteArray(1000, '\0'));
    else if (version >= 691)
        b.tag(8).u32(0);
    b.u8(1);
    if (version >= 257)
        b.u8(1);
    if (version >= 78)
        b.u8(1).u8(0);
    if (version >= 302)
        b.u16(0);
    return b.data;
}

} // namespace UpgradeTest
