/*
 * Gives back one open of a mapped file when the last shared reference goes, and writes pixels or
 * byte runs into a file open for writing. Writes that start outside the frames are dropped without
 * a report.
 */
#include "playback/mapped_file_ref.h"

#include <algorithm>
#include <cstring>

MappedFileRef::~MappedFileRef()
{
    // release may unmap and rename, so it runs under the registry's mutex. The last reference must
    // not be dropped by a thread already holding that mutex, as std::mutex cannot be locked twice.
    std::lock_guard<std::mutex> lock(m_registryMutex);
    m_file->release();
}

void setFrameArrayPixel(const std::shared_ptr<MappedFileRef>& ref, std::uint32_t pixel, std::uint32_t frame,
                        std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (!ref)
        return;
    const MappedFile& file = ref->file();
    std::uint8_t* frames = file.writablePayload();
    const std::uint64_t column = std::uint64_t(pixel) * 3;
    if (!frames || column >= file.getWidth() || frame >= file.getFrameCount())
        return;
    const std::uint64_t index = std::uint64_t(frame) * file.getWidth() + column;
    // The frame count alone is no bound, because a file capped in size holds fewer frames than its
    // header says. At width 510, pixel 1 of frame 2 has index 1023 and needs a payload of 1026
    // bytes.
    if (index + 3 > file.getPayloadSize())
        return;
    frames[index] = red;
    frames[index + 1] = green;
    frames[index + 2] = blue;
}

void writeFrameArrayBytes(const std::shared_ptr<MappedFileRef>& ref, std::uint32_t frame, std::uint32_t offset,
                          std::uint32_t length, const std::uint8_t* source)
{
    if (!ref || !source)
        return;
    const MappedFile& file = ref->file();
    std::uint8_t* frames = file.writablePayload();
    if (!frames || offset >= file.getWidth() || frame >= file.getFrameCount())
        return;
    const std::uint64_t start = std::uint64_t(frame) * file.getWidth() + offset;
    if (start >= file.getPayloadSize())
        return;
    // The run is cut at the end of the payload, not of the frame, so a longer one continues into
    // the next frame. With a payload of 1000, a start of 990 and a length of 50, 10 bytes are
    // copied.
    const std::uint64_t room = file.getPayloadSize() - start;
    std::memcpy(frames + start, source, static_cast<std::size_t>(std::min<std::uint64_t>(length, room)));
}
