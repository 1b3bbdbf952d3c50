/*
 * Allocates pixel memory or wraps memory the caller owns, and answers where a plane's rows start
 * and how far apart they are. The constructors make empty shared internals first and then hand
 * over to one of the three initialise methods, which check the request before they write anything,
 * so a refused one leaves the image as it was. Those internals are shared by copies, so an
 * initialise or fill through one handle shows in the others. The accessors prefer a plane's
 * external pointer and fall back to its own data when that is null.
 */
#include "pellin_core/image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr int MaxHeight = 268435455;

// ((width x bits per pixel + 31) / 8) rounded down to a multiple of 4; -1 when
// the product passes the int range.
int alignedBytesPerLine(int width, int depth)
{
    // Worked in 64 bits so that the product cannot wrap before it is tested. A grey row of 3
    // pixels has 24 bits: (24 + 31) / 8 is 6, and clearing the two low bits gives 4.
    const long long bits = static_cast<long long>(width) * depth;
    if (bits > INT_MAX)
        return -1;
    return static_cast<int>(((bits + 31) / 8) & ~3LL);
}

} // namespace

Image::Image()
    : m_d(std::make_shared<Internals>())
{
}

Image::Image(int width, int height, int format)
    : Image()
{
    initialise(width, height, format);
}

Image::Image(void* data, int width, int height, int format)
    : Image()
{
    initialise(data, width, height, 0, format);
}

Image::Image(void* data, int width, int height, int bytesPerLine, int format)
    : Image()
{
    initialise(data, width, height, bytesPerLine, format);
}

Image::Image(const std::vector<void*>& planes, int width, int height, const std::vector<int>& bytesPerLine,
             int format)
    : Image()
{
    initialise(planes, width, height, bytesPerLine, format);
}

void Image::initialise(int width, int height, int format)
{
    if (width <= 0 || height <= 0 || !isPacked(format) || height > MaxHeight)
        return;
    const int lineBytes = alignedBytesPerLine(width, depthForFormat(format));
    // A negative lineBytes is the overflow answer. The total is held to the int range because
    // byteCount multiplies the same two numbers as int.
    if (lineBytes <= 0 || static_cast<long long>(height) * lineBytes > INT_MAX)
        return;
    Internals& d = *m_d;
    try {
        d.planes.resize(1);
        Plane& plane = d.planes.front();
        plane.external = nullptr;
        plane.data.resize(static_cast<std::size_t>(lineBytes) * static_cast<std::size_t>(height), 0);
        plane.bytesPerLine = lineBytes;
    } catch (const std::bad_alloc&) {
        // Without planes isNull answers true, whatever width, height and format still hold from
        // before.
        d.planes.clear();
        return;
    }
    d.width = width;
    d.height = height;
    d.format = format;
}

void Image::initialise(void* data, int width, int height, int bytesPerLine, int format)
{
    if (!isPacked(format) || !data || width <= 0 || height <= 0 || height > MaxHeight)
        return;
    const int depth = depthForFormat(format);
    const long long rowBits = static_cast<long long>(width) * depth;
    if (rowBits > INT_MAX)
        return;
    if (bytesPerLine <= 0)
        bytesPerLine = alignedBytesPerLine(width, depth);
    // The caller's rows may be tighter than the 4-byte alignment but not shorter than their
    // pixels: 3 grey pixels pass with 3 bytes per line and fail with 2.
    if (bytesPerLine < rowBits / 8 || static_cast<long long>(height) * bytesPerLine > INT_MAX)
        return;
    Internals& d = *m_d;
    d.planes.assign(1, Plane());
    d.planes.front().external = static_cast<std::uint8_t*>(data);
    d.planes.front().bytesPerLine = bytesPerLine;
    d.width = width;
    d.height = height;
    d.format = format;
}

void Image::initialise(const std::vector<void*>& planes, int width, int height, const std::vector<int>& bytesPerLine,
                       int format)
{
    if (!isPlanar(format) || planes.size() != bytesPerLine.size())
        return;
    Internals& d = *m_d;
    if (!planes.empty()) {
        d.planes.assign(planes.size(), Plane());
        for (std::size_t i = 0; i < planes.size(); ++i) {
            d.planes[i].external = static_cast<std::uint8_t*>(planes[i]);
            d.planes[i].bytesPerLine = bytesPerLine[i];
        }
    }
    d.width = width;
    d.height = height;
    d.format = format;
}

bool Image::isNull() const
{
    return m_d->planes.empty() || m_d->width == 0 || m_d->height == 0 || m_d->format == FormatNone;
}

std::uint8_t* Image::bits(int plane)
{
    if (plane < 0 || plane >= getPlaneCount())
        return nullptr;
    Plane& p = m_d->planes[static_cast<std::size_t>(plane)];
    return p.external ? p.external : p.data.data();
}

const std::uint8_t* Image::bits(int plane) const
{
    if (plane < 0 || plane >= getPlaneCount())
        return nullptr;
    const Plane& p = m_d->planes[static_cast<std::size_t>(plane)];
    return p.external ? p.external : p.data.data();
}

int Image::bytesPerLine(int plane) const
{
    if (plane < 0 || plane >= getPlaneCount())
        return 0;
    return m_d->planes[static_cast<std::size_t>(plane)].bytesPerLine;
}

int Image::byteCount(int plane) const
{
    if (!isPacked(m_d->format) || m_d->planes.empty() || m_d->width == 0 || m_d->height == 0)
        return 0;
    if (plane < 0 || plane >= getPlaneCount())
        return 0;
    return m_d->height * m_d->planes[static_cast<std::size_t>(plane)].bytesPerLine;
}

void Image::fill(std::uint32_t value)
{
    const Internals& d = *m_d;
    if (!isPacked(d.format) || d.planes.empty() || d.width == 0 || d.height == 0)
        return;
    // Done before the test for 0: a value of 0 becomes 0xFF000000 in this format and takes the row
    // loop, not the memset.
    if (d.format == FormatRgb32)
        value |= 0xFF000000u;
    std::uint8_t* base = bits(0);
    const int lineBytes = bytesPerLine(0);
    if (!base)
        return;
    if (d.format == FormatGrayscale8 || value == 0) {
        // One memset covers the whole block, row padding included. Only the low byte counts, so a
        // grey image filled with 0x1234 holds 0x34.
        std::memset(base, static_cast<int>(value & 0xFF), static_cast<std::size_t>(d.height) * lineBytes);
        return;
    }
    // Row by row, so the padding of caller-owned rows stays untouched and every row gets its pixels.
    // Caller-owned pixels need not be aligned for 32-bit access, hence the copies.
    for (int y = 0; y < d.height; ++y) {
        std::uint8_t* row = base + static_cast<std::size_t>(y) * lineBytes;
        for (int x = 0; x < d.width; ++x)
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &value, 4);
    }
}

bool Image::isPacked(int format)
{
    return format == FormatRgb32 || format == FormatArgb32 || format == FormatGrayscale8;
}

bool Image::isPlanar(int format)
{
    // Relies on the planar formats being numbered without gaps, 25 to 27; a new one outside that
    // run needs its own test.
    return format >= FormatYuv420Planar && format <= FormatYuv444Planar;
}

int Image::depthForFormat(int format)
{
    switch (format) {
    case FormatRgb32:
    case FormatArgb32:
        return 32;
    case FormatGrayscale8:
        return 8;
    default:
        return 0;
    }
}
