#pragma once

// The folder an open project lives in, unpacked. Each project gets a folder
// of its own under a root folder, named from the project's identity and its
// file path, and guarded by a lock file so that a second program instance
// cannot use it at the same time. The project file itself is locked too, by a
// lock file beside it named after the file's own path with its links
// resolved: two copies of the program meet at that one lock whatever folder
// each works in and whichever path each used, so neither saves over the
// other's edits. The folder is filled from a project file
// and written back to one with an atomic save: a project file is never left
// half-written. Folders that ended instances left behind are pruned.
//
// What a project file holds (its header and its packed body) belongs to the
// derived project classes; this base only drives the order of the steps
// through its virtual operations.

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

class ProgressHandler;
class HeldFileLock;
class QFile;
class QIODevice;
class QLockFile;

class WorkingFolder
{
public:
    // Results of extractFrom.
    enum ExtractResult : int { Extracted = 0, ExtractFailed = 1, LockNotBroken = 2 };

    // keepFolder: leave the folder on disk when the object goes. orphanLimit:
    // pruning leaves fewer than this many dated abandoned folders.
    WorkingFolder(bool keepFolder, int orphanLimit);
    virtual ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Records a new project file path; the folder takes the name that belongs
    // to it when this object goes (the folder itself is not touched now).
    virtual void setFilePath(const QString& path);
    virtual QUuid projectUuid() const = 0;
    // The folder under which working folders are made; empty when none can be used.
    virtual QString projectsRootFolder() const = 0;
    // When the folder's project was last used; null when the folder holds no project.
    virtual QDateTime workingFolderTimestamp(const QString& folder) const;
    // Readies a folder left by an earlier opening of the same file for a new
    // unpacking; true (with the error text set) fails the open.
    virtual bool clearCachedData(const QString& folder, QString& error);
    // Asked before a lock held by a live process is broken.
    virtual bool confirmBreakLock();
    virtual bool writeFileHeader(QIODevice& device);
    // The header length read (0 or more), or negative on failure with the error text set.
    virtual int readFileHeader(QIODevice& device, QString& error);
    // Called after the body was unpacked into the folder; false fails the open.
    virtual bool upgradeMemberNames(const QString& folder);
    // Writes the body of the project file after the header.
    virtual bool saveContents(QIODevice& device, QString& error, ProgressHandler* progress);

    // Makes and locks the folder of a new project.
    bool open(const QUuid& uuid, const QString& filePath, ProgressHandler* progress);
    // Unpacks a project file into its folder; an ExtractResult.
    int extractFrom(const QString& filePath, ProgressHandler* progress);
    // Writes the project file: the previous file stays whole until the new
    // one is complete and on disk. A file other than the one this object
    // holds the lock of (a new project's first save, a save under a new
    // name) is locked first, and stays locked once written, in place of the
    // previous one; a file another copy holds is never written.
    bool save(const QString& filePath, ProgressHandler* progress);

    // The project file a path names, as its lock knows it: the absolute path
    // with symbolic links resolved (of its folder when the file does not
    // exist yet); empty for an empty path.
    static QString fileKey(const QString& filePath);
    // The lock file of a project file key: beside the file, hidden.
    static QString fileLockPath(const QString& key);
    // Why a save onto the file the path names would be refused because
    // another running copy of the program holds it (naming that copy), so a
    // save dialog can say so before it asks to overwrite; empty when no other
    // process holds it (this process's own lock included).
    static QString heldByAnotherCopyText(const QString& filePath);
    // True when this object holds the lock of the file the path names.
    bool holdsFileLock(const QString& filePath) const;
    // Hands the lock of the file the path names to another project of this
    // process (a Save As New onto the file that is open); false when this
    // object does not hold it.
    bool handOverFileLock(WorkingFolder& to, const QString& filePath);
    // Set when the project file could not be locked (its folder read-only):
    // what the user is told. The project opens all the same; nothing can be
    // saved into such a folder, so nothing of the file is lost.
    const QString& lockNotice() const { return m_lockNotice; }

