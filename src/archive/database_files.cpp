// Database files: opening, saving in place, copies, packages and auto-save.

#include "archive/database.h"
#include "archive/database_files.h"

#include "archive/access.h"
#include "archive/stream.h"
#include "archive/stream_holder.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/io/save_file_commit.h"
#include "pellin_core/logging.h"
#include "pellin_core/progress_handler.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimerEvent>

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Archive {

namespace {

// Both tags are stored in files: openSingleFile chooses its reading path by them and
// writeSingleFile writes TagDatabase, so changing either value makes files already on disk
// unreadable.
constexpr std::uint32_t TagOldFormatDatabase = 50;
constexpr std::uint32_t TagDatabase = 56;
// This marker is read from the same 32-bit slot as an array id, so no array may ever have the id
// 4294967295: the read loop would stop there and ignore the arrays after it.
constexpr quint32 EndOfArrays = 0xFFFFFFFFu;
constexpr std::uint32_t AutoSaveLogCode = 114;

// The part of a file name after its last dot; empty without one.
QString suffixOf(const QString& path)
{
    // Only the file name is searched, so a dot in a folder name is not mistaken for a suffix. The
    // dot itself is left out: "a.b.c" gives "c", and "name." gives an empty string.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Hidden and system entries count as content, because saveCopy empties the folder when it fails
// and must not start in one that holds somebody's files.
bool folderHoldsAnything(const QString& path)
{
    return !QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Sets every array's stream kind for the duration of a copy.
class StreamKindOverride
{
public:
    StreamKindOverride(Database& database, bool binary)
    {
        for (ArrayId arrayId : database.getArrayOrder()) {
            Array& array = database.getArray(arrayId);
            // setStreamBinary returns the kind it replaces, and that value is what the destructor
            // restores.
            m_previous.emplace_back(&array, array.setStreamBinary(binary));
        }
    }
    ~StreamKindOverride()
    {
        for (auto& [array, binary] : m_previous)
            array->setStreamBinary(binary);
    }

private:
    std::vector<std::pair<Array*, bool>> m_previous;
};

} // namespace

// ---- opening ------------------------------------------------------------------

void Database::open(OpenInitialiser& initialiser)
{
    // The order is edit, save, delivery, read. Code that needs several of these locks has to take
    // them in the same order, or two threads can each wait for the other.
    std::lock_guard edit(m_editLock);
    std::lock_guard save(m_saveLock);
    // Delivery before reading, as a commit takes them: transponders read
    // the database while the delivery lock is held.
    std::lock_guard delivery(m_deliveryLock);
    std::lock_guard read(m_readLock);
    if (!m_initialised)
        throw archive_exception(DatabaseNotInitialised, NO_ID, NO_ID, m_databaseId);
    m_path = initialiser.path;
    // This copy is what later saves write as header data. openFolder overwrites
    // initialiser.headerData with the bytes found on disk, but leaves m_headerData alone.
    m_headerData = initialiser.headerData;
    const QFileInfo info(initialiser.path);

    // A new database touches no file here. It only gets an id and is marked changed, so that the
    // first update writes it even when no object has been added.
    if (initialiser.openExisting != 1) {
        // exists() follows links and is false for a link whose target is missing, hence the
        // separate isSymLink test: a dangling link also counts as an occupied path.
        if (info.exists() || info.isSymLink())
            throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
        m_uniqueId = QUuid::createUuid();
        if (initialiser.hooks)
            m_notifier = *initialiser.hooks;
        setDirty();
        return;
    }
    if (!info.exists())
        throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);

    // Ends the progress stage on every way out, including the exceptions thrown below. The pointer
    // may be null, in which case nothing is reported.
    struct Stage
    {
        ProgressHandler* progress;
        ~Stage()
        {
            if (progress)
                progress->endStage();
        }
    } stage{initialiser.progress};
    if (stage.progress)
        stage.progress->beginStage(m_arrayOrder.size(), 0);

    // Whatever standard exception the readers throw leaves here as an archive_exception with
    // FileOpenError, except a version_exception, which passes unchanged. That handler has to stay
    // first so that no broader one can take the exception and lose its type.
    try {
        if (info.isFile())
            openSingleFile(initialiser);
        else if (info.isDir())
            openFolder(initialiser);
        else
            throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
    } catch (const version_exception&) {
        throw;
    } catch (const archive_exception& error) {
        if (error.code() == FileOpenError)
            throw;
        _gDebugPrint("Database::open: %s\n", error.what());
        // The code is replaced but the object and array ids are kept, so the caller can still tell
        // where reading stopped.
        throw archive_exception(FileOpenError, error.objectId(), error.arrayId(), m_databaseId);
    } catch (const std::exception& error) {
        _gDebugPrint("Database::open: %s\n", error.what());
        throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
    }
    // Objects read in a form the program no longer writes are marked
    // changed: the next update writes them, unasked.
    for (ArrayId arrayId : m_arrayOrder) {
        if (m_arrays[arrayId]->getDirtyIds().any()) {
            setDirty();
            break;
        }
    }
    // The hooks are installed only after a successful read, so a failed open leaves the earlier
    // notifier in place.
    if (initialiser.hooks)
        m_notifier = *initialiser.hooks;
}

// Reads the id, the sequence point and then pairs of array id and array data until EndOfArrays.
// The arrays may come in any order, since each is looked up by its id. Errors thrown here are
// turned into FileOpenError by open.
void Database::openSingleFile(OpenInitialiser& initialiser)
{
    // The suffix alone decides between binary and text, and the comparison is case-sensitive. A
    // file with neither extension is refused before it is opened.
    const QString suffix = suffixOf(initialiser.path);
    bool binary;
    if (suffix == m_settings.binaryExtension)
        binary = true;
    else if (suffix == m_settings.textExtension)
        binary = false;
    else
        throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
    // The settings take over the form of the file, so the next update writes it back in the same
    // form.
    m_settings.binary = binary ? 1 : 0;

    StreamHolder holder;
    holder.openInput(initialiser.path, binary, initialiser.version, &initialiser.headerData);
    InStream& in = *holder.getInStream();
    initialiser.fileVersion = in.version;
    // Under the old tag only the id is stored. Reading a sequence point there as well would
    // consume the beginning of the first array, so it is set to null instead.
    if (in.peekTag() == TagOldFormatDatabase) {
        in.beginTag(TagOldFormatDatabase);
        in >> m_uniqueId;
        m_sequencePoint = QUuid();
    } else {
        in.beginTag(TagDatabase);
        in >> m_uniqueId >> m_sequencePoint;
    }
    in.setLoadContext(initialiser.loadContext);
    m_settings.singleFile = 1;

    unsigned long long arraysRead = 0;
    for (;;) {
        quint32 arrayId = 0;
        in >> arrayId;
        // This test comes before the id is used, because a failed read leaves no usable id. A file
        // cut off before its end marker is reported here rather than taken as complete.
        if (in.hasFailed())
            throw std::runtime_error("Error reading from file");
        if (arrayId == EndOfArrays)
            break;
        Array* array = findArray(arrayId);
        if (!array)
            throw archive_exception(FileOpenError, NO_ID, arrayId, m_databaseId);
        // Progress counts the arrays finished before this one: the first reports 0, the second 1.
        if (initialiser.progress)
            initialiser.progress->setProgress(arraysRead);
        ++arraysRead;
        array->loadArray(holder, QString(), initialiser.version, initialiser.loadContext);
    }
    in.endTag(TagDatabase);
    holder.close();
}

// Reads the header file first and then lets each array load its own data from the folder. Unlike
// the single-file form, the set of arrays comes from m_arrayOrder, not from what is stored.
void Database::openFolder(OpenInitialiser& initialiser)
{
    const QString headerPath = QDir(initialiser.path).filePath(m_settings.headerFileName);
    if (!QFileInfo(headerPath).isFile())
        throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
    QFile file(headerPath);
    if (!file.open(QIODevice::ReadOnly))
        throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
    QDataStream header(&file);
    QByteArray headerData;
    QUuid uniqueId;
    header >> headerData >> uniqueId;
    // A null id is refused too, since a database is told apart from its copies by this value.
    if (header.status() != QDataStream::Ok || uniqueId.isNull())
        throw archive_exception(FileOpenError, NO_ID, NO_ID, m_databaseId);
    initialiser.headerData = headerData;
    m_uniqueId = uniqueId;
    // A header that ends here has no sequence point; the 32-bit 0 that copies
    // write in its place is too short to be one and leaves it as it was.
    const qint64 left = file.size() - file.pos();
    // A QUuid takes 16 bytes in a QDataStream. With 10 bytes of header data, the length, data and
    // id fill 4 + 10 + 16 = 30 bytes: a 46-byte file leaves 16 and has a sequence point, a 34-byte
    // file leaves 4 and has none.
    if (left <= 0) {
        m_sequencePoint = QUuid();
    } else if (left >= 16) {
        QUuid sequencePoint;
        header >> sequencePoint;
        if (header.status() == QDataStream::Ok)
            m_sequencePoint = sequencePoint;
    }
    file.close();
    m_settings.singleFile = 0;

    initialiser.fileVersion = 0;
    StreamHolder holder;
    unsigned long long position = 0;
    for (ArrayId arrayId : m_arrayOrder) {
        if (initialiser.progress)
            initialiser.progress->setProgress(position);
        ++position;
        m_arrays[arrayId]->loadArray(holder, initialiser.path, initialiser.version, initialiser.loadContext,
                                     &initialiser.fileVersion, &initialiser.notices);
    }
}

// ---- saving -------------------------------------------------------------------

void Database::writeSingleFile(const QString& path, bool binary, quint16 version, const QUuid& uniqueId,
                               const QUuid& sequencePoint, bool writeAll, FileDurability durability)
{
    StreamHolder holder(SecretForm::Scrambled, durability);
    holder.openOutput(path, binary, version, m_headerData);
    OutStream& out = *holder.getOutStream();
    out.beginTag(TagDatabase, true);
    out << uniqueId << sequencePoint;
    for (ArrayId arrayId : m_arrayOrder) {
        // The id goes out as exactly 32 bits, the width the read loop expects, whatever the width
        // of ArrayId.
        out << static_cast<quint32>(arrayId);
        m_arrays[arrayId]->saveArray(holder, version, QString(), writeAll, m_notifier);
    }
    out << EndOfArrays;
    out.endTag(TagDatabase);
    holder.close();
}

// Builds the header in memory, so that both ways of writing it in writeHeaderFile store the same
// bytes. A null sequencePoint puts four zero bytes in its place, which openFolder recognises by
// their length.
QByteArray Database::headerFileBytes(const QUuid& uniqueId, const QUuid* sequencePoint) const
{
    QByteArray bytes;
    QDataStream header(&bytes, QIODevice::WriteOnly);
    header << m_headerData << uniqueId;
    if (sequencePoint)
        header << *sequencePoint;
    else
        header << quint32(0);
    if (header.status() != QDataStream::Ok)
        throw std::runtime_error("Error writing to file");
    return bytes;
}

void Database::writeHeaderFile(const QString& folder, const QUuid& uniqueId, const QUuid* sequencePoint,
                               FileDurability durability)
{
    const QByteArray bytes = headerFileBytes(uniqueId, sequencePoint);
    const QString path = QDir(folder).filePath(m_settings.headerFileName);
    if (durability == FileDurability::WorkingCopy) {
        // Whole under its own name first, like the array files beside it,
        // but without their sync.
        const QString temporary = StreamHolder::temporarySibling(path);
        QFile file(temporary);
        // The flush matters: QFile buffers its writes, so a full disk may show up only when the
        // buffer is emptied. The file is closed before it is moved, as an open file cannot be
        // replaced on every platform.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!written) {
            QFile::remove(temporary);
            throw std::runtime_error("Error writing to file");
        }
        try {
            // If the replacement fails, the temporary file is removed before the error goes on, so
            // failed saves do not pile up files in the folder.
            StreamHolder::replaceFile(temporary, path, durability);
        } catch (...) {
            QFile::remove(temporary);
            throw;
        }
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("Unable to open file");
    if (file.write(bytes) != bytes.size()) {
        SaveFileCommit::discard(file);
        throw std::runtime_error("Error writing to file");
    }
    QString error;
    if (!SaveFileCommit::commit(file, &error))
        throw std::runtime_error(error.toStdString());
}

// Writes the database to its own path in its current form. Without force it returns early when
// nothing has changed, and then no new sequence point is made even if one was asked for. Failures
// in writing leave as an archive_exception with FileSaveError, with the reason kept for
// saveFailureText.
void Database::update(bool force, bool newSequencePoint)
{
    if (!m_initialised)
        throw archive_exception(DatabaseNotInitialised, NO_ID, NO_ID, m_databaseId);
    if (!force && !isModified())
        return;
    std::lock_guard save(m_saveLock);
    // Announces the start and the end of a save. The destructor reports the end after a failure as
    // well, and since it runs before the lock is released, both callbacks are called with
    // m_saveLock held.
    struct SaveState
    {
        Database& database;
        SaveState(Database& database) : database(database)
        {
            if (database.m_notifier.saveState)
                database.m_notifier.saveState(static_cast<int>(database.m_databaseId), true);
        }
        ~SaveState()
        {
            if (database.m_notifier.saveState)
                database.m_notifier.saveState(static_cast<int>(database.m_databaseId), false);
        }
    } saveState(*this);

    if (newSequencePoint)
        m_sequencePoint = QUuid::createUuid();
    // Cleared before the attempt, so the text describes the latest save that really started, and
    // is empty when that one succeeded.
    m_saveFailure.clear();
    try {
        if (m_path.isEmpty())
            throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
        if (m_settings.singleFile == 1) {
            writeSingleFile(m_path, m_settings.binary == 1, m_settings.version, m_uniqueId, m_sequencePoint, force,
                            m_settings.durability);
        } else {
            if (!QDir().mkpath(m_path) || !QFileInfo(m_path).isDir())
                throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
            StreamHolder holder(SecretForm::Scrambled, m_settings.durability);
            // Collects the notes in a destructor so that those made before an array failed to save
            // are kept too. They add up over several saves until takeSaveNotices fetches them.
            struct Notes
            {
                Database& database;
                ~Notes()
                {
                    for (ArrayId arrayId : database.m_arrayOrder)
                        database.m_saveNotices += database.m_arrays[arrayId]->takeSetAsideNotes();
                }
            } notes{*this};
            for (ArrayId arrayId : m_arrayOrder)
                m_arrays[arrayId]->saveArray(holder, m_settings.version, m_path, force, m_notifier, true);
            // The header is written after all arrays, so its file time, which getLastUpdateTime
            // reports, marks the end of the save.
            writeHeaderFile(m_path, m_uniqueId, &m_sequencePoint, m_settings.durability);
        }
    } catch (const archive_exception& error) {
        m_saveFailure = getErrorString(error.code());
        if (error.code() == FileSaveError)
            throw;
        _gDebugPrint("Database::update: %s\n", error.what());
        throw archive_exception(FileSaveError, error.objectId(), error.arrayId(), m_databaseId);
    } catch (const std::exception& error) {
        m_saveFailure = QString::fromStdString(error.what());
        _gDebugPrint("Database::update: %s\n", error.what());
        throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
    }
    // Reached only when everything was written. After a failure the database still counts as
    // modified, so the next update tries again without force.
    m_modified.store(false, std::memory_order_release);
}

// Waits for a save running on another thread, so the text is never read while that save is
// changing it.
QString Database::saveFailureText()
{
    std::lock_guard save(m_saveLock);
    return m_saveFailure;
}

// Hands over the notices and empties the list in one step under the lock, so each notice is
// delivered once.
QStringList Database::takeSaveNotices()
{
    std::lock_guard save(m_saveLock);
    return std::exchange(m_saveNotices, QStringList());
}

// Writes a complete copy elsewhere and returns the id stored in it: the given one, or the
// database's own when uniqueId is null. The path, id, settings and modified flag of the database
// stay as they are; saveAs builds on this and changes them afterwards.
QUuid Database::saveCopy(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                         const QUuid* uniqueId, FileDurability durability)
{
    std::lock_guard save(m_saveLock);
    const QUuid written = uniqueId ? *uniqueId : m_uniqueId;
    const bool singleFile = archiveFormat == ArchiveFormatUnchanged ? m_settings.singleFile == 1
                                                                    : archiveFormat == ArchiveFormatSingleFile;
    const bool binary = diskFormat == DiskFormatUnchanged ? m_settings.binary == 1 : diskFormat == DiskFormatBinary;
    const QString& extension = binary ? m_settings.binaryExtension : m_settings.textExtension;

    if (singleFile) {
        // The suffix has to match the chosen form, because open tells binary from text by nothing
        // else. An existing file is accepted here, whereas a folder copy needs a missing or empty
        // folder.
        if (suffixOf(path) != extension || QFileInfo(path).isDir())
            throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
        // A copy starts without a sequence point: a null one, in full, so that
        // the arrays follow where open expects them.
        writeSingleFile(path, binary, version, written, QUuid(), true, durability);
        return written;
    }

    const QFileInfo info(path);
    // Recorded before mkpath creates the folder, since the cleanup below depends on it: a folder
    // that was already there is emptied but kept, and one made here is removed whole.
    const bool existed = info.exists() || info.isSymLink();
    if (existed && (!info.isDir() || folderHoldsAnything(path)))
        throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
    try {
        // Each array writes its own files in a folder copy, so the kind has to be set on the
        // arrays. By the time the handler below runs, this object is gone and the kinds are
        // restored.
        StreamKindOverride kinds(*this, binary);
        StreamHolder holder(SecretForm::Scrambled, durability);
        for (ArrayId arrayId : m_arrayOrder)
            m_arrays[arrayId]->saveArray(holder, version, path, true, m_notifier);
        writeHeaderFile(path, written, nullptr, durability);
    } catch (...) {
        // The folder was missing or empty: nothing in it is anyone else's.
        QDir dir(path);
        if (existed) {
            for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot)) {
                const QString entry = dir.filePath(name);
                // A link to a folder is deleted as a link. Descending into it would delete files
                // outside the copy.
                if (QFileInfo(entry).isDir() && !QFileInfo(entry).isSymLink())
                    QDir(entry).removeRecursively();
                else
                    QFile::remove(entry);
            }
        } else {
            dir.removeRecursively();
        }
        // A file that could not be written fails the copy as an archive
        // error, as it fails update(): the callers (Save as New) catch no
        // other kind.
        try {
            // Throws the current exception again just to sort it by type, which catch (...) cannot
            // do.
            throw;
        } catch (const archive_exception&) {
            throw;
        } catch (const std::exception& error) {
            _gDebugPrint("Database::saveCopy: %s\n", error.what());
            throw archive_exception(FileSaveError, NO_ID, NO_ID, m_databaseId);
        }
    }
    return written;
}

