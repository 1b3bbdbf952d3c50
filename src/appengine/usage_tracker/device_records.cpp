/*
 * Maintains the address indexes of remote devices and KiNET supplies. A remote-device address has
 * a single holder, while a supply address keeps a set of holders.
 */
#include "appengine/usage_tracker/device_records.h"

namespace UsageRecords {

void RemoteDeviceUsage::eraseAddress(const RemoteDeviceAddress& address, std::uint32_t deviceId)
{
    const auto it = deviceByAddress.find(address);
    if (it != deviceByAddress.end() && it->second == deviceId)
        deviceByAddress.erase(it);
}

void KinetPowerSupplyUsage::setAddress(std::uint32_t address, std::uint32_t supplyId)
{
    if (address != 0)
        suppliesByAddress[address].insert(supplyId);
}

void KinetPowerSupplyUsage::eraseAddress(std::uint32_t address, std::uint32_t supplyId)
{
    const auto it = suppliesByAddress.find(address);
    if (it == suppliesByAddress.end())
        return;
    it->second.erase(supplyId);
    // With supplies 4 and 7 on one address, erasing 4 leaves {7}, and erasing 7 then drops the
    // entry. A leftover empty set would make records with the same holders compare unequal.
    if (it->second.empty())
        suppliesByAddress.erase(it);
}

std::uint32_t KinetPowerSupplyUsage::supplyOfAddress(std::uint32_t address) const
{
    const auto it = suppliesByAddress.find(address);
    return it == suppliesByAddress.end() || it->second.empty() ? NoId : *it->second.begin();
}

} // namespace UsageRecords
