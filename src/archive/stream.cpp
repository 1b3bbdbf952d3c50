/*
 * Implements the composite reads and writes that the binary and text streams share, building each
 * from the virtual primitives. Every reader mirrors its writer's tags, field order and widths, so
 * the two must change together. Sizes read from a stream pass through checkCount before memory is
 * reserved for them.
 */
#include "archive/stream.h"

#include "pellin_core/date_time.h"

#include <QString>

#include <utility>
#include <vector>

namespace Archive {

// Only the count is stored, not the unit: 5 seconds and 5 milliseconds look alike in the stream.
InStream& InStream::operator>>(std::chrono::seconds& v)
{
    qint64 count = 0;
    *this >> count;
    v = std::chrono::seconds(count);
    return *this;
}

InStream& InStream::operator>>(std::chrono::milliseconds& v)
{
    qint64 count = 0;
    *this >> count;
    v = std::chrono::milliseconds(count);
    return *this;
}

InStream& InStream::operator>>(Pellin::Bitvector& v)
{
    beginTag(TagBitvector);
    quint32 bits = 0;
    *this >> bits;
    // Widened first, since a bit count near the 32-bit limit would wrap when 7 is added; 10 bits
    // give 17 / 8 = 2 bytes.
    const quint64 bytes = (quint64(bits) + 7) / 8;
    checkCount(bytes, 1);
    std::vector<std::uint8_t> buffer(bytes);
    readRaw(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(bytes));
    v.clear();
    v.resize(bits);
    if (bits)
        bitvectorFromBytes(v, buffer.data());
    endTag(TagBitvector);
    return *this;
}

InStream& InStream::operator>>(DateTime& v)
{
    beginTag(TagDateTime);
    *this >> v.seconds_ >> v.minutes_ >> v.hours_ >> v.dayOfWeek_ >> v.day_ >> v.month_ >> v.year_;
    endTag(TagDateTime);
    return *this;
}

void InStream::checkCount(quint64 count, quint64 minElementSize) const
{
    // A failed read can leave the count at 0, which would pass the test below.
    if (hasFailed())
        throw std::runtime_error("Error reading from file");
    if (minElementSize == 0)
        minElementSize = 1;
    const quint64 remaining = remainingBound();
    // Dividing avoids the overflow a product could have: with 10 bytes left and elements of 4, a
    // count of 2 passes and 3 throws.
    if (count > remaining / minElementSize)
        throw std::runtime_error("Error reading from file");
}

quint32 InStream::readCount(quint64 minElementSize)
{
    quint32 count = 0;
    *this >> count;
    checkCount(count, minElementSize);
    return count;
}

void InStream::setOOBData(int index, const QVariant& value)
{
    if (index < 0)
        return;
    // Gaps are filled with invalid values, so a reader cannot tell an unset index from one out of
    // range.
    while (m_oob.size() <= index)
        m_oob.append(QVariant());
    m_oob[index] = value;
}

void InStream::setLoadContext(std::shared_ptr<LoadContext> context)
{
    m_loadContext = std::move(context);
    // The raw link must follow the owning pointer; a null context makes the outer link count as
    // absent.
    m_outerLink.context = m_loadContext.get();
}

QVariant InStream::getOOBData(int index) const
{
    if (index < 0 || index >= m_oob.size())
        return QVariant();
    return m_oob.at(index);
}

OutStream& OutStream::operator<<(const Pellin::Bitvector& v)
{
    beginTag(TagBitvector, true);
    const quint32 bits = static_cast<quint32>(v.size());
    *this << bits;
    std::vector<std::uint8_t> buffer((quint64(bits) + 7) / 8);
    if (!buffer.empty())
        bitvectorToBytes(v, buffer.data());
    writeRaw(reinterpret_cast<const char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    endTag(TagBitvector);
    return *this;
}

OutStream& OutStream::operator<<(const DateTime& v)
{
    beginTag(TagDateTime, true);
    *this << v.seconds_ << v.minutes_ << v.hours_ << v.dayOfWeek_ << v.day_ << v.month_ << v.year_;
    endTag(TagDateTime);
    return *this;
}

OutStream& OutStream::operator<<(const char* v)
{
    return *this << QString::fromUtf8(v);
}

// Lowest byte first whatever the stream's byte order: 258 is written as 2, 1 and six zeros.
void writeBitset64(OutStream& out, std::uint64_t bits)
{
    out.beginTag(TagBitset, true);
    for (int i = 0; i < 8; ++i)
        out << static_cast<quint8>(bits >> (8 * i));
    out.endTag(TagBitset);
}

std::uint64_t readBitset64(InStream& in)
{
    in.beginTag(TagBitset);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        quint8 byte = 0;
        in >> byte;
        // Widened before the shift, which reaches 56 bits and would overrun an int.
        bits |= std::uint64_t(byte) << (8 * i);
    }
    in.endTag(TagBitset);
    return bits;
}

} // namespace Archive
