#pragma once

// One frame-array file mapped whole into memory: a 12-byte header (magic,
// bytes per frame and frame count, big-endian) and the frames. Readers share
// one read-only mapping through an open count; a writer holds the file alone
// (count -1). A new file is written under a temporary name and renamed into
// place when its writer lets go, so a file under its real name is always
// complete. Every access is bounded by the payload the file really has.
// The open count and the mapping are guarded by the frame-array registry's
// mutex; reads and writes through an open file take no lock.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <cstdint>

class MappedFile
{
public:
    // The magic written by this system (bytes 9B 66 81 55) and the older one
    // accepted on reading (5A 55 69 66, width counted in 3-byte pixels).
    static constexpr std::uint8_t Magic[4] = {0x9B, 0x66, 0x81, 0x55};
    static constexpr std::uint8_t PixelMagic[4] = {0x5A, 0x55, 0x69, 0x66};
    static constexpr std::uint32_t HeaderSize = 12;
    // No file is made larger; the frames past it are absent.
    static constexpr std::uint64_t MaxFileSize = 1932735283;

    enum class CreateResult {
        Failed,
        Created, // mapped for writing, count -1
        Reused,  // a complete file of that size is there: nothing is open
    };

    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Opens folder + braced uuid + ".fa" for reading (another reader just
    // counts); false when being written, missing, too short, of a wrong magic
    // or not mappable.
    bool open(const QString& folder, const QUuid& uuid);
    CreateResult create(const QString& folder, const QUuid& uuid, std::uint32_t width, std::uint32_t frameCount,
                        bool filtered);
    // Drops one open; the last one unmaps and closes (a finished writer's
    // file takes its real name).
    void release();
    // Unmaps and closes whatever the count.
    void close();

    bool isMapped() const { return m_base != nullptr; }
    bool isWritable() const { return m_writable; }
    std::int32_t getOpenCount() const { return m_openCount; }
    void setRemoveOnClose(bool remove) { m_removeOnClose = remove; }
    bool getRemoveOnClose() const { return m_removeOnClose; }

    // Bytes per frame (3 x the stored width for the older magic).
    std::uint32_t getWidth() const { return m_width; }
    std::uint32_t getFrameCount() const { return m_frameCount; }
    std::uint32_t getPayloadSize() const { return m_payloadSize; }
    // The frames; null when not mapped.
    const std::uint8_t* payload() const { return m_base ? m_base + HeaderSize : nullptr; }
    std::uint8_t* writablePayload() const { return (m_base && m_writable) ? m_base + HeaderSize : nullptr; }

private:
    void unmapAndClose();

    std::uint8_t* m_base = nullptr;
    std::size_t m_mappedSize = 0;
    std::uint32_t m_payloadSize = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_frameCount = 0;
    std::int32_t m_openCount = 0;
    bool m_removeOnClose = false;
    bool m_writable = false;
    // A new file small enough is written in memory (m_base an anonymous
    // mapping) and to the file in one go when its writer lets go.
    bool m_buffered = false;
    int m_fd = -1;
    // The file's real name, and while it is written the temporary one.
    QByteArray m_path;
    QByteArray m_writePath;
};

// folder + braced uuid + (".ffa" when filtered, else ".fa").
QString frameArrayFileName(const QString& folder, const QUuid& uuid, bool filtered);
