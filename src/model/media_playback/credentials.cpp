#include "model/media_playback/credentials.h"

#include "archive/member_io.h"
#include "archive/stream.h"

namespace Wyx {

// ---- credentials ----

void Credentials::load(Archive::InStream& in)
{
    in >> userName >> password;
}

void Credentials::save(Archive::OutStream& out) const
{
    out << userName << password;
}

} // namespace Wyx
