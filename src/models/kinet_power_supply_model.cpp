#include "models/kinet_power_supply_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/output/kinet_power_supply.h"
#include "text_utils/text_utils.h"

#include <QHostAddress>

#include <algorithm>

namespace {

// A universe address holds a 16-bit port: no supply has more ports than that.
constexpr std::uint32_t MaxPorts = 0xFFFF;

} // namespace

KinetPowerSupplyModel::KinetPowerSupplyModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

KinetPowerSupplyModel::~KinetPowerSupplyModel() = default;

void KinetPowerSupplyModel::activateProject()
{
    beginResetModel();
    auto it = Archive::ObjectIterator<KinetPowerSupply>::begin();
    while (it.next()) {
        const std::uint32_t id = it.getObjectId();
        const bool known = std::any_of(m_rows.begin(), m_rows.end(), [id](const Row& row) { return row.id == id; });
        if (!known) {
            Row row;
            row.id = id;
            row.name = TextUtils::kinetPowerSupplyName(id, false, false);
            row.supply = it.get();
            m_rows.push_back(std::move(row));
        }
        refreshUniverses(id);
    }
    endResetModel();
}

void KinetPowerSupplyModel::deactivateProject()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void KinetPowerSupplyModel::refreshUniverses(std::uint32_t supplyId)
{
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [supplyId](const Row& r) { return r.id == supplyId; });
    if (row == m_rows.end() || !row->supply)
        return;
    row->universes.clear();
    const std::uint32_t ports = std::min(row->supply->getPortCount(), MaxPorts);
    for (std::uint32_t port = 1; port <= ports; ++port) {
        const std::uint32_t universe = UsageTracker::findKinetUniverse(supplyId, port);
        if (universe != 0xFFFFFFFFu)
            row->universes.insert(universe);
    }
}

void KinetPowerSupplyModel::followChanges(const Archive::ArrayChangeSignal& signal)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    auto rowOf = [this](std::uint32_t id) {
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [id](const Row& r) { return r.id == id; });
        return row == m_rows.end() ? -1 : int(row - m_rows.begin());
    };
    for (const Archive::ArrayObjectChange& change : *changes) {
        const auto id = std::uint32_t(change.objectId);
        const Archive::ConstObjectPtr<KinetPowerSupply> after(change.after);
        const int row = rowOf(id);
        if (!after) {
            // Removed, or replaced by an object of another class.
            if (row >= 0) {
                beginRemoveRows(QModelIndex(), row, row);
                m_rows.erase(m_rows.begin() + row);
                endRemoveRows();
            }
            continue;
        }
        if (row < 0) {
            Row added;
            added.id = id;
            added.name = TextUtils::kinetPowerSupplyName(id, false, false);
            added.supply = after;
            const int at = rowCount();
            beginInsertRows(QModelIndex(), at, at);
            m_rows.push_back(std::move(added));
            endInsertRows();
            refreshUniverses(id);
            continue;
        }
        Row& existing = m_rows[std::size_t(row)];
        existing.supply = after;
        existing.name = TextUtils::kinetPowerSupplyName(id, false, false);
        refreshUniverses(id);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

int KinetPowerSupplyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int KinetPowerSupplyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KinetPowerSupplyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    if (!row.supply)
        return {};
    switch (index.column()) {
    case NumberColumn:
        return row.supply->getUserNumber();
    case TypeColumn:
        return row.supply->getTypeName();
    case NameColumn:
        return row.name;
    case IpAddressColumn:
        return QHostAddress(row.supply->getIpAddress()).toString();
    default:
        return {};
    }
}

QVariant KinetPowerSupplyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return tr("Number");
    case TypeColumn:
        return tr("Type");
    case NameColumn:
        return tr("Name");
    case IpAddressColumn:
        return tr("IP Address");
    default:
        return {};
    }
}
