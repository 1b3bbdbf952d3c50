#include "pellin_core/framework/working_folder.h"

#include "os/file_system.h"
#include "os/held_file_lock.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/io/save_file_commit.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSaveFile>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString LockFileName = QStringLiteral(".lock");
// What the archive reader answers for an entry that is neither a file nor a folder.
constexpr int RejectedEntry = 2;
// What it answers for an entry past the limits set for the extraction.
constexpr int BeyondLimits = 27;

QString tr(const char* text)
{
    return QCoreApplication::translate("WorkingFolder", text);
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Opens a project file for reading into `file`: 0, or the system's error
// number. The system is asked directly: a check of the path beforehand
// cannot tell a missing file from one behind a folder the user may not
// enter, and a folder opens as readily as a file. Never blocks on a named
// pipe; what is neither a file nor a folder is refused with ENODEV.
int openForReading(const QString& filePath, QFile& file)
{
    const int descriptor = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return errno;
    struct stat status = {};
    int error = 0;
    if (::fstat(descriptor, &status) != 0)
        error = errno;
    else if (S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error = ENODEV;
    if (error == 0 && !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        error = EIO;
    if (error != 0)
        ::close(descriptor);
    return error;
}

// Who holds a lock that cannot be broken, as its file records it (the
// process id and the computer's name), so that the user knows where to
// close the project.
QString heldElsewhereText(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program) || pid <= 0)
        return tr("The project is open in another running copy of the program. Close it there to open it here.");
    if (host.isEmpty())
        return tr("The project is open in another running copy of the program (process %1). "
                  "Close it there to open it here.")
            .arg(pid);
    return tr("The project is open in another running copy of the program (process %1 on %2). "
              "Close it there to open it here.")
        .arg(pid)
        .arg(host);
}

// A save onto a file another copy holds would replace that copy's work, and
// its next save this one's.
QString heldElsewhereForSaveText(const QLockFile& lock, const QString& filePath)
{
    qint64 pid = 0;
    QString host;
    QString program;
    QString holder = tr("another running copy of the program");
    if (lock.getLockInfo(&pid, &host, &program) && pid > 0)
        holder = host.isEmpty() ? tr("another running copy of the program (process %1)").arg(pid)
                                : tr("another running copy of the program (process %1 on %2)").arg(pid).arg(host);
    return tr("\"%1\" is open in %2, so it was not saved over: its edits there would be lost. "
              "Save under another name, or close it there first.")
        .arg(QDir::toNativeSeparators(filePath), holder);
}

// Deletes a folder tree; only absolute paths are ever removed.
bool deleteFolder(const QString& folder)
{
    return removePath(QFileInfo(folder).absoluteFilePath(), false);
}

} // namespace

WorkingFolder::WorkingFolder(bool keepFolder, int orphanLimit)
    : m_orphanLimit(orphanLimit)
    , m_keepFolder(keepFolder)
{
}

WorkingFolder::~WorkingFolder()
{
    m_lock.reset();
    if (m_folderPath.isEmpty())
        return;
    if (!m_pendingFolderPath.isEmpty() && m_pendingFolderPath != m_folderPath) {
        // The folder follows the project file to the name the next opening of
        // that file looks for; a folder already there is an older copy.
        if (QFileInfo::exists(m_pendingFolderPath))
            deleteFolder(m_pendingFolderPath);
        if (QDir().rename(m_folderPath, m_pendingFolderPath))
            return;
    }
    if (!m_keepFolder)
        deleteFolder(m_folderPath);
}

QString WorkingFolder::openFailureText(int error, const QString& filePath)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    switch (error) {
    case ENOENT:
    case ENOTDIR: return tr("File doesn't exist");
    case EISDIR: return tr("\"%1\" is a folder, not a project file").arg(shown);
    case ENODEV: return tr("\"%1\" is not a project file").arg(shown);
    case EACCES:
    case EPERM: return tr("\"%1\" cannot be read: permission denied").arg(shown);
    default:
        return Pellin::getSystemErrorString(error);
    }
}

