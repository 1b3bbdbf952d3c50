// Array sections and the array's own files: writing and reading the slots of
// an array, and which files a save rewrites.

#include "archive/array.h"

#include "archive/database.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "archive/stream_holder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace Archive {

namespace {

constexpr std::uint32_t TagArraySection = 51;
constexpr std::uint32_t TagSlot = 52;

// The fewest bytes a slot record can take in a binary stream (begin tag, id,
// sequence number, time stamp, null tag); a text stream needs far more
// characters. Counts read are checked against what is left with it.
constexpr quint64 MinSlotRecordSize = 16;
// Appended to a hidden copy of the array's name: the folder form being
// written in place of the one file.
constexpr const char* ConvertingSuffix = ".folder-being-written";

// Clears the out-of-band values of a section however reading it ends.
struct SectionValues
{
    InStream& in;
    ~SectionValues()
    {
        in.setOOBData(OOBObjectId, QVariant());
        in.setOOBData(OOBArrayId, QVariant());
    }
};

// The first id of a chunk file's range and the split its name implies, from
// "first-last.ext" or "first.ext". False for a name of another form.
bool parseChunkName(const QString& fileName, std::uint64_t& first, std::uint64_t& split)
{
    const QString stem = fileName.left(fileName.indexOf(QLatin1Char('.')));
    const QStringList parts = stem.split(QLatin1Char('-'));
    bool ok = false;
    first = parts.at(0).toUInt(&ok);
    if (!ok)
        return false;
    if (parts.size() == 1) {
        split = 1;
        return true;
    }
    const std::uint64_t last = parts.at(1).toUInt(&ok);
    if (!ok || last < first)
        return false;
    split = last + 1 - first;
    return split < StorageNeverSaved;
}

// Whether a file name is that of a range of this split, as the array writes it.
bool isChunkNameOfSplit(const QString& fileName, std::uint32_t split, const QString& extension)
{
    std::uint64_t first = 0;
    std::uint64_t found = 0;
    return split != 0 && parseChunkName(fileName, first, found) && found == split && first % split == 0
        && first <= std::numeric_limits<ObjectId>::max()
        && fileName == Array::chunkFileName(static_cast<ObjectId>(first), split, extension);
}

QStringList listStreamFiles(const QDir& dir, const QString& extension)
{
    if (extension.isEmpty())
        return {};
    return dir.entryList({QStringLiteral("*.") + extension}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

// Flushes a folder's entries to the disk, so that a rename after it names
// complete files.
bool syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void removeOrFail(const QString& path)
{
    if (QFileInfo(path).isFile() && !QFile::remove(path))
        throw std::runtime_error("Error writing to file");
}

QString tr(const char* text)
{
    return QCoreApplication::translate("Archive", text);
}

bool existsAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Whether the file opens for reading: one the user may not read is reported
// and left where it is, not taken for an empty array.
bool opensForReading(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// Moves an entry of the database folder (a path relative to it) into the
// folder of entries set aside, under the same relative path; a name already
// taken there gets a number. Throws when the entry cannot be moved: a save
// must fail rather than lose it.
void setAside(const QDir& base, const QString& relative)
{
    const QString source = base.filePath(relative);
    if (!existsAt(source))
        return;
    const QString target = QString::fromLatin1(SetAsideFolder) + QLatin1Char('/') + relative;
    const QFileInfo targetInfo(base.filePath(target));
    if (!base.mkpath(QFileInfo(target).path()))
        throw std::runtime_error("Unable to open file");
    QString free = targetInfo.filePath();
    for (int n = 2; existsAt(free); ++n)
        free = targetInfo.filePath() + QStringLiteral(" %1").arg(n);
    if (!QDir().rename(source, free))
        throw std::runtime_error("Error writing to file");
}

} // namespace

bool Array::isForeignFile(const QString& relative) const
{
    return m_foreignFiles.contains(relative);
}

void Array::setAsideEntry(const QDir& base, const QString& relative)
{
    if (!existsAt(base.filePath(relative)))
        return;
    setAside(base, relative);
    m_foreignFiles.removeAll(relative);
    m_setAsideNotes.append(tr("\"%1\" was not written by the program and is kept under \"%2\" in the database "
                              "folder.")
                               .arg(relative, QString::fromLatin1(SetAsideFolder) + QLatin1Char('/') + relative));
}

QStringList Array::takeSetAsideNotes()
{
    return std::exchange(m_setAsideNotes, QStringList());
}

void Array::disposeOf(const QDir& base, const QString& relative)
{
    const QString path = base.filePath(relative);
    if (!existsAt(path))
        return;
    if (isForeignFile(relative) || !QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) {
        setAsideEntry(base, relative);
        return;
    }
    removeOrFail(path);
}

void Array::removeFolderForm(const QDir& base, const QString& extension, const QString& otherExtension)
{
    const QDir dir(base.filePath(m_name));
    if (!QFileInfo(dir.path()).isDir() || QFileInfo(dir.path()).isSymLink())
        return;
    // The stream files are the array's own and go; whatever else the folder
    // holds (another computer's file-manager notes, a file of another
    // extension, a subfolder) is not the program's to delete and is set aside.
    const QStringList streams = listStreamFiles(dir, extension) + listStreamFiles(dir, otherExtension);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        const QString relative = m_name + QLatin1Char('/') + name;
        if (streams.contains(name))
            disposeOf(base, relative);
        else
            setAsideEntry(base, relative);
    }
    base.rmdir(m_name);
}

void Array::forgetForeignFiles()
{
    m_foreignFiles.clear();
}

QString Array::chunkFileName(ObjectId first, std::uint32_t split, const QString& extension)
{
    const QString stem = split == 1 ? QString::number(first)
                                    : QStringLiteral("%1-%2").arg(first).arg(std::uint64_t(first) + split - 1);
    return stem + QLatin1Char('.') + extension;
}

void Array::saveArrayFile(OutStream& out, ObjectId first, ObjectId end, const Notifier& notifier)
{
    end = static_cast<ObjectId>(std::min<std::size_t>(end, m_slots.size()));
    first = std::min(first, end);
    const DatabaseId databaseId = getDatabaseId();
    std::size_t objectsEnd = m_slots.size();
    while (objectsEnd > 0 && !m_slots[objectsEnd - 1].holdsObject())
        --objectsEnd;
    std::vector<ObjectId> written;
    for (ObjectId id = first; id < end; ++id) {
        if (id < objectsEnd || Pellin::safeBitvectorTest(m_recordedIds, id))
            written.push_back(id);
    }
    const auto count = static_cast<quint32>(written.size());
    out.beginTag(TagArraySection, true);
    out << count;
    if (notifier.arrayBeingSaved)
        notifier.arrayBeingSaved(static_cast<int>(databaseId), static_cast<int>(m_arrayId), static_cast<int>(count));
    for (const ObjectId id : written) {
        const PointerBase& slot = m_slots[id];
        out.beginTag(TagSlot, true);
        if (notifier.objectBeingSaved)
            notifier.objectBeingSaved(static_cast<int>(databaseId), static_cast<int>(m_arrayId), static_cast<int>(id));
        out << static_cast<quint32>(id) << static_cast<quint32>(slot.getSequenceNumber())
            << static_cast<quint32>(slot.getTimeStamp());
        writeMember<ObjectBase>(out, slot.object());
        out.endTag(TagSlot);
        Pellin::safeBitvectorSet(m_recordedIds, id, true);
    }
    out.endTag(TagArraySection);
}

void Array::loadArrayFile(InStream& in, quint16 currentVersion, std::pair<ObjectId, ObjectId>* idsRead)
{
    SectionValues values{in};
    in.setOOBData(OOBArrayId, m_arrayId);
    in.beginTag(TagArraySection);
    const quint32 count = in.readCount(MinSlotRecordSize);
    bool first = true;
    ObjectId previous = 0;
    for (quint32 i = 0; i < count; ++i) {
        in.beginTag(TagSlot);
        quint32 id = 0;
        quint32 sequence = 0;
        quint32 timeStamp = 0;
        in >> id >> sequence >> timeStamp;
        // Slot records ascend; an id the array cannot hold, or one met twice,
        // is not ours to keep.
        if (id >= m_capacity || (!first && id <= previous))
            raise(ArrayLoadError, id);
        if (idsRead) {
            if (first)
                idsRead->first = id;
            idsRead->second = id;
        }
        first = false;
        previous = id;
        Pellin::safeBitvectorSet(m_recordedIds, id, true);

        in.setOOBData(OOBObjectId, id);
        in.rewriteRequested = false;
        std::unique_ptr<ObjectBase> object = readMember<ObjectBase>(in);
        in.setOOBData(OOBObjectId, QVariant());

        growTo(id);
        PointerBase& slot = m_slots[id];
        if (slot.holdsObject())
            raise(ArrayLoadError, id);
        if (!object) {
            slot = PointerBase(nullptr, sequence, timeStamp);
        } else {
            object->setObjectId(id);
            ObjectId reserved = id;
            checkOrAllocateId(reserved); // an id that is already reserved stays so
            slot = PointerBase(std::shared_ptr<ObjectBase>(std::move(object)), sequence, timeStamp);
            ++m_objectCount;
            // Written by another version, or in a form no longer written: the
            // next save rewrites it in the current one.
            if (in.version != currentVersion || in.rewriteRequested)
                markObjectAsDirty(id);
        }
        in.endTag(TagSlot);
    }
    in.endTag(TagArraySection);
    m_crcValid = false;
}

// Where and how a save writes the array's files.
struct Array::SaveTarget
{
    QDir base;
    quint16 version = 0;
    QByteArray headerData;
    bool binary = true;
    QString extension;
    QString otherExtension;
};

// What a load found in the array's places and what it has read.
struct Array::LoadRun
{
    StreamHolder& holder;
    QDir base;
    quint16 currentVersion;
    const std::shared_ptr<LoadContext>& loadContext;
    QStringList* notices;
    quint16 newest = 0;
    bool readAny = false;

    void tell(const QString& text) const
    {
        if (notices)
            notices->append(text);
    }
};

namespace {

// The forms of an array found in a database folder.
struct FormsOnDisk
{
    // The stream files of the array's folder, binary ones before text ones.
    QStringList folderFiles;
    bool folderBinary = true;
    // The array's one file, relative to the database folder; empty when none.
    QString single;
    bool singleBinary = true;
    // Files of the other stream kind beside those to be read: never read.
    QStringList unread;
};

FormsOnDisk findForms(const QDir& base, const QString& name, const QString& binaryExtension,
                      const QString& textExtension)
{
    FormsOnDisk forms;
    const QDir dir(base.filePath(name));
    if (QFileInfo(dir.path()).isDir()) {
        forms.folderFiles = listStreamFiles(dir, binaryExtension);
        if (forms.folderFiles.isEmpty()) {
            forms.folderFiles = listStreamFiles(dir, textExtension);
            forms.folderBinary = false;
        } else {
            for (const QString& file : listStreamFiles(dir, textExtension))
                forms.unread.append(name + QLatin1Char('/') + file);
        }
    }
    const QString binaryName = name + QLatin1Char('.') + binaryExtension;
    const QString textName = name + QLatin1Char('.') + textExtension;
    const bool hasBinary = !binaryExtension.isEmpty() && QFileInfo(base.filePath(binaryName)).isFile();
    const bool hasText = !textExtension.isEmpty() && QFileInfo(base.filePath(textName)).isFile();
    if (hasBinary) {
        forms.single = binaryName;
        if (hasText)
            forms.unread.append(textName);
    } else if (hasText) {
        forms.single = textName;
        forms.singleBinary = false;
    }
    return forms;
}

// Read in ascending ranges (name order puts "100-199" before "20-29"), so
// that ids are reserved in ascending order.
void sortByRange(QStringList& files)
{
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        std::uint64_t firstA = 0, firstB = 0, splitA = 0, splitB = 0;
        const bool okA = parseChunkName(a, firstA, splitA);
        const bool okB = parseChunkName(b, firstB, splitB);
        if (okA != okB)
            return okA;
        return okA && firstA < firstB;
    });
}

QString bothFormsNotice(const QString& array, const QString& single, bool fromFolder)
{
    const QString aside = QString::fromLatin1(SetAsideFolder);
    if (fromFolder)
        return tr("The array \"%1\" is stored both as a folder of files and as the file \"%2\": the folder, the "
                  "form the last save wrote, was read. A save keeps the file under \"%3\".")
            .arg(array, single, aside);
    return tr("The array \"%1\" is stored both as the file \"%2\" and as a folder of files: the file, the form the "
              "last save wrote, was read. A save keeps the folder's files under \"%3\".")
        .arg(array, single, aside);
}

} // namespace