void Database::saveAs(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                      const QUuid* uniqueId, FileDurability durability)
{
    // saveCopy takes this lock again on the same thread, as update does under timerEvent, so
    // m_saveLock has to be recursive. Holding it here keeps another save from running between the
    // copy and the switch to the new path.
    std::lock_guard save(m_saveLock);
    struct SaveState
    {
        Database& database;
        SaveState(Database& database) : database(database)
        {
            if (database.m_notifier.saveState)
                database.m_notifier.saveState(static_cast<int>(database.m_databaseId), true);
        }
        ~SaveState()
        {
            if (database.m_notifier.saveState)
                database.m_notifier.saveState(static_cast<int>(database.m_databaseId), false);
        }
    } saveState(*this);

    // Everything below runs only if the copy succeeded. If it throws, the database still belongs
    // to its old path and keeps its modified flag.
    const QUuid written = saveCopy(path, version, diskFormat, archiveFormat, uniqueId, durability);
    // What the old folder held besides the arrays stays with it.
    for (ArrayId arrayId : m_arrayOrder)
        m_arrays[arrayId]->forgetForeignFiles();
    m_uniqueId = written;
    // The copy just written holds no sequence point. This new one is in memory only and reaches
    // the disk with the next update that writes.
    m_sequencePoint = QUuid::createUuid();
    m_path = path;
    if (diskFormat != DiskFormatUnchanged)
        m_settings.binary = diskFormat == DiskFormatBinary ? 1 : 0;
    if (archiveFormat != ArchiveFormatUnchanged)
        m_settings.singleFile = archiveFormat == ArchiveFormatSingleFile ? 1 : 0;
    m_settings.version = version;
    m_modified.store(false, std::memory_order_release);
}

