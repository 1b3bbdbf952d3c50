#include "model/programming/font_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"

namespace {

constexpr quint16 FirstSecondFlagVersion = 137;
constexpr quint16 FirstUserObjectIdVersion = 300;

} // namespace

void FontData::load(Archive::InStream& in)
{
    if (in.version < FirstUserObjectIdVersion) {
        userObjectId = UserObjectId();
        in >> userObjectId.userName >> userObjectId.userNumber;
    } else {
        Archive::readRecord(in, userObjectId);
    }
    in >> fontText >> fontNumber >> fontFlag1;
    if (in.version >= FirstSecondFlagVersion)
        in >> fontFlag2;
    else
        fontFlag2 = 1;
    Archive::readRecord(in, bitmapFont);
}

void FontData::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userObjectId);
    out << fontText << static_cast<quint32>(fontNumber) << static_cast<quint8>(fontFlag1)
        << static_cast<quint8>(fontFlag2);
    Archive::writeRecord(out, bitmapFont);
}

void FontData::ensureFallbackGlyph()
{
    bitmapFont.glyphs.try_emplace(bitmapFont.fallbackCharacter);
}
