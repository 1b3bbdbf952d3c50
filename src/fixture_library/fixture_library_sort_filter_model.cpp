#include "fixture_library/fixture_library_sort_filter_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/sort_item.h"
#include "pellin_core/natural_ordering.h"

#include <QRegularExpression>

namespace {

namespace R = FixtureLibraryRoles;

constexpr std::uint32_t NoObject = 0xFFFFFFFFu;

std::uint32_t classBit(int modelClass) { return 1u << (static_cast<unsigned>(modelClass) % 32u); }

int classOf(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (value.metaType() == QMetaType::fromType<FixtureModelSpec::ModelClass>())
        return value.value<FixtureModelSpec::ModelClass>();
    return value.toInt();
}

SortItem sortItemOf(const QVariant& value)
{
    return value.canConvert<SortItem>() ? value.value<SortItem>() : SortItem();
}

} // namespace

FixtureLibrarySortFilterModel::FixtureLibrarySortFilterModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_isUsed([](const FixtureModelKey& key) { return UsageTracker::getFixtureModelId(key.getWord()) != NoObject; })
{
    setSourceModel(source);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setMode(AllModels);
}

void FixtureLibrarySortFilterModel::setMode(int mode)
{
    m_mode = mode;
    invalidate();
    setSortRole(R::Sort);
    setFilterRole(Qt::DisplayRole);
    sort(0, Qt::AscendingOrder);
}

void FixtureLibrarySortFilterModel::setAllView() { setMode(AllModels); }
void FixtureLibrarySortFilterModel::setUsedView() { setMode(UsedModels); }
void FixtureLibrarySortFilterModel::setFavouritesView() { setMode(Favourites); }

void FixtureLibrarySortFilterModel::setFlags(std::uint32_t options)
{
    if (options == m_options)
        return;
    m_options = options;
    invalidateFilter();
}

void FixtureLibrarySortFilterModel::setFlag(std::uint32_t options, bool on)
{
    setFlags(on ? (m_options | options) : (m_options & ~options));
}

std::uint32_t FixtureLibrarySortFilterModel::buildModelClassMask(const QList<int>& classes)
{
    std::uint32_t mask = 0;
    for (int modelClass : classes)
        mask |= classBit(modelClass);
    return mask;
}

void FixtureLibrarySortFilterModel::setMask(std::uint32_t& mask, std::uint32_t value)
{
    if (mask == value)
        return;
    mask = value;
    invalidate();
}

void FixtureLibrarySortFilterModel::setModelClassWhiteList(const QList<int>& classes)
{
    setMask(m_includedClasses, buildModelClassMask(classes));
}

void FixtureLibrarySortFilterModel::setModelClassBlackList(const QList<int>& classes)
{
    setMask(m_excludedClasses, buildModelClassMask(classes));
}

void FixtureLibrarySortFilterModel::setModelClassOnWhiteList(int modelClass, bool on)
{
    setMask(m_includedClasses, on ? (m_includedClasses | classBit(modelClass)) : (m_includedClasses & ~classBit(modelClass)));
}

void FixtureLibrarySortFilterModel::setModelClassOnBlackList(int modelClass, bool on)
{
    setMask(m_excludedClasses, on ? (m_excludedClasses | classBit(modelClass)) : (m_excludedClasses & ~classBit(modelClass)));
}

bool FixtureLibrarySortFilterModel::isModelClassVisible(int modelClass) const
{
    if (m_includedClasses != 0 && !(m_includedClasses & classBit(modelClass)))
        return false;
    return !(m_excludedClasses & classBit(modelClass));
}

void FixtureLibrarySortFilterModel::setFootprint(int channels)
{
    if (channels == m_channelCount)
        return;
    m_channelCount = channels;
    invalidate();
}

void FixtureLibrarySortFilterModel::setUsedModelTest(UsedModelTest test)
{
    m_isUsed = std::move(test);
    invalidateFilter();
}

bool FixtureLibrarySortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const SortItem a = sortItemOf(sourceModel()->data(left, sortRole()));
    const SortItem b = sortItemOf(sourceModel()->data(right, sortRole()));
    if (a.group != b.group)
        return a.group < b.group;
    return Pellin::naturalOrdering(a.text, b.text) < 0;
}

bool FixtureLibrarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if ((m_options & EmptySearchShowsNothing) && filterRegularExpression().pattern().isEmpty())
        return false;
    bool inherited = false;
    for (QModelIndex ancestor = sourceParent; ancestor.isValid() && !inherited; ancestor = ancestor.parent())
        inherited = QSortFilterProxyModel::filterAcceptsRow(ancestor.row(), ancestor.parent());
    return acceptsRow(sourceRow, sourceParent, inherited);
}

bool FixtureLibrarySortFilterModel::acceptsRow(int sourceRow, const QModelIndex& sourceParent, bool inherited) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    // A fixture is also found by its kind and what it does.
    const QRegularExpression& search = filterRegularExpression();
    const bool matches =
        inherited || QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent)
        || (!search.pattern().isEmpty() && search.match(row.data(R::SearchTerms).toString()).hasMatch());
    if (sourceParent.isValid() && matches && passesRestrictions(sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent)))
        return true;
    const int children = sourceModel()->rowCount(row);
    for (int child = 0; child < children; ++child) {
        if (acceptsRow(child, row, matches))
            return true;
    }
    return false;
}

bool FixtureLibrarySortFilterModel::passesRestrictions(const QModelIndex& index) const
{
    if ((m_options & SimpleLedOnly) && !index.data(R::SimpleLed).toBool())
        return false;
    if ((m_options & SinglePatchOnly) && !index.data(R::SinglePatch).toBool())
        return false;
    if (m_options & OnePatchPoint) {
        const QVariant points = index.data(R::PatchPointCount);
        if (points.isValid() && points.toUInt() != 1)
            return false;
    }
    const int modelClass = classOf(index.data(R::ModelClass));
    if (modelClass == FixtureModelSpec::ClassCorvane)
        return false;
    if (m_includedClasses != 0 || m_excludedClasses != 0) {
        if (modelClass != 0 && !isModelClassVisible(modelClass))
            return false;
        if (index.data(R::DaliManufacturer).toBool() && !isModelClassVisible(FixtureModelSpec::ClassDali))
            return false;
    }
    if (m_channelCount != 0) {
        const QVariant channels = index.data(R::ChannelCount);
        if (!channels.isValid() || channels.toUInt() != static_cast<unsigned>(m_channelCount))
            return false;
    }
    if (!(m_options & ShowLegacy) && index.data(R::Legacy).toBool())
        return false;
    switch (m_mode) {
    case Favourites: return index.data(R::Favourite).toBool();
    case UsedModels: {
        const QVariant key = index.data(R::Key);
        return key.isValid() && m_isUsed && m_isUsed(key.value<FixtureModelKey>());
    }
    default: return true;
    }
}

QVariant FixtureLibrarySortFilterModel::data(const QModelIndex& index, int role) const
{
    QVariant value = QSortFilterProxyModel::data(index, role);
    if (!(m_options & SimpleLedOnly) && role == Qt::DisplayRole && index.column() == 0 && index.parent().isValid()
        && QSortFilterProxyModel::data(index, R::Legacy).toBool())
        value = value.toString() + QStringLiteral(" (Legacy)");
    return value;
}
