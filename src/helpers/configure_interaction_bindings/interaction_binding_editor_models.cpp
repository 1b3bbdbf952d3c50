/*
 * Keeps one choice of accessor, property and provider in step with three list models. A change is
 * stored first, passed to the lists that depend on it and announced last, so a slot that reads the
 * getters or the lists finds the new state. The accessor reaches all three lists, the property id
 * two of them and the provider only the instance list. The two queries at the end read the lists
 * back to tell whether a step leaves a single choice.
 */
#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"

#include "helpers/configure_interaction_bindings/interaction_property_instance_model.h"
#include "helpers/configure_interaction_bindings/interaction_property_model.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_model.h"

#include <QMetaType>

InteractionBindingEditorModels::InteractionBindingEditorModels(const GpioProperties& gpio)
    : m_propertyModel(new InteractionPropertyModel(this))
    , m_providerModel(new InteractionPropertyProviderModel(this))
    , m_instanceModel(new InteractionPropertyInstanceModel(gpio, this))
{
    qRegisterMetaType<InteractionPropertyProvider>();
    qRegisterMetaType<InteractionPropertyKey>();
}

InteractionBindingEditorModels::~InteractionBindingEditorModels() = default;

void InteractionBindingEditorModels::setAccessor(InteractionPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    m_accessor = accessor;
    m_propertyModel->setAccessor(accessor);
    m_providerModel->setAccessor(accessor);
    m_instanceModel->setAccessor(accessor);
    emit accessorChanged(accessor);
}

// m_provider keeps its value here, so a later setProvider() with that same provider returns early
// and emits nothing.
void InteractionBindingEditorModels::setPropertyId(const QUuid& propertyId)
{
    if (propertyId == m_propertyId)
        return;
    m_propertyId = propertyId;
    m_providerModel->setPropertyId(propertyId);
    m_instanceModel->setPropertyId(propertyId);
    emit propertyIdChanged(propertyId);
}

void InteractionBindingEditorModels::setProvider(const InteractionPropertyProvider& provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    m_instanceModel->setProvider(provider);
    // The pages' titles follow the property and its provider.
    emit propertyIdChanged(m_propertyId);
}

// With 0 or 2 rows the result is nullopt. A single row whose data does not convert still gives a
// result, holding {0, 0}, so has_value() only tells that there was one row.
std::optional<InteractionPropertyProvider> InteractionBindingEditorModels::singleProvider() const
{
    if (m_providerModel->rowCount() != 1)
        return std::nullopt;
    const QVariant value = m_providerModel->index(0, 0).data(InteractionPropertyProviderModel::ProviderRole);
    return value.canConvert<InteractionPropertyProvider>() ? value.value<InteractionPropertyProvider>()
                                                           : InteractionPropertyProvider{0, 0};
}

std::optional<InteractionPropertyKey> InteractionBindingEditorModels::singleInstance() const
{
    if (m_instanceModel->rowCount() != 1)
        return std::nullopt;
    const QVariant value = m_instanceModel->index(0, 0).data(InteractionPropertyInstanceModel::KeyRole);
    return value.canConvert<InteractionPropertyKey>() ? value.value<InteractionPropertyKey>()
                                                      : InteractionPropertyKey();
}
