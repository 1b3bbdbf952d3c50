#pragma once

// The transforms that fit a binding's endpoints, sorted by name: a row is
// shown when it takes the wanted input type (or any input) and gives exactly
// the wanted output type. Both wanted types are Unknown at first, which shows
// nothing; with every pair of types no name shows twice.

#include "model/interfaces/interaction_value_type.h"

#include <QSortFilterProxyModel>

class InteractionTransformLibrarySortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit InteractionTransformLibrarySortFilterModel(QObject* parent = nullptr);

    // Filters again only when either type changes.
    void setValueTypes(InteractionValueType input, InteractionValueType output);
    InteractionValueType inputType() const { return m_input; }
    InteractionValueType outputType() const { return m_output; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    InteractionValueType m_input = InteractionValueType::Unknown;
    InteractionValueType m_output = InteractionValueType::Unknown;
};
