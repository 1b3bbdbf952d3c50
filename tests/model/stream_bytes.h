#pragma once

// Builds archive stream bytes by hand, in the binary form (big-endian,
// QDataStream strings), and reads or writes objects over memory buffers at a
// chosen archive version.

#include "archive/binary_stream.h"
#include "archive/text_stream.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstring>

namespace TestBytes {

class Bytes
{
public:
    Bytes& u8(std::uint8_t v) { return put(v, 1); }
    Bytes& u16(std::uint16_t v) { return put(v, 2); }
    Bytes& u32(std::uint32_t v) { return put(v, 4); }
    Bytes& u64(std::uint64_t v) { return put(v, 8); }
    Bytes& i32(std::int32_t v) { return put(static_cast<std::uint32_t>(v), 4); }
    // A begin tag: the code as a signed 16-bit value.
    Bytes& tag(std::uint16_t code) { return put(code, 2); }
    Bytes& f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        return put(bits, 8);
    }
    // A string: its byte count, then UTF-16 code units big-endian.
    Bytes& str(const QString& text)
    {
        u32(static_cast<std::uint32_t>(text.size() * 2));
        for (QChar c : text)
            u16(c.unicode());
        return *this;
    }
    // A null string: the count 0xFFFFFFFF and no data.
    Bytes& nullStr() { return u32(0xFFFFFFFFu); }
    Bytes& raw(const QByteArray& bytes)
    {
        data.append(bytes);
        return *this;
    }

    QByteArray data;

private:
    Bytes& put(std::uint64_t v, int size)
    {
        for (int i = size - 1; i >= 0; --i)
            data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
};

// Loads `object` from the bytes as data of the given archive version, as the
// array reader would for an object with that id; fails the test unless every
// byte was read.
template <class T>
void loadFrom(T& object, const QByteArray& bytes, quint16 version, std::uint32_t objectId = 0xFFFFFFFFu)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = version;
    if (objectId != 0xFFFFFFFFu)
        in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(objectId));
    object.load(in);
    if (buffer.bytesAvailable() != 0)
        throw std::runtime_error("bytes left unread");
}

// Saves `object` as the current program writes it; with its secrets
// readable, as the copy for a controller gets them, when asked.
template <class T>
QByteArray saveToBytes(const T& object, Archive::SecretForm secretForm = Archive::SecretForm::Scrambled)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.secretForm = secretForm;
    out.setDevice(&buffer);
    object.save(out);
    return bytes;
}

// Saves `object` into a text stream file and loads it back into `loaded`.
template <class T>
void textRoundTrip(const T& object, T& loaded)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("object.tarnt");
    {
        Archive::TextOutStream out;
        out.open(path);
        out.beginTag(T::_getClassTag(), true);
        object.save(out);
        out.endTag(T::_getClassTag());
        out.close();
    }
    Archive::TextInStream in;
    in.open(path, Archive::CurrentArchiveVersion);
    in.beginTag(T::_getClassTag());
    loaded.load(in);
    in.endTag(T::_getClassTag());
    in.close();
}

} // namespace TestBytes
