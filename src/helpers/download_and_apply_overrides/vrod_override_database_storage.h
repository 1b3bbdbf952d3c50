#pragma once

// The application's end of an override-database download: applying the
// loaded database gives the project's fixtures the RDM UIDs the controller
// recorded for them, as one "Apply RDM UID Overrides" step on the undo
// stack. A database without overrides applies nothing and still succeeds.

#include "commands/command_services.h"
#include "node_network/override_database_storage.h"

class UndoFramework;

class VrodOverrideDatabaseStorage : public OverrideDatabaseStorage
{
public:
    VrodOverrideDatabaseStorage(UndoFramework& undo, const CommandServices& commands);
    ~VrodOverrideDatabaseStorage() override;

    // Whether the last apply pushed a step.
    bool pushedCommand() const { return m_pushed; }

protected:
    bool apply() override;

private:
    UndoFramework& m_undo;
    CommandServices m_commands;
    bool m_pushed = false;
};
