#include "commands/kinet_address_messages.h"

#include "operations/operation_messages.h"
#include "pellin_core/network.h"

#include <QCoreApplication>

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

} // namespace Commands
