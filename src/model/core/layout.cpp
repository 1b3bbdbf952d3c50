/*
 * Streams a plan sheet as its user identity, its properties and the linked space, and still reads
 * the shorter form of versions below 300.
 */
#include "model/core/layout.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <algorithm>

void Layout::load(Archive::InStream& in)
{
    if (in.version >= 300) {
        Archive::readRecord(in, userId);
    } else {
        in >> userId.userNumber >> userId.userName;
    }
    Archive::readRecord(in, m_properties);
    // Without a stored space the member is left as it was, which is -1 on a fresh object.
    if (in.version >= 300) {
        quint32 space = 0;
        in >> space;
        m_spaceId = static_cast<std::int32_t>(space);
    }
}

void Layout::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    Archive::writeRecord(out, m_properties);
    out << static_cast<quint32>(m_spaceId);
}

std::unique_ptr<Archive::ObjectBase> Layout::clone() const
{
    return std::make_unique<Layout>(*this);
}
