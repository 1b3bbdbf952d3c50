#pragma once

// The kinds of property one end of a binding can have in the open project,
// in the order the project's interaction property library lists them: the
// kind's registered name as the display text and its QUuid under role 257.
// Read from the library on every query; no library, no rows.

#include "helpers/configure_interaction_bindings/interaction_property_accessor.h"

#include <QAbstractListModel>

#include <memory>

class InteractionPropertyLibrary;

class InteractionPropertyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int PropertyIdRole = Qt::UserRole + 1;

    explicit InteractionPropertyModel(QObject* parent = nullptr);
    ~InteractionPropertyModel() override;

    // Nothing when unchanged.
    void setAccessor(InteractionPropertyAccessor accessor);
    InteractionPropertyAccessor accessor() const { return m_accessor; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The committed library of the current database; null without one.
    static std::shared_ptr<const InteractionPropertyLibrary> committedLibrary();

private:
    std::shared_ptr<const InteractionPropertyLibrary> m_library;
    InteractionPropertyAccessor m_accessor = InteractionPropertyAccessor::Input;
};
