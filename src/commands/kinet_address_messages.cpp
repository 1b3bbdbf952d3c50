/*
 * Words what the user is told about a power supply's address. The two refusals are shown at once
 * through a common helper, which gives them the same warning icon. The reach warning is only
 * returned as text, so showing it is left to the caller.
 */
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
    // The address is filled in after the translation, so the translated sentence decides where it
    // stands.
    showKinetAddressMessage(messages, title,
         QCoreApplication::translate("SetKinetPowerSupplyAddressCommand",
                                     "The address %1 is already used by another power supply in the project.")
             .arg(ipAddressText(address)));
}

QString kinetAddressReachWarning(std::uint32_t address, const std::vector<Ipv4Subnet>& subnets)
{
    // Address 0 needs its own test, since it would count as outside any list whose subnets do not
    // cover it. An empty list counts as inside, so at least one subnet is left to name below.
    if (address == 0 || isInsideAnySubnet(address, subnets))
        return {};
    QStringList networks;
    for (const Ipv4Subnet& subnet : subnets)
        networks << subnet.text();
    // A single arg call fills both places in one pass, so inserted text is not searched for
    // further place markers.
    return QCoreApplication::translate("SetKinetPowerSupplyAddressCommand",
                                       "%1 lies outside the networks of this computer's interfaces (%2): the "
                                       "address is kept, but a power supply there cannot be reached from this "
                                       "computer.")
        .arg(ipAddressText(address), networks.join(QStringLiteral(", ")));
}

} // namespace Commands
