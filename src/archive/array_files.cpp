// Array sections and the array's own files: writing and reading the slots of
// an array, and which files a save rewrites.

#include "archive/array.h"

#include "archive/database.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "archive/stream_holder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Archive {

namespace {

constexpr std::uint32_t TagArraySection = 51;
constexpr std::uint32_t TagSlot = 52;

// The fewest bytes a slot record can take in a binary stream (begin tag, id,
// sequence number, time stamp, null tag); a text stream needs far more
// characters. Counts read are checked against what is left with it.
constexpr quint64 MinSlotRecordSize = 16;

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

void removeOrFail(const QString& path)
{
    if (QFileInfo(path).isFile() && !QFile::remove(path))
        throw std::runtime_error("Error writing to file");
}

} // namespace

QString Array::chunkFileName(ObjectId first, std::uint32_t split, const QString& extension)
{
    const QString stem = split == 1 ? QString::number(first)
                                    : QStringLiteral("%1-%2").arg(first).arg(std::uint64_t(first) + split - 1);
    return stem + QLatin1Char('.') + extension;
}

void Array::saveArrayFile(OutStream& out, ObjectId first, ObjectId end, const Notifier& notifier) const
{
    end = static_cast<ObjectId>(std::min<std::size_t>(end, m_slots.size()));
    first = std::min(first, end);
    const DatabaseId databaseId = getDatabaseId();
    const quint32 count = end - first;
    out.beginTag(TagArraySection, true);
    out << count;
    if (notifier.arrayBeingSaved)
        notifier.arrayBeingSaved(static_cast<int>(databaseId), static_cast<int>(m_arrayId), static_cast<int>(count));
    for (ObjectId id = first; id < end; ++id) {
        const PointerBase& slot = m_slots[id];
        out.beginTag(TagSlot, true);
        if (notifier.objectBeingSaved)
            notifier.objectBeingSaved(static_cast<int>(databaseId), static_cast<int>(m_arrayId), static_cast<int>(id));
        out << static_cast<quint32>(id) << static_cast<quint32>(slot.getSequenceNumber())
            << static_cast<quint32>(slot.getTimeStamp());
        writeMember<ObjectBase>(out, slot.object());
        out.endTag(TagSlot);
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

        in.setOOBData(OOBObjectId, id);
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
            // Written by another version: the next save rewrites it in the current one.
            if (in.version != currentVersion)
                markObjectAsDirty(id);
        }
        in.endTag(TagSlot);
    }
    in.endTag(TagArraySection);
    m_crcValid = false;
}

void Array::saveArray(StreamHolder& holder, quint16 version, const QString& folder, bool writeAll,
                      const Notifier& notifier, bool inPlace)
{
    if (!isSaved())
        return;
    const std::uint32_t slotCount = getSlotCount();
    if (OutStream* out = holder.getOutStream()) {
        saveArrayFile(*out, 0, slotCount, notifier);
        if (!writeAll)
            clearDirtyIds();
        return;
    }
    if (!writeAll && m_dirtyIds.none())
        return;

    const DatabaseInitialiser* settings = m_database ? &m_database->getSettings() : nullptr;
    const QString binaryExtension = settings ? settings->binaryExtension : QString();
    const QString textExtension = settings ? settings->textExtension : QString();
    const bool binary = isStreamBinary();
    const QString& extension = binary ? binaryExtension : textExtension;
    const QString& otherExtension = binary ? textExtension : binaryExtension;
    const QByteArray headerData = m_database ? m_database->getHeaderData() : QByteArray();
    const QDir base(folder);
    const QString arrayFolder = base.filePath(m_name);
    const std::uint32_t split = getStreamSplit();

    auto rangeIsDirty = [&](std::uint64_t first, std::uint64_t end) {
        const std::size_t found = first == 0 ? m_dirtyIds.find_first() : m_dirtyIds.find_next(first - 1);
        return found != Pellin::Bitvector::npos && found < end;
    };

    if (split == 0) {
        holder.openOutput(base.filePath(m_name + QLatin1Char('.') + extension), binary, version, headerData);
        saveArrayFile(*holder.getOutStream(), 0, slotCount, notifier);
        holder.close();
        if (inPlace) {
            // The folder form is read before the one file: what it holds would come back.
            removeOrFail(base.filePath(m_name + QLatin1Char('.') + otherExtension));
            const QDir dir(arrayFolder);
            if (dir.exists()) {
                for (const QString& name : listStreamFiles(dir, extension) + listStreamFiles(dir, otherExtension))
                    removeOrFail(dir.filePath(name));
                base.rmdir(m_name);
            }
        }
    } else {
        if (!base.mkpath(m_name))
            throw std::runtime_error("Unable to open file");
        const QDir dir(arrayFolder);
        // Only a range that holds an object has a file: a crafted file with
        // one object at a high id must not come back as thousands of files
        // of empty slots.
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

        bool all = writeAll;
        const QStringList presentList = listStreamFiles(dir, extension);
        const QSet<QString> present(presentList.begin(), presentList.end());
        const QStringList stale = listStreamFiles(dir, otherExtension);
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
            holder.openOutput(dir.filePath(chunkFileName(static_cast<ObjectId>(first), split, extension)), binary,
                              version, headerData);
            saveArrayFile(*holder.getOutStream(), static_cast<ObjectId>(first), static_cast<ObjectId>(end), notifier);
        }
        holder.close();
        if (inPlace) {
            for (const QString& name : present) {
                if (!expected.contains(name))
                    removeOrFail(dir.filePath(name));
            }
            for (const QString& name : stale)
                removeOrFail(dir.filePath(name));
            removeOrFail(base.filePath(m_name + QLatin1Char('.') + binaryExtension));
            removeOrFail(base.filePath(m_name + QLatin1Char('.') + textExtension));
        }
    }
    if (!writeAll)
        clearDirtyIds();
}

