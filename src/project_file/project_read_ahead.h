#pragma once

// A project file named as the program starts, unpacked into its working
// folder on a thread of its own while the program builds its engine and
// window; the open then takes the unpacked project and reads its database
// on the GUI thread, as every open does. Only an unpacking that went
// through cleanly is handed over: any other outcome (a file that cannot be
// read, one another copy of the program holds, a locked folder whose lock
// the user would be asked to break, a lock notice) is dropped with its
// locks let go, and the open does it all again on the GUI thread, where it
// can ask and say why in the user's language.

#include <QString>

#include <memory>
#include <thread>

class TarnelEditorProject;

class ProjectReadAhead
{
public:
    ProjectReadAhead() = default;
    // Waits for an unpacking still running; what it unpacked stays on the
    // disk as a working folder whose lock is let go.
    ~ProjectReadAhead();
    ProjectReadAhead(const ProjectReadAhead&) = delete;
    ProjectReadAhead& operator=(const ProjectReadAhead&) = delete;

    // Unpacks the file at the absolute path into the project (new, made for
    // opening) on a thread of its own; one unpacking at a time, a second
    // start drops the first.
    void start(std::unique_ptr<TarnelEditorProject> project, const QString& filePath);
    // The project unpacked from the file at the absolute path, once the
    // unpacking is done; null when none was started for that file or it did
    // not go through cleanly. Whatever was started goes with the first call.
    std::unique_ptr<TarnelEditorProject> take(const QString& filePath);

private:
    void finish();

    std::unique_ptr<TarnelEditorProject> m_project;
    QString m_filePath;
    int m_result = -1;
    std::thread m_thread;
};
