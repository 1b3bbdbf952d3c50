/*
 * Streams, compares and edits a particle system whose texture is stored as width, height, format
 * and raw pixel bytes. load checks those four against each other before it builds an image. merge
 * and apply treat the record as a whole, and both rely on a default-constructed one meaning no
 * common value.
 */
#include "model/programming/particle_system.h"

#include "archive/stream.h"

#include <QByteArray>

#include <cstring>
#include <stdexcept>

namespace {

// The byte count of a packed image of that size and format as Image lays it
// out (rows padded to 4 bytes); -1 when no such image can be made.
qint64 packedImageBytes(qint32 width, qint32 height, quint32 format)
{
    // The format is bounded before the cast, so the value handed on as an int is never negative.
    if (width <= 0 || height <= 0 || format > 0x7FFFFFFFu || !Image::isPacked(static_cast<int>(format)))
        return -1;
    const qint64 bits = static_cast<qint64>(width) * Image::depthForFormat(static_cast<int>(format));
    // Rounds the bits up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 8
    // = 12 bytes, not 9.
    const qint64 lineBytes = ((bits + 31) / 8) & ~qint64(3);
    return lineBytes * height;
}

bool sameTexture(const Image& a, const Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.getFormat() != b.getFormat())
        return false;
    const int count = a.byteCount();
    if (count != b.byteCount())
        return false;
    // Empty images of equal size and format match without touching their pixel pointers.
    if (count == 0)
        return true;
    return std::memcmp(a.bits(), b.bits(), static_cast<std::size_t>(count)) == 0;
}

} // namespace

void ParticleSystem::load(Archive::InStream& in)
{
    in >> i1 >> i2 >> i3 >> s1 >> f1;

    qint32 width = 0;
    qint32 height = 0;
    quint32 format = 0;
    QByteArray pixels;
    in >> width >> height >> format >> pixels;
    // No bytes together with an impossible size or format means no texture. No bytes with a valid
    // size, or bytes with an impossible one, fail the check below.
    if (pixels.isEmpty() && packedImageBytes(width, height, format) < 0) {
        texture = Image();
    } else {
        // The bytes were read already, so the image is no larger than the input.
        if (packedImageBytes(width, height, format) != pixels.size())
            throw std::runtime_error("Error reading from file");
        Image image(width, height, static_cast<int>(format));
        // The copy writes as many bytes as were read, so the image must hold exactly that many.
        if (image.byteCount() != pixels.size())
            throw std::runtime_error("Error reading from file");
        std::memcpy(image.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
        texture = image;
    }

    in >> colour1 >> p1 >> p2 >> f2 >> f3 >> f4 >> f5 >> p3 >> f6 >> f7 >> f8 >> f9 >> f10 >> f11 >> f12 >> f13
        >> colour2 >> colour3;
    // Earlier versions do not store the flag; it is set to false so that no value from before the
    // load remains.
    if (in.version >= 90)
        in >> flag;
    else
        flag = false;
    in >> s2 >> f14 >> f15 >> f16;
}

void ParticleSystem::save(Archive::OutStream& out) const
{
    out << i1 << i2 << i3 << s1 << f1;
    const int count = texture.byteCount();
    // Without pixels an empty array is written, which load turns back into an empty image.
    const QByteArray pixels = count > 0 ? QByteArray(reinterpret_cast<const char*>(texture.bits()), count)
                                        : QByteArray();
    out << static_cast<qint32>(texture.getWidth()) << static_cast<qint32>(texture.getHeight())
        << static_cast<quint32>(texture.getFormat()) << pixels;
    out << colour1 << p1 << p2 << f2 << f3 << f4 << f5 << p3 << f6 << f7 << f8 << f9 << f10 << f11 << f12 << f13
        << colour2 << colour3 << flag << s2 << f14 << f15 << f16;
}

bool ParticleSystem::operator==(const ParticleSystem& o) const
{
    // The texture comes last, so pixels are compared only when all other fields agree.
    return i1 == o.i1 && i2 == o.i2 && i3 == o.i3 && s1 == o.s1 && f1 == o.f1 && colour1 == o.colour1
        && p1 == o.p1 && p2 == o.p2 && f2 == o.f2 && f3 == o.f3 && f4 == o.f4 && f5 == o.f5 && p3 == o.p3
        && f6 == o.f6 && f7 == o.f7 && f8 == o.f8 && f9 == o.f9 && f10 == o.f10 && f11 == o.f11 && f12 == o.f12
        && f13 == o.f13 && colour2 == o.colour2 && colour3 == o.colour3 && flag == o.flag && s2 == o.s2
        && f14 == o.f14 && f15 == o.f15 && f16 == o.f16 && sameTexture(texture, o.texture);
}

// One differing field resets the whole summary to the default. It then stays default whatever else
// is merged.
void ParticleSystem::merge(const ParticleSystem& other)
{
    if (!(*this == other))
        *this = ParticleSystem();
}

void ParticleSystem::apply(const ParticleSystem& edit)
{
    // A default edit is what merge leaves for differing systems, so it changes nothing.
    if (edit == ParticleSystem() || edit == *this)
        return;
    *this = edit;
}
