#pragma once

// The header of a configuration: name, orientation (1 landscape), native
// screen sides and the font of each slot. Stream form: string name, uint8
// orientation, uint16 long side, uint16 short side (archive 373 on), uint8
// slot count and per slot the uint8 slot and the uint32 font id.

#include "archive/record_code.h"
#include "model/interfaces/interface_skin.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <map>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class InterfaceConfigurationHeader
{
public:
    ARCHIVE_RECORD_CODE(InterfaceConfigurationHeader, 135)

    static constexpr std::uint32_t NoFont = 0xFFFFFFFFu;

    InterfaceConfigurationHeader();

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The screen size in pixels, long side first for orientation 1.
    void deriveSize();

    QString name;
    std::int32_t orientation = 1;
    std::uint16_t nativeLongSide = 480;
    std::uint16_t nativeShortSide = 272;
    std::map<std::uint8_t, std::uint32_t> fontIds;
    // Not stored: derived from the three fields above.
    QSize size{-1, -1};
};
