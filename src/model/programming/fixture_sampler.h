#pragma once

// The sampling grid the sampler editor lays over fixtures on the plan.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_sampler_geometry.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <optional>

// A sampling grid of object array 49: a number of rows and columns and a
// rectangle with a position, a size and an angle; either may be unset.
class FixtureSampler : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(447)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::FixtureSampler; }

    struct Grid
    {
        std::uint16_t rows = 0;
        std::uint16_t columns = 0;

        bool operator==(const Grid&) const = default;
    };

    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FixtureSampler>(*this); }

    const std::optional<Grid>& getGrid() const { return m_grid; }
    void setGrid(const std::optional<Grid>& grid) { m_grid = grid; }
    // 0 while the grid is unset.
    std::uint16_t getRowCount() const { return m_grid ? m_grid->rows : 0; }
    std::uint16_t getColumnCount() const { return m_grid ? m_grid->columns : 0; }
    // Each writes one count of the grid; an unset grid is set first with
    // both counts 0 (the editing commands fill it with their default first).
    void setRowCount(std::uint16_t rows);
    void setColumnCount(std::uint16_t columns);

    const std::optional<FixtureSamplerGeometry>& getGeometry() const { return m_geometry; }
    void setGeometry(const std::optional<FixtureSamplerGeometry>& geometry) { m_geometry = geometry; }
    // Each sets the geometry with its defaults first when it is unset.
    void setPosition(const QPointF& position);
    void setSize(const QSizeF& size);
    void setAngle(double angle);
    void clearGeometry() { m_geometry.reset(); }

    // uint16 rows and columns (0 and 0 for an unset grid); the geometry as an
    // optional value (tag 37, bool, the geometry framed by tag 448). A grid
    // is read as set only when both counts are non-zero, otherwise it stays
    // as it was; the geometry is read when the bool is set.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    FixtureSamplerGeometry& geometry();

    std::optional<Grid> m_grid;
    std::optional<FixtureSamplerGeometry> m_geometry;
};
