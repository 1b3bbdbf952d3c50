#pragma once

// A handle standing for one open of a mapped frame-array file: one reader
// count, or the writer. Readers and writers hold it by shared pointer; when
// the last one lets go, the open is given back under the registry's mutex
// (the last reader's release unmaps the file). Reads and writes through a
// handle take no lock and never leave the file's payload.

#include "playback/mapped_file.h"

#include <cstdint>
#include <memory>
#include <mutex>

class MappedFileRef
{
public:
    MappedFileRef(std::shared_ptr<MappedFile> file, std::mutex& registryMutex)
        : m_file(std::move(file))
        , m_registryMutex(registryMutex)
    {
    }
    ~MappedFileRef();
    MappedFileRef(const MappedFileRef&) = delete;
    MappedFileRef& operator=(const MappedFileRef&) = delete;

    const MappedFile& file() const { return *m_file; }
    // The open file itself, for the registry that hands out the handles.
    const std::shared_ptr<MappedFile>& mappedFile() const { return m_file; }

private:
    std::shared_ptr<MappedFile> m_file;
    std::mutex& m_registryMutex;
};

// The byte at that offset of the frame nearest the position (16.16, 0 = the
// first frame, 65536 = the last); 0 without a file, outside the frame or
// beyond the payload. Called for every channel of every video element each
// tick: arithmetic, one bound check and one load.
inline std::uint8_t getFrameArrayByte(const std::shared_ptr<MappedFileRef>& ref, std::uint32_t offset,
                                      std::uint32_t position)
{
    if (!ref)
        return 0;
    const MappedFile& file = ref->file();
    const std::uint8_t* frames = file.payload();
    const std::uint32_t frameCount = file.getFrameCount();
    if (!frames || offset >= file.getWidth() || frameCount == 0)
        return 0;
    const std::uint64_t frame = (std::uint64_t(frameCount - 1) * position + 32768) >> 16;
    const std::uint64_t index = frame * file.getWidth() + offset;
    return index < file.getPayloadSize() ? frames[index] : 0;
}

// The three bytes of a pixel in a frame of a file open for writing; dropped
// outside the frame or the payload.
void setFrameArrayPixel(const std::shared_ptr<MappedFileRef>& ref, std::uint32_t pixel, std::uint32_t frame,
                        std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// Copies length bytes to that offset of a frame; only what lies inside the
// payload is written.
void writeFrameArrayBytes(const std::shared_ptr<MappedFileRef>& ref, std::uint32_t frame, std::uint32_t offset,
                          std::uint32_t length, const std::uint8_t* source);
