#pragma once

// Shows the fixtures of an id set (the fixtures of the scene being edited,
// of the space whose fixtures are being ordered); an empty set shows every
// fixture.

#include "pellin_core/id_set.h"

#include <QSortFilterProxyModel>

class FixtureFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FixtureFilterModel(QObject* parent = nullptr);
    ~FixtureFilterModel() override;

    void setFixtures(const Pellin::Bitvector& fixtures);
    const Pellin::Bitvector& fixtures() const { return m_fixtures; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Pellin::Bitvector m_fixtures;
};
