#pragma once

// The DALI fixture types of the library as the type-assignment page's tree:
// every type row carries a check mark that tells whether the selected
// ballasts have that type (all, some or none); checking a type, whatever its
// mark, gives it to every selected ballast.

#include <QIdentityProxyModel>

class DaliDiscoveryHelperEngine;
class FixtureModelKey;

class AssignedDaliBallastTypeModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = 258;

    explicit AssignedDaliBallastTypeModel(DaliDiscoveryHelperEngine& engine);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static FixtureModelKey keyOf(const QModelIndex& index);
    void onSelectionChanged();

    DaliDiscoveryHelperEngine& m_engine;
};
