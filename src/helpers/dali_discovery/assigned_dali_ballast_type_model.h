#pragma once

// The DALI fixture types of the library as the type-assignment page's tree:
// every type row carries a check mark that tells whether the selected
// ballasts have that type (all, some or none); checking a type, whatever its
// mark, gives it to every selected ballast.

#include <QIdentityProxyModel>

class DaliBallastTypes;
class FixtureModelKey;

class AssignedDaliBallastTypeModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = 258;

    // `types`: the engine that owns the model and outlives it, the parent.
    AssignedDaliBallastTypeModel(DaliBallastTypes& types, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The engine calls it when the selected ballasts change: every mark may.
    void onSelectionChanged();

private:
    static FixtureModelKey keyOf(const QModelIndex& index);

    DaliBallastTypes& m_engine;
};
