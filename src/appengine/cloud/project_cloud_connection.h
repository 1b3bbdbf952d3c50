#pragma once

// The open project's connection to the remote-site service, null when the
// project has none. A run-time object of array 37 (object 34), never stored.
// A copy (an edit works on one) gets a connection of its own, so that a
// rolled-back edit never leaves its changes on the committed object's.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <memory>

class CloudConnection;

class ProjectCloudConnection : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::UsageTracker; }
    static constexpr Archive::ObjectId SingletonId = 34;

    ProjectCloudConnection();
    ProjectCloudConnection(const ProjectCloudConnection& other);
    ProjectCloudConnection& operator=(const ProjectCloudConnection&) = delete;
    ~ProjectCloudConnection() override;

    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const std::shared_ptr<CloudConnection>& connection() const { return m_connection; }
    void setConnection(std::shared_ptr<CloudConnection> connection) { m_connection = std::move(connection); }

private:
    std::shared_ptr<CloudConnection> m_connection;
};
