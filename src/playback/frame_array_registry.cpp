/*
 * Tracks the files of rendered frame arrays, by object id or by uuid alone, and hands out counted
 * references to their mappings. Slot 0 of a record names the full file (.fa) and the later slots
 * its filtered copies (.ffa), so a sub number maps to slot sub + 1. A full file is prepared,
 * written through the returned handle and either kept or abandoned; filtering then copies chosen
 * byte columns out of it. One mutex guards both maps and is shared with the handles, which lock it
 * when they release, so no handle holding an open may be dropped while it is held.
 */
#include "playback/frame_array_registry.h"

#include "archive/object_base.h"
#include "model/programming/frame_array.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// -1 stands for the full file. The upper bound keeps sub + 1 inside the record's slots.
bool validSub(std::int32_t sub)
{
    return sub >= -1 && sub < FrameArrayRegistry::EntryCount - 1;
}

// No separator is inserted, so the folder must end with its own.
QByteArray fileName(const QString& folder, const QUuid& uuid, const char* suffix)
{
    return QFile::encodeName(folder + uuid.toString(QUuid::WithBraces) + QLatin1String(suffix));
}

// Only a regular file of that name counts: a link planted there is not
// followed, and a new render replaces it.
bool fileExists(const QByteArray& path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

void removeFile(const QByteArray& path)
{
    ::unlink(path.constData());
}

} // namespace

FrameArrayRegistry& FrameArrayRegistry::process()
{
    // Allocated once and never deleted, so a handle let go while the process exits still has a
    // mutex to lock.
    static FrameArrayRegistry* registry = new FrameArrayRegistry;
    return *registry;
}

// Needs the mutex held and sub already checked by validSub. The name comes from the record's slot,
// not from the archive, so what prepare or filter stored there decides which file is opened.
FrameArrayRegistry::Handle FrameArrayRegistry::openRecord(Record& record, const QString& folder, std::int32_t sub)
{
    if (!record.file)
        record.file = std::make_shared<MappedFile>();
    if (!record.file->open(folder, record.uuids[static_cast<std::size_t>(sub + 1)]))
        return {};
    return std::make_shared<MappedFileRef>(record.file, m_mutex);
}

FrameArrayRegistry::Handle FrameArrayRegistry::openFrameArrayFile(std::uint32_t id, const QString& folder,
                                                                  std::int32_t sub, Archive::DatabaseId databaseId)
{
    if (!validSub(sub))
        return {};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_byId.find(id);
        if (it != m_byId.end())
            return openRecord(it->second, folder, sub);
    }
    // First open: the names come from the archive, read without our mutex.
    QUuid uuid;
    // A missing object or an archive error gives an empty handle and leaves no record behind.
    try {
        const Archive::ConstObjectPtr<FrameArray> frameArray(id, databaseId);
        if (!frameArray)
            return {};
        uuid = sub < 0 ? frameArray->getUuid() : frameArray->getFrameUuid(static_cast<std::uint32_t>(sub));
    } catch (const Archive::archive_exception&) {
        return {};
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have added the id while the mutex was free. Its record is used then, so
    // that both share one MappedFile and one open count.
    auto it = m_byId.find(id);
    if (it != m_byId.end())
        return openRecord(it->second, folder, sub);
    // Opened before a record exists: after a failure the next call asks the archive again.
    auto file = std::make_shared<MappedFile>();
    if (!file->open(folder, uuid))
        return {};
    Record record;
    // Only the requested slot is filled, for sub 2 slot 3; the others stay null.
    record.uuids[static_cast<std::size_t>(sub + 1)] = uuid;
    record.file = file;
    m_byId.emplace(id, std::move(record));
    return std::make_shared<MappedFileRef>(file, m_mutex);
}

FrameArrayRegistry::Handle FrameArrayRegistry::openFrameArrayFileByUuid(const QString& folder, const QUuid& uuid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept apart from the records by id: the same file opened both ways has two MappedFile
    // objects, each with its own open count.
    auto it = m_byUuid.find(uuid);
    if (it != m_byUuid.end()) {
        if (!it->second->open(folder, uuid))
            return {};
        return std::make_shared<MappedFileRef>(it->second, m_mutex);
    }
    auto file = std::make_shared<MappedFile>();
    if (!file->open(folder, uuid))
        return {};
    m_byUuid.emplace(uuid, file);
    return std::make_shared<MappedFileRef>(file, m_mutex);
}

