#include "commands/kinet_address_messages.h"

#include "commands/ipv4_subnet.h"
#include "operations/operation_messages.h"
#include "pellin_core/network.h"

#include <QCoreApplication>
#include <QStringList>

namespace Commands {

namespace {

void showKinetAddressMessage(TarnelOperations::OperationMessages& messages, const QString& title, const QString& text)
{
    TarnelOperations::OperationMessages::Message message;
    message.title = title;
    message.text = text;
    message.icon = TarnelOperations::OperationMessages::Icon::Warning;
    messages.show(message);
}

} // namespace

QString ipAddressText(std::uint32_t address)
{
    return QString::fromStdString(Network::ipAddressToStdString(address));
}

void showKinetAddressWithoutHost(TarnelOperations::OperationMessages& messages, const QString& title)
{
    showKinetAddressMessage(messages, title,
         QCoreApplication::translate("SetKinetPowerSupplyAddressCommand", "The address must have a non-zero host ID."));
}

void showKinetAddressUsed(TarnelOperations::OperationMessages& messages, const QString& title, std::uint32_t address)
{
    showKinetAddressMessage(messages, title,
         QCoreApplication::translate("SetKinetPowerSupplyAddressCommand",
                                     "The address %1 is already used by another power supply in the project.")
             .arg(ipAddressText(address)));
}

void showKinetAddressOutsideSubnets(TarnelOperations::OperationMessages& messages, const QString& title,
                                    std::uint32_t address, const std::vector<Ipv4Subnet>& subnets)
{
    QStringList networks;
    for (const Ipv4Subnet& subnet : subnets)
        networks << subnet.text();
    showKinetAddressMessage(
        messages, title,
        QCoreApplication::translate("SetKinetPowerSupplyAddressCommand",
                                    "%1 lies outside the networks of this computer's interfaces (%2): a power "
                                    "supply there cannot be reached. Give it an address in one of them.")
            .arg(ipAddressText(address), networks.join(QStringLiteral(", "))));
}

} // namespace Commands
