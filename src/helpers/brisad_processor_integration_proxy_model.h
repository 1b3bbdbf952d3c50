#pragma once

// The processors the controller's proxy reports, as a one-column list with a
// single check mark: at most one row is checked, checking another row moves
// the check, and a reset of the source keeps the check on its processor when
// that processor is still listed. Rows without a serial are neither shown as
// a choice nor checkable, so a faulty list can never select "no processor".

#include "partner_integration/korv_processor.h"

#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <QString>

class BrisadProcessorIntegrationModel;

class BrisadProcessorIntegrationProxyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        ProcessorSerialRole = Qt::UserRole + 1,
        ProcessorPairedRole = Qt::UserRole + 2,
        ProcessorDeviceTypeRole = Qt::UserRole + 3,
        ProcessorStatusRole = Qt::UserRole + 4,
    };

    explicit BrisadProcessorIntegrationProxyModel(BrisadProcessorIntegrationModel* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool check(const QModelIndex& index);
    bool uncheck(const QModelIndex& index);
    bool checkProcessor(const QString& serial);
    bool clearCheck();
    // Null when nothing is checked.
    QString checkedSerial() const;
    Korv::NodeDeviceType checkedDeviceType() const;

signals:
    void checkedProcessorChanged();

private:
    void onAboutToBeReset();
    void onReset();
    void onAboutToRemoveRows(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    static QList<int> mapRoles(const QList<int>& roles);
    QString sourceSerial(int row) const;

    BrisadProcessorIntegrationModel* m_source;
    QPersistentModelIndex m_checked;
    QString m_pendingSerial;
};
