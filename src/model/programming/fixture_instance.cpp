/*
 * Reads and writes the stored form of a fixture's appearance on the plan. Load brings older
 * archives to today's units, while save writes only the newest layout, so both must keep the same
 * field order.
 */
#include "model/programming/fixture_instance.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QPoint>

#include <algorithm>

namespace {

// Sizes of archive version 299 and older were whole units of a tenth of today's.
std::uint16_t scaledUp(quint16 value)
{
    // Multiplies in 32 bits and caps the result: 10 becomes 100, while 7000 would give 70000 and
    // becomes 65535.
    return static_cast<std::uint16_t>(std::min<quint32>(quint32(value) * 10u, 0xFFFFu));
}

} // namespace

void FixtureInstance::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> m_fixtureId;
    if (v >= 300) {
        Archive::readRecord(in, m_location);
    } else {
        quint32 spaceId = 0;
        QPoint point;
        in >> spaceId >> point;
        m_location.spaceId = spaceId;
        // Old whole-number positions take the same factor: x 25 becomes 250.0.
        m_location.position = QPointF(double(point.x()) * 10.0, double(point.y()) * 10.0);
    }
    in >> m_angle >> m_width >> m_height;
    if (v <= 299) {
        m_width = scaledUp(m_width);
        m_height = scaledUp(m_height);
    }
    quint8 shape = 0;
    in >> shape >> m_flag >> m_secondId >> m_text;
    m_planShape = static_cast<ElementShape>(shape);
}

void FixtureInstance::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(m_fixtureId);
    Archive::writeRecord(out, m_location);
    out << m_angle << m_width << m_height << static_cast<quint8>(m_planShape) << m_flag << m_secondId << m_text;
}
