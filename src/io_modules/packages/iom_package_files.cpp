/*
 * Reads, writes and copies package files and converts them between plain and scrambled form.
 * Whole-file reads go through readBounded, which checks type and size on the opened descriptor and
 * stops at a byte limit; writes go through QSaveFile, so a target changes only on commit. The copy
 * functions look at the last suffix of the source name to choose between streaming the bytes
 * unchanged and converting them in memory. Failures are described in an optional string whose
 * system reason comes from errno, which is why errno is cleared before the work starts.
 */
#include "io_modules/packages/iom_package_files.h"

#include "model/interfaces/io_module_paths.h"
#include "os/file_system.h"
#include "pellin_core/encrypted_file.h"
#include "pellin_core/io/save_file_commit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Plain copies stream through this much at a time.
constexpr qint64 copyChunk = 256 * 1024;
// Scrambling and descrambling work on whole files held in memory.
constexpr qint64 maxScrambleBytes = 16 * 1024 * 1024;

// Callers may pass a null pointer when they do not want the text.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Looks at the file name only, so a dot in a directory name does not count. "main.lua.dat" gives
// "dat"; a name without a dot gives a null string.
QString lastSuffix(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Closes the descriptor it holds when it goes.
struct Descriptor
{
    int fd = -1;
    Descriptor() = default;
    // A copy would close the same descriptor a second time, perhaps after the number was given to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a regular file for reading and takes its size. The open never waits
// (an ordinary open of a FIFO waits for a writer, perhaps for ever), and
// anything but a regular file is refused: a FIFO or a device has no size to
// check and may never end.
bool openRegularFile(const QString& path, Descriptor& file, qint64& size)
{
    // The system call ends the path at a zero character, so a path containing one would open a
    // different file from the one named.
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info = {};
    // Asking the descriptor rather than the path means the file checked is the file read, even if
    // the path is replaced meanwhile. After a refusal the caller's Descriptor still closes it.
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<qint64>(info.st_size);
    return true;
}

// Reads until count bytes arrived or the file ended: the bytes read, or -1.
qint64 readFully(int fd, char* data, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        // One read may return fewer bytes than asked for, so the loop goes on until count is
        // reached; a signal's interruption is simply retried.
        const ssize_t got = ::read(fd, data + done, static_cast<size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// Whatever the file holds beyond its size when that was taken (it grew, or
// it is a file whose size reads 0 although it has content): appended while
// the whole stays within maxBytes, and the buffer never grown past it.
IoM::ReadResult readGrowth(int fd, QByteArray& bytes, qint64 maxBytes)
{
    char piece[16 * 1024];
    for (;;) {
        const qint64 held = bytes.size();
        // One byte past the bound is enough to know the file passed it.
        const qint64 want = std::min<qint64>(sizeof piece, maxBytes + 1 - held);
        // With a bound of 100 and 100 bytes held, one byte is asked for: getting none means the
        // file ended and the result is Ok, getting one means TooLarge.
        const qint64 got = readFully(fd, piece, want);
        if (got < 0)
            return IoM::ReadResult::Unreadable;
        if (held + got > maxBytes)
            return IoM::ReadResult::TooLarge;
        // Doubling keeps repeated appends from copying the buffer each time, and the bound caps
        // it: 10 MiB held under a 16 MiB bound reserves 16, not 20. There is still room for the
        // piece, as held + got was just found to be within the bound.
        if (bytes.capacity() < held + got)
            bytes.reserve(std::min(maxBytes, std::max(2 * held, held + got)));
        bytes.append(piece, got);
        if (got < want)
            return IoM::ReadResult::Ok; // the file ended
    }
}

bool readWhole(const QString& source, QByteArray& bytes, QString* error)
{
    // Cleared so that a refusal made without a failing system call, such as an empty path, does
    // not report the reason of some earlier failure.
    errno = 0;
    switch (IoM::readBounded(source, maxScrambleBytes, bytes)) {
    case IoM::ReadResult::Ok:
        return true;
    case IoM::ReadResult::TooLarge:
        setError(error, QObject::tr("File at %1 is larger than %2 bytes").arg(source).arg(maxScrambleBytes));
        return false;
    case IoM::ReadResult::Unreadable:
        break;
    }
    setError(error, IoM::withSystemReason(QObject::tr("Could not read %1").arg(source)));
    return false;
}

bool writeWhole(const QString& target, const QByteArray& bytes, QString* error)
{
    // writeAtomically refuses links as well, but only returns false; testing here gives the caller
    // the specific message.
    if (QFileInfo(target).isSymLink()) {
        setError(error,
                 QObject::tr("Could not write %1: it is a link, and links are never written through").arg(target));
        return false;
    }
    errno = 0;
    if (IoM::writeAtomically(target, bytes))
        return true;
    setError(error, IoM::withSystemReason(QObject::tr("Could not write %1").arg(target)));
    return false;
}

// Streams the bytes in pieces, so memory use does not grow with the file. An existing target is
// refused, unlike in writeWhole, which replaces it.
bool copyUnchanged(const QString& source, const QString& target, QString* error)
{
    // exists follows links and is false for a link whose target is missing, so links need their
    // own test.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        setError(error, QObject::tr("Could not write %1: the file exists").arg(target));
        return false;
    }
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, IoM::withSystemReason(QObject::tr("Could not read %1").arg(source)));
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, IoM::withSystemReason(QObject::tr("Could not write %1").arg(target)));
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray piece = in.read(copyChunk);
        // An empty piece alone is no failure; only together with an error on the source does it
        // end the copy.
        if (piece.isEmpty() && in.error() != QFileDevice::NoError) {
            setError(error, IoM::withSystemReason(QObject::tr("Could not read %1").arg(source)));
            // Drops the partly written copy, so the target name never shows half a file.
            SaveFileCommit::discard(out);
            return false;
        }
        if (out.write(piece) != piece.size()) {
            setError(error, IoM::withSystemReason(QObject::tr("Could not write %1").arg(target)));
            SaveFileCommit::discard(out);
            return false;
        }
    }
    QString reason;
    if (!SaveFileCommit::commit(out, &reason)) {
        setError(error, reason);
        return false;
    }
    return true;
}

} // namespace

