#pragma once

// The discovered ballasts as the type-assignment page lists them: each row
// reads "<address + 1>: <fixture type>" ("Unassigned" without one), or
// "Clash" with the clash icon for an address where several ballasts answer;
// clashing rows are disabled, so they never get a type.

#include <QIcon>
#include <QIdentityProxyModel>

class DaliDiscoveryHelperEngine;

class DaliBallastTypeMappingModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit DaliBallastTypeMappingModel(DaliDiscoveryHelperEngine& engine);

    void loadIcons();
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void onAssignedTypesChanged();

    DaliDiscoveryHelperEngine& m_engine;
    QIcon m_fixtureIcon;
    QIcon m_clashIcon;
};
