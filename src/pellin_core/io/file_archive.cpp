/*
 * Packs files, folder trees and memory buffers into tar, gzipped tar, zip and 7z archives through
 * libarchive, and lists or unpacks such archives. An open call stores either a device or a source
 * or sink callback in the IoContext, whose address libarchive passes back to the callbacks below
 * whenever it needs bytes moved. The add, list and extract methods then work on the open handle,
 * and close finishes the archive and reports late errors. Methods answer false on failure and
 * usually leave the reason in a thread-local number that operationErrorText turns into a message.
 * The static functions at the end run the whole open, work and close sequence for one archive.
 */
#include "pellin_core/io/file_archive.h"

#include "os/file_system.h"
#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These codes share one int with the system's error numbers and the library's own, and
// operationErrorText looks at the number alone. A system error 2 therefore reads like NoSuchPath,
// which matters when a new code is chosen.
constexpr int NoFailure = 0;
constexpr int WrongState = 1;
constexpr int NoSuchPath = 2;
constexpr int NotSupported = 3;
constexpr int CannotOpen = 13;
// The library's numbers, on POSIX systems, for data it cannot make sense of:
// an unclassified failure and an unrecognised or invalid format.
constexpr int LibraryUnclassified = -1;
constexpr int LibraryBadFormat = EILSEQ;

constexpr std::size_t ReadBufferSize = 1024;
// The unit countWrittenEntry rounds each entry up to for the padded total; it has no influence on
// how the archive is written.
constexpr std::uint64_t BlockSize = 4096;
constexpr qint64 FileChunkSize = 8192;

// A warning counts as done. ARCHIVE_EOF does not, so the loops that read headers or data blocks
// test for the end before they call this.
bool succeeded(int result)
{
    return result == ARCHIVE_OK || result == ARCHIVE_WARN;
}

// The system error number of the call that just failed; some devices fail
// without setting one.
int systemErrno()
{
    // Callers set errno to 0 before the call they watch; otherwise a number left by some earlier
    // call would be reported as the cause.
    return errno != 0 ? errno : EIO;
}

// Opens a stage on the handler (if any) and closes it at scope exit, also on
// every early return.
class IndeterminateStage
{
public:
    explicit IndeterminateStage(ProgressHandler* handler) : m_handler(handler)
    {
        if (m_handler)
            m_handler->beginIndeterminateStage(0);
    }
    ~IndeterminateStage()
    {
        if (m_handler)
            m_handler->endStage();
    }
    // A copy would end the same stage a second time in its destructor.
    IndeterminateStage(const IndeterminateStage&) = delete;
    IndeterminateStage& operator=(const IndeterminateStage&) = delete;
    void advance()
    {
        if (m_handler)
            m_handler->advance(1);
    }

private:
    ProgressHandler* m_handler;
};

// Tries the wide form, then UTF-8, then the local 8-bit form, as each getter gives null when the
// name cannot be had that way. Both list and the name search in extract use this, so a name taken
// from a listing matches again when it is handed to extractFile.
QString entryNameWide(struct archive_entry* entry)
{
    if (const wchar_t* wide = archive_entry_pathname_w(entry))
        return QString::fromWCharArray(wide);
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* narrow = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(narrow);
    return QString();
}

QString entryNameNarrow(struct archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* narrow = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(narrow);
    return QString();
}

// A regular file in the archive's own sense: hard links carry the type of a
// regular file but stand for another entry, and are passed over like any link.
bool isRegularFileEntry(struct archive_entry* entry)
{
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr
        && archive_entry_symlink(entry) == nullptr;
}

// libarchive converts entry names through the thread's character type. Under a
// locale that cannot hold UTF-8 (the plain C locale) it writes the names of
// non-ASCII entries empty and reads them back as nothing, so every call into the
// library runs under a UTF-8 character type.
class Utf8Names
{
public:
    // Switches only when the thread is not on UTF-8 already and a UTF-8 locale was found;
    // otherwise m_previous stays 0 and the destructor leaves the locale alone. uselocale affects
    // the calling thread only, so a guard must be destroyed on the thread that made it. For a
    // thread without a locale of its own it returns LC_GLOBAL_LOCALE, which is not 0 and so is
    // restored too.
    Utf8Names()
    {
        const locale_t utf8 = utf8Locale();
        if (utf8 != locale_t(0) && !currentIsUtf8())
            m_previous = ::uselocale(utf8);
    }
    ~Utf8Names()
    {
        if (m_previous != locale_t(0))
            ::uselocale(m_previous);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    static bool currentIsUtf8()
    {
        const char* codeset = ::nl_langinfo(CODESET);
        return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    }
    static locale_t utf8Locale()
    {
        // Made once for the process and never freed, since any thread may have it in use. When
        // none of the names exists the result is 0, and the library then runs under whatever
        // locale the thread has.
        static const locale_t locale = [] {
            for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
                if (const locale_t made = ::newlocale(LC_CTYPE_MASK, name, locale_t(0)))
                    return made;
            }
            return locale_t(0);
        }();
        return locale;
    }

    locale_t m_previous = locale_t(0);
};

