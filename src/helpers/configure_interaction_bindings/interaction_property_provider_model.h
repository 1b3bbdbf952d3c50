#pragma once

// The objects that offer one kind of property at one end of a binding (a
// controller, spaces, tag sets, DALI interfaces), in the library's order: the
// object's name as the display text and the provider pair under role 256.

#include "helpers/configure_interaction_bindings/interaction_property_accessor.h"

#include <QAbstractListModel>
#include <QUuid>

#include <memory>
#include <vector>

class InteractionPropertyLibrary;

class InteractionPropertyProviderModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int ProviderRole = Qt::UserRole;

    explicit InteractionPropertyProviderModel(QObject* parent = nullptr);
    ~InteractionPropertyProviderModel() override;

    // Each refills the rows when the value changes, and does nothing otherwise.
    void setAccessor(InteractionPropertyAccessor accessor);
    void setPropertyId(const QUuid& propertyId);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void rebuild();

    std::shared_ptr<const InteractionPropertyLibrary> m_library;
    InteractionPropertyAccessor m_accessor = InteractionPropertyAccessor::Input;
    QUuid m_propertyId;
    std::vector<InteractionPropertyProvider> m_providers;
};