// Returns 1 when a new file was created and must be rendered through out, 0 when there is nothing
// to render, and -1 on failure. In the last two cases out ends up empty, whatever it held before.
int FrameArrayRegistry::prepareFrameArrayFile(std::uint32_t id, const QString& folder, const QUuid& uuid,
                                              std::uint32_t width, std::uint32_t frameCount, Handle& out)
{
    Handle made;
    int result = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_byId.find(id);
        if (it == m_byId.end()) {
            auto file = std::make_shared<MappedFile>();
            // A file already there is taken only when it is complete and of
            // this render's form (create checks); a damaged one, or one of an
            // older form, is rendered again.
            const MappedFile::CreateResult created = file->create(folder, uuid, width, frameCount, false);
            if (created != MappedFile::CreateResult::Failed) {
                Record record;
                record.uuids[0] = uuid;
                record.file = file;
                m_byId.emplace(id, std::move(record));
                if (created == MappedFile::CreateResult::Created) {
                    made = std::make_shared<MappedFileRef>(file, m_mutex);
                    result = 1;
                } else {
                    result = 0;
                }
            }
        } else if (it->second.uuids[0] == uuid) {
            // A matching name counts as prepared without a look at the disk, which is why
            // abandoning a render has to clear the slot.
            result = 0;
        } else {
            Record& record = it->second;
            if (!record.file)
                record.file = std::make_shared<MappedFile>();
            // Negative while the file is being written, 0 when nobody has it open, otherwise the
            // number of opens.
            const std::int32_t count = record.file->getOpenCount();
            // A file still being written is left as it is: this render fails.
            if (count >= 0) {
                if (count > 0) {
                    // Its readers keep it; it goes when the last lets go.
                    record.file->setRemoveOnClose(true);
                    // A fresh object for the new render; the old mapping stays with the handles
                    // still reading it.
                    record.file = std::make_shared<MappedFile>();
                } else if (!record.uuids[0].isNull()) {
                    // With no reader left there is no later close to remove the replaced file, so
                    // it goes now.
                    removeFile(fileName(folder, record.uuids[0], ".fa"));
                }
                record.uuids[0] = uuid;
                switch (record.file->create(folder, uuid, width, frameCount, false)) {
                case MappedFile::CreateResult::Created:
                    made = std::make_shared<MappedFileRef>(record.file, m_mutex);
                    result = 1;
                    break;
                case MappedFile::CreateResult::Reused:
                    // Complete already; no handle, which would give back an
                    // open that is not its own.
                    result = 0;
                    break;
                case MappedFile::CreateResult::Failed:
                    result = -1;
                    break;
                }
            }
        }
    }
    // Assigned without the mutex: the handle out held before may release.
    out = std::move(made);
    return result;
}

void FrameArrayRegistry::abandonFrameArrayFile(std::uint32_t id, Handle& handle)
{
    // Released after the mutex: the handle's release takes it too.
    Handle dropped = std::move(handle);
    // The caller's handle is empty from here on, even when the file turns out to be finished and
    // is kept.
    if (!dropped)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::shared_ptr<MappedFile>& file = dropped->mappedFile();
    // Only a file still being written is given up; a finished one just loses this handle.
    if (file->getOpenCount() >= 0)
        return;
    file->setRemoveOnClose(true);
    auto it = m_byId.find(id);
    // The record may hold another file by now, and then it must keep its name and mapping.
    if (it != m_byId.end() && it->second.file == file) {
        // Left in place, this name would make the next prepare with the same uuid return 0 and the
        // array would never be rendered again.
        it->second.uuids[0] = QUuid();
        it->second.file = std::make_shared<MappedFile>();
    }
}