bool isSymlink(const QString& path)
{
    struct stat info;
    const QByteArray local = QFile::encodeName(path);
    // lstat examines the link itself where stat would follow it. A path that does not exist
    // answers false, so folders still to be created pass the walk in writeEntryToDisk.
    return ::lstat(local.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

// The state libarchive hands to the callbacks as their data pointer. Its address must stay the
// same while a handle is open, which is why FileArchive holds it through a pointer. An open sets
// one of device, source and sink and empties the other two.
struct FileArchive::IoContext
{
    QIODevice* device = nullptr;
    qint64 startOffset = 0;
    // Lives here and not in deviceRead because the library goes on reading from it after the
    // callback has returned. The next read overwrites it.
    char readBuffer[ReadBufferSize] = {};
    std::uint64_t uncompressedSize = 0;
    std::uint64_t blockSize = BlockSize;
    std::uint64_t uncompressedPaddedSize = 0;
    ProgressHandler* progressHandler = nullptr;
    Source source;
    Sink sink;
};

// One number per thread, shared by all archives used there: a later failure replaces it, and
// constructing a FileArchive resets it. A successful operation does not clear it, so it means
// something only after a call has answered false.
thread_local int FileArchive::operationErrno = NoFailure;

namespace {

using Context = FileArchive::IoContext;

int deviceOpen(struct archive* a, void* data)
{
    auto* context = static_cast<Context*>(data);
    if (!context->device || !context->device->isOpen()) {
        archive_set_error(a, EBADF, "IO device isn't open");
        return ARCHIVE_FATAL;
    }
    return ARCHIVE_OK;
}

la_ssize_t deviceRead(struct archive* a, void* data, const void** buffer)
{
    auto* context = static_cast<Context*>(data);
    errno = 0;
    const qint64 got = context->device->read(context->readBuffer, ReadBufferSize);
    if (got < 0) {
        archive_set_error(a, systemErrno(), "IO device read error");
        return ARCHIVE_FATAL;
    }
    *buffer = context->readBuffer;
    // A count of 0 tells the library that the data has ended; errors took the branch above.
    return static_cast<la_ssize_t>(got);
}

// Positions are measured from the start offset: the library knows nothing of
// what stands in front of the archive on the device.
la_int64_t deviceSeek(struct archive* a, void* data, la_int64_t offset, int whence)
{
    // With the archive starting at byte 100 of a 500-byte device, a seek to 20 from the start goes
    // to device position 120 and answers 20. A seek to -22 from the end goes to 478 and answers
    // 378.
    auto* context = static_cast<Context*>(data);
    QIODevice* device = context->device;
    const qint64 size = device->size();
    qint64 base = 0;
    switch (whence) {
    case SEEK_SET:
        base = context->startOffset;
        break;
    case SEEK_CUR:
        base = device->pos();
        break;
    case SEEK_END:
        if (size <= 0) {
            archive_set_error(a, ARCHIVE_FATAL, "File device reported zero or negative size");
            return ARCHIVE_FATAL;
        }
        base = size;
        break;
    default:
        return ARCHIVE_FATAL;
    }
    qint64 target = 0;
    // A sum that wrapped round could land inside the valid range and pass the two tests below.
    if (__builtin_add_overflow(base, offset, &target)) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off end of file");
        return ARCHIVE_FATAL;
    }
    if (target < context->startOffset) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off start of file");
        return ARCHIVE_FATAL;
    }
    // A target equal to the size is allowed: it is the end position, where the next read gives 0
    // bytes.
    if (target > size) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off end of file");
        return ARCHIVE_FATAL;
    }
    errno = 0;
    if (!device->seek(target)) {
        archive_set_error(a, systemErrno(), "File seek failed");
        return ARCHIVE_FATAL;
    }
    return target - context->startOffset;
}

la_ssize_t deviceWrite(struct archive* a, void* data, const void* buffer, size_t length)
{
    auto* context = static_cast<Context*>(data);
    errno = 0;
    const qint64 written = context->device->write(static_cast<const char*>(buffer), static_cast<qint64>(length));
    // A short count is fine, as the library offers the rest again. A count of 0 is taken as an
    // error because no progress would be made.
    if (written <= 0) {
        archive_set_error(a, systemErrno(), "IO device write error");
        return ARCHIVE_FATAL;
    }
    return static_cast<la_ssize_t>(written);
}

int deviceClose(struct archive*, void*)
{
    // The device belongs to the caller and stays open. Pushing out its buffered bytes is left to
    // FileArchive::close.
    return ARCHIVE_OK;
}

la_ssize_t sourceRead(struct archive* a, void* data, const void** buffer)
{
    auto* context = static_cast<Context*>(data);
    const void* block = nullptr;
    // The source points block at its next bytes and returns their number, 0 at the end or a
    // negative number on failure. The bytes must stay valid until the next call, because the
    // library reads them after this callback has returned.
    const ssize_t got = context->source(&block);
    if (got < 0 || (got > 0 && block == nullptr)) {
        archive_set_error(a, EIO, "Archive source failed");
        return ARCHIVE_FATAL;
    }
    *buffer = block;
    return static_cast<la_ssize_t>(got);
}

