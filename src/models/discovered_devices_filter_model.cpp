/*
 * Decides row by row which discovered devices pass, from a bit set of hardware types, an optional
 * number and the direct-connection switch. The setters change one of these and invalidate the
 * filter. The key and number come from the source's edit role, the connection flags from the node
 * table.
 */
#include "models/discovered_devices_filter_model.h"

#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"

DiscoveredDevicesFilterModel::DiscoveredDevicesFilterModel(NodeController& nodes, QObject* parent)
    : QSortFilterProxyModel(parent), m_nodes(nodes), m_types(HardwareTypeBits)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

DiscoveredDevicesFilterModel::~DiscoveredDevicesFilterModel() = default;

void DiscoveredDevicesFilterModel::setHardwareTypes(const std::vector<std::uint8_t>& types)
{
    boost::dynamic_bitset<std::uint64_t> set(HardwareTypeBits);
    // Types of 120 and above are dropped, so a list holding nothing else counts as no type chosen.
    for (std::uint8_t type : types)
        if (type < HardwareTypeBits)
            set.set(type);
    if (set != m_types) {
        m_types = set;
        invalidateFilter();
    }
}

void DiscoveredDevicesFilterModel::setDeviceNumberFilter(std::int32_t number)
{
    if (m_number != number) {
        m_number = number;
        invalidateFilter();
    }
}

void DiscoveredDevicesFilterModel::setShowDirectConnections(bool show)
{
    m_showDirectConnections = show;
    invalidateFilter();
}

bool DiscoveredDevicesFilterModel::acceptsHardwareType(std::uint8_t type) const
{
    // The size check must precede test(), which requires a position inside the set; 255 for a
    // foreign type fails here.
    return m_types.any() && type < m_types.size() && m_types.test(type);
}

std::uint8_t DiscoveredDevicesFilterModel::typeByteOf(const NodeKey& key)
{
    const auto* type = std::get_if<std::uint8_t>(&key.getType());
    return type ? *type : NodeKey::NoHardwareType;
}

bool DiscoveredDevicesFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Without types the answer is the same for every row. The number is tested for presence, not
    // value, so even a filter of 0 hides them all.
    if (m_types.none())
        return m_showDirectConnections && !m_number;
    const QAbstractItemModel* source = sourceModel();
    const NodeKey key = source->index(sourceRow, 0, sourceParent).data(Qt::EditRole).value<NodeKey>();
    if (!acceptsHardwareType(typeByteOf(key)))
        return false;
    if (m_number && source->index(sourceRow, 1, sourceParent).data(Qt::EditRole).toUInt() != std::uint32_t(*m_number))
        return false;
    // Comes last so that only rows passing the cheaper tests cost a node table lookup.
    if (!m_showDirectConnections && (m_nodes.nodeInfo(key).flags & DirectConnect))
        return false;
    return true;
}
