#pragma once

// The KiNET power supplies found on the network: a table with one row per
// supply (type, name, IP address, MAC address, then one column per port with
// the devices found on it), each marked when the open project already has a
// supply at its address. A scan runs on a worker thread over a list of
// interfaces, one discovery run each, and reports progress in hundredths of
// an interface; the worker only posts events, the rows live on the GUI thread.

#include "kinet/discovered_kinet_power_supply.h"
#include "kinet/kinet_api.h"
#include "pellin_core/gui/model_helper.h"

#include <QAbstractTableModel>
#include <QColor>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class KinetPowerSupplyLibrary;
class Thread;
struct KinetDiscoveryRecord;

class DiscoveredKinetPowerSupplies : public QAbstractTableModel, public Pellin::ModelHelper
{
    Q_OBJECT

public:
    enum Column { TypeColumn = 0, NameColumn, AddressColumn, MacColumn, FirstPortColumn };
    enum Role {
        TypeNameRole = Qt::UserRole + 1, // 257: the type column's text
        HighestPortRole,                 // 258
        ProtocolVersionRole,             // 259
        ChromasicRole,                   // 260
        AddressRole,                     // 261
        SortRole,                        // 262: a value to sort each cell by
    };

    // The colours of rows and cells, from the application's palette.
    struct Colours
    {
        QColor disabledBase;
        QColor text;
        QColor disabledText;
    };

    explicit DiscoveredKinetPowerSupplies(KinetPowerSupplyLibrary& library, QObject* parent = nullptr);
    // Stops a running scan and waits for its worker.
    ~DiscoveredKinetPowerSupplies() override;

    void setColours(const Colours& colours) { m_colours = colours; }
    // Where the next scan speaks; the host's interfaces and port 6038 unless set.
    void setEnvironment(const KiNETAPI::Environment& environment);

    // Stops a scan still running, then scans the interfaces in order.
    void start(const std::vector<std::uint32_t>& interfaces);
    void startOnInterface(std::uint32_t interfaceIndex);
    // The interfaces of the machine a scan of every interface covers, ascending.
    std::vector<std::uint32_t> allInterfaces() const;
    void stop();
    bool isRunning() const;
    std::int64_t currentInterface() const; // -1 when none is being scanned
    int progressTotal() const { return progressTotalFor(static_cast<int>(m_interfaces.size())); }
    static int progressTotalFor(int count) { return count * 100; }

    void refreshProjectMarks();
    void clearProjectMarks();
    // Follows the open project's supplies.
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);

    const DiscoveredKinetPowerSupply* supplyAt(int row) const;
    static void parseDescription(const std::string& description, DiscoveredKinetPowerSupply& row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool event(QEvent* event) override;

    void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) override;

signals:
    void progress(int current, int total);

private:
    // What the worker reads; it outlives every worker (joined before a change).
    struct Scan
    {
        std::vector<std::uint32_t> interfaces;
        std::atomic<bool> stop{false};
        QObject* receiver = nullptr;
        KiNETAPI::Environment environment;
    };

    static std::uint32_t workerMain(void* scan);
    void restart();
    void joinWorker();
    void applyRecord(const KinetDiscoveryRecord& record);
    void addPortDevices(std::uint32_t address, std::uint32_t port, std::uint32_t amount, std::uint32_t& maxPort);
    void insertPortColumns(std::uint32_t maxPort);
    int rowOf(std::uint32_t address) const;
    QString typeText(const DiscoveredKinetPowerSupply& row) const;

    KinetPowerSupplyLibrary& m_library;
    std::vector<DiscoveredKinetPowerSupply> m_rows;
    std::unordered_map<std::uint32_t, int> m_rowByAddress;
    int m_stepCount = 0;
    std::uint32_t m_portColumns = 0;
    std::vector<std::uint32_t> m_interfaces;
    std::unique_ptr<Scan> m_scan;
    std::unique_ptr<Thread> m_worker;
    KiNETAPI::Environment m_environment;
    Colours m_colours;
};
