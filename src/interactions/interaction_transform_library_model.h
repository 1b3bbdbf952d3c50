#pragma once

// The transform library as a list for the binding editor: one row per entry
// in library order. The name is the display text, the description a second
// line; the editor creates the chosen kind by its library position. The rows
// never change.

#include <QAbstractListModel>

class InteractionTransformLibrary;

class InteractionTransformLibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        PositionRole = Qt::UserRole + 1, // quint64
        InputTypeRole, // InteractionValueType
        OutputTypeRole, // InteractionValueType
        DescriptionRole, // QString
    };

    // The library is not owned and outlives the model.
    explicit InteractionTransformLibraryModel(const InteractionTransformLibrary& library, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Invalid for any other role and for an index that is not this model's.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const InteractionTransformLibrary* m_library;
};
