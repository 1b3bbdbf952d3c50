/*
 * Keeps a project's modified flag and identity, and calls the derived class's hook when either
 * really changes.
 */
#include "archive/archive_project.h"

ArchiveProject::ArchiveProject(bool keepFolder, int orphanLimit)
    : WorkingFolder(keepFolder, orphanLimit)
{
}

void ArchiveProject::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    // Stored before the hook runs, so isModified() already answers the new value there.
    m_modified = modified;
    modifiedChanged(modified);
}

void ArchiveProject::setProjectUuid(const QUuid& uuid)
{
    // QUuid equality compares all 16 bytes.
    if (uuid == m_projectUuid)
        return;
    m_projectUuid = uuid;
    projectUuidChanged(m_projectUuid);
}

void ArchiveProject::prepareDatabaseLoad(Archive::OpenInitialiser&, bool)
{
}
