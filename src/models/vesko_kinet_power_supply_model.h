#pragma once

// The application's table of the project's KiNET power supplies: an edit of
// a supply's IP address becomes a "Set Power Supply Address" command on the
// undo history (which checks the address and tells the user why it refuses
// one); the row changes when the commit comes back. An address outside the
// subnets of the computer's interfaces, as they are when asked, is kept and
// warned about in words (its reach warning).

#include "commands/ipv4_subnet.h"
#include "models/kinet_power_supply_model.h"

#include <QElapsedTimer>

#include <vector>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations
class UndoFramework;

class VeskoKinetPowerSupplyModel : public KinetPowerSupplyModel
{
    Q_OBJECT

public:
    // An empty lister checks no subnet.
    VeskoKinetPowerSupplyModel(UndoFramework& undo, TarnelOperations::OperationMessages& messages,
                               Ipv4SubnetLister subnets = {}, QObject* parent = nullptr);
    ~VeskoKinetPowerSupplyModel() override;

    // True when the command was pushed.
    bool setAddress(const QModelIndex& index, std::uint32_t address) override;
    // Empty with an empty lister.
    QString reachWarning(std::uint32_t address) const override;

private:
    UndoFramework& m_undo;
    TarnelOperations::OperationMessages& m_messages;
    Ipv4SubnetLister m_subnets;
    // The interfaces' networks as last read: each card asks as it paints, and
    // listing the interfaces asks the system; read again after a second.
    mutable std::vector<Ipv4Subnet> m_knownSubnets;
    mutable QElapsedTimer m_subnetsRead;
};
