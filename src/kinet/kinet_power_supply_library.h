#pragma once

// The KiNET power-supply types the system knows, loaded once from a list
// (":/kinet/power_supplies.txt"): name, port count, protocol version, whether
// chromasic, and the 16-bit serial ids by which a discovered supply is
// recognised. While a project is open the types of its own supplies that the
// list lacks follow the built-in rows; serial lookups never find those.
//
// The list: UTF-8, one type per line; empty lines and lines starting with
// "//" are comments; fields separated by commas, optionally quoted, with
// backslash escapes. A line with fewer than four fields, a repeated name, a
// malformed escape or more than 4 KiB of text is dropped.

#include "kinet/kinet_power_supply_type.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <map>
#include <vector>

class QIODevice;

class KinetPowerSupplyLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1, // 257
        PortCountRole,               // 258, unsigned
        ProtocolVersionRole,         // 259, integer
        ChromasicRole,               // 260, bool
    };

    // An unreadable file leaves the library empty.
    explicit KinetPowerSupplyLibrary(const QString& file, QObject* parent = nullptr);
    ~KinetPowerSupplyLibrary() override;

    void load(QIODevice& source);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex indexOfSerial(std::uint16_t serialId) const;
    QModelIndex indexOfName(const QString& name) const;
    const KinetPowerSupplyType& type(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    int builtInCount() const { return m_builtInCount; }

    // Appends the type unless its name is known already; serial ids are not indexed.
    void addType(const KinetPowerSupplyType& type);
    // The types of the open project's supplies, in project order.
    void addProjectTypes();
    void removeProjectTypes();
    void clear();

    // Lower case, every character other than a-z and 0-9 removed.
    static QString normaliseName(const QString& name);

private:
    std::vector<KinetPowerSupplyType> m_rows;
    std::map<std::uint16_t, int> m_serialIndex;
    std::map<QString, int> m_nameIndex;
    int m_builtInCount = 0;
};

// The library sorted by name, numbers inside the names compared by value.
class KinetPowerSupplyLibrarySortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit KinetPowerSupplyLibrarySortProxy(QObject* parent);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