la_ssize_t sinkWrite(struct archive* a, void* data, const void* buffer, size_t length)
{
    auto* context = static_cast<Context*>(data);
    const ssize_t taken = context->sink(buffer, length);
    // The sink may take less than it was offered, but at least one byte. A count above length
    // would make the library believe that bytes it never offered were stored.
    if (taken <= 0 || static_cast<size_t>(taken) > length) {
        archive_set_error(a, EIO, "Archive sink failed");
        return ARCHIVE_FATAL;
    }
    return static_cast<la_ssize_t>(taken);
}

struct EntryDeleter
{
    void operator()(struct archive_entry* entry) const { archive_entry_free(entry); }
};
using EntryPtr = std::unique_ptr<struct archive_entry, EntryDeleter>;

// Answers null when the library has no memory for an entry, which the callers report as ENOMEM.
// The size has to be known at this point because the header is written before the data.
EntryPtr makeEntry(const QString& name, std::uint64_t size, unsigned type, unsigned permissions)
{
    EntryPtr entry(archive_entry_new());
    if (!entry)
        return entry;
    const QByteArray utf8 = name.toUtf8();
    archive_entry_set_pathname_utf8(entry.get(), utf8.constData());
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), permissions);
    return entry;
}

QString joinName(const QString& prefix, const QString& rest)
{
    return prefix.isEmpty() ? rest : prefix + QLatin1Char('/') + rest;
}

QString ownName(const QString& path)
{
    // cleanPath drops a trailing slash first: "/x/photos/" gives "photos", where fileName on the
    // raw path would give nothing.
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

} // namespace

FileArchive::FileArchive() : m_context(std::make_unique<IoContext>())
{
    operationErrno = NoFailure;
}

FileArchive::~FileArchive()
{
    // Closes an archive that is still open, but nobody sees the result. A writer that must know
    // whether the archive is complete calls close itself and checks the answer.
    close();
}

void FileArchive::setProgressHandler(ProgressHandler* handler)
{
    // The pointer is kept and not owned, so the handler must outlive the adds and extractions that
    // report to it. Null turns progress reports off.
    m_context->progressHandler = handler;
}

std::uint64_t FileArchive::getUncompressedSize() const
{
    return m_context->uncompressedSize;
}

std::uint64_t FileArchive::getUncompressedPaddedSize() const
{
    return m_context->uncompressedPaddedSize;
}

int FileArchive::getOperationErrno()
{
    return operationErrno;
}

QString FileArchive::operationErrorText(int code)
{
    switch (code) {
    case NoFailure:
        return {};
    case WrongState:
        return QCoreApplication::translate("FileArchive", "The archive was used out of order (an internal error).");
    case NoSuchPath:
        return QCoreApplication::translate("FileArchive",
                                           "A file to pack or unpack is missing, or is neither a file nor a folder.");
    case NotSupported:
        return QCoreApplication::translate("FileArchive", "The archive's format or compression is not supported.");
    case CannotOpen:
        // One code for an archive that cannot be opened or read as one and
        // for a file that cannot be written: the text names both causes.
        return QCoreApplication::translate(
            "FileArchive", "The file could not be read as an archive, or a file could not be written from it: the "
                           "file may be damaged, or the folder may be read-only or not yours to write to.");
    case EFBIG:
        return QCoreApplication::translate("FileArchive",
                                           "The archive unpacks to more files or data than the disk can take.");
    // The library's numbers for data it cannot make sense of.
    case LibraryUnclassified:
    case LibraryBadFormat:
    case EINVAL:
        return QCoreApplication::translate("FileArchive", "The file is damaged, or it is not a file of this kind.");
    default:
        return Pellin::getSystemErrorString(code);
    }
}

void FileArchive::clearOperationErrno()
{
    operationErrno = NoFailure;
}

bool FileArchive::formatSupportsCompressionMode(Format format, CompressionMode compression)
{
    // This judges the pair only. A format value that is not known passes with Default and is
    // refused later by the switch in openForWriting.
    return compression == Default || (compression == Store && format == TarGz);
}

void FileArchive::releaseHandle()
{
    if (!m_handle)
        return;
    // The library has a separate free call for each kind of handle, so m_mode must be set before a
    // handle is created. Errors from freeing are dropped here; close is the path that reports
    // them.
    if (m_mode == Read)
        archive_read_free(m_handle);
    else
        archive_write_free(m_handle);
    m_handle = nullptr;
}

void FileArchive::failWithLibraryError()
{
    // The number is stored in the handle, so this has to run before releaseHandle.
    const int code = m_handle ? archive_errno(m_handle) : 0;
    // A failure the library gave no number for must still not read as success.
    operationErrno = code != 0 ? code : EIO;
}

bool FileArchive::requireMode(Mode mode)
{
    if (!m_handle || m_mode != mode) {
        operationErrno = WrongState;
        return false;
    }
    return true;
}

bool FileArchive::open(Mode mode, QIODevice& device, Format format, CompressionMode compression)
{
    const Utf8Names utf8Names;
    // An archive that is still open is refused and not replaced. It stays usable, and must be
    // closed before another open.
    if (m_handle) {
        operationErrno = WrongState;
        return false;
    }
    if (mode != Read && mode != Write) {
        operationErrno = NotSupported;
        return false;
    }
    // Refused rather than asserted: an unsupported combination is a caller's
    // choice the archive can report, not a broken invariant.
    if (mode == Write && !formatSupportsCompressionMode(format, compression)) {
        operationErrno = NotSupported;
        return false;
    }
    m_context->device = &device;
    // Reading or writing starts where the device stands now, so an archive may follow other data
    // on it. The device must stay open and alive until close.
    m_context->startOffset = device.pos();
    m_context->source = nullptr;
    m_context->sink = nullptr;
    return mode == Read ? openForReading(format, true) : openForWriting(format, compression);
}

