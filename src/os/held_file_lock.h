#pragma once

// A lock file this process holds: made exclusively, held with the native lock
// that QLockFile takes on its file (so isLockFileHeld and QLockFile see it the
// same way), and naming its holder in QLockFile's layout (process id, program
// name, computer name, a line each), so that another process can say who has
// it. Unlike QLockFile it never syncs the file to the disk: a lock counts only
// while its holder runs, and after a power cut no one runs.

#include <QString>

class HeldFileLock
{
public:
    enum Result : int {
        Taken,
        // A lock file is there: held by a running process, or left behind.
        Exists,
        // The folder takes no new file (read-only, or not this user's).
        NotWritable,
        // Any other failure of the system; no file is left.
        Failed
    };

    explicit HeldFileLock(const QString& path) : m_path(path) {}
    ~HeldFileLock() { release(); }
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    // One attempt, never waiting.
    Result take();
    // Removes the file and lets the native lock go.
    void release();
    bool isHeld() const { return m_descriptor >= 0; }
    const QString& path() const { return m_path; }

    // A lock file that no running process holds and whose holder, on this
    // computer, has ended: it can go without asking anyone.
    static bool isLeftByEndedProcess(const QString& path);

private:
    QString m_path;
    int m_descriptor = -1;
};
