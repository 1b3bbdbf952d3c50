/*
 * Adds and removes entries in the project's single list of direct connect addresses. The two
 * commands mirror each other: both are built on insertAddress and eraseAddress, with redo and undo
 * swapped. Their validity checks are opposites too, and undo depends on them, because it reverses
 * the change without knowing what the list held before.
 */
#include "commands/add_direct_connect_address_command.h"
#include "commands/remove_direct_connect_address_command.h"

#include "archive/typed_access.h"
#include "model/core/direct_connect_addresses.h"
#include "pellin_widgets/input/host_validators.h"

#include <QCoreApplication>

namespace {

// False both when the address is absent and when the list object itself does not exist.
bool listHolds(const QString& address)
{
    const auto addresses = Archive::findObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId);
    return addresses && addresses->hasAddress(address);
}

// Does nothing if the list object cannot be edited, and reports no failure.
void insertAddress(const QString& address)
{
    if (const auto addresses = Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId))
        addresses->addAddress(address);
}

void eraseAddress(const QString& address)
{
    if (const auto addresses = Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId))
        addresses->removeAddress(address);
}

} // namespace

AddDirectConnectAddressCommand::AddDirectConnectAddressCommand(const QString& address, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("AddDirectConnectAddressCommand", "Add Direct Connect Address"), parent)
    , m_address(address)
{
}

bool AddDirectConnectAddressCommand::isValid() const
{
    // The one pattern every host entry shares: ports 1 to 65535 only, and a
    // text of digits and dots only as an IPv4 address.
    static const QRegularExpression hostWithPort = Validators::hostWithPortRegularExpression();
    // An address already listed is refused, since undoing its addition would erase the entry that
    // was there before. The list object is checked separately because listHolds cannot tell a
    // missing list from a missing address.
    return hostWithPort.match(m_address).hasMatch() && !listHolds(m_address)
           && Archive::findObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId);
}

void AddDirectConnectAddressCommand::doRedo()
{
    insertAddress(m_address);
}

void AddDirectConnectAddressCommand::doUndo()
{
    eraseAddress(m_address);
}

RemoveDirectConnectAddressCommand::RemoveDirectConnectAddressCommand(const QString& address, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("RemoveDirectConnectAddressCommand", "Remove Direct Connect Address"),
                     parent)
    , m_address(address)
{
}

// Only a listed address may be removed; otherwise undo would insert one that was never there.
bool RemoveDirectConnectAddressCommand::isValid() const
{
    return listHolds(m_address);
}

void RemoveDirectConnectAddressCommand::doRedo()
{
    eraseAddress(m_address);
}

void RemoveDirectConnectAddressCommand::doUndo()
{
    insertAddress(m_address);
}