void Array::saveArray(StreamHolder& holder, quint16 version, const QString& folder, bool writeAll,
                      const Notifier& notifier, bool inPlace)
{
    if (!isSaved())
        return;
    if (OutStream* out = holder.getOutStream()) {
        saveArrayFile(*out, 0, getSlotCount(), notifier);
        if (!writeAll)
            clearDirtyIds();
        return;
    }
    if (!writeAll && m_dirtyIds.none())
        return;

    const DatabaseInitialiser* settings = m_database ? &m_database->getSettings() : nullptr;
    const QString binaryExtension = settings ? settings->binaryExtension : QString();
    const QString textExtension = settings ? settings->textExtension : QString();
    SaveTarget target;
    target.base = QDir(folder);
    target.version = version;
    target.headerData = m_database ? m_database->getHeaderData() : QByteArray();
    target.binary = isStreamBinary();
    target.extension = target.binary ? binaryExtension : textExtension;
    target.otherExtension = target.binary ? textExtension : binaryExtension;
    if (getStreamSplit() == 0 && !writeAll && m_objectCount == 0 && m_recordedIds.none() && !holdsAnyForm(target)) {
        // Changed, but with no record to write and no file in any form yet:
        // an edit taken back before the array's first save leaves no file
        // behind (a missing file reads as the empty array).
        clearDirtyIds();
        return;
    }
    if (getStreamSplit() == 0)
        saveOneFile(holder, target, notifier, inPlace);
    else
        saveRangeFiles(holder, target, writeAll, notifier, inPlace);
    if (!writeAll)
        clearDirtyIds();
}

