/*
 * Opens frame-array files for shared reading and creates new ones for a single writer. create
 * fills a ".part" file, either through a shared mapping or from a memory buffer, and release or
 * close brings both kinds to unmapAndClose, where the file is written out, renamed or removed. The
 * sign of m_openCount tells readers from a writer, and m_buffered and m_writePath decide which
 * closing steps apply.
 */
#include "playback/mapped_file.h"

#include "pellin_core/diagnostics.h"
#include "playback/mapping_guard.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::uint32_t readBigEndian32(const std::uint8_t* p)
{
    // Each byte is widened before its shift, since shifting a promoted int by 24 would run into
    // the sign bit. Bytes 00 00 02 01 give 513.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void writeBigEndian32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

void reportOpenFailure(const QByteArray& path)
{
    _gDebugPrint("openFile %s failed\n", path.constData());
}

// Reads up to the header's size from the start of the file; the bytes read.
std::size_t readHeader(int fd, std::uint8_t* header)
{
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so it is repeated from where it stopped. End of
    // file or an error ends the loop with the count so far, which callers compare with what they
    // need: 4 bytes in open, all 12 in create.
    while (done < MappedFile::HeaderSize) {
        const ssize_t n = ::pread(fd, header + done, MappedFile::HeaderSize - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// New files up to this size are written in memory and then to the file in
// one call: writing a new file through a shared mapping takes a fault and a
// block reservation for every page, which cost a quarter of a small render.
constexpr std::uint64_t BufferedFileSize = std::uint64_t(32) << 20;

// All of the bytes, or false.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 counts as failure too; otherwise the loop could spin without progress.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

QString frameArrayFileName(const QString& folder, const QUuid& uuid, bool filtered)
{
    // No separator is inserted, so the folder has to end with its own slash.
    return folder + uuid.toString(QUuid::WithBraces) + (filtered ? QStringLiteral(".ffa") : QStringLiteral(".fa"));
}

MappedFile::~MappedFile()
{
    unmapAndClose();
}

bool MappedFile::open(const QString& folder, const QUuid& uuid)
{
    if (m_openCount < 0)
        return false;
    // A further reader just raises the count. The folder and uuid are not compared, so one object
    // has to stand for one file as long as it is open.
    if (m_openCount > 0) {
        ++m_openCount;
        return true;
    }
    unmapAndClose();
    m_path = QFile::encodeName(frameArrayFileName(folder, uuid, false));
    const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reportOpenFailure(m_path);
        return false;
    }
    struct stat info = {};
    std::uint8_t header[HeaderSize] = {};
    // Size and magic are checked before anything is mapped.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 4 || readHeader(fd, header) < 4
        || (std::memcmp(header, Magic, 4) != 0 && std::memcmp(header, PixelMagic, 4) != 0)) {
        ::close(fd);
        if (m_removeOnClose)
            ::unlink(m_path.constData());
        return false;
    }
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
        ::close(fd);
        if (m_removeOnClose)
            ::unlink(m_path.constData());
        return false;
    }
    m_fd = fd;
    m_base = static_cast<std::uint8_t*>(base);
    m_mappedSize = size;
    m_writable = false;
    MappingGuard::add(base, size);
    // A file of 4 to 11 bytes passes the checks but has no payload, and header bytes that could
    // not be read stay zero. Users of payload() therefore need getPayloadSize() as their bound,
    // not a null test alone.
    m_payloadSize = size > HeaderSize ? static_cast<std::uint32_t>(std::min<std::uint64_t>(size - HeaderSize, UINT32_MAX))
                                      : 0;
    const std::uint64_t width = readBigEndian32(header + 4);
    const bool pixels = std::memcmp(header, PixelMagic, 4) == 0;
    // The older magic counts pixels, so a stored width of 170 becomes 510 bytes. The product is
    // taken in 64 bits and capped instead of wrapping.
    m_width = static_cast<std::uint32_t>(std::min<std::uint64_t>(pixels ? 3 * width : width, UINT32_MAX));
    m_frameCount = readBigEndian32(header + 8);
    m_openCount = 1;
    return true;
}

MappedFile::CreateResult MappedFile::create(const QString& folder, const QUuid& uuid, std::uint32_t width,
                                            std::uint32_t frameCount, bool filtered)
{
    // Needs an object with no opens at all: a reader's mapping must not be replaced beneath it,
    // and there can be just one writer.
    if (m_openCount != 0)
        return CreateResult::Failed;
    unmapAndClose();
    // Computed in 64 bits: 510 bytes by 1000 frames makes 510012 with the header. The cap also
    // keeps the payload size within its 32-bit field, but the header still records the full frame
    // count, so a capped file holds fewer frames than it names.
    const std::uint64_t wanted =
        std::min<std::uint64_t>(HeaderSize + std::uint64_t(width) * frameCount, MaxFileSize);
    m_path = QFile::encodeName(frameArrayFileName(folder, uuid, filtered));

    // A complete file under the real name is taken as it is.
    const int existing = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (existing >= 0) {
        struct stat info = {};
        std::uint8_t header[HeaderSize] = {};
        // Size, magic, width and frame count all have to agree. A file that differs, or has the
        // older magic, stays in place until the finished new one is renamed over it.
        const bool complete = ::fstat(existing, &info) == 0 && S_ISREG(info.st_mode)
                              && static_cast<std::uint64_t>(info.st_size) == wanted
                              && readHeader(existing, header) == HeaderSize && std::memcmp(header, Magic, 4) == 0
                              && readBigEndian32(header + 4) == width && readBigEndian32(header + 8) == frameCount;
        ::close(existing);
        if (complete) {
            if (m_removeOnClose)
                ::unlink(m_path.constData());
            return CreateResult::Reused;
        }
    }

    // The frames go to a temporary file of our own (never through a link),
    // which takes the real name only when the writer is done.
    m_writePath = m_path + ".part";
    ::unlink(m_writePath.constData());
    // O_EXCL insists on a fresh file, which is why a leftover from an interrupted run is unlinked
    // just before.
    const int fd = ::open(m_writePath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        reportOpenFailure(m_path);
        m_writePath.clear();
        return CreateResult::Failed;
    }
    void* base = MAP_FAILED;
    m_buffered = wanted <= BufferedFileSize;
    if (m_buffered) {
        base = ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base != MAP_FAILED)
            ::madvise(base, wanted, MADV_HUGEPAGE);
    } else if (::ftruncate(fd, static_cast<off_t>(wanted)) == 0) {
        base = ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (base == MAP_FAILED) {
        m_buffered = false;
        ::close(fd);
        ::unlink(m_writePath.constData());
        m_writePath.clear();
        return CreateResult::Failed;
    }
    m_fd = fd;
    m_base = static_cast<std::uint8_t*>(base);
    m_mappedSize = wanted;
    m_writable = true;
    // The guard is told about file-backed mappings alone; unmapAndClose follows the same split and
    // calls remove for those only.
    if (!m_buffered)
        MappingGuard::add(base, wanted);
    m_payloadSize = static_cast<std::uint32_t>(wanted - HeaderSize);
    std::memcpy(m_base, Magic, 4);
    writeBigEndian32(m_base + 4, width);
    writeBigEndian32(m_base + 8, frameCount);
    m_width = width;
    m_frameCount = frameCount;
    m_openCount = -1;
    return CreateResult::Created;
}

// Moves the count towards zero from either side: 3 becomes 2 for a reader, -1 becomes 0 for the
// writer. The object is torn down once it reaches zero.
void MappedFile::release()
{
    if (m_openCount > 0)
        --m_openCount;
    else if (m_openCount < 0)
        ++m_openCount;
    if (m_openCount != 0)
        return;
    unmapAndClose();
}

void MappedFile::close()
{
    m_openCount = 0;
    unmapAndClose();
}

// The order matters: a buffer is written while its memory and descriptor still exist, then
// unmapped, then the descriptor is closed, and last the names are settled. m_openCount is left to
// the callers.
void MappedFile::unmapAndClose()
{
    const bool wasOpen = m_fd >= 0;
    // A buffered file that cannot be written whole does not take its name.
    bool written = !m_buffered;
    if (m_base && m_buffered) {
        // A file marked for removal is not worth writing, so its buffer is dropped and the
        // temporary name is unlinked below.
        written = !m_removeOnClose && m_fd >= 0 && writeAll(m_fd, m_base, m_mappedSize);
        ::munmap(m_base, m_mappedSize);
        m_base = nullptr;
        m_mappedSize = 0;
    } else if (m_base) {
        MappingGuard::remove(m_base);
        ::munmap(m_base, m_mappedSize);
        m_base = nullptr;
        m_mappedSize = 0;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_payloadSize = 0;
    m_writable = false;
    m_buffered = false;
    // Without an open descriptor the names are not touched; otherwise a second close could unlink
    // m_path again after another object had created it.
    if (!wasOpen)
        return;
    // rename replaces an earlier file of that name in one step, so readers find either the old
    // file or the whole new one. If the write or the rename fails, the temporary file is deleted
    // and the earlier one stays.
    if (!m_writePath.isEmpty()) {
        // A finished writer: the file is complete now.
        if (m_removeOnClose || !written || ::rename(m_writePath.constData(), m_path.constData()) != 0)
            ::unlink(m_writePath.constData());
        m_writePath.clear();
    } else if (m_removeOnClose) {
        ::unlink(m_path.constData());
    }
}
