/*
 * Takes a snapshot of the remote-site values just before each run and writes that snapshot back on
 * undo.
 */
#include "appengine/cloud/configure_remote_site_command.h"

#include "appengine/cloud/cloud_connection_operations.h"
#include "appengine/cloud/project_cloud_connection.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "model/core/project_properties.h"

#include <QCoreApplication>

// Whether the project would change is asked once, here, and isValid() keeps giving that answer.
// The check reads m_connection, which is declared before m_changes and so has already taken the
// argument.
ConfigureRemoteSiteCommand::ConfigureRemoteSiteCommand(std::shared_ptr<CloudConnection> connection,
                                                       QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("ConfigureRemoteSiteCommand", "Configure Remote Site connection"),
                     parent),
      m_connection(std::move(connection)), m_changes(VeskoOperations::isCloudConnectionChanged(m_connection))
{
}

ConfigureRemoteSiteCommand::~ConfigureRemoteSiteCommand() = default;

ConfigureRemoteSiteCommand::Site ConfigureRemoteSiteCommand::current()
{
    // A row that cannot be found leaves its part of the snapshot empty or null.
    Site site;
    if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)) {
        site.origin = properties->getCloudOriginDomain();
        site.host = properties->getCloudApiHost();
        site.name = properties->getCloudText();
        site.id = properties->getCloudSite();
    }
    const Archive::ConstObjectPtr<ProjectCloudConnection> held(
        Archive::getFromContext(ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId, 0));
    // Shares the held connection rather than cloning it, so undo puts back the very same object.
    if (held)
        site.connection = held->connection();
    return site;
}

void ConfigureRemoteSiteCommand::doRedo()
{
    // Must come before the change, or undo would restore the new values. Each redo takes the
    // snapshot afresh.
    m_before = current();
    VeskoOperations::setCloudConnection(m_connection);
}

void ConfigureRemoteSiteCommand::doUndo()
{
    if (auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)) {
        properties->setCloudOriginDomain(m_before.origin);
        properties->setCloudApiHost(m_before.host);
        properties->setCloudText(m_before.name);
        properties->setCloudSite(m_before.id);
    }
    // The snapshot keeps its own reference, since only a copy of the pointer is handed over.
    if (auto held = Archive::editObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId))
        held->setConnection(m_before.connection);
}