void Array::saveOneFile(StreamHolder& holder, const SaveTarget& target, const Notifier& notifier, bool inPlace)
{
    const QDir& base = target.base;
    const QString fileName = m_name + QLatin1Char('.') + target.extension;
    // A file the open could not read, or something that is no file, stands
    // where the new file goes: it is kept, not replaced.
    const bool blocked = isForeignFile(fileName)
        || (existsAt(base.filePath(fileName)) && !QFileInfo(base.filePath(fileName)).isFile());
    if (inPlace && blocked)
        setAsideEntry(base, fileName);
    holder.openOutput(base.filePath(fileName), target.binary, target.version, target.headerData);
    saveArrayFile(*holder.getOutStream(), 0, getSlotCount(), notifier);
    holder.close();
    if (!inPlace)
        return;
    // The file this save wrote is the array's one form: the other kind's
    // file and the folder form go, so that no later open can read an older
    // form in its place.
    if (!target.otherExtension.isEmpty())
        disposeOf(base, m_name + QLatin1Char('.') + target.otherExtension);
    removeFolderForm(base, target.extension, target.otherExtension);
}

void Array::saveRangeFiles(StreamHolder& holder, const SaveTarget& target, bool writeAll, const Notifier& notifier,
                           bool inPlace)
{
    const QDir& base = target.base;
    const QString& extension = target.extension;
    const std::uint32_t slotCount = getSlotCount();
    const std::uint32_t split = getStreamSplit();
    auto rangeIsDirty = [&](std::uint64_t first, std::uint64_t end) {
        const std::size_t found = first == 0 ? m_dirtyIds.find_first() : m_dirtyIds.find_next(first - 1);
        return found != Pellin::Bitvector::npos && found < end;
    };
    // The array now stands in one file: its folder is written whole under a
    // name of its own and takes the array's name only once every file in
    // it is complete, so that a save ended half-way leaves the one file the
    // array's form, not a folder holding some of its objects.
    const bool converting = inPlace && holdsOneFileOnly(base, target);
    const QString staging = QLatin1Char('.') + m_name + QLatin1String(ConvertingSuffix);
    if (converting)
        removeStaging(base, staging);
    const QString written = converting ? staging : m_name;
    if (!base.mkpath(written))
        throw std::runtime_error("Unable to open file");
    const QDir dir(base.filePath(written));
    // Only a range that holds an object has a file: a crafted file with one
    // object at a high id must not come back as thousands of files of empty
    // slots.
    std::vector<std::uint64_t> occupied;
    QSet<QString> expected;
    for (std::uint64_t first = 0; first < slotCount; first += split) {
        const std::uint64_t end = std::min<std::uint64_t>(first + split, slotCount);
        for (std::uint64_t id = first; id < end; ++id) {
            if (m_slots[id].holdsObject()) {
                occupied.push_back(first);
                expected.insert(chunkFileName(static_cast<ObjectId>(first), split, extension));
                break;
            }
        }
    }

    bool all = writeAll || converting;
    const QStringList presentList = listStreamFiles(dir, extension);
    const QSet<QString> present(presentList.begin(), presentList.end());
    const QStringList stale = listStreamFiles(dir, target.otherExtension);
    if (!all && inPlace) {
        // Changed ranges alone are enough only when the files on disk are
        // those of this split and kind: a range whose file is missing, or
        // files of another split or kind, mean the array is written whole.
        // A file of this split whose range holds nothing is only removed.
        all = !stale.isEmpty();
        for (const QString& name : present)
            all = all || !isChunkNameOfSplit(name, split, extension);
        for (std::size_t i = 0; i < occupied.size() && !all; ++i) {
            const std::uint64_t first = occupied[i];
            const QString name = chunkFileName(static_cast<ObjectId>(first), split, extension);
            if (!present.contains(name) && !rangeIsDirty(first, first + split))
                all = true;
        }
    }

    for (const std::uint64_t first : occupied) {
        const std::uint64_t end = std::min<std::uint64_t>(first + split, slotCount);
        if (!all && !rangeIsDirty(first, end))
            continue;
        const QString name = chunkFileName(static_cast<ObjectId>(first), split, extension);
        if (inPlace && isForeignFile(m_name + QLatin1Char('/') + name))
            setAsideEntry(base, m_name + QLatin1Char('/') + name);
        holder.openOutput(dir.filePath(name), target.binary, target.version, target.headerData);
        saveArrayFile(*holder.getOutStream(), static_cast<ObjectId>(first), static_cast<ObjectId>(end), notifier);
    }
    holder.close();
    if (!inPlace)
        return;
    if (converting)
        putStagingInPlace(base, staging);
    for (const QString& name : present) {
        if (!expected.contains(name))
            disposeOf(base, m_name + QLatin1Char('/') + name);
    }
    for (const QString& name : stale)
        disposeOf(base, m_name + QLatin1Char('/') + name);
    for (const QString& kind : {extension, target.otherExtension}) {
        if (!kind.isEmpty())
            disposeOf(base, m_name + QLatin1Char('.') + kind);
    }
}

