#pragma once

// Archive files (gzip-compressed tar, plain tar, zip, 7-Zip) read and written
// through libarchive; the only place that talks to the library.
//
// An archive is read from or written to a QIODevice that the caller has opened,
// starting wherever the device stands when the archive is opened (a file may
// carry a header of its own in front of the archive), or to and from caller
// functions. Every operation answers with a bool; the reason for a false answer
// is the calling thread's operation errno:
//   0  no failure
//   1  wrong state (already open, not open, or open in the other mode)
//   2  the path to add does not exist or is not a file or directory
//   3  format or compression mode not supported
//   13 a file could not be opened, created or written to disk, a directory could
//      not be made, an archive could not be opened on a path, or an entry would
//      land outside the target folder
//   27 (EFBIG) an extraction went beyond the limits set for it
//   other: the library's error number of the failed call

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <sys/types.h>

class QIODevice;
class ProgressHandler;
struct archive;
struct archive_entry;

class FileArchive
{
public:
    enum Mode : int { Read = 0, Write = 1 };
    enum Format : int { TarGz = 0, Tar = 1, Zip = 2, SevenZip = 3 };
    enum CompressionMode : int { Default = 0, Store = 1 };

    // Sets the buffer to the next block and returns its length, 0 at the end or
    // -1 on failure.
    using Source = std::function<ssize_t(const void** buffer)>;
    // Takes a block; returns the number of bytes taken or -1 on failure.
    using Sink = std::function<ssize_t(const void* data, std::size_t length)>;

    FileArchive();
    ~FileArchive();
    FileArchive(const FileArchive&) = delete;
    FileArchive& operator=(const FileArchive&) = delete;

    // Used by extraction and by adding files; not owned.
    void setProgressHandler(ProgressHandler* handler);

    // Bytes of every file entry written since the archive was opened, plainly and
    // with each entry rounded up to a multiple of 4,096. Readable after close.
    std::uint64_t getUncompressedSize() const;
    std::uint64_t getUncompressedPaddedSize() const;

    static int getOperationErrno();
    // The reason a failed operation gave (getOperationErrno's code), in words
    // for a message the user reads.
    static QString operationErrorText(int code);
    static void clearOperationErrno();
    static bool formatSupportsCompressionMode(Format format, CompressionMode compression);

    // The device must be open already; the archive neither opens, closes nor owns it.
    bool open(Mode mode, QIODevice& device, Format format, CompressionMode compression = Default);
    bool openReader(Source source, Format format);
    bool openWriter(Sink sink, Format format, CompressionMode compression = Default);
    // Finishes a written archive (last block, compressor) and releases the handle.
    bool close();
    bool isOpen() const { return m_handle != nullptr; }

    bool list(QStringList& names);
    // Entries other than regular files and folders (links, devices, fifos)
    // are skipped, or, once this is set, fail the extraction with 2.
    void setRejectSpecialEntries(bool reject) { m_rejectSpecialEntries = reject; }
    // Extracted files are flushed to the disk one by one unless this is
    // cleared (for a copy that can be unpacked again from its archive).
    void setSyncExtractedFiles(bool sync) { m_syncExtractedFiles = sync; }
    // Bounds for archives from outside: at most this many entries, bytes per
    // file and bytes in all (0: no bound). An extraction that would pass one
    // fails with 27 at that entry, before its data is written.
    struct ExtractionLimits
    {
        std::uint64_t maxEntries = 0;
        std::uint64_t maxFileBytes = 0;
        std::uint64_t maxTotalBytes = 0;
    };
    void setExtractionLimits(const ExtractionLimits& limits) { m_limits = limits; }
    bool extractAll(const QString& targetDir);
    bool extractFile(const QString& name, const QString& targetDir);

    bool addFile(const QString& path, const QString& name = QString());
    bool addPath(const QString& path);
    bool addDirectory(const QString& dirPath, const QString& prefix = QString());
    bool addData(const QByteArray& data, const QString& name);
    bool addEmptyFile(const QString& name);

    // Each builds its own archive, closes it before returning and fails with 13
    // when the file or the archive on it cannot be opened.
    static bool listArchive(const QString& archivePath, QStringList& names);
    static bool extractArchiveFile(const QString& archivePath, const QString& name, const QString& targetDir);
    static bool extractArchive(const QString& targetDir, const QString& archivePath, Format format = TarGz);
    static bool extractArchive(const QString& targetDir, QIODevice& device, Format format = TarGz);
    static bool extractArchive(const QString& targetDir, Source source, Format format = TarGz);

    struct IoContext;

private:
    bool openForReading(Format format, bool withDevice);
    bool openForWriting(Format format, CompressionMode compression);
    bool requireMode(Mode mode);
    bool addFileEntry(const QString& path, const QString& prefix, const QString& name);
    bool addTree(const QString& path, const QString& prefix, const QString& name, QStringList& ancestors);
    bool extract(const QString* onlyName, const QString& targetDir);
    bool writeEntryToDisk(struct archive_entry* entry, bool isDirectory, const QString& targetDir);
    bool writeEntryData(struct archive_entry* entry, int fd);
    void countWrittenEntry(std::uint64_t bytes);
    void releaseHandle();
    void failWithLibraryError();

    std::unique_ptr<IoContext> m_context;
    struct archive* m_handle = nullptr;
    Mode m_mode = Read;
    bool m_rejectSpecialEntries = false;
    bool m_syncExtractedFiles = true;
    ExtractionLimits m_limits;
    std::uint64_t m_extractedEntries = 0;
    std::uint64_t m_extractedBytes = 0;

    static thread_local int operationErrno;
};
