/*
 * Makes copies of the holder deep: clone() goes through the copy constructor, which clones the
 * connection as well.
 */
#include "appengine/cloud/project_cloud_connection.h"

#include "cloud/cloud_connection.h"

ProjectCloudConnection::ProjectCloudConnection() = default;

ProjectCloudConnection::ProjectCloudConnection(const ProjectCloudConnection& other) : Archive::ObjectBase(other)
{
    // A holder without a connection gives a copy without one.
    if (other.m_connection)
        m_connection = std::shared_ptr<CloudConnection>(other.m_connection->clone());
}

ProjectCloudConnection::~ProjectCloudConnection() = default;

std::unique_ptr<Archive::ObjectBase> ProjectCloudConnection::clone() const
{
    return std::make_unique<ProjectCloudConnection>(*this);
}