bool Array::holdsAnyForm(const SaveTarget& target) const
{
    const QDir& base = target.base;
    if (existsAt(base.filePath(m_name)))
        return true;
    for (const QString& kind : {target.extension, target.otherExtension}) {
        if (!kind.isEmpty() && existsAt(base.filePath(m_name + QLatin1Char('.') + kind)))
            return true;
    }
    return false;
}

bool Array::holdsOneFileOnly(const QDir& base, const SaveTarget& target) const
{
    const QString folder = base.filePath(m_name);
    if (existsAt(folder)) {
        // An empty folder (one the open or an earlier save left) is no form.
        if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink()
            || !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return false;
    }
    for (const QString& kind : {target.extension, target.otherExtension}) {
        const QFileInfo single(base.filePath(m_name + QLatin1Char('.') + kind));
        if (!kind.isEmpty() && single.isFile() && !single.isSymLink())
            return true;
    }
    return false;
}

void Array::removeStaging(const QDir& base, const QString& staging)
{
    // Only a folder of this name is the program's own, left by a save that
    // ended before its folder was complete.
    const QFileInfo left(base.filePath(staging));
    if (left.isDir() && !left.isSymLink() && !QDir(left.filePath()).removeRecursively())
        throw std::runtime_error("Error writing to file");
    if (existsAt(left.filePath()) && !left.isDir())
        setAsideEntry(base, staging);
}

