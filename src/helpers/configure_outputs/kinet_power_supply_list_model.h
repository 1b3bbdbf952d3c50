#pragma once

// A KiNET power-supply table (the project's or the discovery's) as a
// one-column list: each row keeps the source's own roles and flags, and the
// mapper's roles give the text of the table's number, type, name and address
// cells, so one card delegate reads either table.

#include "helpers/configure_outputs/kinet_role_to_column_mapper.h"

#include <QAbstractProxyModel>
#include <QMetaObject>

#include <memory>
#include <vector>

class KinetPowerSupplyListModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    KinetPowerSupplyListModel(QAbstractItemModel* source, std::unique_ptr<KinetRoleToColumnMapper> mapper,
                              QObject* parent = nullptr);
    ~KinetPowerSupplyListModel() override;

    static std::unique_ptr<KinetPowerSupplyListModel> forAddedSupplies(QAbstractItemModel* source);
    static std::unique_ptr<KinetPowerSupplyListModel> forDiscoveredSupplies(QAbstractItemModel* source);

    void setSourceModel(QAbstractItemModel* source) override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<KinetRoleToColumnMapper> m_mapper;
    std::vector<QMetaObject::Connection> m_connections;
};
