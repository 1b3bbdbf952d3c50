/*
 * Filters fixture rows by testing each object id as a bit position in a chosen set, which is kept
 * as a copy.
 */
#include "models/fixture_filter_model.h"

#include "pellin_widgets/models/archive_object_model.h"

FixtureFilterModel::FixtureFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

FixtureFilterModel::~FixtureFilterModel() = default;

void FixtureFilterModel::setFixtures(const Pellin::Bitvector& fixtures)
{
    m_fixtures = fixtures;
    invalidateFilter();
}

bool FixtureFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A set of size 0 means no filter and lets every row through, whereas a sized set with no bit
    // on hides them all.
    if (m_fixtures.size() == 0)
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const unsigned id = source->index(sourceRow, 0, sourceParent).data(ArchiveObjectModel::ObjectIdRole).toUInt();
    // An id beyond a non-empty set is not in it.
    return id < m_fixtures.size() && m_fixtures.test(id);
}
