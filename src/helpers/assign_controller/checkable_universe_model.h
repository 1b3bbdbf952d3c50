#pragma once

// The universe list with a check box per universe: checked while the
// assignment marks the universe for unpatching. Checking or unchecking a row
// marks or clears the universe in the assignment model; every other role is
// the source's.

#include <QIdentityProxyModel>

class AssignControllerHelperModel;

class CheckableUniverseModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The source's role of the universe id.
    static constexpr int UniverseIdRole = 257;

    CheckableUniverseModel(QAbstractItemModel* source, AssignControllerHelperModel& model, QObject* parent = nullptr);
    ~CheckableUniverseModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // -1 when the row names no universe.
    int universeAt(const QModelIndex& index) const;

    AssignControllerHelperModel& m_model;
};
