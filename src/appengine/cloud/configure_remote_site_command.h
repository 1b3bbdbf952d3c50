#pragma once

// "Configure Remote Site connection": records which remote site the project
// belongs to (or that it belongs to none) as one undo step. Refused when the
// project would not change; undo puts back the properties' four values and
// the connection the project held.

#include "pellin_widgets/app/archive_command.h"

#include <QString>

#include <memory>

class CloudConnection;

class ConfigureRemoteSiteCommand : public ArchiveCommand
{
public:
    explicit ConfigureRemoteSiteCommand(std::shared_ptr<CloudConnection> connection, QUndoCommand* parent = nullptr);
    ~ConfigureRemoteSiteCommand() override;

    bool isValid() const override { return m_changes; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    struct Site
    {
        QString origin;
        QString host;
        QString name;
        QString id;
        std::shared_ptr<CloudConnection> connection;
    };
    static Site current();

    std::shared_ptr<CloudConnection> m_connection;
    Site m_before;
    bool m_changes = false;
};