// Makes a temporary copy, packs it as a compressed tar and puts that at the path. Failures along
// the way are logged and returned as false rather than thrown.
bool Database::package(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat)
{
    std::lock_guard save(m_saveLock);
    const bool singleFile = archiveFormat == ArchiveFormatUnchanged ? m_settings.singleFile == 1
                                                                    : archiveFormat == ArchiveFormatSingleFile;
    const bool binary = diskFormat == DiskFormatUnchanged ? m_settings.binary == 1 : diskFormat == DiskFormatBinary;
    const QString& extension = binary ? m_settings.binaryExtension : m_settings.textExtension;

    // The copy is made in the temporary folder first.
    QTemporaryFile temporaryFile(QDir(QDir::tempPath()).filePath(QStringLiteral("XXXXXX.") + extension));
    QTemporaryDir temporaryDir;
    QString temporary;
    if (singleFile) {
        if (!temporaryFile.open())
            return false;
        temporary = temporaryFile.fileName();
        // Closed so that saveCopy can write under this name; the object still removes the file in
        // the end.
        temporaryFile.close();
    } else {
        if (!temporaryDir.isValid())
            return false;
        // The folder exists but is empty, which is what saveCopy accepts for a folder copy.
        temporary = temporaryDir.path();
    }
    try {
        saveCopy(temporary, version, diskFormat, archiveFormat, nullptr);
    } catch (const std::exception& error) {
        _gDebugPrint("Database::package: %s\n", error.what());
        return false;
    }

    // The package replaces the file at the path only once it is complete.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    FileArchive archive;
    if (!archive.open(FileArchive::Write, target, FileArchive::TarGz, FileArchive::Default)) {
        SaveFileCommit::discard(target);
        return false;
    }
    bool ok = true;
    if (singleFile) {
        // baseName stops at the first dot, so a package "a.b.tar.gz" holds a file named "a" plus
        // the extension of the chosen form.
        ok = archive.addFile(temporary, QFileInfo(path).baseName() + QLatin1Char('.') + extension);
    } else {
        const QDir dir(temporary);
        // Hidden and system entries are packed too, and sorting by name keeps the order of entries
        // independent of the file system.
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!archive.addFile(dir.filePath(name), name)) {
                ok = false;
                break;
            }
        }
    }
    // close() stands on the left so that it runs even after a failed addFile; the other way round,
    // && would skip it.
    ok = archive.close() && ok;
    if (!ok) {
        _gDebugPrint("Database::package: writing the archive failed (%d)\n", FileArchive::getOperationErrno());
        SaveFileCommit::discard(target);
        return false;
    }
    QString error;
    if (SaveFileCommit::commit(target, &error))
        return true;
    _gDebugPrint("Database::package: %s\n", qPrintable(error));
    return false;
}

