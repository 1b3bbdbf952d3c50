/*
 * Reads three generations of font storage into one slot map and writes only the newest. The screen
 * size is not streamed, so load derives it from the orientation and the native sides.
 */
#include "model/interfaces/interface_configuration_header.h"

#include "archive/member_io.h"
#include "archive/stream.h"

namespace {

// Archive versions of the older stored forms.
constexpr quint16 LastFontName = 101;
constexpr quint16 LastSingleFont = 119;
constexpr quint16 FirstNativeSides = 373;

constexpr quint64 MinFontEntry = 1 + 4;

} // namespace

// ---- InterfaceConfigurationHeader ----

InterfaceConfigurationHeader::InterfaceConfigurationHeader() = default;

void InterfaceConfigurationHeader::deriveSize()
{
    // With sides 480 and 272, orientation 1 gives 480 by 272, and any other value gives 272 by
    // 480.
    size = orientation == 1 ? QSize(nativeLongSide, nativeShortSide) : QSize(nativeShortSide, nativeLongSide);
}

void InterfaceConfigurationHeader::load(Archive::InStream& in)
{
    quint8 storedOrientation = 0;
    in >> name >> storedOrientation;
    orientation = storedOrientation;
    // Older archives leave the sides as they are, 480 and 272 in a new header.
    if (in.version >= FirstNativeSides)
        in >> nativeLongSide >> nativeShortSide;
    deriveSize();
    // The emplace calls below keep existing entries, so fonts from before the load must go first.
    fontIds.clear();
    if (in.version <= LastFontName) {
        // Versions up to 101 hold a string here, read only to pass it; no slot gets a font.
        QString dropped;
        in >> dropped;
    } else if (in.version <= LastSingleFont) {
        quint32 fontId = NoFont;
        in >> fontId;
        if (fontId != NoFont)
            fontIds.emplace(0, fontId);
    } else {
        quint8 count = 0;
        in >> count;
        in.checkCount(count, MinFontEntry);
        for (quint8 i = 0; i < count; ++i) {
            quint8 slot = 0;
            quint32 fontId = NoFont;
            in >> slot >> fontId;
            fontIds.emplace(slot, fontId); // a slot stored twice keeps its first font
        }
    }
}

void InterfaceConfigurationHeader::save(Archive::OutStream& out) const
{
    out << name << quint8(orientation) << quint16(nativeLongSide) << quint16(nativeShortSide)
        << quint8(fontIds.size());
    for (const auto& [slot, fontId] : fontIds)
        out << quint8(slot) << quint32(fontId);
}