bool FileArchive::openReader(Source source, Format format)
{
    const Utf8Names utf8Names;
    if (m_handle) {
        operationErrno = WrongState;
        return false;
    }
    m_context->device = nullptr;
    m_context->startOffset = 0;
    m_context->source = std::move(source);
    m_context->sink = nullptr;
    // Tested after the move, since the context now holds the callable. An empty one would throw
    // once the library asked for bytes.
    if (!m_context->source) {
        operationErrno = EINVAL;
        return false;
    }
    return openForReading(format, false);
}

bool FileArchive::openWriter(Sink sink, Format format, CompressionMode compression)
{
    const Utf8Names utf8Names;
    if (m_handle) {
        operationErrno = WrongState;
        return false;
    }
    if (!formatSupportsCompressionMode(format, compression)) {
        operationErrno = NotSupported;
        return false;
    }
    // openForWriting picks its callbacks by this pointer: null leads to the sink, anything else to
    // the device.
    m_context->device = nullptr;
    m_context->startOffset = 0;
    m_context->source = nullptr;
    m_context->sink = std::move(sink);
    if (!m_context->sink) {
        operationErrno = EINVAL;
        return false;
    }
    return openForWriting(format, compression);
}

bool FileArchive::openForReading(Format format, bool withDevice)
{
    m_context->uncompressedSize = 0;
    m_context->uncompressedPaddedSize = 0;
    // Set before the handle exists, so that releaseHandle on the error paths below frees it as a
    // reader.
    m_mode = Read;
    m_handle = archive_read_new();
    if (!m_handle) {
        operationErrno = ENOMEM;
        return false;
    }
    // Only the format asked for is enabled. Data of another kind fails on opening or at the first
    // header and is not unpacked as whatever it happens to be.
    switch (format) {
    case TarGz:
        archive_read_support_filter_gzip(m_handle);
        archive_read_support_format_tar(m_handle);
        archive_read_support_format_gnutar(m_handle);
        break;
    case Tar:
        archive_read_support_format_tar(m_handle);
        archive_read_support_format_gnutar(m_handle);
        break;
    case Zip:
        archive_read_support_format_zip(m_handle);
        break;
    case SevenZip:
        archive_read_support_format_7zip(m_handle);
        break;
    default:
        operationErrno = NotSupported;
        releaseHandle();
        return false;
    }

    int result = ARCHIVE_OK;
    if (withDevice) {
        // The callback must be registered before the open call. A source gets none, so the library
        // can only read forward through it.
        if (archive_read_set_seek_callback(m_handle, deviceSeek) != ARCHIVE_OK) {
            failWithLibraryError();
            releaseHandle();
            return false;
        }
        result = archive_read_open2(m_handle, m_context.get(), deviceOpen, deviceRead, nullptr, deviceClose);
    } else {
        result = archive_read_open2(m_handle, m_context.get(), nullptr, sourceRead, nullptr, nullptr);
    }
    // Stricter than succeeded: a warning while opening fails as well, and the library's number is
    // saved before the handle goes.
    if (result != ARCHIVE_OK) {
        failWithLibraryError();
        releaseHandle();
        return false;
    }
    return true;
}

bool FileArchive::openForWriting(Format format, CompressionMode compression)
{
    m_context->uncompressedSize = 0;
    m_context->uncompressedPaddedSize = 0;
    m_mode = Write;
    m_handle = archive_write_new();
    if (!m_handle) {
        operationErrno = ENOMEM;
        return false;
    }
    int result = ARCHIVE_OK;
    switch (format) {
    case TarGz:
        result = archive_write_add_filter_gzip(m_handle);
        // No time of writing in the gzip header: the same content saved
        // again is the same bytes.
        if (succeeded(result))
            archive_write_set_filter_option(m_handle, "gzip", "timestamp", nullptr);
        if (succeeded(result))
            result = archive_write_set_format_gnutar(m_handle);
        // Level 0 keeps the gzip wrapper but stores the data without compressing it, so the file
        // is still read as TarGz.
        if (succeeded(result) && compression == Store)
            archive_write_set_filter_option(m_handle, "gzip", "compression-level", "0");
        break;
    case Tar:
        result = archive_write_add_filter_none(m_handle);
        if (succeeded(result))
            result = archive_write_set_format_gnutar(m_handle);
        break;
    case Zip:
        result = archive_write_add_filter_none(m_handle);
        if (succeeded(result))
            result = archive_write_set_format_zip(m_handle);
        break;
    case SevenZip:
        result = archive_write_add_filter_none(m_handle);
        if (succeeded(result))
            result = archive_write_set_format_7zip(m_handle);
        break;
    default:
        operationErrno = NotSupported;
        releaseHandle();
        return false;
    }
    if (!succeeded(result)) {
        failWithLibraryError();
        releaseHandle();
        return false;
    }
    // Ends the output after its last byte. Otherwise the library could fill the last block with
    // zeros up to its full size.
    archive_write_set_bytes_in_last_block(m_handle, 1);

    if (m_context->device)
        result = archive_write_open2(m_handle, m_context.get(), deviceOpen, deviceWrite, deviceClose, nullptr);
    else
        result = archive_write_open2(m_handle, m_context.get(), nullptr, sinkWrite, nullptr, nullptr);
    if (result != ARCHIVE_OK) {
        failWithLibraryError();
        releaseHandle();
        return false;
    }
    return true;
}

