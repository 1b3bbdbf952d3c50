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
        supplyByAddress[address] = supplyId;
}

void KinetPowerSupplyUsage::eraseAddress(std::uint32_t address, std::uint32_t supplyId)
{
    const auto it = supplyByAddress.find(address);
    if (it != supplyByAddress.end() && it->second == supplyId)
        supplyByAddress.erase(it);
}

} // namespace UsageRecords