QString IoM::scrambledFileName(const QString& name)
{
    return name + QLatin1Char('.') + scrambledSuffix;
}

QString IoM::storedFileName(const QString& name, bool scrambled)
{
    return scrambled ? scrambledFileName(name) : name;
}

// Judged by the name alone; the content is not looked at.
bool IoM::isScrambledFile(const QString& path)
{
    return lastSuffix(path) == scrambledSuffix;
}

bool IoM::isImageFile(const QString& path)
{
    static const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("ppm"),
                                         QStringLiteral("pgm"), QStringLiteral("pbm"), QStringLiteral("xbm"),
                                         QStringLiteral("xpm"), QStringLiteral("svg")};
    const QString suffix = lastSuffix(path);
    // Case matters: logo.png counts as an image, logo.PNG does not.
    return !suffix.isEmpty() && suffixes.contains(suffix, Qt::CaseSensitive);
}

QString IoM::completeSuffix(const QString& path)
{
    return QFileInfo(path).completeSuffix();
}

// A path behind the library prefix names a script kept in a folder of its own stem: after the
// prefix, "util.lua" becomes "util/util.lua". The stem ends at the first dot, so "util.lua.dat"
// also lands in "util". Other paths come back unchanged.
QString IoM::libraryScriptPath(const QString& path)
{
    if (!path.startsWith(libraryPrefix))
        return path;
    const QString rest = path.mid(libraryPrefix.size());
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? rest : rest.left(dot);
    return stem + QLatin1Char('/') + rest;
}

