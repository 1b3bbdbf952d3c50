/*
 * Streams the override settings field by field; load branches on the archive version, while save
 * writes the full set of fields. A field that an older archive lacks is set to its default, so
 * loading into a used object leaves no earlier value behind.
 */
#include "model/media_playback/override_properties.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

namespace Wyx {

// ---- overrides ----

void OverrideProperties::load(Archive::InStream& in)
{
    // A fresh object supplies the defaults of the header, so byteC becomes 10 when archive 169 is
    // loaded.
    const OverrideProperties defaults;
    in >> byteA >> byteB;
    byteC = defaults.byteC;
    if (in.version >= 170)
        in >> byteC;
    in >> numberA >> numberB >> flagA;
    refId = defaults.refId;
    refUuid = defaults.refUuid;
    refText = defaults.refText;
    colour = defaults.colour;
    byteD = defaults.byteD;
    if (in.version < 171)
        return;
    in >> refId >> refUuid >> refText;
    if (in.version >= 196)
        in >> colour;
    if (in.version >= 187) {
        // One byte is stored, so it is read as a quint8 and then widened to the int32 member.
        quint8 value = 0;
        in >> value;
        byteD = value;
    }
}

void OverrideProperties::save(Archive::OutStream& out) const
{
    out << quint8(byteA) << quint8(byteB) << quint8(byteC) << quint32(numberA) << quint32(numberB) << flagA
        << quint32(refId) << refUuid << refText << quint32(colour) << quint8(byteD);
}

std::unique_ptr<Archive::ObjectBase> OverrideProperties::clone() const
{
    return std::make_unique<OverrideProperties>(*this);
}

} // namespace Wyx
