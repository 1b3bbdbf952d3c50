#pragma once

// The base of the project classes: the project's identity and its modified
// flag, each announced to the derived class through a hook when it changes.

#include <QUuid>

class ArchiveProject
{
public:
    ArchiveProject() = default;
    virtual ~ArchiveProject() = default;
    ArchiveProject(const ArchiveProject&) = delete;
    ArchiveProject& operator=(const ArchiveProject&) = delete;

    bool isModified() const { return m_modified; }
    const QUuid& getProjectUuid() const { return m_projectUuid; }

    // Each calls its hook only when the value changes.
    void setModified(bool modified);
    void setProjectUuid(const QUuid& uuid);

protected:
    virtual void modifiedChanged(bool modified) = 0;
    virtual void projectUuidChanged(const QUuid& uuid) = 0;

private:
    QUuid m_projectUuid;
    bool m_modified = false;
};