IoM::PathState IoM::locateInside(const QString& root, const QString& relative, QString* absolute)
{
    if (relative.isEmpty() || root.isEmpty())
        return PathState::Missing;
    // Judged on the text alone, so a refused path is never looked up on disk.
    if (!IoModulePaths::isConfined(relative) || relative.contains(QLatin1Char('\\')))
        return PathState::Outside;
    const QDir rootDir(root);
    const QString path = rootDir.absoluteFilePath(relative);
    const QFileInfo info(path);
    // Must come before the comparison below, because the canonical path of a missing file is empty
    // and would read as Outside.
    if (!info.exists())
        return PathState::Missing;
    const QString canonicalRoot = QFileInfo(rootDir.absolutePath()).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    // Canonical paths have their links resolved, so a link inside the root that leads elsewhere is
    // caught. The added slash stops a sibling with the same beginning: without it, /data/module/x
    // would count as inside /data/mod.
    if (canonicalRoot.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        return PathState::Outside;
    if (!info.isFile())
        return PathState::Missing;
    // This is the joined path, in which links are not resolved.
    if (absolute)
        *absolute = path;
    return PathState::Inside;
}

IoM::ReadResult IoM::readBounded(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    // Cleared first and filled only at the end, so bytes is empty after any failure.
    bytes.clear();
    Descriptor file;
    qint64 size = 0;
    if (!openRegularFile(path, file, size))
        return ReadResult::Unreadable;
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes)
        return ReadResult::TooLarge;
    // Left uninitialised because each byte is either overwritten by the read or cut off by
    // truncate.
    QByteArray read(size, Qt::Uninitialized);
    const qint64 got = readFully(file.fd, read.data(), size);
    if (got < 0)
        return ReadResult::Unreadable;
    if (got < size) {
        read.truncate(got); // it shrank since its size was taken
    } else {
        const ReadResult rest = readGrowth(file.fd, read, maxBytes);
        if (rest != ReadResult::Ok)
            return rest;
    }
    bytes = std::move(read);
    return ReadResult::Ok;
}

QByteArray IoM::descrambled(const QByteArray& stored)
{
    // QBuffer needs an array it may modify, and the stored bytes are const.
    QByteArray copy = stored;
    QBuffer device(&copy);
    BasicEncryptedFile file(&device);
    if (!file.openForReading())
        return QByteArray();
    return file.readAll();
}

QByteArray IoM::scrambled(const QByteArray& plain)
{
    QByteArray result;
    QBuffer device(&result);
    {
        BasicEncryptedFile file(&device);
        if (!file.openForWriting())
            return QByteArray();
        file.write(plain);
    }
    return result;
}

QString IoM::withSystemReason(const QString& text)
{
    // Saved before anything else, since building the message may change errno.
    const int reason = errno;
    return reason != 0 ? QObject::tr("%1: %2").arg(text, Pellin::getSystemErrorString(reason)) : text;
}

bool IoM::writeAtomically(const QString& path, const QByteArray& bytes)
{
    // QSaveFile would write to a link's target, which may lie anywhere.
    if (QFileInfo(path).isSymLink())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure; the previous content of the path then stays, as QSaveFile
    // writes to a temporary file until it is committed.
    if (file.write(bytes) != bytes.size()) {
        SaveFileCommit::discard(file);
        return false;
    }
    return SaveFileCommit::commit(file);
}

bool IoM::copyDescrambled(const QString& source, const QString& target, QString* error)
{
    if (!isScrambledFile(source))
        return copyUnchanged(source, target, error);
    QByteArray bytes;
    return readWhole(source, bytes, error) && writeWhole(target, descrambled(bytes), error);
}

// When it scrambles, the suffix is added to target here. A source that is already scrambled is
// copied to target exactly as given, so there the caller's name must carry the suffix already.
bool IoM::copyScrambled(const QString& source, const QString& target, QString* error)
{
    if (isScrambledFile(source))
        return copyUnchanged(source, target, error);
    QByteArray bytes;
    return readWhole(source, bytes, error) && writeWhole(scrambledFileName(target), scrambled(bytes), error);
}

bool IoM::copyFile(const QString& source, const QString& target, bool scramble, QString* error)
{
    // An already scrambled source is never scrambled a second time, even when scrambling is asked
    // for.
    if (!scramble || isScrambledFile(source))
        return copyUnchanged(source, target, error);
    return copyScrambled(source, target, error);
}
