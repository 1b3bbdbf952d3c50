#pragma once

// The discovered devices a device page offers: those of a chosen set of
// hardware types, optionally only at one device number, optionally without
// the devices reached by direct connection; sorted by name. With no type
// chosen every device shows, unless a number is asked for or direct
// connections are hidden.

#include <QSortFilterProxyModel>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class NodeController;
class NodeKey;

class DiscoveredDevicesFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr std::size_t HardwareTypeBits = 120;

    explicit DiscoveredDevicesFilterModel(NodeController& nodes, QObject* parent = nullptr);
    ~DiscoveredDevicesFilterModel() override;

    void setHardwareTypes(const std::vector<std::uint8_t>& types);
    void setDeviceNumberFilter(std::int32_t number);
    void setShowDirectConnections(bool show);
    bool acceptsHardwareType(std::uint8_t type) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // The key's hardware type, 255 for another maker's type.
    static std::uint8_t typeByteOf(const NodeKey& key);

private:
    NodeController& m_nodes;
    boost::dynamic_bitset<std::uint64_t> m_types;
    std::optional<std::int32_t> m_number;
    bool m_showDirectConnections = true;
};
