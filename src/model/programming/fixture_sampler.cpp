#include "model/programming/fixture_sampler.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/container_io.h"
#include "model/programming/fixture_sampler_geometry.h"

void FixtureSamplerGeometry::load(Archive::InStream& in)
{
    in >> position >> size >> angle;
}

void FixtureSamplerGeometry::save(Archive::OutStream& out) const
{
    out << position << size << angle;
}

void FixtureSampler::setRowCount(std::uint16_t rows)
{
    if (!m_grid)
        m_grid = Grid();
    m_grid->rows = rows;
}

void FixtureSampler::setColumnCount(std::uint16_t columns)
{
    if (!m_grid)
        m_grid = Grid();
    m_grid->columns = columns;
}

FixtureSamplerGeometry& FixtureSampler::geometry()
{
    if (!m_geometry)
        m_geometry = FixtureSamplerGeometry();
    return *m_geometry;
}

void FixtureSampler::setPosition(const QPointF& position)
{
    geometry().position = position;
}

void FixtureSampler::setSize(const QSizeF& size)
{
    geometry().size = size;
}

void FixtureSampler::setAngle(double angle)
{
    geometry().angle = angle;
}

void FixtureSampler::load(Archive::InStream& in)
{
    quint16 rows = 0;
    quint16 columns = 0;
    in >> rows >> columns;
    if (rows != 0 && columns != 0)
        m_grid = Grid{rows, columns};
    in.beginTag(Archive::TagOptional);
    bool hasGeometry = false;
    in >> hasGeometry;
    if (hasGeometry) {
        FixtureSamplerGeometry read;
        Archive::readRecord(in, read);
        m_geometry = read;
    }
    in.endTag(Archive::TagOptional);
}

void FixtureSampler::save(Archive::OutStream& out) const
{
    out << static_cast<quint16>(getRowCount()) << static_cast<quint16>(getColumnCount());
    out.beginTag(Archive::TagOptional, true);
    out << m_geometry.has_value();
    if (m_geometry)
        Archive::writeRecord(out, *m_geometry);
    out.endTag(Archive::TagOptional);
}