// Writes one array to a folder without splitting its stream, whatever split is set for normal
// saves. setStreamSplit returns the old value, which is put back after success and after a caught
// failure.
bool Database::saveArray(ArrayId arrayId, const QString& folder, SecretForm secretForm)
{
    std::lock_guard save(m_saveLock);
    Array& array = getArray(arrayId);
    const std::uint32_t split = array.setStreamSplit(0);
    bool ok = true;
    try {
        StreamHolder holder(secretForm);
        array.saveArray(holder, m_settings.version, folder, true, m_notifier);
    } catch (const std::exception& error) {
        _gDebugPrint("Database::saveArray: %s\n", error.what());
        ok = false;
    }
    array.setStreamSplit(split);
    return ok;
}

// For a folder the header file stands for the whole database. The result is in seconds since the
// epoch, and 0 means that there is no path or no file yet.
std::int32_t Database::getLastUpdateTime() const
{
    const QString path =
        m_settings.singleFile == 1 ? m_path : QDir(m_path).filePath(m_settings.headerFileName);
    const QFileInfo info(path);
    if (m_path.isEmpty() || !info.exists())
        return 0;
    return static_cast<std::int32_t>(info.lastModified().toSecsSinceEpoch());
}

// ---- auto-save ----------------------------------------------------------------

