/*
 * Assembles one frame at a time in the caller's FrameState, whose counter tells where a call
 * resumes: below 4 in the magic, below 12 in the header, then in the body. No call reads past the
 * end of the current frame, so the next one stays in the device until the caller calls again.
 */
#include "node_network/frame_reader.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr std::uint8_t Magic[4] = {0x93, 0x81, 0x7F, 0x5D};
constexpr std::uint32_t HeaderSize = 12;

// Reads up to `wanted` bytes at the state's counter; returns how many came.
std::int64_t readInto(QIODevice& device, FrameState& state, std::int64_t wanted)
{
    if (wanted <= 0)
        return 0;
    // Writes straight into the buffer, which must already be sized to hold counter + wanted bytes.
    const qint64 got = device.read(state.buffer.data() + state.counter, wanted);
    if (got <= 0)
        return 0;
    state.counter += static_cast<std::uint32_t>(got);
    return got;
}

} // namespace

const QByteArray* readFrame(QIODevice& device, FrameState& state)
{
    qint64 available = device.bytesAvailable();

    if (state.counter < 4) {
        while (available > 0 && state.counter < 4) {
            char byte = 0;
            if (device.read(&byte, 1) != 1)
                return nullptr;
            --available;
            if (static_cast<std::uint8_t>(byte) == Magic[state.counter]) {
                ++state.counter;
            } else {
                // The mismatching byte is dropped, not tried as a new start.
                state.reset();
                ++state.strayBytes;
            }
        }
        if (state.counter < 4)
            return nullptr;
        // The magic bytes were only counted while matching, so they are written now and header
        // offsets run from the frame's start.
        state.buffer.resize(HeaderSize);
        std::copy(std::begin(Magic), std::end(Magic), state.buffer.begin());
    }

    if (state.counter < HeaderSize) {
        available -= readInto(device, state, std::min<qint64>(available, HeaderSize - state.counter));
        if (state.counter < HeaderSize)
            return nullptr;
    }

    const auto* header = reinterpret_cast<const std::uint8_t*>(state.buffer.constData());
    // Big-endian and counting the header itself: 0x01 0x2C is 300, that is 288 body bytes. A
    // length of 12 is complete without a body.
    const std::uint32_t length = (std::uint32_t(header[6]) << 8) | header[7];
    if (length > FrameState::MaxFrameSize || length < HeaderSize) {
        // Its remaining bytes are skipped as garbage by the magic matching.
        state.reset();
        state.strayBytes += HeaderSize;
        return nullptr;
    }

    if (state.counter < length) {
        // Growing keeps the header bytes but may move the storage, so header must not be used
        // after this.
        if (static_cast<std::uint32_t>(state.buffer.size()) != length)
            state.buffer.resize(length);
        readInto(device, state, std::min<qint64>(available, length - state.counter));
    }

    if (state.counter == length) {
        // Only the counter restarts; clearing the buffer too would empty the frame being returned.
        state.counter = 0;
        return &state.buffer;
    }
    return nullptr;
}