    const QString& errorText() const { return m_error; }
    const QString& filePath() const { return m_filePath; }
    const QString& folderPath() const { return m_folderPath; }
    bool keepsFolder() const { return m_keepFolder; }
    void setKeepFolder(bool keep) { m_keepFolder = keep; }
    bool isLocked() const { return m_lock != nullptr; }
    // Whether the last extractFrom found the folder as an instance left it
    // that ended with the project open (killed, crashed, its computer
    // stopped): its lock file was still there, its owner gone. A project
    // closed as it should be lets go of its lock and leaves none.
    bool foundLeftByEndedInstance() const { return m_leftByEndedInstance; }

    // A project file is outside input: what it unpacks to is bounded, so a
    // file made to expand without end (or to hold countless files) fails to
    // open with a message instead of filling the disk. By default at most
    // DefaultMaxEntries entries and the space the disk has free, less
    // DiskReserveBytes; 0 for either takes its default.
    static constexpr std::uint64_t DefaultMaxEntries = 262144;
    static constexpr std::uint64_t DiskReserveBytes = 256ull * 1024 * 1024;
    void setUnpackLimits(std::uint64_t maxEntries, std::uint64_t maxTotalBytes)
    {
        m_maxUnpackEntries = maxEntries;
        m_maxUnpackBytes = maxTotalBytes;
    }

    // How long taking the lock of a folder waits for another live process to
    // let it go before failing; the GUI thread must not freeze behind it.
    static constexpr int DefaultLockWaitMs = 2000;
    void setLockWaitTime(int milliseconds) { m_lockWaitMs = milliseconds < 0 ? 0 : milliseconds; }
    int lockWaitTime() const { return m_lockWaitMs; }

    // Whether an unpacking that finds the file's lock or its folder's left
    // by a copy that may still run asks the user (confirmBreakLock) before
    // breaking it. An unpacking on a thread other than the GUI thread cannot
    // ask: it ends with LockNotBroken, the lock and the folder untouched,
    // and the question is left to an unpacking that can.
    void setAsksToBreakLocks(bool asks) { m_asksToBreakLocks = asks; }

    // What the user is told when the project file at the path cannot be
    // opened for reading, from the system's error number of that opening:
    // a missing file, a folder, something that is no file at all (ENODEV),
    // a file the process may not read, else the system's own text.
    static QString openFailureText(int error, const QString& filePath);

    // "{uuid}" for an unsaved project, else "{uuid}-" and the MD5 of the path
    // (with "\" taken as "/") in lowercase hexadecimal.
    static QString folderName(const QString& filePath, const QUuid& uuid);

protected:
    void setErrorText(const QString& text) { m_error = text; }
    bool createAndLock(const QString& folder);
    // 0 locked, 1 failed (error text set), 2 the user declined.
    int breakLock(const QString& folder);
    // Takes the lock of the project file with the key into `lock`: 0 taken
    // (or, with the lock null and the notice set, not possible where the
    // file lies), else an ExtractResult with the error text set. `saving`
    // words the refusal for a save.
    int lockProjectFile(const QString& key, std::unique_ptr<HeldFileLock>& lock, bool saving);
    void pruneOrphans(const QString& rootFolder);
    void removeFolder();
    // A save killed between naming its finished temporary file and renaming
    // it over the project file leaves that file ("site.kivorra.Ab12Cd")
    // beside the project file. While this object holds the lock of the
    // file no other save of that file runs: such a file is left over, and
    // goes. Nothing else beside the file is touched.
    static void removeLeftSaveFiles(const QString& filePath);

private:
    // The steps of extractFrom after the header, the file's lock held.
    int extractInto(const QString& root, const QString& filePath, QFile& file, ProgressHandler* progress);

    QString m_error;
    int m_orphanLimit;
    bool m_keepFolder;
    QString m_filePath;
    QString m_folderPath;
    QString m_pendingFolderPath;
    std::unique_ptr<QLockFile> m_lock;
    // The project file's lock, and the key of the file it stands for (the
    // lock is null when the file's folder could not take one).
    std::unique_ptr<HeldFileLock> m_fileLock;
    QString m_fileLockKey;
    QString m_lockNotice;
    int m_lockWaitMs = DefaultLockWaitMs;
    bool m_asksToBreakLocks = true;
    bool m_leftByEndedInstance = false;
    std::uint64_t m_maxUnpackEntries = 0;
    std::uint64_t m_maxUnpackBytes = 0;
};