void Database::startAutoSaveTimer()
{
    if (m_settings.idleInterval == AutoSaveNever)
        return;
    if (m_idleTimerId)
        killTimer(m_idleTimerId);
    m_idleTimerId = startTimer(m_settings.idleInterval, Qt::CoarseTimer);
    if (!m_maximumTimerId && m_settings.maximumInterval != AutoSaveNever)
        m_maximumTimerId = startTimer(m_settings.maximumInterval, Qt::CoarseTimer);
}

void Database::stopAutoSaveTimers()
{
    // Timers can only be stopped on their own thread; elsewhere they die with the object.
    if (QThread::currentThread() == thread()) {
        if (m_idleTimerId)
            killTimer(m_idleTimerId);
        if (m_maximumTimerId)
            killTimer(m_maximumTimerId);
    }
    // Zero means that no timer is running. Clearing the ids also makes timerEvent ignore an event
    // from a timer that could not be killed here.
    m_idleTimerId = 0;
    m_maximumTimerId = 0;
}

void Database::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    // The test for 0 is needed because the stored ids are 0 while no timer runs, and such an event
    // would otherwise count as a match.
    if (id == 0 || (id != m_idleTimerId && id != m_maximumTimerId)) {
        QObject::timerEvent(event);
        return;
    }
    std::lock_guard save(m_saveLock);
    // No exception may leave an event handler, as Qt's event loop does not expect one. A failed
    // save is logged, and the database stays marked as modified.
    try {
        update(false, false);
    } catch (...) {
        Logging::_gLog(AutoSaveLogCode, "Error autosaving database\n");
    }
    // Both timers stop after a failure as well, so a save that keeps failing is not repeated until
    // startAutoSaveTimer is called again.
    stopAutoSaveTimers();
}

