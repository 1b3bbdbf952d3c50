/*
 * Narrows a list of spaces to a stored set of ids. The setters have the geometry cache turn
 * objects or plan points into such a set, and the row test looks up each row's object id in it.
 * The set is worked out when a setter runs, not when rows are filtered.
 */
#include "models/space_filter_model.h"

#include "pellin_widgets/models/archive_object_model.h"
#include "plan/geometry/geometry_cache.h"

SpaceFilterModel::SpaceFilterModel(GeometryCache& geometry, QObject* parent)
    : QSortFilterProxyModel(parent), m_geometry(geometry)
{
}

SpaceFilterModel::~SpaceFilterModel() = default;

void SpaceFilterModel::setObjects(std::uint32_t arrayId, const Pellin::Bitvector& ids)
{
    setSpaces(m_geometry.getSpacesContainingAll(arrayId, ids));
}

void SpaceFilterModel::setFixtureInstances(const Pellin::Bitvector& ids)
{
    setObjects(4, ids);
}

void SpaceFilterModel::setStations(const Pellin::Bitvector& ids)
{
    setObjects(50, ids);
}

void SpaceFilterModel::setPoints(const std::vector<QPointF>& points, std::int32_t spaceId)
{
    Pellin::Bitvector spaces = m_geometry.getContainingSpaceIds(points, GeometryCache::ContainerMode::Any);
    // The given space joins the set even when no point lies in it. The sign is tested first
    // because -1 cast to unsigned would be id 4294967295.
    if (spaceId >= 0)
        Pellin::safeBitvectorSet(spaces, std::uint32_t(spaceId), false);
    setSpaces(spaces);
}

void SpaceFilterModel::setSpaces(const Pellin::Bitvector& spaces)
{
    if (spaces == m_spaces)
        return;
    m_spaces = spaces;
    invalidate();
}

bool SpaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    bool ok = false;
    const auto id = sourceModel()->index(sourceRow, 0, sourceParent).data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
    return ok && Pellin::safeBitvectorTest(m_spaces, id);
}
