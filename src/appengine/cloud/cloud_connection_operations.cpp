/*
 * Compares and stores the open project's cloud connection, which is kept twice: as texts in the
 * project properties and as a connection object. The query reports a difference in either place,
 * and the setter updates both.
 */
#include "appengine/cloud/cloud_connection_operations.h"

#include "appengine/cloud/project_cloud_connection.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "model/core/project_properties.h"

namespace VeskoOperations {

namespace {

std::shared_ptr<CloudConnection> heldConnection()
{
    const Archive::ConstObjectPtr<ProjectCloudConnection> held(
        Archive::getFromContext(ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId, 0));
    return held ? held->connection() : nullptr;
}

// Two missing connections are equal; a missing one differs from any other.
bool sameConnection(const std::shared_ptr<CloudConnection>& a, const std::shared_ptr<CloudConnection>& b)
{
    // Settles the null cases first, so both pointers can be dereferenced below.
    if (!a || !b)
        return !a && !b;
    return a == b || *a == *b;
}

} // namespace

bool isCloudConnectionChanged(const std::shared_ptr<CloudConnection>& connection)
{
    const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId);
    if (!properties)
        return false;
    // With no connection given, only the stored site decides: a non-empty one means a change.
    if (!connection)
        return !properties->getCloudSite().isEmpty();
    // Matching texts are not enough: if the project holds no connection object, a given connection
    // still counts as changed.
    return QString::fromUtf8(connection->originDomain()) != properties->getCloudOriginDomain()
           || connection->apiDomain() != properties->getCloudApiHost()
           || connection->siteId() != properties->getCloudSite()
           || !sameConnection(connection, heldConnection());
}

void setProjectCloudConnection(const std::shared_ptr<CloudConnection>& connection)
{
    if (auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)) {
        if (connection) {
            properties->setCloudOriginDomain(QString::fromUtf8(connection->originDomain()));
            properties->setCloudApiHost(connection->apiDomain());
            properties->setCloudSite(connection->siteId());
            properties->setCloudText(connection->siteName());
        } else {
            // Clearing the site alone marks the project as unconnected, since
            // isCloudConnectionChanged reads nothing else for a null connection; the domain, host
            // and text keep their old values.
            properties->setCloudSite(QString());
        }
    }
    // An equal connection, or none where none is held, leaves the held object unopened for
    // editing.
    if (sameConnection(connection, heldConnection()))
        return;
    if (auto held = Archive::editObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId))
        held->setConnection(connection);
}

} // namespace VeskoOperations
