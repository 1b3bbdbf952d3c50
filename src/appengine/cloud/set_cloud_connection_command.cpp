/*
 * Runs the operation once, then serves every later redo and undo by toggling the undo record of
 * that first run.
 */
#include "appengine/cloud/set_cloud_connection_command.h"

#include "appengine/cloud/cloud_connection_operations.h"
#include "archive/access.h"
#include "cloud/cloud_connection.h"
#include "commands/undo_data_toggle.h"

#include <QCoreApplication>

SetCloudConnectionCommand::SetCloudConnectionCommand(std::shared_ptr<CloudConnection> connection,
                                                     QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetCloudConnectionCommand", "Configure Remote Site connection"),
                     parent)
    , m_connection(std::move(connection))
{
}

SetCloudConnectionCommand::~SetCloudConnectionCommand() = default;

bool SetCloudConnectionCommand::isValid() const
{
    // Compares with the project as it is at the call, not as it was at construction.
    return VeskoOperations::isCloudConnectionChanged(m_connection);
}

void SetCloudConnectionCommand::doRedo()
{
    // m_connection is null after the first run, so repeating the operation would unbind the
    // project instead of binding it again.
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    VeskoOperations::setProjectCloudConnection(m_connection);
    m_connection.reset();
    // Taken after the operation, so that the record covers its edit.
    m_undoData = Archive::getEditUndoData();
}

void SetCloudConnectionCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}