// Turns the chosen columns into byte ranges (start and length) of a source row, three bytes to a
// column, and joins neighbours. With columns 0, 1 and 3 of five chosen, the ranges are 0 with
// length 6 and 9 with length 3, and width is 9.
FrameArrayRegistry::ByteRanges FrameArrayRegistry::columnRanges(const Columns& columns,
                                                                const Pellin::Bitvector& fixtures,
                                                                std::uint32_t& width)
{
    ByteRanges ranges;
    std::uint64_t selected = 0;
    std::uint64_t column = 0;
    std::uint64_t previous = UINT64_MAX;
    auto current = ranges.end();
    for (const auto& entry : columns) {
        // One selected fixture is enough to keep a column.
        const bool chosen = std::any_of(entry.second.begin(), entry.second.end(), [&](std::uint32_t fixture) {
            return Pellin::safeBitvectorTest(fixtures, fixture);
        });
        // A column whose bytes would end beyond 32 bits is left out, since the range starts are
        // 32-bit.
        if (chosen && 3 * column + 3 <= UINT32_MAX) {
            // For column 0 the initial previous wraps round to a match, so the test of current is
            // what stops it from extending a range that does not exist.
            if (current != ranges.end() && previous + 1 == column)
                current->second += 3;
            else
                current = ranges.emplace(static_cast<std::uint32_t>(3 * column), 3u).first;
            previous = column;
            ++selected;
        }
        // Skipped columns count too, because the offsets refer to the full source row.
        ++column;
    }
    width = static_cast<std::uint32_t>(std::min<std::uint64_t>(3 * selected, UINT32_MAX));
    return ranges;
}

bool FrameArrayRegistry::filterFrameArrayColumns(std::uint32_t id, const QString& folder, const QUuid& uuid,
                                                 std::int32_t sub, const Columns& columns,
                                                 const Pellin::Bitvector& fixtures)
{
    std::uint32_t width = 0;
    const ByteRanges ranges = columnRanges(columns, fixtures, width);
    return filterFrameArrayFile(id, folder, uuid, sub, width, ranges);
}

// Works only for an id that already has a record. Sub -1 is refused because slot 0 is the source
// of the copy.
bool FrameArrayRegistry::filterFrameArrayFile(std::uint32_t id, const QString& folder, const QUuid& uuid,
                                              std::int32_t sub, std::uint32_t width, const ByteRanges& ranges)
{
    if (sub < 0 || !validSub(sub))
        return false;
    // Held for the whole copy, so other threads' opens and releases wait until it is done.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byId.find(id);
    if (it == m_byId.end())
        return false;
    Record& record = it->second;
    QUuid& entry = record.uuids[static_cast<std::size_t>(sub + 1)];
    // An existing filtered file is adopted by name alone and not written again, so changed ranges
    // need a new uuid.
    if (fileExists(fileName(folder, uuid, ".ffa"))) {
        entry = uuid;
        return true;
    }
    if (!record.file)
        record.file = std::make_shared<MappedFile>();
    MappedFile& source = *record.file;
    if (!source.open(folder, record.uuids[0]))
        return false;
    // Removed only once the source is open: if that open fails, the earlier filtered file and its
    // slot are still intact.
    if (!entry.isNull())
        removeFile(fileName(folder, entry, ".ffa"));
    entry = uuid;

    MappedFile target;
    const MappedFile::CreateResult created = target.create(folder, uuid, width, source.getFrameCount(), true);
    // A reused file is complete already, so only a newly created one is filled.
    if (created == MappedFile::CreateResult::Created) {
        const std::uint8_t* from = source.payload();
        std::uint8_t* to = target.writablePayload();
        const std::uint64_t row = source.getWidth();
        const std::uint64_t sourceSize = source.getPayloadSize();
        const std::uint64_t targetSize = target.getPayloadSize();
        if (from && to && row > 0) {
            // Runs on across frames, so the target rows are packed without gaps. With a row of 15
            // bytes and the ranges 0 to 5 and 9 to 11, frame 1 copies source bytes 15 to 20 and 24
            // to 26 to target bytes 9 to 17.
            std::uint64_t written = 0;
            // Stops at the last whole frame when the source payload is shorter than its frame
            // count says.
            for (std::uint64_t frame = 0; frame < source.getFrameCount() && (frame + 1) * row <= sourceSize;
                 ++frame) {
                const std::uint8_t* frameStart = from + frame * row;
                for (const auto& range : ranges) {
                    // Ranges beyond the source row or the target's payload
                    // are cut there.
                    const std::uint64_t start = range.first;
                    if (start >= row || written >= targetSize)
                        continue;
                    const std::uint64_t length =
                        std::min<std::uint64_t>({range.second, row - start, targetSize - written});
                    std::memcpy(to + written, frameStart + start, static_cast<std::size_t>(length));
                    written += length;
                }
            }
        }
        target.release();
    }
    // Opened above without a handle, so the open is given back by hand. Otherwise the count would
    // stay above 0 and a later prepare would take the file for one still being read.
    source.release();
    return created != MappedFile::CreateResult::Failed;
}

