#pragma once

// Cuts a controller connection's byte stream into NetMessage frames: the
// magic, the 12-byte header with the total length, the body. Partial frames
// wait in the connection's state; bytes that do not start with the magic are
// skipped one by one, and a frame announcing fewer than 12 or more than 10000
// bytes is dropped, after which the reader looks for the magic again.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class QIODevice;

struct FrameState
{
    static constexpr std::size_t MaxFrameSize = 10000;

    // Bytes of the current frame held so far: 0 to 3 while the magic is
    // matched, then up to the frame's total length.
    std::uint32_t counter = 0;
    QByteArray buffer;
    // The bytes skipped since the stream began (those of a dropped frame's
    // header among them): a peer that sends many before its session speaks
    // something else than these messages. Kept across reset(), which drops
    // only the frame under way.
    std::uint64_t strayBytes = 0;

    void reset()
    {
        counter = 0;
        buffer.clear();
    }
};

// Reads only what the device has available, never blocking. Returns the
// complete frame held in the state's buffer (valid until the next call), or
// null when no frame is complete yet.
const QByteArray* readFrame(QIODevice& device, FrameState& state);