void Array::putStagingInPlace(const QDir& base, const QString& staging)
{
    const QString folder = base.filePath(m_name);
    if (QFileInfo(folder).isDir())
        base.rmdir(m_name);
    if (!syncFolder(base.filePath(staging))
        || std::rename(QFile::encodeName(base.filePath(staging)).constData(), QFile::encodeName(folder).constData())
               != 0)
        throw std::runtime_error("Error writing to file");
    syncFolder(base.path());
}

bool Array::readArrayFile(LoadRun& run, const QString& relative, bool binary, std::pair<ObjectId, ObjectId>* idsRead)
{
    const QString path = run.base.filePath(relative);
    // A file that cannot be read is told and kept: the next save puts it
    // aside rather than writing over it.
    if (!opensForReading(path)) {
        m_foreignFiles.append(relative);
        run.tell(tr("The file \"%1\" of the database could not be read: the objects it holds are not in what was "
                    "opened. A save keeps the file under \"%2\".")
                     .arg(relative, QString::fromLatin1(SetAsideFolder)));
        return false;
    }
    run.holder.openInput(path, binary, run.currentVersion);
    InStream& in = *run.holder.getInStream();
    in.setLoadContext(run.loadContext);
    loadArrayFile(in, run.currentVersion, idsRead);
    // A file of its own ends with its section. Bytes after it mean the
    // records were read in another form than they were written in (a header
    // naming the wrong version): what was read is not the data.
    if (binary && in.remainingBound() != 0)
        throw std::runtime_error("Error file not in valid format");
    run.newest = run.readAny ? std::max(run.newest, in.version) : in.version;
    run.readAny = true;
    return true;
}