QString WorkingFolder::fileKey(const QString& filePath)
{
    if (filePath.isEmpty())
        return QString();
    const QFileInfo file(filePath);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Not there yet (a first save): its folder names it, links resolved.
    const QString folder = file.absoluteDir().canonicalPath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + file.fileName();
    return file.absoluteFilePath();
}

QString WorkingFolder::fileLockPath(const QString& key)
{
    const QFileInfo file(key);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + LockFileName;
}

QString WorkingFolder::heldByAnotherCopyText(const QString& filePath)
{
    const QString key = fileKey(filePath);
    if (key.isEmpty())
        return QString();
    const QString lockPath = fileLockPath(key);
    if (!isLockFileHeld(lockPath))
        return QString();
    // The lock is taken on an open of its own, so this process's lock reads
    // as held too: its recorded owner tells them apart.
    const QLockFile holder(lockPath);
    qint64 pid = 0;
    QString host;
    QString program;
    if (holder.getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid()
        && (host.isEmpty() || host == QSysInfo::machineHostName()))
        return QString();
    return heldElsewhereForSaveText(holder, key);
}

bool WorkingFolder::holdsFileLock(const QString& filePath) const
{
    return m_fileLock != nullptr && !m_fileLockKey.isEmpty() && fileKey(filePath) == m_fileLockKey;
}

bool WorkingFolder::handOverFileLock(WorkingFolder& to, const QString& filePath)
{
    if (!holdsFileLock(filePath))
        return false;
    to.m_fileLock = std::move(m_fileLock);
    to.m_fileLockKey = m_fileLockKey;
    m_fileLockKey.clear();
    return true;
}

int WorkingFolder::lockProjectFile(const QString& key, std::unique_ptr<HeldFileLock>& lock, bool saving)
{
    const QString lockPath = fileLockPath(key);
    lock = std::make_unique<HeldFileLock>(lockPath);
    HeldFileLock::Result result = lock->take();
    // Left by a copy on this computer that has ended (crashed, killed):
    // nothing of that copy can be lost, so it goes without a question.
    if (result == HeldFileLock::Exists && HeldFileLock::isLeftByEndedProcess(lockPath)) {
        QFile::remove(lockPath);
        result = lock->take();
    }
    if (result == HeldFileLock::Taken)
        return Extracted;
    if (result != HeldFileLock::Exists) {
        lock.reset();
        // Where no lock file can be made, no save can write either: the
        // file is safe from this copy. The user is told it is not locked.
        m_lockNotice = result == HeldFileLock::NotWritable
                           ? tr("The folder of \"%1\" is read-only, so the project is not locked against other "
                                "copies of the program, and it cannot be saved there. Save it under another name "
                                "to keep your changes.")
                                 .arg(QDir::toNativeSeparators(key))
                           : tr("\"%1\" could not be locked against other copies of the program. Make sure no "
                                "other copy has it open before you save it.")
                                 .arg(QDir::toNativeSeparators(key));
        return Extracted;
    }
    lock.reset();
    // A copy of the program that runs holds it: breaking cannot succeed
    // while it runs, so it is not offered.
    if (isLockFileHeld(lockPath)) {
        const QLockFile holder(lockPath);
        m_error = saving ? heldElsewhereForSaveText(holder, key) : heldElsewhereText(holder);
        return ExtractFailed;
    }
    // A lock nothing holds that cannot be proved stale: left by a copy on
    // another computer, or naming a process id now reused. The user decides.
    if (!m_asksToBreakLocks || !confirmBreakLock()) {
        if (saving)
            m_error = tr("\"%1\" was not saved: its lock was not broken.").arg(QDir::toNativeSeparators(key));
        return LockNotBroken;
    }
    // Removed only when no process holds it, whatever the user answered.
    lock = std::make_unique<HeldFileLock>(lockPath);
    if (!isLockFileHeld(lockPath) && QFile::remove(lockPath) && lock->take() == HeldFileLock::Taken)
        return Extracted;
    lock.reset();
    m_error = tr("The lock couldn't be broken.");
    return ExtractFailed;
}

