#pragma once

// The properties of one kind that one object offers at one end of a binding
// (the controller's inputs, a space's active scene): one key per instance in
// the library's order, its display name as the display text and the key
// under role 257.

#include "helpers/configure_interaction_bindings/interaction_property_accessor.h"
#include "model/interfaces/interaction_property_key.h"

#include <QAbstractListModel>
#include <QUuid>

#include <memory>
#include <vector>

class GpioProperties;
class InteractionPropertyLibrary;

class InteractionPropertyInstanceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = Qt::UserRole + 1;

    // The names of the controller's numbered inputs and outputs come from gpio.
    explicit InteractionPropertyInstanceModel(const GpioProperties& gpio, QObject* parent = nullptr);
    ~InteractionPropertyInstanceModel() override;

    // Each refills the rows when the value changes, and does nothing otherwise.
    void setAccessor(InteractionPropertyAccessor accessor);
    void setPropertyId(const QUuid& propertyId);
    void setProvider(const InteractionPropertyProvider& provider);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void rebuild();

    const GpioProperties& m_gpio;
    std::shared_ptr<const InteractionPropertyLibrary> m_library;
    InteractionPropertyAccessor m_accessor = InteractionPropertyAccessor::Input;
    QUuid m_propertyId;
    InteractionPropertyProvider m_provider{0, 0};
    std::vector<InteractionPropertyKey> m_keys;
};
