#pragma once

// The partner processors to pair with: one row per processor the
// controller's proxy reports (in serial order), plus a row for the processor
// the project is paired with while the proxy does not report it. It follows
// the reported list row by row, so that selections persist across updates,
// and the project's stored pairing. Filled by project activation, emptied by
// deactivation.

#include "partner_integration/korv_processor.h"

#include <QAbstractTableModel>
#include <QString>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class BrisadCommsManager;

class BrisadProcessorIntegrationModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        Serial = 0,
        MacAddress = 1,
        IpAddress = 2,
        FirmwareVersion = 3,
        DeviceType = 4,
    };
    Q_ENUM(Column)
    enum Role {
        SerialRole = Qt::UserRole + 1,
        MacAddressRole = Qt::UserRole + 2,
        IpAddressRole = Qt::UserRole + 3,
        FirmwareVersionRole = Qt::UserRole + 4,
        AvailableRole = Qt::UserRole + 6,
        PairedRole = Qt::UserRole + 7,
        DeviceTypeRole = Qt::UserRole + 8,
    };

    explicit BrisadProcessorIntegrationModel(BrisadCommsManager& comms, QObject* parent = nullptr);
    ~BrisadProcessorIntegrationModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // With loading on: the reported processors and the project's paired
    // serial; with loading off: nothing. A model reset either way.
    void reset(bool load);
    // Follows the proxy's list.
    void onProcessorsChanged(const Korv::ProcessorMap& processors);
    // Follows the project's stored pairing.
    void onConfigDataChanged(const Archive::ObjectChangeSignal& signal);
    void setPairedSerial(const QString& serial);
    void clearPairedSerial();

    const QString& pairedSerial() const { return m_pairedSerial; }
    const Korv::ProcessorMap& processors() const { return m_processors; }
    // -1 when the serial has no row.
    int rowOfSerial(const QString& serial) const;
    QModelIndex indexForSerial(const QString& serial, int column) const;

private:
    // The serial shown in a row, null past the end.
    const QString* serialOfRow(int row) const;
    bool hasExtraRow() const { return !m_pairedSerial.isEmpty() && !m_pairedAvailable; }
    // The number of reported serials that sort before this one.
    int keysBefore(const QString& serial) const;
    void announceRow(const QString& serial, int role);
    void insertProcessor(const QString& serial, const Korv::Processor& processor);
    void removeProcessor(const QString& serial);
    void updateProcessor(const QString& serial, Korv::Processor& shown, const Korv::Processor& reported);

    BrisadCommsManager& m_comms;
    Korv::ProcessorMap m_processors;
    QString m_pairedSerial;
    bool m_pairedAvailable = false;
};