QString WorkingFolder::folderName(const QString& filePath, const QUuid& uuid)
{
    QString name = uuid.toString(QUuid::WithBraces);
    if (filePath.isEmpty())
        return name;
    QString normalised = filePath;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray digest = QCryptographicHash::hash(normalised.toUtf8(), QCryptographicHash::Md5);
    return name + QLatin1Char('-') + QString::fromLatin1(digest.toHex());
}

void WorkingFolder::setFilePath(const QString& path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    const QString root = projectsRootFolder();
    if (!root.isEmpty())
        m_pendingFolderPath = root + folderName(path, projectUuid());
}

QDateTime WorkingFolder::workingFolderTimestamp(const QString&) const
{
    return QDateTime();
}

bool WorkingFolder::clearCachedData(const QString&, QString&)
{
    return false;
}

bool WorkingFolder::confirmBreakLock()
{
    return false;
}

bool WorkingFolder::writeFileHeader(QIODevice&)
{
    return true;
}

int WorkingFolder::readFileHeader(QIODevice&, QString&)
{
    return 0;
}

bool WorkingFolder::upgradeMemberNames(const QString&)
{
    return true;
}

bool WorkingFolder::saveContents(QIODevice&, QString&, ProgressHandler*)
{
    return false;
}

bool WorkingFolder::open(const QUuid& uuid, const QString& filePath, ProgressHandler*)
{
    m_error.clear();
    QString root = projectsRootFolder();
    if (root.isEmpty())
        return false;
    root = withSlash(root);
    pruneOrphans(root);
    const QString folder = root + folderName(filePath, uuid);
    if (!createAndLock(folder))
        return false;
    m_filePath = filePath;
    m_folderPath = folder;
    return true;
}

namespace {

// A lock file whose owner process ended without letting go of it (taking
// it to see removes it: the folder is an orphan from then on).
bool isLeftBehind(const QString& lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return false;
    QLockFile probe(lockPath);
    probe.setStaleLockTime(0);
    if (!probe.tryLock(0))
        return false;
    probe.unlock();
    return true;
}

FileArchive::ExtractionLimits unpackLimits(std::uint64_t maxEntries, std::uint64_t maxBytes, const QString& root)
{
    FileArchive::ExtractionLimits limits;
    limits.maxEntries = maxEntries != 0 ? maxEntries : WorkingFolder::DefaultMaxEntries;
    limits.maxTotalBytes = maxBytes;
    if (limits.maxTotalBytes == 0) {
        QStorageInfo disk(root);
        const qint64 available = disk.isValid() ? disk.bytesAvailable() : -1;
        // A disk that does not say how much it holds is not bounded here.
        if (available > 0)
            limits.maxTotalBytes = std::uint64_t(available) > WorkingFolder::DiskReserveBytes
                                       ? std::uint64_t(available) - WorkingFolder::DiskReserveBytes
                                       : 1;
    }
    return limits;
}

} // namespace

int WorkingFolder::extractFrom(const QString& filePath, ProgressHandler* progress)
{
    m_error.clear();
    m_leftByEndedInstance = false;
    QString root = projectsRootFolder();
    if (root.isEmpty())
        return ExtractFailed;
    root = withSlash(root);

    QFile file;
    if (const int error = openForReading(filePath, file); error != 0) {
        m_error = openFailureText(error, filePath);
        return ExtractFailed;
    }
    if (readFileHeader(file, m_error) < 0) {
        // A header that ends early says nothing itself; the user still needs
        // to learn why the file did not open.
        if (m_error.isEmpty())
            m_error = tr("The project file is incomplete.");
        return ExtractFailed;
    }
    // The file's own lock first: a copy that has it open refuses this one
    // before its working folder is touched, whatever folder each works in.
    m_lockNotice.clear();
    const QString key = fileKey(filePath);
    if (const int locked = lockProjectFile(key, m_fileLock, false); locked != Extracted)
        return locked;
    m_fileLockKey = key;
    const int result = extractInto(root, filePath, file, progress);
    if (result != Extracted) {
        m_fileLock.reset();
        m_fileLockKey.clear();
    }
    return result;
}