bool Array::readFolderForm(LoadRun& run, QStringList files, bool binary, const QString& extension)
{
    setStreamBinary(binary);
    // The split stays the array's own: a file name tells only which ids the
    // file should hold, and one that disagrees with the split is read and
    // then written again in the array's own form.
    const std::uint32_t split = getStreamSplit();
    bool ownForm = true;
    sortByRange(files);
    for (const QString& name : files) {
        std::pair<ObjectId, ObjectId> idsRead{INVALID_OBJECT, 0};
        if (!readArrayFile(run, m_name + QLatin1Char('/') + name, binary, &idsRead))
            continue;
        std::uint64_t first = 0;
        std::uint64_t found = 0;
        const bool named = isChunkNameOfSplit(name, split, extension) && parseChunkName(name, first, found);
        const bool inRange =
            idsRead.first == INVALID_OBJECT || (idsRead.first >= first && idsRead.second < first + found);
        ownForm = ownForm && named && inRange;
    }
    return ownForm;
}

void Array::loadArray(StreamHolder& holder, const QString& folder, quint16 currentVersion, const std::shared_ptr<LoadContext>& loadContext,
                      quint16* highestVersion, QStringList* notices)
{
    if (!isSaved())
        return;
    m_crcValid = false;
    if (InStream* in = holder.getInStream()) {
        loadArrayFile(*in, currentVersion);
        return;
    }
    m_foreignFiles.clear();

    const DatabaseInitialiser* settings = m_database ? &m_database->getSettings() : nullptr;
    const QString binaryExtension = settings ? settings->binaryExtension : QString();
    const QString textExtension = settings ? settings->textExtension : QString();
    LoadRun run{holder, QDir(folder), currentVersion, loadContext, notices};
    const FormsOnDisk forms = findForms(run.base, m_name, binaryExtension, textExtension);

    // A save writes the array's own form first and removes the other form
    // after it: with both on disk, the array's own form is the one the last
    // save wrote, the other one what that save had yet to remove.
    const bool bothForms = !forms.folderFiles.isEmpty() && !forms.single.isEmpty();
    const bool fromFolder = !forms.folderFiles.isEmpty() && (forms.single.isEmpty() || getStreamSplit() != 0);
    m_foreignFiles += forms.unread;
    if (bothForms) {
        if (fromFolder) {
            m_foreignFiles.append(forms.single);
        } else {
            for (const QString& name : forms.folderFiles)
                m_foreignFiles.append(m_name + QLatin1Char('/') + name);
        }
        run.tell(bothFormsNotice(m_name, forms.single, fromFolder));
    }

    // Whether the files read are in the array's own form (split and names).
    bool ownForm = true;
    if (fromFolder) {
        ownForm = readFolderForm(run, forms.folderFiles, forms.folderBinary,
                                 forms.folderBinary ? binaryExtension : textExtension);
    } else if (!forms.single.isEmpty()) {
        ownForm = getStreamSplit() == 0;
        setStreamBinary(forms.singleBinary);
        readArrayFile(run, forms.single, forms.singleBinary, nullptr);
    }
    // Another form, or both forms on disk: the next save writes the array
    // again in its own form, and the other form goes.
    if (run.readAny && (!ownForm || bothForms)) {
        for (ObjectId id = 0; id < m_slots.size(); ++id) {
            if (m_slots[id].holdsObject())
                markObjectAsDirty(id);
        }
    }
    if (highestVersion && run.readAny && run.newest > *highestVersion)
        *highestVersion = run.newest;
    holder.close();
}

} // namespace Archive
