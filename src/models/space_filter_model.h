#pragma once

// Keeps the spaces that hold, on the plan, the objects or points it is
// given: the space choices of the fixture, station and array property
// panels. Nothing passes until a set is given.

#include "pellin_core/id_set.h"

#include <QPointF>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <vector>

class GeometryCache;

class SpaceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SpaceFilterModel(GeometryCache& geometry, QObject* parent = nullptr);
    ~SpaceFilterModel() override;

    // The spaces holding every fixture instance (array 4) or station (50) of the set.
    void setObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids);
    void setFixtureInstances(const Pellin::Bitvector& ids);
    void setStations(const Pellin::Bitvector& ids);
    // The spaces holding at least one of the plan points, and the given space (-1: none).
    void setPoints(const std::vector<QPointF>& points, std::int32_t spaceId);

    const Pellin::Bitvector& spaces() const { return m_spaces; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Re-filters only when the set differs.
    void setSpaces(const Pellin::Bitvector& spaces);

    GeometryCache& m_geometry;
    Pellin::Bitvector m_spaces;
};
