#pragma once

// "Configure Remote Site connection": binds the project to a site of the
// remote-site service, or unbinds it, as one undo step. The project's
// properties take the connection's provider, host, site id and site name
// (unbinding clears the site id only), and the project holds the connection
// itself as its live one; the user and the authorization token stay in that
// run-time object and never reach the stored project. Refused when the
// project would not change. Redo and undo exchange the whole edit through the
// transaction's undo record, the live connection included.

#include "archive/edit_records.h"
#include "pellin_widgets/app/archive_command.h"

#include <memory>

class CloudConnection;

class SetCloudConnectionCommand : public ArchiveCommand
{
public:
    // Null to unbind.
    explicit SetCloudConnectionCommand(std::shared_ptr<CloudConnection> connection, QUndoCommand* parent = nullptr);
    ~SetCloudConnectionCommand() override;

    bool isValid() const override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    // Released after the first run: the project holds it from then on.
    std::shared_ptr<CloudConnection> m_connection;
    Archive::EditUndoData m_undoData;
};
