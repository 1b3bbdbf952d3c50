#pragma once

// Binary archive streams: QDataStream at data-stream version 16 (Qt 5.4),
// big-endian, doubles for floats. Files start with an 8-byte magic, the
// archive version, and an optional block of header data.

#include "archive/archive_data_stream.h"
#include "archive/stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>

namespace Archive {

constexpr quint64 BinaryMagic = 0x5C5CFF335C5C33FFull;

class BinaryInStream : public InStream
{
public:
    BinaryInStream();
    ~BinaryInStream() override;

    // Opens the file and reads its header. Throws the stream errors, or
    // version_exception when the file's version is above `newestAccepted`.
    void open(const QString& path, quint16 newestAccepted, QByteArray* headerData = nullptr);
    // Reads from the device instead of a file; no header is read.
    void setDevice(QIODevice* device);
    void close();

    bool isValid() const override;

    InStream& operator>>(qint64& v) override;
    InStream& operator>>(qint32& v) override;
    InStream& operator>>(qint16& v) override;
    InStream& operator>>(qint8& v) override;
    InStream& operator>>(quint64& v) override;
    InStream& operator>>(quint32& v) override;
    InStream& operator>>(quint16& v) override;
    InStream& operator>>(quint8& v) override;
    InStream& operator>>(float& v) override;
    InStream& operator>>(double& v) override;
    InStream& operator>>(bool& v) override;
    InStream& operator>>(QString& v) override;
    InStream& operator>>(QPoint& v) override;
    InStream& operator>>(QPointF& v) override;
    InStream& operator>>(QByteArray& v) override;
    InStream& operator>>(QUuid& v) override;
    InStream& operator>>(QDateTime& v) override;
    InStream& operator>>(QDate& v) override;
    InStream& operator>>(QTime& v) override;
    InStream& operator>>(QRect& v) override;
    InStream& operator>>(QRectF& v) override;
    InStream& operator>>(QSize& v) override;
    InStream& operator>>(QSizeF& v) override;
    InStream& operator>>(QVariant& v) override;
    InStream& operator>>(QStringList& v) override;
    using InStream::operator>>;

    void beginTag(std::uint32_t code) override;
    void endTag(std::uint32_t code) override;
    std::uint32_t peekTag() override;
    void readRaw(char* buffer, qint64 count) override;
    quint64 remainingBound() const override;
    bool hasFailed() const override;

private:
    QIODevice* activeDevice() const;
    // Reads one stored variant of the listed types (stored_variant_types.h).
    void readVariant(QVariant& v, int depth);
    void readVariantValue(QVariant& v, QMetaType type, bool isNull);

    // A file of up to a few megabytes is read whole and its common values
    // decoded from memory: value by value, the data stream's operators and
    // the file's buffer cost more than the bytes. Decoded as QDataStream at
    // version 16 decodes them, failures included (the stream's status).
    bool inMemory() const { return m_stream.device() == &m_memoryDevice; }
    // The next count bytes, or null (and the stream past its end) when fewer
    // remain; what remains is then consumed, as the stream would.
    const char* takeBytes(qint64 count);
    // Big-endian, as QDataStream reads it; zero past the end.
    template <class T>
    void takeWhole(T& v);
    // A value only QDataStream decodes, read where the memory's reading stands.
    template <class V>
    void takeThroughStream(V& v);

    QFile m_file;
    // The opened file's size, read once: asking the file for it is a system
    // call, and every count read is checked against what remains.
    qint64 m_fileSize = 0;
    QIODevice* m_device = nullptr;
    QByteArray m_memory;
    qint64 m_at = 0;
    QBuffer m_memoryDevice;
    QDataStream m_stream;
};

class BinaryOutStream : public OutStream
{
public:
    explicit BinaryOutStream(quint16 version = CurrentArchiveVersion);
    ~BinaryOutStream() override;

    // Creates or truncates the file and writes the header; a null header
    // block is stored as length 0xFFFFFFFF.
    void open(const QString& path, const QByteArray& headerData = QByteArray());
    // Writes into the device instead of a file; no header is written.
    void setDevice(QIODevice* device);
    // Throws "Error writing to file" when any write or the flush failed.
    void close();
    // True while a member file is open for writing.
    bool isValid() const override;

    OutStream& operator<<(qint64 v) override;
    OutStream& operator<<(qint32 v) override;
    OutStream& operator<<(qint16 v) override;
    OutStream& operator<<(qint8 v) override;
    OutStream& operator<<(quint64 v) override;
    OutStream& operator<<(quint32 v) override;
    OutStream& operator<<(quint16 v) override;
    OutStream& operator<<(quint8 v) override;
    OutStream& operator<<(float v) override;
    OutStream& operator<<(double v) override;
    OutStream& operator<<(bool v) override;
    OutStream& operator<<(const QString& v) override;
    OutStream& operator<<(const QPoint& v) override;
    OutStream& operator<<(const QPointF& v) override;
    OutStream& operator<<(const QByteArray& v) override;
    OutStream& operator<<(const QUuid& v) override;
    OutStream& operator<<(const QDateTime& v) override;
    OutStream& operator<<(const QDate& v) override;
    OutStream& operator<<(const QTime& v) override;
    OutStream& operator<<(const QRect& v) override;
    OutStream& operator<<(const QRectF& v) override;
    OutStream& operator<<(const QSize& v) override;
    OutStream& operator<<(const QSizeF& v) override;
    OutStream& operator<<(const QVariant& v) override;
    OutStream& operator<<(const QStringList& v) override;
    using OutStream::operator<<;

    void beginTag(std::uint32_t code, bool container) override;
    void endTag(std::uint32_t code) override;
    void writeRaw(const char* data, qint64 count) override;

private:
    // A file's bytes gather in memory and go to the file a large block at a
    // time: written value by value, the file's own buffer cost more than the
    // encoding.
    void spillIfFull();
    void spill();
    bool gathering() const { return m_stream.device() == &m_pendingDevice; }
    // Room for count more bytes at the end of what is gathered.
    char* reserveBytes(qint64 count);
    // Big-endian, as QDataStream writes it.
    template <class T>
    void putWhole(T v);
    // A value only QDataStream encodes, written where the gathered bytes end.
    template <class V>
    void putThroughStream(const V& v);

    QFile m_file;
    QIODevice* m_device = nullptr;
    QByteArray m_pending;
    qint64 m_used = 0;
    QBuffer m_pendingDevice;
    QDataStream m_stream;
};

} // namespace Archive