// Without an open archive this does nothing and answers true, so the destructor may follow an
// explicit close. The handle is gone afterwards even when closing failed; a second call would not
// repeat the error.
bool FileArchive::close()
{
    const Utf8Names utf8Names;
    if (!m_handle)
        return true;
    bool ok = true;
    int code = 0;
    if (m_mode == Read) {
        if (archive_read_close(m_handle) != ARCHIVE_OK) {
            ok = false;
            // Read before the free call below, which destroys the handle and the number in it.
            code = archive_errno(m_handle);
        }
        if (archive_read_free(m_handle) != ARCHIVE_OK)
            ok = false;
    } else {
        // Closing a writer sends out what the library still holds and the archive's closing
        // records. An error here means the archive is incomplete even if every add succeeded.
        if (archive_write_close(m_handle) != ARCHIVE_OK) {
            ok = false;
            code = archive_errno(m_handle);
        }
        if (archive_write_free(m_handle) != ARCHIVE_OK)
            ok = false;
        // A file device keeps the last blocks in its own buffer, and the library
        // ignores what its close callback answers: push them out here so that a
        // full disk fails the close instead of going unnoticed.
        auto* file = qobject_cast<QFileDevice*>(m_context->device);
        if (ok && file) {
            errno = 0;
            if (!file->flush()) {
                ok = false;
                code = systemErrno();
            }
        }
    }
    m_handle = nullptr;
    // A failure of the free call alone comes without a number and is reported as EIO.
    if (!ok)
        operationErrno = code != 0 ? code : EIO;
    return ok;
}

// Walks the archive once from where it stands and consumes it: after a listing the handle is at
// the end, and extracting needs a fresh open. On failure the names read so far are dropped, so a
// caller never takes a partial list for a whole one.
bool FileArchive::list(QStringList& names)
{
    const Utf8Names utf8Names;
    if (!requireMode(Read))
        return false;
    names.clear();
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int result = archive_read_next_header(m_handle, &entry);
        if (result == ARCHIVE_EOF)
            return true;
        if (!succeeded(result) || !succeeded(archive_read_data_skip(m_handle))) {
            names.clear();
            failWithLibraryError();
            return false;
        }
        // The entry belongs to the handle and stays readable after its data has been skipped,
        // until the next header is read.
        names.append(entryNameWide(entry));
    }
}

bool FileArchive::extractAll(const QString& targetDir)
{
    const Utf8Names utf8Names;
    if (!requireMode(Read))
        return false;
    return extract(nullptr, targetDir);
}

bool FileArchive::extractFile(const QString& name, const QString& targetDir)
{
    const Utf8Names utf8Names;
    if (!requireMode(Read))
        return false;
    return extract(&name, targetDir);
}

// Does the work of both extractAll and extractFile. With onlyName null each entry is handled in
// turn. With a name, the entries before the first match are skipped and that match alone is
// written. What was written before a failure stays on disk.
bool FileArchive::extract(const QString* onlyName, const QString& targetDir)
{
    IndeterminateStage stage(m_context->progressHandler);
    // Both counters start again here, so the limits apply to one extraction and not to the life of
    // the object.
    m_extractedEntries = 0;
    m_extractedBytes = 0;
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int result = archive_read_next_header(m_handle, &entry);
        if (result == ARCHIVE_EOF)
            return onlyName == nullptr; // a searched name that never came is no failure code
        if (!succeeded(result)) {
            failWithLibraryError();
            return false;
        }
        stage.advance();

        if (onlyName) {
            if (entryNameWide(entry) != *onlyName) {
                if (!succeeded(archive_read_data_skip(m_handle))) {
                    failWithLibraryError();
                    return false;
                }
                continue;
            }
            // A match that is a folder or a link is answered like a missing name: false, with the
            // error number untouched.
            if (!isRegularFileEntry(entry))
                return false;
            return writeEntryToDisk(entry, false, targetDir);
        }

        const bool directory = archive_entry_filetype(entry) == AE_IFDIR;
        // Every entry counts, also one that is passed over, and the test comes before anything is
        // written. With a limit of 2 the third entry fails the extraction. A limit of 0 means
        // none.
        if (m_limits.maxEntries != 0 && ++m_extractedEntries > m_limits.maxEntries) {
            operationErrno = EFBIG;
            return false;
        }
        // Folders and plain files are written. Links, devices and other kinds fail the extraction
        // when m_rejectSpecialEntries is set and are passed over when it is not.
        if (directory || isRegularFileEntry(entry)) {
            if (!writeEntryToDisk(entry, directory, targetDir))
                return false;
        } else if (m_rejectSpecialEntries) {
            operationErrno = NoSuchPath;
            return false;
        } else if (!succeeded(archive_read_data_skip(m_handle))) {
            failWithLibraryError();
            return false;
        }
    }
}

