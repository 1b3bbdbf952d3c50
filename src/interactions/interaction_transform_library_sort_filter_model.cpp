/*
 * Narrows the transform list to those matching a wanted pair of value types. setValueTypes stores
 * the pair and triggers refiltering, during which filterAcceptsRow compares it with the types each
 * source row reports through its roles.
 */
#include "interactions/interaction_transform_library_sort_filter_model.h"

#include "interactions/interaction_transform_library_model.h"

namespace {

// A value type from model data: another type held is converted (an integer
// as the enumeration's value), anything unreadable is Unknown.
InteractionValueType valueTypeOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<InteractionValueType>())
        return value.value<InteractionValueType>();
    // Text such as "2" converts here too, while an invalid QVariant leaves ok false and ends as
    // Unknown.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? static_cast<InteractionValueType>(number) : InteractionValueType::Unknown;
}

} // namespace

InteractionTransformLibrarySortFilterModel::InteractionTransformLibrarySortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // With dynamic sorting on, the order requested here, before a source model is set, is applied
    // once one is attached.
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void InteractionTransformLibrarySortFilterModel::setValueTypes(InteractionValueType input, InteractionValueType output)
{
    if (input == m_input && output == m_output)
        return;
    m_input = input;
    m_output = output;
    // Both members must be set before this, as the filter reads them when it runs again.
    invalidateFilter();
}

bool InteractionTransformLibrarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (source == nullptr)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    const InteractionValueType input = valueTypeOf(index.data(InteractionTransformLibraryModel::InputTypeRole));
    const InteractionValueType output = valueTypeOf(index.data(InteractionTransformLibraryModel::OutputTypeRole));
    // Any is a wildcard only for a row's input; a row's output has to equal the wanted one.
    return (input == InteractionValueType::Any || input == m_input) && output == m_output;
}
