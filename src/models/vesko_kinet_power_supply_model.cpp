#include "models/vesko_kinet_power_supply_model.h"

#include "appengine/services/undo_framework.h"
#include "commands/set_kinet_power_supply_address_command.h"

#include <memory>

VeskoKinetPowerSupplyModel::VeskoKinetPowerSupplyModel(UndoFramework& undo,
                                                       TarnelOperations::OperationMessages& messages,
                                                       QObject* parent)
    : KinetPowerSupplyModel(parent), m_undo(undo), m_messages(messages)
{
}

VeskoKinetPowerSupplyModel::~VeskoKinetPowerSupplyModel() = default;

bool VeskoKinetPowerSupplyModel::setAddress(const QModelIndex& index, std::uint32_t address)
{
    bool isId = false;
    const std::uint32_t supplyId = data(index.siblingAtColumn(0), ObjectIdRole).toUInt(&isId);
    if (!isId)
        return false;
    auto command = std::make_unique<SetKinetPowerSupplyAddressCommand>(supplyId, address, m_messages);
    return m_undo.push(command);
}