// ---- the public functions -------------------------------------------------------

void openDatabase(OpenInitialiser& initialiser, DatabaseId databaseId)
{
    getDb(databaseId).open(initialiser);
}

void updateDatabase(DatabaseId databaseId, unsigned options)
{
    // The options are independent bits and may be combined; 0 saves only if something has changed
    // and keeps the sequence point.
    getDb(databaseId).update((options & UpdateForce) != 0, (options & UpdateNewSequencePoint) != 0);
}

void saveDatabaseAs(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                    const QUuid* uniqueId, DatabaseId databaseId, FileDurability durability)
{
    getDb(databaseId).saveAs(path, version, diskFormat, archiveFormat, uniqueId, durability);
}

QUuid saveDatabaseCopy(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                       const QUuid* uniqueId, DatabaseId databaseId)
{
    return getDb(databaseId).saveCopy(path, version, diskFormat, archiveFormat, uniqueId);
}

bool packageDatabase(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                     DatabaseId databaseId)
{
    return getDb(databaseId).package(path, version, diskFormat, archiveFormat);
}

bool saveArray(ArrayId arrayId, const QString& folder, DatabaseId databaseId)
{
    return getDb(databaseId).saveArray(arrayId, folder);
}

// Differs from saveArray only in the secret form: the files it writes hold secrets in readable
// form, so the folder must be chosen with that in mind.
bool saveArrayWithSecretsReadable(ArrayId arrayId, const QString& folder, DatabaseId databaseId)
{
    return getDb(databaseId).saveArray(arrayId, folder, SecretForm::Readable);
}

QString getDatabaseSaveFailure(DatabaseId databaseId)
{
    return getDb(databaseId).saveFailureText();
}

QStringList takeDatabaseSaveNotices(DatabaseId databaseId)
{
    return getDb(databaseId).takeSaveNotices();
}

std::int32_t getDatabaseLastUpdateTime(DatabaseId databaseId)
{
    return getDb(databaseId).getLastUpdateTime();
}

} // namespace Archive