void FrameArrayRegistry::removeFilteredFrameArrayFile(std::uint32_t id, const QString& folder, std::int32_t sub)
{
    if (sub < 0 || !validSub(sub))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byId.find(id);
    if (it == m_byId.end())
        return;
    // Slot 0 cannot be reached here, so the full file stays.
    QUuid& entry = it->second.uuids[static_cast<std::size_t>(sub + 1)];
    if (!entry.isNull())
        removeFile(fileName(folder, entry, ".ffa"));
    entry = QUuid();
}

// Renames the files of all filled slots between .fa and .dfa, or .ffa and .dffa. While disabled, a
// file is not found under the name that opening a filtered copy or checking for one builds. A file
// that is absent is passed over, as its rename simply fails.
void FrameArrayRegistry::renameAll(const Record& record, const QString& folder, bool disable)
{
    // Only the suffix changes; the folder path is never searched for it.
    for (std::size_t i = 0; i < record.uuids.size(); ++i) {
        const QUuid& uuid = record.uuids[i];
        if (uuid.isNull())
            continue;
        const char* enabled = i == 0 ? ".fa" : ".ffa";
        const char* disabled = i == 0 ? ".dfa" : ".dffa";
        const QByteArray from = fileName(folder, uuid, disable ? enabled : disabled);
        const QByteArray to = fileName(folder, uuid, disable ? disabled : enabled);
        ::rename(from.constData(), to.constData());
    }
}

void FrameArrayRegistry::disableFrameArrayFiles(std::uint32_t id, const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byId.find(id);
    // The names come from the record, so nothing is renamed for an id that has none.
    if (it != m_byId.end())
        renameAll(it->second, folder, true);
}

void FrameArrayRegistry::enableFrameArrayFiles(std::uint32_t id, const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byId.find(id);
    if (it != m_byId.end())
        renameAll(it->second, folder, false);
}

void FrameArrayRegistry::removeFrameArrayFile(const QString& folder, const QUuid& uuid)
{
    // Only the directory entry goes. Records are untouched, and an existing mapping stays
    // readable, because the system keeps an unlinked file until its last user is gone.
    std::lock_guard<std::mutex> lock(m_mutex);
    removeFile(fileName(folder, uuid, ".fa"));
}

void FrameArrayRegistry::clearFrameArrayFiles(int flag)
{
    std::map<std::uint32_t, Record> byId;
    std::map<QUuid, std::shared_ptr<MappedFile>> byUuid;
    std::lock_guard<std::mutex> lock(m_mutex);
    // With any other flag the records by id survive, and with them the slot names; once they are
    // cleared, the next open by id reads its name from the archive. Files still in use live on
    // through the handles' shared pointers.
    if (flag == 0)
        byId.swap(m_byId);
    byUuid.swap(m_byUuid);
    // A file no handle holds is closed here, still under the mutex.
    byId.clear();
    byUuid.clear();
}

// Takes the slot number, not a sub: 0 is the full file and sub 2 is entry 3. An unknown id, a
// number out of range and an empty slot all give a null uuid.
QUuid FrameArrayRegistry::getEntry(std::uint32_t id, std::int32_t entry) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byId.find(id);
    if (it == m_byId.end() || entry < 0 || entry >= EntryCount)
        return {};
    return it->second.uuids[static_cast<std::size_t>(entry)];
}
