/*
 * Stores a space in the archive and reads it back, field by field in one fixed order: user id,
 * colour, location, outline, type, fixture sampler. Both directions must change together, as the
 * fields carry no names.
 */
#include "model/core/space.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QVariant>

namespace {

// A stored outline point: two doubles.
constexpr quint64 MinStoredPointSize = 16;

} // namespace

void Space::load(Archive::InStream& in)
{
    Archive::readRecord(in, userId);
    in >> m_colour;
    Archive::readRecord(in, m_location);

    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinStoredPointSize);
    // Collected in a local vector, so the old outline stays until the new one is read whole.
    std::vector<QPointF> outline;
    outline.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QPointF point;
        in >> point;
        outline.push_back(point);
    }
    in.endTag(Archive::TagVector);
    m_outline = std::move(outline);

    quint8 type = 0;
    in >> type;
    m_type = static_cast<SpaceType>(type);
    if (in.version <= 551) {
        // Older archives could store a type for the top-level space, which has none of its own.
        bool ok = false;
        // A failed conversion returns 0, which is also the top-level id, so ok must be tested too.
        // Otherwise a space with no usable id would become dependent.
        const uint id = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
        if (ok && id == TopLevelSpaceId)
            m_type = SpaceTypeDependent;
    }
    in >> m_fixtureSampler;
}

void Space::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(m_colour);
    Archive::writeRecord(out, m_location);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_outline.size());
    for (const QPointF& point : m_outline)
        out << point;
    out.endTag(Archive::TagVector);
    out << static_cast<quint8>(m_type) << static_cast<quint32>(m_fixtureSampler);
}

std::unique_ptr<Archive::ObjectBase> Space::clone() const
{
    return std::make_unique<Space>(*this);
}
