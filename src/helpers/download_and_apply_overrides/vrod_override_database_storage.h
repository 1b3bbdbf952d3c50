#pragma once

// The application's end of an override-database download: applying the
// loaded database gives the project's fixtures the RDM UIDs the controller
// recorded for them, as one "Apply RDM UID Overrides" step on the undo
// stack. A database without overrides applies nothing and still succeeds.

#include "commands/command_services.h"
#include "node_network/override_database_storage.h"

#include <QStringList>

class UndoFramework;

class VrodOverrideDatabaseStorage : public OverrideDatabaseStorage
{
public:
    VrodOverrideDatabaseStorage(UndoFramework& undo, const CommandServices& commands);
    ~VrodOverrideDatabaseStorage() override;

    // While set, a load only lists what the database holds and changes
    // nothing in the project.
    void setListOnly(bool listOnly) { m_listOnly = listOnly; }
    // Whether the last apply pushed a step.
    bool pushedCommand() const { return m_pushed; }
    // What the loaded database held, one line per fixture entry: the
    // fixture's name in the open project (or its number when the project
    // has no such fixture) and its RDM UIDs. Filled by every load.
    const QStringList& heldLines() const { return m_held; }

protected:
    bool apply() override;

private:
    UndoFramework& m_undo;
    CommandServices m_commands;
    bool m_pushed = false;
    bool m_listOnly = false;
    QStringList m_held;
};
