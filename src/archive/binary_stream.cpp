#include "archive/binary_stream.h"

#include "archive/type_registry.h"
#include "pellin_core/date_time.h"
#include "pellin_core/diagnostics.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace Archive {

namespace {

[[noreturn]] void streamError(const char* text)
{
    throw std::runtime_error(text);
}

// QVariant type ids of the version-16 stream form whose payload starts with a
// count. Lists, maps and hashes of variants are read here, element by element,
// so a stored count never reserves more than the stream can hold.
constexpr quint32 VariantMap = 8;
constexpr quint32 VariantList = 9;
constexpr quint32 VariantStringList = 11;
constexpr quint32 VariantBitArray = 13;
constexpr quint32 VariantHash = 28;
constexpr quint32 VariantByteArrayList = 49;
constexpr quint32 VariantPolygon = 71;
constexpr quint32 VariantRegion = 72;
constexpr quint32 VariantPolygonF = 86;
constexpr int MaxVariantDepth = 32;

} // namespace

void configureArchiveDataStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_4); // data-stream version 16: fixed by the file format
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

// ---------------------------------------------------------------------------
// BinaryInStream

BinaryInStream::BinaryInStream()
{
    configureArchiveDataStream(m_stream);
}

BinaryInStream::~BinaryInStream()
{
    close();
}

void BinaryInStream::open(const QString& path, quint16 newestAccepted, QByteArray* headerData)
{
    close();
    m_device = nullptr;
    m_file.setFileName(path);
    if (!m_file.exists())
        streamError("Unable to open file, file doesn't exist");
    if (!m_file.open(QIODevice::ReadOnly))
        streamError("Unable to open file");
    m_stream.setDevice(&m_file);
    configureArchiveDataStream(m_stream);
    m_stream.resetStatus();

    quint64 magic = 0;
    m_stream >> magic;
    if (magic != BinaryMagic)
        streamError("Error file not in valid format");
    quint16 fileVersion = 0;
    m_stream >> fileVersion;
    version = fileVersion;
    QByteArray header;
    m_stream >> header;
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error reading file header");
    if (headerData)
        *headerData = header;
    if (version > newestAccepted)
        throw version_exception(newestAccepted, version);
}

void BinaryInStream::setDevice(QIODevice* device)
{
    m_device = device;
    m_stream.setDevice(device);
    configureArchiveDataStream(m_stream);
    m_stream.resetStatus();
}

void BinaryInStream::close()
{
    if (m_file.isOpen()) {
        if (m_stream.device() == &m_file)
            m_stream.setDevice(nullptr);
        m_file.close();
    }
}

bool BinaryInStream::isValid() const
{
    if (m_device)
        return true;
    return m_file.isOpen() && m_file.isReadable();
}

QIODevice* BinaryInStream::activeDevice() const
{
    return m_device ? m_device : const_cast<QFile*>(&m_file);
}

quint64 BinaryInStream::remainingBound() const
{
    QIODevice* device = activeDevice();
    if (!device || !device->isOpen())
        return 0;
    if (device->isSequential())
        return std::numeric_limits<quint64>::max();
    const qint64 left = device->size() - device->pos();
    return left > 0 ? static_cast<quint64>(left) : 0;
}

bool BinaryInStream::hasFailed() const
{
    return m_stream.status() != QDataStream::Ok;
}

