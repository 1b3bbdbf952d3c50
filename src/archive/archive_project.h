#pragma once

// The base of the project classes: the working folder the project lives in,
// the id of its archive database, the program version that last wrote it,
// and the project's identity and modified flag, each announced to the derived
// class through a hook when it changes.

#include "archive/archive_error.h"
#include "pellin_core/framework/working_folder.h"
#include "pellin_core/software_version.h"

#include <QUuid>

namespace Archive {
struct OpenInitialiser;
} // namespace Archive

class ArchiveProject : public WorkingFolder
{
public:
    ArchiveProject(bool keepFolder, int orphanLimit);
    ~ArchiveProject() override = default;

    bool isModified() const { return m_modified; }
    const QUuid& getProjectUuid() const { return m_projectUuid; }
    Archive::DatabaseId getDatabaseId() const { return m_databaseId; }
    void setDatabaseId(Archive::DatabaseId databaseId) { m_databaseId = databaseId; }
    const SoftwareVersion& getStoredVersion() const { return m_storedVersion; }
    void setStoredVersion(const SoftwareVersion& version) { m_storedVersion = version; }

    // Each calls its hook only when the value changes.
    void setModified(bool modified);
    void setProjectUuid(const QUuid& uuid);

    // Called before the project database is loaded (or started, for a new
    // project) with the descriptor of the load; the base does nothing.
    virtual void prepareDatabaseLoad(Archive::OpenInitialiser& load, bool newProject);

protected:
    virtual void modifiedChanged(bool modified) = 0;
    virtual void projectUuidChanged(const QUuid& uuid) = 0;

private:
    Archive::DatabaseId m_databaseId = Archive::NO_ID;
    SoftwareVersion m_storedVersion;
    QUuid m_projectUuid;
    bool m_modified = false;
};
