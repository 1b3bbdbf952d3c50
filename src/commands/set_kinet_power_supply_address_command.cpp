#include "commands/set_kinet_power_supply_address_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/kinet_address_messages.h"
#include "model/output/kinet_power_supply.h"
#include "pellin_core/network.h"

#include <QCoreApplication>

SetKinetPowerSupplyAddressCommand::SetKinetPowerSupplyAddressCommand(std::uint32_t supplyId, std::uint32_t address,
                                                                     TarnelOperations::OperationMessages& messages,
                                                                     QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetKinetPowerSupplyAddressCommand", "Set Power Supply Address"),
                     parent)
    , m_supplyId(supplyId)
    , m_address(address)
    , m_messages(messages)
{
}

bool SetKinetPowerSupplyAddressCommand::isValid() const
{
    if (m_address != 0 && Network::getHostId(m_address) == 0) {
        Commands::showKinetAddressWithoutHost(m_messages, text());
        return false;
    }
    const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(m_supplyId));
    if (!supply || supply->getIpAddress() == m_address)
        return false;
    if (UsageTracker::isKinetPowerSupplyUsed(m_address)) {
        Commands::showKinetAddressUsed(m_messages, text(), m_address);
        return false;
    }
    return true;
}

void SetKinetPowerSupplyAddressCommand::swap()
{
    const auto supply = Archive::editObject<KinetPowerSupply>(Archive::ObjectId(m_supplyId));
    if (!supply)
        return;
    const std::uint32_t former = supply->getIpAddress();
    supply->setIpAddress(m_address);
    UsageTracker::setKinetPowerSupplyEntry(former, m_supplyId, false);
    UsageTracker::setKinetPowerSupplyEntry(m_address, m_supplyId, true);
    m_address = former;
}