InStream& BinaryInStream::operator>>(qint64& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(qint32& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(qint16& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(qint8& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(quint64& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(quint32& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(quint16& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(quint8& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(float& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(double& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(bool& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QString& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QPoint& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QPointF& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QByteArray& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QUuid& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QDateTime& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QDate& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QTime& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QRect& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QRectF& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QSize& v) { m_stream >> v; return *this; }
InStream& BinaryInStream::operator>>(QSizeF& v) { m_stream >> v; return *this; }

InStream& BinaryInStream::operator>>(QStringList& v)
{
    v.clear();
    quint32 count = 0;
    m_stream >> count;
    if (hasFailed())
        return *this;
    checkCount(count, 4);
    for (quint32 i = 0; i < count && !hasFailed(); ++i) {
        QString s;
        m_stream >> s;
        v.append(s);
    }
    return *this;
}

quint32 BinaryInStream::peekUInt32At(qint64 offset)
{
    char bytes[16];
    QIODevice* device = activeDevice();
    if (!device || device->peek(bytes, offset + 4) != offset + 4)
        return 0;
    return (quint32(quint8(bytes[offset])) << 24) | (quint32(quint8(bytes[offset + 1])) << 16)
        | (quint32(quint8(bytes[offset + 2])) << 8) | quint32(quint8(bytes[offset + 3]));
}

InStream& BinaryInStream::operator>>(QVariant& v)
{
    readVariant(v, 0);
    return *this;
}

void BinaryInStream::readVariant(QVariant& v, int depth)
{
    v = QVariant();
    if (hasFailed())
        return;
    if (depth > MaxVariantDepth)
        streamError("Error reading from file");

    const quint32 typeId = peekUInt32At(0);
    switch (typeId) {
    case VariantList:
    case VariantMap:
    case VariantHash: {
        quint32 id = 0;
        qint8 isNull = 0;
        m_stream >> id >> isNull;
        const quint32 count = readCount(id == VariantList ? 5 : 9);
        if (id == VariantList) {
            QVariantList list;
            for (quint32 i = 0; i < count && !hasFailed(); ++i) {
                QVariant element;
                readVariant(element, depth + 1);
                list.append(element);
            }
            v = list;
        } else {
            QVariantMap map;
            QVariantHash hash;
            for (quint32 i = 0; i < count && !hasFailed(); ++i) {
                QString key;
                QVariant value;
                m_stream >> key;
                readVariant(value, depth + 1);
                if (id == VariantMap)
                    map.insert(key, value);
                else
                    hash.insert(key, value);
            }
            v = id == VariantMap ? QVariant(map) : QVariant(hash);
        }
        return;
    }
    case VariantStringList:
    case VariantByteArrayList:
        checkCount(peekUInt32At(5), 4);
        break;
    case VariantPolygon:
        checkCount(peekUInt32At(5), 8);
        break;
    case VariantPolygonF:
    case VariantRegion:
        checkCount(peekUInt32At(5), 16);
        break;
    case VariantBitArray:
        checkCount(peekUInt32At(5) / 8, 1);
        break;
    default:
        break;
    }
    m_stream >> v;
}

void BinaryInStream::beginTag(std::uint32_t code)
{
    qint16 tag = 0;
    m_stream >> tag;
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error reading from file");
    if (static_cast<quint16>(tag) != code) {
        const QString text = QStringLiteral("Tag mismatch when trying to read opening tag %1").arg(typeName(code));
        throw std::runtime_error(text.toStdString());
    }
}

void BinaryInStream::endTag(std::uint32_t)
{
    // No bytes; but a section whose values ran past the end of the data is
    // reported here rather than handed on as zeros.
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error reading from file");
}

std::uint32_t BinaryInStream::peekTag()
{
    char bytes[2];
    QIODevice* device = activeDevice();
    if (hasFailed() || !device || device->peek(bytes, 2) != 2)
        streamError("Error reading from file");
    return (quint32(quint8(bytes[0])) << 8) | quint32(quint8(bytes[1]));
}

void BinaryInStream::readRaw(char* buffer, qint64 count)
{
    constexpr qint64 Chunk = qint64(1) << 30;
    for (qint64 done = 0; done < count;) {
        const int part = static_cast<int>(std::min(Chunk, count - done));
        if (m_stream.readRawData(buffer + done, part) != part) {
            m_stream.setStatus(QDataStream::ReadPastEnd);
            std::fill(buffer + done, buffer + count, 0);
            return;
        }
        done += part;
    }
}

// ---------------------------------------------------------------------------
// BinaryOutStream

BinaryOutStream::BinaryOutStream(quint16 version)
    : OutStream(version)
{
    configureArchiveDataStream(m_stream);
}

BinaryOutStream::~BinaryOutStream()
{
    try {
        close();
    } catch (...) {
        // Callers that must know close the stream themselves first.
    }
}

void BinaryOutStream::open(const QString& path, const QByteArray& headerData)
{
    m_device = nullptr;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        streamError("Unable to open file");
    m_stream.setDevice(&m_file);
    configureArchiveDataStream(m_stream);
    m_stream.resetStatus();
    m_stream << BinaryMagic << version << headerData;
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error writing to file");
}

void BinaryOutStream::setDevice(QIODevice* device)
{
    m_device = device;
    m_stream.setDevice(device);
    configureArchiveDataStream(m_stream);
    m_stream.resetStatus();
}

void BinaryOutStream::close()
{
    if (!m_file.isOpen())
        return;
    if (m_stream.status() != QDataStream::Ok) {
        m_stream.setDevice(nullptr);
        m_file.close();
        streamError("Error writing to file");
    }
    m_stream.setDevice(nullptr);
    // The tail of the data still sits in the file's buffer: a full disk shows
    // only here, and a file that lost it must not pass for a good one.
    const bool flushed = m_file.flush();
    if (!flushed)
        _gDebugPrint("BinaryOutStream file flush failed");
    std::fflush(nullptr);
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        streamError("Error writing to file");
}

bool BinaryOutStream::isValid() const
{
    // Only a member file counts: a stream pointed at another device (a memory
    // buffer) answers false although its writes succeed.
    return m_file.isOpen() && m_file.isWritable();
}

OutStream& BinaryOutStream::operator<<(qint64 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(qint32 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(qint16 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(qint8 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(quint64 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(quint32 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(quint16 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(quint8 v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(float v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(double v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(bool v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QString& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QPoint& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QPointF& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QByteArray& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QUuid& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QDateTime& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QDate& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QTime& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QRect& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QRectF& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QSize& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QSizeF& v) { m_stream << v; return *this; }
OutStream& BinaryOutStream::operator<<(const QVariant& v) { m_stream << v; return *this; }

OutStream& BinaryOutStream::operator<<(const QStringList& v)
{
    m_stream << static_cast<quint32>(v.size());
    for (const QString& s : v)
        m_stream << s;
    return *this;
}

void BinaryOutStream::beginTag(std::uint32_t code, bool)
{
    m_stream << static_cast<qint16>(code);
}

void BinaryOutStream::endTag(std::uint32_t)
{
}

void BinaryOutStream::writeRaw(const char* data, qint64 count)
{
    constexpr qint64 Chunk = qint64(1) << 30;
    for (qint64 done = 0; done < count;) {
        const int part = static_cast<int>(std::min(Chunk, count - done));
        if (m_stream.writeRawData(data + done, part) != part) {
            m_stream.setStatus(QDataStream::WriteFailed);
            return;
        }
        done += part;
    }
}

} // namespace Archive