int WorkingFolder::extractInto(const QString& root, const QString& filePath, QFile& file, ProgressHandler* progress)
{
    const QString folder = root + folderName(filePath, projectUuid());
    if (QFileInfo::exists(folder)) {
        int result = breakLock(folder);
        if (result == 0)
            result = clearCachedData(folder, m_error) ? ExtractFailed : Extracted;
        if (result != 0) {
            if (result != LockNotBroken)
                m_lock.reset();
            return result;
        }
    } else {
        // A project killed after its first save still lived in the folder of
        // the unsaved project, which takes the file's name only at a close.
        m_leftByEndedInstance =
            isLeftBehind(root + folderName(QString(), projectUuid()) + QLatin1Char('/') + LockFileName);
        pruneOrphans(root);
        if (!createAndLock(folder))
            return ExtractFailed;
    }

    // Only regular files and folders may come out of a project file: a link
    // could point anywhere on the disk.
    FileArchive archive;
    archive.setProgressHandler(progress);
    archive.setRejectSpecialEntries(true);
    // The project file stays the lasting copy: after a crash the folder is
    // unpacked from it again, so its files need not reach the disk one by one.
    archive.setSyncExtractedFiles(false);
    archive.setExtractionLimits(unpackLimits(m_maxUnpackEntries, m_maxUnpackBytes, root));
    bool unpacked = archive.open(FileArchive::Read, file, FileArchive::TarGz);
    unpacked = unpacked && archive.extractAll(folder);
    const int archiveError = FileArchive::getOperationErrno();
    unpacked = archive.close() && unpacked;
    if (unpacked && !upgradeMemberNames(folder)) {
        unpacked = false;
        if (m_error.isEmpty())
            m_error = tr("The project file's contents are not valid.");
    }

    m_filePath = filePath;
    m_folderPath = folder;
    if (!unpacked) {
        if (m_error.isEmpty() && archiveError == RejectedEntry)
            m_error = tr("The project file holds entries other than files and folders.");
        else if (m_error.isEmpty() && archiveError == BeyondLimits)
            m_error = tr("The project file unpacks to more files or data than the disk can take.");
        else if (m_error.isEmpty())
            m_error =
                tr("The project file could not be unpacked: %1").arg(FileArchive::operationErrorText(archiveError));
        // Left unlocked, the folder goes at the next pruning.
        m_lock.reset();
        return ExtractFailed;
    }
    // The project opens with its file's lock held: what a killed save of it
    // left goes now. Unlocked (a read-only folder), nothing is touched.
    if (m_fileLock)
        removeLeftSaveFiles(filePath);
    return Extracted;
}