// Writes the current entry below targetDir. Nothing is written outside it: an
// absolute name, a name that climbs out, or a path that would pass through a
// symbolic link already in the folder fails the extraction with 13.
bool FileArchive::writeEntryToDisk(struct archive_entry* entry, bool isDirectory, const QString& targetDir)
{
    const QString entryName = entryNameNarrow(entry);
    const QString base = QDir::cleanPath(QDir(targetDir).absolutePath());
    // The closing slash keeps neighbours apart: with base "/out", the entry "../outer/x" cleans to
    // "/outer/x", which starts with "/out" but not with "/out/".
    const QString basePrefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    const QString target = QDir::cleanPath(base + QLatin1Char('/') + entryName);
    // A folder entry such as "./" cleans to the base itself and is accepted; a file under that
    // name is not.
    const bool inside = target.startsWith(basePrefix) || (isDirectory && target == base);
    // A leading slash needs its own test, because "/out" joined with "/etc/x" cleans to
    // "/out/etc/x" and would count as inside.
    if (entryName.isEmpty() || entryName.startsWith(QLatin1Char('/')) || !inside) {
        operationErrno = CannotOpen;
        return false;
    }
    const QStringList parts = target.mid(basePrefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Each level below the base is tested, "a" and then "a/b" for the entry "a/b". The base itself
    // is not, so a target folder that is reached through a link still works.
    QString walked = base;
    for (const QString& part : parts) {
        walked += QLatin1Char('/') + part;
        if (isSymlink(walked)) {
            operationErrno = CannotOpen;
            return false;
        }
    }

    if (isDirectory) {
        if (!QDir().mkpath(target)) {
            operationErrno = CannotOpen;
            return false;
        }
        return true;
    }

    // An archive may hold a file without an entry for its folder, or with the folder listed later.
    if (!QDir().mkpath(QFileInfo(target).path())) {
        operationErrno = CannotOpen;
        return false;
    }
    const QByteArray localTarget = QFile::encodeName(target);
    // O_NOFOLLOW makes the open itself refuse a link as the last component, whatever the walk
    // above found. An existing file is emptied and reused; 0644 applies to a new one until the
    // stored permissions are set.
    const int fd = ::open(localTarget.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        operationErrno = CannotOpen;
        return false;
    }
    if (!writeEntryData(entry, fd)) {
        ::close(fd);
        return false;
    }
    // Owner, group and other bits as stored; set-id and sticky bits are dropped.
    const mode_t permissions = archive_entry_perm(entry) & 0777;
    // Set on the descriptor, where the umask plays no part, and only after the data. The sync
    // comes last so that it covers both the content and the permissions.
    const bool stored = ::fchmod(fd, permissions) == 0 && (!m_syncExtractedFiles || ::fsync(fd) == 0);
    // close stands first in the condition so that it runs even when the step before failed. It can
    // also be the first call to report a write that went wrong.
    if (::close(fd) != 0 || !stored) {
        operationErrno = CannotOpen;
        return false;
    }
    return true;
}

// Copies the current entry's data into the file. Without limits libarchive
// copies it; with limits the header's size is checked first and every block
// is counted, so an entry that lies about its size is stopped as well.
bool FileArchive::writeEntryData(struct archive_entry* entry, int fd)
{
    const bool limited = m_limits.maxFileBytes != 0 || m_limits.maxTotalBytes != 0;
    if (!limited) {
        if (archive_read_data_into_fd(m_handle, fd) != ARCHIVE_OK) {
            failWithLibraryError();
            return false;
        }
        return true;
    }
    // A size equal to the limit passes: with maxFileBytes at 100, 100 bytes are fine and 101 are
    // not. Each limit is off when it is 0.
    const auto exceeds = [this](std::uint64_t fileBytes, std::uint64_t totalBytes) {
        return (m_limits.maxFileBytes != 0 && fileBytes > m_limits.maxFileBytes) ||
               (m_limits.maxTotalBytes != 0 && totalBytes > m_limits.maxTotalBytes);
    };
    if (archive_entry_size_is_set(entry)) {
        const la_int64_t announced = archive_entry_size(entry);
        // A negative size is taken as 0 here, which leaves the judgement to the count of the
        // blocks below.
        const std::uint64_t size = announced < 0 ? 0 : static_cast<std::uint64_t>(announced);
        if (exceeds(size, m_extractedBytes + size)) {
            operationErrno = EFBIG;
            return false;
        }
    }
    std::uint64_t fileBytes = 0;
    for (;;) {
        const void* block = nullptr;
        std::size_t length = 0;
        la_int64_t offset = 0;
        const int result = archive_read_data_block(m_handle, &block, &length, &offset);
        // The end of this entry's data, not of the archive; the next header can be read after it.
        if (result == ARCHIVE_EOF)
            return true;
        if (!succeeded(result)) {
            failWithLibraryError();
            return false;
        }
        // The file limit looks at where the block ends, the total at how many bytes it brings. A
        // block of 10 bytes at offset 1000 makes a file of 1010 bytes but adds only 10 to the
        // total.
        if (offset < 0 || exceeds(static_cast<std::uint64_t>(offset) + length, m_extractedBytes + length)) {
            operationErrno = EFBIG;
            return false;
        }
        fileBytes = std::max<std::uint64_t>(fileBytes, static_cast<std::uint64_t>(offset) + length);
        m_extractedBytes += length;
        const char* data = static_cast<const char*>(block);
        std::size_t written = 0;
        while (written < length) {
            // Written at the block's own offset, since a sparse entry leaves gaps between blocks;
            // a gap reads back as zeros. The loop goes on after a short write.
            const ssize_t n = ::pwrite(fd, data + written, length - written, offset + static_cast<la_int64_t>(written));
            if (n <= 0) {
                operationErrno = CannotOpen;
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
    }
}

void FileArchive::countWrittenEntry(std::uint64_t bytes)
{
    const std::uint64_t block = m_context->blockSize;
    m_context->uncompressedSize += bytes;
    // Rounds up to whole blocks: with 4096, an entry of 1 byte adds 4096, one of 4097 adds 8192
    // and an empty one adds 0. Callers get here only after the entry is finished, so a failed add
    // is not counted.
    m_context->uncompressedPaddedSize += (bytes + block - 1) / block * block;
}

bool FileArchive::addFile(const QString& path, const QString& name)
{
    const Utf8Names utf8Names;
    if (!requireMode(Write))
        return false;
    const QFileInfo info(path);
    // A folder is packed with all that is below it, under the given name or else its own. A path
    // that is neither folder nor file, or is missing, fails below.
    if (info.isDir()) {
        QStringList ancestors;
        return addTree(path, QString(), name.isEmpty() ? ownName(path) : name, ancestors);
    }
    if (!info.isFile()) {
        operationErrno = NoSuchPath;
        return false;
    }
    return addFileEntry(path, QString(), name);
}

bool FileArchive::addPath(const QString& path)
{
    return addFile(path, QString());
}

bool FileArchive::addDirectory(const QString& dirPath, const QString& prefix)
{
    const Utf8Names utf8Names;
    if (!requireMode(Write))
        return false;
    if (!QFileInfo(dirPath).isDir()) {
        operationErrno = NoSuchPath;
        return false;
    }
    QStringList ancestors;
    // The folder keeps its own name under the prefix: "/x/photos" with the prefix "media" becomes
    // "media/photos", and its files follow as "media/photos/...". The prefix gets no folder entry
    // of its own.
    return addTree(dirPath, prefix, ownName(dirPath), ancestors);
}

bool FileArchive::addFileEntry(const QString& path, const QString& prefix, const QString& name)
{
    const QFileInfo info(path);
    // Tested again because addTree comes here directly with the children it finds.
    if (!info.isFile()) {
        operationErrno = NoSuchPath;
        return false;
    }
    const QString entryName = joinName(prefix, name.isEmpty() ? info.fileName() : name);
    IndeterminateStage stage(m_context->progressHandler);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        operationErrno = CannotOpen;
        return false;
    }
    // The header promises the size the file has now; the library would cut or
    // pad data that disagree, so a file that changes meanwhile fails the add.
    const std::uint64_t size = static_cast<std::uint64_t>(file.size());
    EntryPtr entry = makeEntry(entryName, size, AE_IFREG, 0644);
    if (!entry) {
        operationErrno = ENOMEM;
        return false;
    }
    if (!succeeded(archive_write_header(m_handle, entry.get()))) {
        failWithLibraryError();
        return false;
    }
    std::uint64_t written = 0;
    char chunk[FileChunkSize];
    for (;;) {
        // One progress step for each chunk: a file of 20000 bytes is read as 8192, 8192 and 3616
        // and advances the stage three times.
        const qint64 got = file.read(chunk, FileChunkSize);
        if (got < 0) {
            operationErrno = EIO;
            return false;
        }
        if (got == 0)
            break;
        const la_ssize_t put = archive_write_data(m_handle, chunk, static_cast<size_t>(got));
        if (put < 0) {
            failWithLibraryError();
            return false;
        }
        written += static_cast<std::uint64_t>(put);
        // The library takes no more than the header announced, so a short count here means the
        // file has grown since its size was read.
        if (put != got || written > size) {
            operationErrno = EIO;
            return false;
        }
        stage.advance();
    }
    // The opposite case: the file ended before the announced size was reached.
    if (written != size) {
        operationErrno = EIO;
        return false;
    }
    if (!succeeded(archive_write_finish_entry(m_handle))) {
        failWithLibraryError();
        return false;
    }
    file.close();
    countWrittenEntry(written);
    return true;
}

bool FileArchive::addTree(const QString& path, const QString& prefix, const QString& name, QStringList& ancestors)
{
    // A symbolic link back up the tree would otherwise be followed for ever.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when the path does not exist. The list holds the folders from
    // the root of this add down to here, not all those visited, so a folder reached twice through
    // sibling links is packed twice and only a loop is refused.
    if (canonical.isEmpty() || ancestors.contains(canonical)) {
        operationErrno = NoSuchPath;
        return false;
    }
    const QString entryName = joinName(prefix, name);
    EntryPtr entry = makeEntry(entryName, 0, AE_IFDIR, 0755);
    if (!entry) {
        operationErrno = ENOMEM;
        return false;
    }
    // The folder goes in ahead of its content. It has no data, and the next header or the close
    // finishes it.
    if (!succeeded(archive_write_header(m_handle, entry.get()))) {
        failWithLibraryError();
        return false;
    }

    ancestors.append(canonical);
    // The iterator stays on one level, as the recursion is done by addTree itself. Leaving out "."
    // and ".." keeps the folder from meeting itself or its parent as a child.
    QDirIterator children(path, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (children.hasNext()) {
        const QString child = children.next();
        const QFileInfo info = children.fileInfo();
        // This folder's entry name becomes the prefix of its children, so names grow by one part
        // at each level.
        const bool ok = info.isDir() ? addTree(child, entryName, info.fileName(), ancestors)
                                     : addFileEntry(child, entryName, QString());
        if (!ok) {
            // Taken off on this path too, so that the list matches the current chain again when
            // the caller goes on.
            ancestors.removeLast();
            return false;
        }
    }
    ancestors.removeLast();
    return true;
}

bool FileArchive::addData(const QByteArray& data, const QString& name)
{
    const Utf8Names utf8Names;
    if (!requireMode(Write))
        return false;
    const std::uint64_t size = static_cast<std::uint64_t>(data.size());
    EntryPtr entry = makeEntry(name, size, AE_IFREG, 0644);
    if (!entry) {
        operationErrno = ENOMEM;
        return false;
    }
    // The entry carries the moment of the call, in whole seconds, so the same data added later
    // gives a different header.
    const time_t now = std::time(nullptr);
    archive_entry_set_mtime(entry.get(), now, 0);
    archive_entry_set_birthtime(entry.get(), now, 0);
    if (!succeeded(archive_write_header(m_handle, entry.get()))) {
        failWithLibraryError();
        return false;
    }
    // Empty data still makes an entry, from the header and the finish call alone.
    if (size > 0) {
        const la_ssize_t put = archive_write_data(m_handle, data.constData(), static_cast<size_t>(size));
        // A short count without a library error number ends up as EIO, through the fallback in
        // failWithLibraryError.
        if (put < 0 || static_cast<std::uint64_t>(put) != size) {
            failWithLibraryError();
            return false;
        }
    }
    if (!succeeded(archive_write_finish_entry(m_handle))) {
        failWithLibraryError();
        return false;
    }
    countWrittenEntry(size);
    return true;
}

bool FileArchive::addEmptyFile(const QString& name)
{
    const Utf8Names utf8Names;
    if (!requireMode(Write))
        return false;
    EntryPtr entry = makeEntry(name, 0, AE_IFREG, 0644);
    if (!entry) {
        operationErrno = ENOMEM;
        return false;
    }
    // The finish call runs only if the header was accepted. Nothing is counted afterwards, as 0
    // bytes would change neither total.
    if (!succeeded(archive_write_header(m_handle, entry.get())) || !succeeded(archive_write_finish_entry(m_handle))) {
        failWithLibraryError();
        return false;
    }
    return true;
}

bool FileArchive::listArchive(const QString& archivePath, QStringList& names)
{
    clearOperationErrno();
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) {
        operationErrno = CannotOpen;
        return false;
    }
    // Declared after the file, so it is destroyed first and its destructor can still use the
    // device.
    FileArchive archive;
    if (!archive.open(Read, file, TarGz)) {
        // Replaces whatever number the failed open left, so callers see one code for an archive
        // that cannot be opened.
        operationErrno = CannotOpen;
        return false;
    }
    const bool ok = archive.list(names);
    // close comes first so that it also runs after a failed listing. The listing's error number
    // stays unless closing fails as well.
    return archive.close() && ok;
}

bool FileArchive::extractArchiveFile(const QString& archivePath, const QString& name, const QString& targetDir)
{
    // Needed to read the result: false with the number still 0 means that the archive was read but
    // has no plain file under that name.
    clearOperationErrno();
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) {
        operationErrno = CannotOpen;
        return false;
    }
    FileArchive archive;
    if (!archive.open(Read, file, TarGz)) {
        operationErrno = CannotOpen;
        return false;
    }
    const bool ok = archive.extractFile(name, targetDir);
    return archive.close() && ok;
}

bool FileArchive::extractArchive(const QString& targetDir, const QString& archivePath, Format format)
{
    clearOperationErrno();
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) {
        operationErrno = CannotOpen;
        return false;
    }
    // The local file stays open for the whole nested call, which closes its archive before it
    // returns.
    return extractArchive(targetDir, file, format);
}

// The device must be open already, or deviceOpen refuses it. Reading starts at its current
// position, so a caller can place it after a header of its own.
bool FileArchive::extractArchive(const QString& targetDir, QIODevice& device, Format format)
{
    clearOperationErrno();
    FileArchive archive;
    if (!archive.open(Read, device, format)) {
        operationErrno = CannotOpen;
        return false;
    }
    const bool ok = archive.extractAll(targetDir);
    return archive.close() && ok;
}

// Runs forward only, as a source cannot seek. The source is moved into the archive and called
// until the extraction ends or fails.
bool FileArchive::extractArchive(const QString& targetDir, Source source, Format format)
{
    clearOperationErrno();
    FileArchive archive;
    if (!archive.openReader(std::move(source), format)) {
        operationErrno = CannotOpen;
        return false;
    }
    const bool ok = archive.extractAll(targetDir);
    return archive.close() && ok;
}
