#pragma once

// Which remote site the open project belongs to: the portal origin, the
// service host, the site name and id in the project's properties, and the
// live connection the project holds. Both run on the current database; the
// change runs inside the caller's archive edit transaction.

#include <memory>

class CloudConnection;

namespace VeskoOperations {

// Whether applying the connection (null: none) would change the project.
bool isCloudConnectionChanged(const std::shared_ptr<CloudConnection>& connection);
// With a connection: its origin, host, site id and name go into the
// properties and the project holds it (shared, not copied). Without: the
// site id is cleared and the project holds none.
void setProjectCloudConnection(const std::shared_ptr<CloudConnection>& connection);

} // namespace VeskoOperations
