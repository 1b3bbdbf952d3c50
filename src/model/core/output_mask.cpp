#include "model/core/output_mask.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Bytes per row of the 8-bit mask of a width (rows padded to 4 bytes), and
// the bytes of the whole mask; 0 for a target of no size.
quint64 maskRowBytes(int width)
{
    return width > 0 ? ((quint64(width) * 8 + 31) / 8) & ~quint64(3) : 0;
}

quint64 maskByteCount(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return 0;
    return maskRowBytes(size.width()) * quint64(size.height());
}

} // namespace

void OutputMask::load(Archive::InStream& in)
{
    load(in, QSize());
}

void OutputMask::load(Archive::InStream& in, const QSize& size)
{
    in >> kind >> flag;
    if (kind == ImageMask) {
        if (in.version >= 178)
            in >> image;
        in >> fileName;
    } else if (kind == ParameterMask) {
        in >> parameter1 >> parameter2;
    }
    pixels = Image();
    if (kind != ParameterMask && kind != ImageMask)
        return;

    const quint64 bytes = maskByteCount(size);
    if (bytes == 0)
        return;
    // The mask cannot be larger than what is left of the stream.
    in.checkCount(bytes, 1);
    Image mask(size.width(), size.height(), Image::FormatGrayscale8);
    if (mask.isNull() || quint64(mask.byteCount()) != bytes)
        throw std::runtime_error("Error reading from file");
    in.readRaw(reinterpret_cast<char*>(mask.bits()), static_cast<qint64>(bytes));
    pixels = mask;
}

void OutputMask::saveFields(Archive::OutStream& out) const
{
    out << kind << flag;
    if (kind == ImageMask)
        out << image << fileName;
    else if (kind == ParameterMask)
        out << parameter1 << parameter2;
}

void OutputMask::save(Archive::OutStream& out) const
{
    saveFields(out);
    if ((kind == ParameterMask || kind == ImageMask) && pixels.byteCount() > 0)
        out.writeRaw(reinterpret_cast<const char*>(pixels.bits()), pixels.byteCount());
}

void OutputMask::save(Archive::OutStream& out, const QSize& targetSize) const
{
    saveFields(out);
    if (kind != ParameterMask && kind != ImageMask)
        return;
    const quint64 bytes = maskByteCount(targetSize);
    if (bytes == 0)
        return;
    if (pixels.getFormat() == Image::FormatGrayscale8 && pixels.getWidth() == targetSize.width()
        && pixels.getHeight() == targetSize.height() && quint64(pixels.byteCount()) == bytes) {
        out.writeRaw(reinterpret_cast<const char*>(pixels.bits()), static_cast<qint64>(bytes));
        return;
    }
    // A mask of another size (the target was resized): write what a loader of
    // this target reads, so the stream stays readable.
    const quint64 rowBytes = maskRowBytes(targetSize.width());
    std::vector<char> buffer(static_cast<std::size_t>(bytes), 0);
    if (pixels.getFormat() == Image::FormatGrayscale8 && pixels.bits()) {
        const int rows = std::min(pixels.getHeight(), targetSize.height());
        const quint64 copy = std::min<quint64>(rowBytes, quint64(std::min(pixels.getWidth(), targetSize.width())));
        for (int y = 0; y < rows; ++y)
            std::memcpy(buffer.data() + quint64(y) * rowBytes, pixels.bits() + qint64(y) * pixels.bytesPerLine(),
                        static_cast<std::size_t>(copy));
    }
    out.writeRaw(buffer.data(), static_cast<qint64>(bytes));
}

void OutputMask::loadRecord(Archive::InStream& in, const QSize& targetSize)
{
    in.beginTag(_getClassTag());
    load(in, targetSize);
    in.endTag(_getClassTag());
}

void OutputMask::saveRecord(Archive::OutStream& out, const QSize& targetSize) const
{
    out.beginTag(_getClassTag(), true);
    save(out, targetSize);
    out.endTag(_getClassTag());
}

void OutputMask::clear()
{
    kind = NoMask;
    parameter1 = 0;
    parameter2 = 0;
    fileName.clear();
    image = QUuid();
    pixels = Image();
}
