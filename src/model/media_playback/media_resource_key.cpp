/*
 * Streams the three numbers of a key in array order, which load and save must keep alike.
 */
#include "model/media_playback/media_resource_key.h"

#include "archive/stream.h"

namespace Wyx {

void MediaResourceKey::load(Archive::InStream& in)
{
    in >> values[0] >> values[1] >> values[2];
}

void MediaResourceKey::save(Archive::OutStream& out) const
{
    out << quint32(values[0]) << quint32(values[1]) << quint32(values[2]);
}

} // namespace Wyx
