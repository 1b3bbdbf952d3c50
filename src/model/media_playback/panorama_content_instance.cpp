/*
 * Streams a content instance in one field order that load and save share; load resets the two
 * fields that older archives lack before it tests the version.
 */
#include "model/media_playback/panorama_content_instance.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

namespace Wyx {

// ---- content instances ----

void PanoramaContentInstance::load(Archive::InStream& in)
{
    for (std::uint32_t& reference : references)
        in >> reference;
    // Archive 151 thus gives a null uuid, even if this object held another one before.
    contentUuid = QUuid();
    if (in.version >= 152)
        in >> contentUuid;
    in >> contentKind >> position;
    for (std::uint16_t& value : shortValues)
        in >> value;
    in >> numberA;
    flagA = false;
    if (in.version >= 300)
        in >> flagA;
}

void PanoramaContentInstance::save(Archive::OutStream& out) const
{
    for (std::uint32_t reference : references)
        out << quint32(reference);
    out << contentUuid << quint8(contentKind) << position;
    for (std::uint16_t value : shortValues)
        out << quint16(value);
    // Last in the stream, matching the place where load looks for the flag from archive 300 on.
    out << qint32(numberA) << flagA;
}

std::unique_ptr<Archive::ObjectBase> PanoramaContentInstance::clone() const
{
    return std::make_unique<PanoramaContentInstance>(*this);
}

} // namespace Wyx