void Array::loadArray(StreamHolder& holder, const QString& folder, quint16 currentVersion, const std::shared_ptr<LoadContext>& loadContext,
                      quint16* highestVersion)
{
    if (!isSaved())
        return;
    m_crcValid = false;
    if (InStream* in = holder.getInStream()) {
        loadArrayFile(*in, currentVersion);
        return;
    }

    const DatabaseInitialiser* settings = m_database ? &m_database->getSettings() : nullptr;
    const QString binaryExtension = settings ? settings->binaryExtension : QString();
    const QString textExtension = settings ? settings->textExtension : QString();
    const QDir base(folder);
    quint16 newest = 0;
    bool readAny = false;
    // Whether the files read are in the array's own form (split and names).
    bool ownForm = true;

    auto readFile = [&](const QString& path, bool binary, std::pair<ObjectId, ObjectId>* idsRead = nullptr) {
        holder.openInput(path, binary, currentVersion);
        InStream& in = *holder.getInStream();
        in.setLoadContext(loadContext);
        loadArrayFile(in, currentVersion, idsRead);
        // A file of its own ends with its section. Bytes after it mean the
        // records were read in another form than they were written in (a
        // header naming the wrong version): what was read is not the data.
        if (binary && in.remainingBound() != 0)
            throw std::runtime_error("Error file not in valid format");
        newest = readAny ? std::max(newest, in.version) : in.version;
        readAny = true;
    };

    const QDir dir(base.filePath(m_name));
    if (QFileInfo(dir.path()).isDir()) {
        bool binary = true;
        QStringList files = listStreamFiles(dir, binaryExtension);
        if (files.isEmpty()) {
            files = listStreamFiles(dir, textExtension);
            binary = false;
        }
        if (!files.isEmpty()) {
            setStreamBinary(binary);
            // The split stays the array's own: a file name tells only which
            // ids the file should hold, and one that disagrees with the split
            // is read and then written again in the array's own form.
            const std::uint32_t split = getStreamSplit();
            const QString& extension = binary ? binaryExtension : textExtension;
            // Read in ascending ranges (name order puts "100-199" before
            // "20-29"), so that ids are reserved in ascending order.
            std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
                std::uint64_t firstA = 0, firstB = 0, splitA = 0, splitB = 0;
                const bool okA = parseChunkName(a, firstA, splitA);
                const bool okB = parseChunkName(b, firstB, splitB);
                if (okA != okB)
                    return okA;
                return okA && firstA < firstB;
            });
            for (const QString& name : files) {
                std::pair<ObjectId, ObjectId> idsRead{INVALID_OBJECT, 0};
                readFile(dir.filePath(name), binary, &idsRead);
                std::uint64_t first = 0;
                std::uint64_t found = 0;
                const bool named = isChunkNameOfSplit(name, split, extension) && parseChunkName(name, first, found);
                const bool inRange =
                    idsRead.first == INVALID_OBJECT || (idsRead.first >= first && idsRead.second < first + found);
                ownForm = ownForm && named && inRange;
            }
        }
    } else {
        const QString binaryPath = base.filePath(m_name + QLatin1Char('.') + binaryExtension);
        const QString textPath = base.filePath(m_name + QLatin1Char('.') + textExtension);
        ownForm = getStreamSplit() == 0;
        if (!binaryExtension.isEmpty() && QFileInfo(binaryPath).isFile()) {
            setStreamBinary(true);
            readFile(binaryPath, true);
        } else if (!textExtension.isEmpty() && QFileInfo(textPath).isFile()) {
            setStreamBinary(false);
            readFile(textPath, false);
        }
    }
    if (readAny && !ownForm) {
        for (ObjectId id = 0; id < m_slots.size(); ++id) {
            if (m_slots[id].holdsObject())
                markObjectAsDirty(id);
        }
    }
    if (highestVersion && readAny && newest > *highestVersion)
        *highestVersion = newest;
    holder.close();
}

} // namespace Archive
