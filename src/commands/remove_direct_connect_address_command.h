#pragma once

// Takes a controller address off the project's direct connections ("Remove
// Direct Connect Address"). Undo puts it back.

#include "pellin_widgets/app/archive_command.h"

#include <QString>

class RemoveDirectConnectAddressCommand : public ArchiveCommand
{
public:
    explicit RemoveDirectConnectAddressCommand(const QString& address, QUndoCommand* parent = nullptr);

    // Refuses an address the list does not have.
    bool isValid() const override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    QString m_address;
};
