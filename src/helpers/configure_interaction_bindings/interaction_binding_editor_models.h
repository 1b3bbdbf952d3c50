#pragma once

// Where the walk down the property pages of the bindings helper stands: the
// end being chosen (input or output), the kind of property and the object
// that offers it, with the three lists that show the choices at each step.
// Every setter does nothing for an unchanged value; a change refills the
// lists that depend on it.

#include "helpers/configure_interaction_bindings/interaction_property_accessor.h"
#include "model/interfaces/interaction_property_key.h"

#include <QObject>
#include <QUuid>

#include <optional>

class GpioProperties;
class InteractionPropertyInstanceModel;
class InteractionPropertyModel;
class InteractionPropertyProviderModel;

class InteractionBindingEditorModels : public QObject
{
    Q_OBJECT

public:
    explicit InteractionBindingEditorModels(const GpioProperties& gpio);
    ~InteractionBindingEditorModels() override;

    void setAccessor(InteractionPropertyAccessor accessor);
    void setPropertyId(const QUuid& propertyId);
    void setProvider(const InteractionPropertyProvider& provider);

    InteractionPropertyAccessor accessor() const { return m_accessor; }
    const QUuid& propertyId() const { return m_propertyId; }
    const InteractionPropertyProvider& provider() const { return m_provider; }

    // The one row's value when the list has exactly one row.
    std::optional<InteractionPropertyProvider> singleProvider() const;
    std::optional<InteractionPropertyKey> singleInstance() const;

    InteractionPropertyModel* propertyModel() const { return m_propertyModel; }
    InteractionPropertyProviderModel* providerModel() const { return m_providerModel; }
    InteractionPropertyInstanceModel* instanceModel() const { return m_instanceModel; }

signals:
    void accessorChanged(InteractionPropertyAccessor accessor);
    void propertyIdChanged(const QUuid& propertyId);

private:
    InteractionPropertyAccessor m_accessor = InteractionPropertyAccessor::Input;
    QUuid m_propertyId;
    InteractionPropertyProvider m_provider{0, 0};
    InteractionPropertyModel* m_propertyModel;
    InteractionPropertyProviderModel* m_providerModel;
    InteractionPropertyInstanceModel* m_instanceModel;
};
