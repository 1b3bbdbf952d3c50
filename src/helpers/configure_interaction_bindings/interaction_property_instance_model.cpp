/*
 * Lists the keys the library holds for one end, one property and one object. The setters store one
 * of these three values each and refetch the keys when it differs. The library is obtained once,
 * at construction, and kept; without it the list stays empty.
 */
#include "helpers/configure_interaction_bindings/interaction_property_instance_model.h"

#include "helpers/configure_interaction_bindings/interaction_property_model.h"
#include "interactions/interaction_property_library.h"
#include "models/interaction_texts.h"

InteractionPropertyInstanceModel::InteractionPropertyInstanceModel(const GpioProperties& gpio, QObject* parent)
    : QAbstractListModel(parent)
    , m_gpio(gpio)
    , m_library(InteractionPropertyModel::committedLibrary())
{
}

InteractionPropertyInstanceModel::~InteractionPropertyInstanceModel() = default;

void InteractionPropertyInstanceModel::setAccessor(InteractionPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    m_accessor = accessor;
    rebuild();
}

void InteractionPropertyInstanceModel::setPropertyId(const QUuid& propertyId)
{
    if (propertyId == m_propertyId)
        return;
    m_propertyId = propertyId;
    rebuild();
}

void InteractionPropertyInstanceModel::setProvider(const InteractionPropertyProvider& provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    rebuild();
}

// Old keys are dropped even when nothing replaces them, as with an unset property. A caller that
// changes all three values causes up to three resets, the earlier ones for a mix of old and new
// values.
void InteractionPropertyInstanceModel::rebuild()
{
    beginResetModel();
    m_keys.clear();
    if (m_library && !m_propertyId.isNull())
        m_keys = m_library->keysOf(std::uint32_t(m_accessor), m_propertyId, m_provider.first, m_provider.second);
    endResetModel();
}

int InteractionPropertyInstanceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

QVariant InteractionPropertyInstanceModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has compared the row with rowCount, so it is within m_keys.
    const InteractionPropertyKey& key = m_keys[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return Interactions::propertyText(key, m_gpio);
    if (role == KeyRole)
        return QVariant::fromValue(key);
    return {};
}