void WorkingFolder::removeLeftSaveFiles(const QString& filePath)
{
    const QFileInfo project(filePath);
    if (project.fileName().isEmpty())
        return;
    // The temporary name of a save file: the file's own name, a dot and six
    // letters or digits.
    const QRegularExpression leftName(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                          .arg(QRegularExpression::escape(project.fileName())));
    const QDir folder = project.absoluteDir();
    const QStringList candidates = folder.entryList({project.fileName() + QStringLiteral(".??????")},
                                                    QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : candidates) {
        if (leftName.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

bool WorkingFolder::save(const QString& filePath, ProgressHandler* progress)
{
    m_error.clear();
    // A file this object does not stand for yet is locked before a byte of
    // it is written; a failed save lets that lock go again.
    const QString key = fileKey(filePath);
    std::unique_ptr<HeldFileLock> taken;
    const bool newFile = key != m_fileLockKey;
    if (newFile && lockProjectFile(key, taken, true) != Extracted)
        return false;
    if (newFile ? taken != nullptr : m_fileLock != nullptr)
        removeLeftSaveFiles(filePath);
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = Pellin::getSystemErrorString(errno);
        return false;
    }
    if (!writeFileHeader(file))
        return false;
    if (!saveContents(file, m_error, progress))
        return false;
    // The new file is on disk before it replaces the old one, or a power cut
    // right after the rename could leave neither.
    if (!SaveFileCommit::commit(file, &m_error))
        return false;
    if (newFile) {
        // The project lives in the new file now: the previous file's lock goes.
        m_fileLock = std::move(taken);
        m_fileLockKey = key;
    }
    return true;
}

bool WorkingFolder::createAndLock(const QString& folder)
{
    const bool existed = QFileInfo::exists(folder);
    if (!existed && !QDir().mkpath(folder)) {
        const int error = errno;
        m_error = tr("Unable to create the project's working folder: %1").arg(Pellin::getSystemErrorString(error));
        return false;
    }
    m_lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + LockFileName);
    // A lock is stale only when its owner process has ended, never by age: a
    // project may stay open for days. The wait is bounded; an unbounded
    // QLockFile::lock() would freeze the GUI while another instance holds it.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(m_lockWaitMs))
        return true;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        m_error = tr("The project's working folder is in use by another running copy of the program.");
        break;
    case QLockFile::PermissionError:
        m_error = tr("The project's working folder could not be locked: %1").arg(Pellin::getSystemErrorString(EACCES));
        break;
    default:
        m_error = tr("The project's working folder could not be locked.");
        break;
    }
    m_lock.reset();
    if (!existed)
        deleteFolder(folder);
    return false;
}

int WorkingFolder::breakLock(const QString& folder)
{
    m_lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + LockFileName);
    // A lock file still there when it can be taken at once is one whose
    // owner ended without letting go of it.
    const bool lockLeft = QFileInfo::exists(folder + QLatin1Char('/') + LockFileName);
    // Stale only when its owner process has ended, never by age.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_leftByEndedInstance = lockLeft;
        return 0;
    }
    // A running copy of the program holds it: breaking cannot succeed while
    // it runs, so it is not offered; the user closes the project there.
    if (isLockFileHeld(folder + QLatin1Char('/') + LockFileName)) {
        m_error = heldElsewhereText(*m_lock);
        m_lock.reset();
        return ExtractFailed;
    }
    if (!m_asksToBreakLocks || !confirmBreakLock()) {
        m_lock.reset();
        return LockNotBroken;
    }
    m_lock->removeStaleLockFile();
    if (m_lock->tryLock(0))
        return 0;
    m_lock.reset();
    m_error = tr("The lock couldn't be broken.");
    return ExtractFailed;
}

void WorkingFolder::pruneOrphans(const QString& rootFolder)
{
    const QDir root(rootFolder);
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::vector<std::pair<QDateTime, QString>> dated;
    std::vector<QString> undated;
    for (const QString& entry : entries) {
        const QString folder = root.filePath(entry);
        if (folder == m_folderPath)
            continue;
        const QString lockPath = folder + QLatin1Char('/') + LockFileName;
        if (QFileInfo::exists(lockPath)) {
            QLockFile probe(lockPath);
            probe.setStaleLockTime(0);
            if (!probe.tryLock(0))
                continue; // a live process uses it
            probe.unlock();
        }
        const QDateTime used = workingFolderTimestamp(folder);
        if (used.isNull())
            undated.push_back(folder);
        else
            dated.emplace_back(used, folder);
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t oldest = 0;
    while (dated.size() - oldest >= static_cast<std::size_t>(std::max(m_orphanLimit, 1))) {
        deleteFolder(dated[oldest].second);
        ++oldest;
    }
    for (const QString& folder : undated)
        deleteFolder(folder);
}

void WorkingFolder::removeFolder()
{
    if (m_folderPath.isEmpty())
        return;
    m_lock.reset();
    deleteFolder(m_folderPath);
    m_folderPath.clear();
}
