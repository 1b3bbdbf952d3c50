#pragma once

// The frame arrays the engine plays and the builder renders, by archive id:
// the names of each one's files (the full ".fa" file and up to forty
// filtered ".ffa" files, one per controller), and one shared mapping of the
// full file for all its readers. It hands out read handles to the playbacks
// and a write handle to the builder, makes the filtered files, and disables,
// enables and deletes files. One mutex guards every operation; the archive
// is read before that mutex is taken, so the archive's lock and this one are
// never taken in both orders.

#include "playback/mapped_file.h"
#include "playback/mapped_file_ref.h"

#include "archive/archive_error.h"
#include "pellin_core/id_set.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class FrameArrayRegistry
{
public:
    // Entry 0 names the full file, entry sub + 1 the filtered file of
    // sub-index sub (0 to 39).
    static constexpr std::int32_t EntryCount = 41;
    using Handle = std::shared_ptr<MappedFileRef>;
    // Columns in column order, each with the fixtures it belongs to.
    using Columns = std::map<std::uint32_t, std::vector<std::uint32_t>>;
    // Start offset -> length, in bytes within a frame.
    using ByteRanges = std::map<std::uint32_t, std::uint32_t>;

    FrameArrayRegistry() = default;
    FrameArrayRegistry(const FrameArrayRegistry&) = delete;
    FrameArrayRegistry& operator=(const FrameArrayRegistry&) = delete;

    // The process's registry.
    static FrameArrayRegistry& process();

    // A read handle on the file of the sub-index (-1: the full file), or
    // empty; the first open of a frame array finds its names in the archive
    // (database 0: the current one).
    Handle openFrameArrayFile(std::uint32_t id, const QString& folder, std::int32_t sub,
                              Archive::DatabaseId databaseId = 0);
    Handle openFrameArrayFileByUuid(const QString& folder, const QUuid& uuid);
    // 1: a new file mapped for writing, its handle in out; 0: nothing to
    // render (a complete file is there; out empty); -1: failed (out empty).
    int prepareFrameArrayFile(std::uint32_t id, const QString& folder, const QUuid& uuid, std::uint32_t width,
                              std::uint32_t frameCount, Handle& out);
    // Drops a file still being written (a cancelled render) instead of giving
    // it its real name: the handle is released, the temporary file goes, and
    // the frame array has no full file until it is rendered again.
    void abandonFrameArrayFile(std::uint32_t id, Handle& handle);
    bool filterFrameArrayColumns(std::uint32_t id, const QString& folder, const QUuid& uuid, std::int32_t sub,
                                 const Columns& columns, const Pellin::Bitvector& fixtures);
    // True when the filtered file exists afterwards.
    bool filterFrameArrayFile(std::uint32_t id, const QString& folder, const QUuid& uuid, std::int32_t sub,
                              std::uint32_t width, const ByteRanges& ranges);
    void removeFilteredFrameArrayFile(std::uint32_t id, const QString& folder, std::int32_t sub);
    void disableFrameArrayFiles(std::uint32_t id, const QString& folder);
    void enableFrameArrayFiles(std::uint32_t id, const QString& folder);
    void removeFrameArrayFile(const QString& folder, const QUuid& uuid);
    // 0: both maps; otherwise only the map by name.
    void clearFrameArrayFiles(int flag);

    // The registry's name of an entry; null when none.
    QUuid getEntry(std::uint32_t id, std::int32_t entry) const;

    // The byte ranges of the selected columns, adjacent ones merged, and the
    // new width (3 bytes a column).
    static ByteRanges columnRanges(const Columns& columns, const Pellin::Bitvector& fixtures, std::uint32_t& width);

private:
    struct Record
    {
        std::array<QUuid, EntryCount> uuids;
        std::shared_ptr<MappedFile> file;
    };

    Handle openRecord(Record& record, const QString& folder, std::int32_t sub);
    void renameAll(const Record& record, const QString& folder, bool disable);

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, Record> m_byId;
    std::map<QUuid, std::shared_ptr<MappedFile>> m_byUuid;
};
