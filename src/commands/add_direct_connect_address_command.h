#pragma once

// Adds a controller address to the project's direct connections ("Add
// Direct Connect Address"): an IPv4 address or a host name of two or more
// labels, with an optional port of 1 to 65535. Undo removes it again.

#include "pellin_widgets/app/archive_command.h"

#include <QString>

class AddDirectConnectAddressCommand : public ArchiveCommand
{
public:
    explicit AddDirectConnectAddressCommand(const QString& address, QUndoCommand* parent = nullptr);

    // Refuses an address the list has and one that is no host with an
    // optional port (the page offering the command tells the user).
    bool isValid() const override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    QString m_address;
};
