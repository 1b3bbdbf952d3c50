#pragma once

// Orders the rows of any list model by their display texts in natural order
// ("Clip 9" before "Clip 10"), case-sensitive unless told otherwise. Each row
// keeps its prepared sort key until its text changes, so a re-sort compares
// keys without reading, folding or classifying the texts again.

#include "pellin_core/natural_ordering.h"

#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

class NaturalOrderSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit NaturalOrderSortModel(QObject* parent = nullptr);
    ~NaturalOrderSortModel() override;

    // 1 (Qt::CaseSensitive) compares exactly; anything else by upper case.
    void setCaseSensitivity(int sensitivity);
    int caseSensitivity() const { return m_sensitivity; }

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const Pellin::NaturalKey& keyOf(const QModelIndex& index) const;
    void forget(int first, int last);

    int m_sensitivity = Qt::CaseSensitive;
    // Per source row of the top level; empty until first compared.
    mutable std::vector<std::optional<Pellin::NaturalKey>> m_keys;
    mutable Pellin::NaturalKey m_scratch[2];
    mutable int m_scratchNext = 0;
    QList<QMetaObject::Connection> m_sourceConnections;
};
