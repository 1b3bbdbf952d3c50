#pragma once

// The controllers and devices found on the network and through the cloud,
// for the device pages: one row per discovered controller (hardware type 7)
// and datagram device (types 111 to 115), in the order they were found, with
// eight columns: name, device number, firmware, address, second number,
// project identity, project name and cloud site. Rows come and go with the
// node table's signals only; the model is never reset. While a list shows
// under the pointer its departures are held: a unit lost then keeps its row,
// offline and not selectable, until the last hold ends, so that no row moves
// under a press that was aimed at it. A unit reached at its address is
// online only while its session is up and it has named itself on it: one
// whose session closed reads offline at once, while the table still keeps
// it.

#include "model/output/node_key.h"
#include "pellin_core/software_version.h"

#include <QAbstractTableModel>
#include <QNetworkAddressEntry>
#include <QString>
#include <QUuid>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <functional>

class NodeController;

class DiscoveredDevicesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 8;
    enum Role {
        ReachableRole = 257,
        LocalNetworkRole = 258,
        FirmwareUsableRole = 259,
        InitialisedRole = 260,
        CloudStatusRole = 261,
        // Reached at its address, its session up, the unit still to name
        // itself on it (not reachable yet, but no longer offline either).
        IdentifyingRole = 262,
    };

    // The name of a cloud site by its id (the cloud front's, which lives
    // above the models).
    using SiteNameLookup = std::function<QString(const QString& siteId)>;

    DiscoveredDevicesModel(NodeController& nodes, SiteNameLookup siteName, QObject* parent = nullptr);
    ~DiscoveredDevicesModel() override;

    // Hardware type 7 and types 111 to 115 of the maker's own devices.
    static bool isListedType(const NodeKey& key);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A departed row is neither enabled nor selectable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Counted: rows lost while any hold lasts stay, departed, until the
    // last one ends.
    void holdDepartures();
    void releaseDepartures();
    bool isDeparted(const NodeKey& key) const;

    void onNodeFound(const NodeKey& key);
    void onNodeLost(const NodeKey& key);
    void onNodeConfigChanged(const NodeKey& key);

private:
    struct Row
    {
        NodeKey key;
        std::uint8_t brand = 0;
        std::uint32_t number = 0;
        QNetworkAddressEntry address;
        SoftwareVersion firmware;
        std::uint32_t flags = 0;
        std::uint32_t secondNumber = 0;
        QUuid projectUuid;
        QString projectName;
        std::uint32_t cloudStatus = 0;
        QString cloudSiteName;
        QString cloudDeviceName;
        // Lost while departures were held: kept for its place only.
        bool departed = false;
        // Reached at its address, its session closed (or the unit on it
        // still to name itself): the table keeps it a while, but nothing
        // reaches it now.
        bool sessionClosed = false;
        bool identifying = false;
    };
    using Rows = boost::multi_index_container<
        Row, boost::multi_index::indexed_by<
                 boost::multi_index::random_access<>,
                 boost::multi_index::ordered_unique<boost::multi_index::member<Row, NodeKey, &Row::key>>>>;

    void addNode(const NodeKey& key);
    void removeNode(const NodeKey& key);
    void eraseRow(Rows::iterator position);
    void refreshNode(const NodeKey& key);
    void fill(Row& row) const;
    QVariant displayData(const Row& row, int column) const;
    QVariant editData(const Row& row, int column) const;
    QString toolTip(const Row& row) const;

    NodeController& m_nodes;
    SiteNameLookup m_siteName;
    Rows m_rows;
    int m_departureHolds = 0;
};
