/*
 * Lists the objects that offer one property at one end. A change of either value refetches the
 * pairs from the library, which is obtained once at construction; without it there are no rows.
 */
#include "helpers/configure_interaction_bindings/interaction_property_provider_model.h"

#include "helpers/configure_interaction_bindings/interaction_property_model.h"
#include "interactions/interaction_property_library.h"
#include "model/interfaces/interaction_property_key.h"
#include "models/interaction_texts.h"

InteractionPropertyProviderModel::InteractionPropertyProviderModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_library(InteractionPropertyModel::committedLibrary())
{
}

InteractionPropertyProviderModel::~InteractionPropertyProviderModel() = default;

void InteractionPropertyProviderModel::setAccessor(InteractionPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    m_accessor = accessor;
    rebuild();
}

void InteractionPropertyProviderModel::setPropertyId(const QUuid& propertyId)
{
    if (propertyId == m_propertyId)
        return;
    m_propertyId = propertyId;
    rebuild();
}

// Clearing comes first, so an unset property or a null library leaves an empty list rather than
// the rows of the previous choice.
void InteractionPropertyProviderModel::rebuild()
{
    beginResetModel();
    m_providers.clear();
    if (m_library && !m_propertyId.isNull())
        m_providers = m_library->objectsOf(std::uint32_t(m_accessor), m_propertyId);
    endResetModel();
}

int InteractionPropertyProviderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_providers.size());
}

QVariant InteractionPropertyProviderModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const InteractionPropertyProvider& provider = m_providers[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        // The rows hold only the array id and the object id, while providerText also takes a key,
        // so one is put together for the call. m_propertyId fits the rows because they are
        // refetched whenever it changes.
        const InteractionPropertyKey key(m_propertyId, provider.first, provider.second);
        return Interactions::providerText(key, provider.first, provider.second);
    }
    if (role == ProviderRole)
        return QVariant::fromValue(provider);
    return {};
}
