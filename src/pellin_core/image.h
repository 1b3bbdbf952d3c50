#pragma once

// A lightweight shared pixel buffer that the media decoder, the timeline
// renderer and the project's image data fill and read without QImage: one
// plane for the packed formats, three for the decoder's planar YUV output.
//
// Copying an Image shares its pixels (the internals are reference-counted
// atomically, so handles may be copied and released on any thread); the
// pixels carry no lock, so one thread writes an image at a time.

#include <cstdint>
#include <memory>
#include <vector>

class Image
{
public:
    // Numbered as Qt's image formats where they exist.
    enum Format : int {
        FormatNone = 0,
        FormatRgb32 = 4,         // 32-bit RGB, alpha byte set
        FormatArgb32 = 5,        // 32-bit ARGB
        FormatGrayscale8 = 24,   // 8-bit grey
        FormatYuv420Planar = 25, // the media decoder's three-plane layouts
        FormatYuv422Planar = 26,
        FormatYuv444Planar = 27,
    };

    struct Plane
    {
        std::vector<std::uint8_t> data;
        // Caller-owned pixels, used instead of `data` when set.
        std::uint8_t* external = nullptr;
        int bytesPerLine = 0;
    };

    struct Internals
    {
        int format = FormatNone;
        int width = 0;
        int height = 0;
        std::vector<Plane> planes;
    };

    // An empty image: format 0, no planes.
    Image();
    // An owned single plane of that size and format (null when the request is invalid).
    Image(int width, int height, int format);
    // Caller-owned pixels; a bytes per line of 0 or less stands for the aligned value.
    Image(void* data, int width, int height, int format);
    Image(void* data, int width, int height, int bytesPerLine, int format);
    // Caller-owned planes of a planar format.
    Image(const std::vector<void*>& planes, int width, int height, const std::vector<int>& bytesPerLine, int format);

    // Allocates one owned plane; rows start at multiples of 4 bytes, new bytes
    // are zero and existing bytes stay. An invalid request leaves the image
    // unchanged; when memory runs out the image becomes null.
    void initialise(int width, int height, int format);
    // Refers to caller-owned pixels, which must outlive their use.
    void initialise(void* data, int width, int height, int bytesPerLine, int format);
    // Refers to caller-owned planes (planar formats only; both lists of one length).
    void initialise(const std::vector<void*>& planes, int width, int height, const std::vector<int>& bytesPerLine,
                    int format);

    bool isNull() const;
    int getFormat() const { return m_d->format; }
    int getWidth() const { return m_d->width; }
    int getHeight() const { return m_d->height; }
    int getPlaneCount() const { return static_cast<int>(m_d->planes.size()); }

    // Null for a plane index out of range.
    std::uint8_t* bits(int plane = 0);
    const std::uint8_t* bits(int plane = 0) const;
    // 0 for a plane index out of range.
    int bytesPerLine(int plane = 0) const;
    // Height times the plane's bytes per line, for the packed formats only.
    int byteCount(int plane = 0) const;

    // Sets every pixel of a packed image: format 4 forces the alpha byte to
    // 255; the grey format and the value 0 set every byte to the low byte.
    void fill(std::uint32_t value);

    static bool isPacked(int format);
    static bool isPlanar(int format);
    // Bits per pixel of the packed formats, 0 for every other format.
    static int depthForFormat(int format);

private:
    std::shared_ptr<Internals> m_d;
};
