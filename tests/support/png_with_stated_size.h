#pragma once

// A whole PNG whose header states another size, its header's check sum made
// right again, so that only the stated size is wrong: what a reader believes
// before it decodes anything.

#include <QByteArray>

#include <cstdint>

namespace TestSupport {

// The PNG check sum of a chunk's type and data (reflected CRC-32).
inline std::uint32_t pngChunkCrc(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The header chunk follows the 8-byte signature: its length (4), type (4),
// width and height (4 each) and five more bytes, then its check sum.
inline QByteArray pngWithStatedSize(QByteArray png, std::uint32_t width, std::uint32_t height)
{
    if (png.size() < 33)
        return png;
    const auto put = [&png](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, pngChunkCrc(png.mid(12, 17)));
    return png;
}

} // namespace TestSupport
