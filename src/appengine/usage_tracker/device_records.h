#pragma once

// Remote devices, KiNET power supplies and DALI interfaces: who is attached
// where, which device has an address or serial number, which universe is on a
// power-supply port and which controller hosts each DALI interface.

#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/users_map.h"
#include "model/core/free_user_numbers.h"

#include <QString>

#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <map>
#include <utility>

namespace UsageRecords {

// (hardware type 101 to 119, device number).
using RemoteDeviceAddress = std::pair<std::uint8_t, std::uint8_t>;

// The hardware type of a serial key: which of the two device-type families
// (0 a remote-device type, 1 another maker's device type) and its value.
struct DeviceSerialKey
{
    std::uint8_t family = 0;
    std::uint16_t type = 0;
    QString serial;
    auto operator<=>(const DeviceSerialKey& other) const
    {
        if (auto c = family <=> other.family; c != 0)
            return c;
        if (auto c = type <=> other.type; c != 0)
            return c;
        return QString::compare(serial, other.serial, Qt::CaseSensitive) <=> 0;
    }
    bool operator==(const DeviceSerialKey&) const = default;
};

class RemoteDeviceUsage : public UsageRecord<RemoteDeviceUsage, 19>
{
public:
    bool operator==(const RemoteDeviceUsage&) const = default;

    std::map<std::uint32_t, IdSet> devicesOfController;
    std::map<std::uint32_t, std::uint32_t> deviceOfAssignment;
    std::map<RemoteDeviceAddress, std::uint32_t> deviceByAddress;
    // -> (device id, serial index).
    std::map<DeviceSerialKey, std::pair<std::uint32_t, std::uint32_t>> deviceBySerial;
    // (device address, user array 16, 17 or 18) -> the triggers, conditions or
    // actions that name the device by its address; no empty sets.
    std::map<std::pair<RemoteDeviceAddress, std::uint32_t>, IdSet> usersByAddress;
    // Touch-interface configuration -> the touch devices (types 116 to 118) that show it.
    std::map<std::uint32_t, IdSet> devicesByAssignment;

    // Erases the address only while this device holds it.
    void eraseAddress(const RemoteDeviceAddress& address, std::uint32_t deviceId);
};

// A universe output on a KiNET power-supply port (address kind 8).
struct KinetPortEntry
{
    std::uint32_t universeId = NoId;
    std::uint32_t supplyId = NoId; // the address number
    std::uint32_t port = 0;        // the address's second word
    std::pair<std::uint32_t, std::uint32_t> address() const { return {supplyId, port}; }
    bool operator==(const KinetPortEntry&) const = default;
};

class KinetPowerSupplyUsage : public UsageRecord<KinetPowerSupplyUsage, 14>
{
public:
    struct ByUniverse;
    struct ByAddress;
    using Ports = boost::multi_index_container<
        KinetPortEntry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByUniverse>,
                boost::multi_index::member<KinetPortEntry, std::uint32_t, &KinetPortEntry::universeId>>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByAddress>,
                boost::multi_index::const_mem_fun<KinetPortEntry, std::pair<std::uint32_t, std::uint32_t>,
                                                  &KinetPortEntry::address>>>>;

    bool operator==(const KinetPowerSupplyUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    // Every supply of an address: two supplies may share one (an older
    // project, a placeholder address), and readdressing one of them must not
    // free the address the other still has.
    std::map<std::uint32_t, IdSet> suppliesByAddress;
    // User number -> supply (number 0 included).
    std::map<std::uint32_t, std::uint32_t> supplyByNumber;
    Ports universePorts;

    // Address 0 is never entered.
    void setAddress(std::uint32_t address, std::uint32_t supplyId);
    // Erases this supply's entry; the address stays used while another has it.
    void eraseAddress(std::uint32_t address, std::uint32_t supplyId);
    // The lowest supply id of the address; NoId when none has it.
    std::uint32_t supplyOfAddress(std::uint32_t address) const;
};

// (host array 19 or 20, host id, port on the host).
struct DaliHost
{
    std::uint32_t arrayId = NoId;
    std::uint32_t hostId = NoId;
    std::uint32_t port = NoId;
    // The controller whose count the host raised (-1: none), so removing the
    // host lowers that count even when a device has moved controllers since.
    std::uint32_t countedController = NoId;
    bool operator==(const DaliHost&) const = default;
};

class DaliInterfaceUsage : public UsageRecord<DaliInterfaceUsage, 2>
{
public:
    bool operator==(const DaliInterfaceUsage&) const = default;

    std::uint32_t nextInterfaceNumber = 1;
    UsersMap users;
    std::map<std::uint32_t, DaliHost> hostOfInterface;
    std::map<std::uint32_t, std::uint32_t> interfaceCountOfController;
};

} // namespace UsageRecords
