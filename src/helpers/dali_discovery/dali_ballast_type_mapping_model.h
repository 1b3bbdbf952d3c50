#pragma once

// The discovered ballasts as the type-assignment page lists them: each row
// reads "<address + 1>: <fixture type>" ("Unassigned" without one), or
// "Clash" with the clash icon for an address where several ballasts answer;
// clashing rows are disabled, so they never get a type.

#include <QIcon>
#include <QIdentityProxyModel>

class DaliBallastModel;
class DaliBallastTypes;

class DaliBallastTypeMappingModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // `types`: the engine that owns the model and outlives it, the parent;
    // `ballasts`: its ballast model (none without a device).
    DaliBallastTypeMappingModel(const DaliBallastTypes& types, DaliBallastModel* ballasts, QObject* parent);

    void loadIcons();
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The engine calls it when an address's type changes: every row may.
    void onAssignedTypesChanged();

private:
    const DaliBallastTypes& m_engine;
    QIcon m_fixtureIcon;
    QIcon m_clashIcon;
};
