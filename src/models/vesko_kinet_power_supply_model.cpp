/*
 * Turns an address edit into an undoable command and words the warning for addresses that may be
 * out of reach, keeping the list of subnets for a short time between calls.
 */
#include "models/vesko_kinet_power_supply_model.h"

#include "appengine/services/undo_framework.h"
#include "commands/kinet_address_messages.h"
#include "commands/set_kinet_power_supply_address_command.h"

#include <memory>
#include <utility>
#include <vector>

VeskoKinetPowerSupplyModel::VeskoKinetPowerSupplyModel(UndoFramework& undo,
                                                       TarnelOperations::OperationMessages& messages,
                                                       Ipv4SubnetLister subnets, QObject* parent)
    : KinetPowerSupplyModel(parent)
    , m_undo(undo)
    , m_messages(messages)
    , m_subnets(std::move(subnets))
{
}

VeskoKinetPowerSupplyModel::~VeskoKinetPowerSupplyModel() = default;

bool VeskoKinetPowerSupplyModel::setAddress(const QModelIndex& index, std::uint32_t address)
{
    bool isId = false;
    // The id is read from column 0 whichever column was edited. If no number can be read there,
    // nothing is pushed.
    const std::uint32_t supplyId = data(index.siblingAtColumn(0), ObjectIdRole).toUInt(&isId);
    if (!isId)
        return false;
    auto command = std::make_unique<SetKinetPowerSupplyAddressCommand>(supplyId, address, m_messages);
    return m_undo.push(command);
}

QString VeskoKinetPowerSupplyModel::reachWarning(std::uint32_t address) const
{
    if (!m_subnets)
        return QString();
    constexpr qint64 SubnetsKeptMs = 1000;
    // The timer is invalid until the first read, and its elapsed time means nothing before that,
    // so validity is tested first. A list read at 0 ms still serves a call at 1000 ms; one at 1001
    // ms reads again.
    if (!m_subnetsRead.isValid() || m_subnetsRead.elapsed() > SubnetsKeptMs) {
        m_knownSubnets = m_subnets();
        m_subnetsRead.start();
    }
    return Commands::kinetAddressReachWarning(address, m_knownSubnets);
}
