/*
 * Reads and writes archive values as big-endian QDataStream encodings, coding common types by hand
 * against a memory block and passing the rest through the stream. A reader's open checks magic,
 * version and header, and loads a file of up to 64 MiB whole; m_at is then the true read position,
 * and m_memoryDevice is moved to it just for the time the stream reads. A writer's open puts out
 * the same three items and gathers bytes in m_pending, filled up to m_used, until a tag, raw data
 * or close spills them to the file. Failures collect in the status of m_stream, which tags,
 * variants and close turn into exceptions. A writer must be closed explicitly by whoever needs to
 * know that the data reached the file.
 */
#include "archive/binary_stream.h"

#include "archive/stored_variant_types.h"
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

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace Archive {

namespace {

// Declared as never returning, so code after a failed check may count on the check having passed.
[[noreturn]] void streamError(const char* text)
{
    throw std::runtime_error(text);
}

// Lists and maps nest; a file cannot make the reader recurse without end.
constexpr int MaxVariantDepth = 32;
// The fewest bytes a stored variant takes: its type id and null flag.
constexpr quint64 MinVariantSize = 5;

// Throws for a value that streams do not store, looking into lists and maps.
void checkStoredVariant(const QVariant& v, int depth)
{
    // The outermost value has depth 0, so 33 levels pass and the 34th throws. The reader counts in
    // the same way, so nesting accepted here is not refused for its depth on reading.
    if (depth > MaxVariantDepth)
        throw std::runtime_error("Error writing to file");
    const QMetaType type = v.metaType();
    if (!isStoredVariantType(type))
        throw std::runtime_error(
            QStringLiteral("Unexpected variant type %1").arg(QString::fromLatin1(type.name())).toStdString());
    if (type.id() == QMetaType::QVariantList) {
        for (const QVariant& element : v.toList())
            checkStoredVariant(element, depth + 1);
    } else if (type.id() == QMetaType::QVariantMap) {
        // Kept in a local because toMap returns a fresh map on each call: the begin and end
        // iterators must come from one and the same object.
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            checkStoredVariant(it.value(), depth + 1);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// BinaryInStream

// The largest file read whole into memory; a larger one is read through the
// file's buffer, so that opening it never holds its bytes twice.
constexpr qint64 MaxMemoryFileBytes = qint64(64) << 20;

BinaryInStream::BinaryInStream()
{
    configureArchiveDataStream(m_stream);
}

BinaryInStream::~BinaryInStream()
{
    close();
}

// Leaves the stream just behind the header, ready for the first value. Throws when the file is
// missing, cannot be read, has the wrong magic or is newer than newestAccepted; a null headerData
// means the caller does not want the header.
void BinaryInStream::open(const QString& path, quint16 newestAccepted, QByteArray* headerData)
{
    close();
    m_device = nullptr;
    m_file.setFileName(path);
    if (!m_file.exists())
        streamError("Unable to open file, file doesn't exist");
    if (!m_file.open(QIODevice::ReadOnly))
        streamError("Unable to open file");
    m_fileSize = m_file.size();
    m_stream.setDevice(&m_file);
    if (m_fileSize <= MaxMemoryFileBytes) {
        // A file that shrank while read holds what was read: its values end
        // there, as they would reading it through the stream.
        m_memory = m_file.read(m_fileSize);
        if (m_file.error() != QFileDevice::NoError)
            streamError("Error reading from file");
        // Taken from what was really read, so the size agrees with the bytes in memory even when
        // the file became shorter in between.
        m_fileSize = m_memory.size();
        m_at = 0;
        m_memoryDevice.setBuffer(&m_memory);
        m_memoryDevice.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_stream.setDevice(&m_memoryDevice);
    }
    configureArchiveDataStream(m_stream);
    // QDataStream keeps its first error until it is reset; without this, a failure in an earlier
    // file would make the header check below fail for a good one.
    m_stream.resetStatus();

    quint64 magic = 0;
    takeWhole(magic);
    if (magic != BinaryMagic)
        streamError("Error file not in valid format");
    quint16 fileVersion = 0;
    takeWhole(fileVersion);
    version = fileVersion;
    QByteArray header;
    *this >> header;
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error reading file header");
    if (headerData)
        *headerData = header;
    // Checked last, after the header has been handed out, so a caller that catches this exception
    // still has the header data of the newer file.
    if (version > newestAccepted)
        throw version_exception(newestAccepted, version);
}

// Reads from the device's current position and expects no magic, version or header there. The
// device stays the caller's: close neither closes nor deletes it, and it takes precedence over the
// member file in activeDevice and isValid.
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
        // The stream is detached only from the members being closed here; a device given through
        // setDevice stays attached.
        if (m_stream.device() == &m_file || inMemory())
            m_stream.setDevice(nullptr);
        m_file.close();
    }
    m_memoryDevice.close();
    m_memory.clear();
    m_at = 0;
}

// A device from setDevice counts as valid without a look at whether it is open; only the member
// file is tested.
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

// An upper limit on the bytes still to come, against which a stored count can be judged before
// memory is set aside for it. A sequential device cannot tell its length, so it gives the largest
// number; a closed or absent one gives 0.
quint64 BinaryInStream::remainingBound() const
{
    QIODevice* device = activeDevice();
    if (!device || !device->isOpen())
        return 0;
    if (inMemory())
        return static_cast<quint64>(m_memory.size() - m_at);
    if (device->isSequential())
        return std::numeric_limits<quint64>::max();
    // For the member file the size noted at open is used, which spares asking the file system on
    // each call.
    const qint64 size = device == &m_file ? m_fileSize : device->size();
    const qint64 left = size - device->pos();
    return left > 0 ? static_cast<quint64>(left) : 0;
}

bool BinaryInStream::hasFailed() const
{
    return m_stream.status() != QDataStream::Ok;
}

// Hands out a pointer into m_memory and moves past the bytes, or returns null when fewer than
// count are left. The pointer is good only while m_memory is unchanged, so callers copy from it at
// once.
const char* BinaryInStream::takeBytes(qint64 count)
{
    // Compared with what is left rather than by adding to m_at, so a huge count cannot overflow.
    // On a shortage the position jumps to the end: with 3 bytes left, a failed read of 8 makes a
    // following read of 1 fail too, instead of picking up stray bytes.
    if (count > qint64(m_memory.size()) - m_at) {
        m_at = m_memory.size();
        m_stream.setStatus(QDataStream::ReadPastEnd);
        return nullptr;
    }
    const char* at = m_memory.constData() + m_at;
    m_at += count;
    return at;
}

template <class T>
void BinaryInStream::takeWhole(T& v)
{
    if (!inMemory()) {
        m_stream >> v;
        return;
    }
    const char* at = takeBytes(sizeof(T));
    // The bytes 01 02 give 258 as a quint16 on any machine. Past the end the value is zero, and
    // only the stream status tells it from a stored zero.
    v = at ? qFromBigEndian<T>(at) : T(0);
}

template <class V>
void BinaryInStream::takeThroughStream(V& v)
{
    if (!inMemory()) {
        m_stream >> v;
        return;
    }
    // The stream reads at the device's own position, which the hand-coded reads do not move.
    // Without the seek it would start at an old place, and without copying the position back the
    // next value would be read from the same bytes again.
    m_memoryDevice.seek(m_at);
    m_stream >> v;
    m_at = m_memoryDevice.pos();
}

InStream& BinaryInStream::operator>>(qint64& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(qint32& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(qint16& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(qint8& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(quint64& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(quint32& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(quint16& v) { takeWhole(v); return *this; }
InStream& BinaryInStream::operator>>(quint8& v) { takeWhole(v); return *this; }

// Floats are stored as doubles (the stream's double precision).
InStream& BinaryInStream::operator>>(float& v)
{
    // Takes eight bytes, not four. A float widened on writing is held exactly by a double, so
    // narrowing it here gives the same number back.
    double d = 0;
    *this >> d;
    v = static_cast<float>(d);
    return *this;
}

InStream& BinaryInStream::operator>>(double& v)
{
    if (!inMemory()) {
        m_stream >> v;
        return *this;
    }
    quint64 bits = 0;
    // Read as an integer so that the byte order is put right before the bits are taken as a
    // double.
    takeWhole(bits);
    v = std::bit_cast<double>(bits);
    return *this;
}

InStream& BinaryInStream::operator>>(bool& v)
{
    qint8 byte = 0;
    takeWhole(byte);
    // Any byte but zero reads as true, though the writer stores just 0 or 1.
    v = byte != 0;
    return *this;
}

InStream& BinaryInStream::operator>>(QString& v)
{
    if (!inMemory()) {
        m_stream >> v;
        return *this;
    }
    // A null text is its own mark, an empty one is empty but not null, and
    // an odd byte count is no UTF-16: the stream reads them so.
    quint32 bytes = 0;
    // A read past the end leaves 0 here, so the result is an empty text with the failure in the
    // stream status.
    takeWhole(bytes);
    if (bytes == 0xFFFFFFFF) {
        v = QString();
        return *this;
    }
    if (bytes == 0) {
        v = QString(QLatin1String(""));
        return *this;
    }
    if (bytes & 1) {
        v.clear();
        m_stream.setStatus(QDataStream::ReadCorruptData);
        return *this;
    }
    // The bytes are claimed before the string is allocated, so a damaged count larger than the
    // data fails here instead of asking for gigabytes.
    const char* at = takeBytes(bytes);
    if (!at) {
        v.clear();
        return *this;
    }
    // The count is in bytes, two to each UTF-16 unit: "ab" is stored as count 4 and then 00 61 00
    // 62, which gives length 2.
    const qsizetype length = qsizetype(bytes / 2);
    v = QString(length, Qt::Uninitialized);
    qFromBigEndian<quint16>(at, length, v.data());
    return *this;
}

InStream& BinaryInStream::operator>>(QPoint& v)
{
    qint32 x = 0;
    qint32 y = 0;
    takeWhole(x);
    takeWhole(y);
    v = QPoint(x, y);
    return *this;
}

InStream& BinaryInStream::operator>>(QPointF& v) { takeThroughStream(v); return *this; }

InStream& BinaryInStream::operator>>(QByteArray& v)
{
    if (!inMemory()) {
        m_stream >> v;
        return *this;
    }
    quint32 size = 0;
    takeWhole(size);
    if (size == 0xFFFFFFFF) {
        v = QByteArray();
        return *this;
    }
    const char* at = takeBytes(size);
    // Empty but not null when the count is zero, as the stream reads it.
    v = at ? QByteArray(at, qsizetype(size)) : QByteArray();
    return *this;
}

InStream& BinaryInStream::operator>>(QUuid& v) { takeThroughStream(v); return *this; }
InStream& BinaryInStream::operator>>(QDateTime& v) { takeThroughStream(v); return *this; }
InStream& BinaryInStream::operator>>(QDate& v) { takeThroughStream(v); return *this; }
InStream& BinaryInStream::operator>>(QTime& v) { takeThroughStream(v); return *this; }

InStream& BinaryInStream::operator>>(QRect& v)
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    takeWhole(left);
    takeWhole(top);
    takeWhole(right);
    takeWhole(bottom);
    v = QRect();
    // The file holds edges, not a size, and QRect's right and bottom are inclusive: a rectangle at
    // 0,0 of 10 by 5 is stored as 0, 0, 9, 4. Passing these to the constructor would make it one
    // too small each way.
    v.setCoords(left, top, right, bottom);
    return *this;
}

InStream& BinaryInStream::operator>>(QRectF& v) { takeThroughStream(v); return *this; }

InStream& BinaryInStream::operator>>(QSize& v)
{
    qint32 width = 0;
    qint32 height = 0;
    takeWhole(width);
    takeWhole(height);
    v = QSize(width, height);
    return *this;
}

InStream& BinaryInStream::operator>>(QSizeF& v) { takeThroughStream(v); return *this; }

InStream& BinaryInStream::operator>>(QStringList& v)
{
    v.clear();
    quint32 count = 0;
    takeWhole(count);
    if (hasFailed())
        return *this;
    // Four bytes is the least a string can take, its count alone, as for a null or empty one. A
    // list of 1000 strings therefore needs at least 4000 bytes.
    checkCount(count, 4);
    for (quint32 i = 0; i < count && !hasFailed(); ++i) {
        QString s;
        *this >> s;
        v.append(s);
    }
    return *this;
}

InStream& BinaryInStream::operator>>(QVariant& v)
{
    readVariant(v, 0);
    return *this;
}

// Reads one variant, calling itself for the elements of lists and maps. On a stream that had
// already failed it returns an invalid variant quietly; a failure met while reading throws.
void BinaryInStream::readVariant(QVariant& v, int depth)
{
    v = QVariant();
    if (hasFailed())
        return;
    if (depth > MaxVariantDepth)
        streamError("Error reading from file");

    quint32 storedId = 0;
    qint8 isNull = 0;
    takeWhole(storedId);
    takeWhole(isNull);
    if (hasFailed())
        streamError("Error reading from file");
    // The id in the file is looked up in the table of stored types and not used as a QMetaType id
    // directly, so an id without an entry is refused before its data is touched.
    const StoredVariantType* stored = findStoredVariantType(storedId);
    if (!stored)
        throw std::runtime_error(QStringLiteral("Unexpected variant type %1").arg(storedId).toStdString());

    switch (stored->form) {
    case StoredVariantForm::Invalid:
        return;
    case StoredVariantForm::List: {
        const quint32 count = readCount(MinVariantSize);
        QVariantList list;
        for (quint32 i = 0; i < count && !hasFailed(); ++i) {
            QVariant element;
            readVariant(element, depth + 1);
            list.append(element);
        }
        // The stored null flag has no effect on lists, maps and string lists; it matters only to
        // the forms that go through readVariantValue.
        v = list;
        break;
    }
    case StoredVariantForm::Map: {
        // An entry takes at least 9 bytes: 4 for the count of its key and 5 for its value.
        const quint32 count = readCount(4 + MinVariantSize);
        QVariantMap map;
        for (quint32 i = 0; i < count && !hasFailed(); ++i) {
            QString key;
            QVariant value;
            *this >> key;
            readVariant(value, depth + 1);
            // If a key occurs twice in the file, the later value replaces the earlier one.
            map.insert(key, value);
        }
        v = map;
        break;
    }
    case StoredVariantForm::StringList: {
        QStringList list;
        *this >> list;
        v = list;
        break;
    }
    case StoredVariantForm::Value:
        readVariantValue(v, QMetaType(stored->metaType), isNull != 0);
        break;
    case StoredVariantForm::User: {
        // The name as a byte count (its terminating zero included) and the bytes.
        constexpr quint32 MaxTypeNameSize = 256;
        quint32 size = 0;
        takeWhole(size);
        // The size is limited before the buffer is made. It counts the closing zero, so a
        // three-letter name has size 4, and 0 cannot be right.
        if (hasFailed() || size == 0 || size > MaxTypeNameSize)
            streamError("Error reading from file");
        QByteArray name(static_cast<qsizetype>(size), '\0');
        readRaw(name.data(), size);
        if (hasFailed() || name.back() != '\0')
            streamError("Error reading from file");
        // Drops the closing zero, which was needed for the check above but is not part of the name
        // looked up next.
        name.chop(1);
        const QMetaType type = storedUserVariantType(name);
        if (!type.isValid())
            throw std::runtime_error(
                QStringLiteral("Unexpected variant type %1").arg(QString::fromLatin1(name)).toStdString());
        readVariantValue(v, type, isNull != 0);
        break;
    }
    }
    // Catches failures that did not throw on their own. If a map key runs past the end, the nested
    // readVariant returns quietly, the loop stops, and the half-read map is reported here rather
    // than returned.
    if (hasFailed())
        streamError("Error reading from file");
}

// Builds a value of the given type and lets the type's own stream operator fill it. The variant
// passed in is replaced only after a good load.
void BinaryInStream::readVariantValue(QVariant& v, QMetaType type, bool isNull)
{
    // A fresh variant is null until its data is asked for writing: the stored
    // flag decides which of the two it stays.
    QVariant value(type);
    void* data = isNull ? const_cast<void*>(value.constData()) : value.data();
    // The type's operator reads through m_stream, so the two positions are matched before and
    // after it, as in takeThroughStream.
    if (inMemory())
        m_memoryDevice.seek(m_at);
    const bool loaded = type.load(m_stream, data);
    if (inMemory())
        m_at = m_memoryDevice.pos();
    if (!loaded || hasFailed())
        streamError("Error reading from file");
    v = std::move(value);
}

void BinaryInStream::beginTag(std::uint32_t code)
{
    qint16 tag = 0;
    takeWhole(tag);
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error reading from file");
    // Tags are stored as signed 16-bit numbers. Code 0x8001 is read as -32767; without the cast it
    // would widen to 4294934529 and never match. A code above 0xFFFF cannot match, since the
    // writer keeps only the low 16 bits.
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

// Looks at the next tag without moving on, so the beginTag that follows reads the same two bytes.
// Too few bytes or an earlier failure throw, since no return value is set apart for "no tag".
std::uint32_t BinaryInStream::peekTag()
{
    char bytes[2];
    QIODevice* device = activeDevice();
    if (inMemory()) {
        if (hasFailed() || m_memory.size() - m_at < 2)
            streamError("Error reading from file");
        std::memcpy(bytes, m_memory.constData() + m_at, 2);
    } else if (hasFailed() || !device || device->peek(bytes, 2) != 2) {
        streamError("Error reading from file");
    }
    // Puts the bytes together in big-endian order, as they were written. Going through quint8
    // first keeps a byte of 0x80 or more from being sign-extended over the other.
    return (quint32(quint8(bytes[0])) << 8) | quint32(quint8(bytes[1]));
}

// Copies bytes that carry no count of their own, so the caller must know how many there are. The
// buffer is filled in any case: asked for 10 with 4 left in memory, it gets those 4 and 6 zeros,
// and the status tells of the shortage.
void BinaryInStream::readRaw(char* buffer, qint64 count)
{
    if (count <= 0)
        return;
    if (inMemory()) {
        const qint64 part = std::min(count, qint64(m_memory.size()) - m_at);
        std::memcpy(buffer, m_memory.constData() + m_at, std::size_t(part));
        m_at += part;
        if (part != count) {
            m_stream.setStatus(QDataStream::ReadPastEnd);
            std::fill(buffer + part, buffer + count, 0);
        }
        return;
    }
    // QDataStream's raw calls may take their length as an int, so a larger block goes in pieces of
    // at most 1 GiB.
    constexpr qint64 Chunk = qint64(1) << 30;
    for (qint64 done = 0; done < count;) {
        const int part = static_cast<int>(std::min(Chunk, count - done));
        if (m_stream.readRawData(buffer + done, part) != part) {
            m_stream.setStatus(QDataStream::ReadPastEnd);
            // Zeros start at the piece that failed, covering whatever part of it had arrived;
            // earlier pieces stay.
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

// An exception leaving a destructor would end the program, so an error in this late close is
// swallowed and lost.
BinaryOutStream::~BinaryOutStream()
{
    try {
        close();
    } catch (...) {
        // Callers that must know close the stream themselves first.
    }
}

// How many bytes gather before they are written to the file.
constexpr qint64 PendingBlock = qint64(1) << 20;

// Empties an existing file at once and starts it with magic, version and header, in the order the
// reader takes them. A file still open must be closed first, because the pending block is reset
// here without being written out.
void BinaryOutStream::open(const QString& path, const QByteArray& headerData)
{
    m_device = nullptr;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        streamError("Unable to open file");
    // QBuffer ignores setBuffer while it is open, so it is closed before it gets the block again.
    m_pendingDevice.close();
    m_pending.clear();
    // A quarter more than the spill mark, 1.25 MiB in all, so that values added just before a
    // spill usually fit without growing the block. Its size says nothing about its content; m_used
    // does.
    m_pending.resize(PendingBlock + PendingBlock / 4);
    m_used = 0;
    m_pendingDevice.setBuffer(&m_pending);
    m_pendingDevice.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_stream.setDevice(&m_pendingDevice);
    configureArchiveDataStream(m_stream);
    m_stream.resetStatus();
    putWhole(BinaryMagic);
    putWhole(version);
    *this << headerData;
    if (m_stream.status() != QDataStream::Ok)
        streamError("Error writing to file");
}

// Values then go to this device from its current position, with no magic, version or header before
// them. The caller keeps the device and must see to its flushing; close deals with the member file
// alone.
void BinaryOutStream::setDevice(QIODevice* device)
{
    m_device = device;
    m_stream.setDevice(device);
    configureArchiveDataStream(m_stream);
    m_stream.resetStatus();
}

// Counts the bytes as used right away, so the caller must fill them all. The pointer holds only
// until the next call, which may move the block.
char* BinaryOutStream::reserveBytes(qint64 count)
{
    // Growing at least doubles the block, so many small values do not copy it again and again.
    // With 1,300,000 of 1,310,720 bytes used, asking for 20,000 grows it to 2,621,440.
    if (m_used + count > m_pending.size())
        m_pending.resize(std::max<qint64>(m_used + count, qint64(m_pending.size()) * 2));
    char* at = m_pending.data() + m_used;
    m_used += count;
    return at;
}

template <class T>
void BinaryOutStream::putWhole(T v)
{
    if (!gathering()) {
        m_stream << v;
        return;
    }
    qToBigEndian(v, reserveBytes(sizeof(T)));
}

template <class V>
void BinaryOutStream::putThroughStream(const V& v)
{
    // The counterpart of takeThroughStream: the device is moved to the end of the hand-coded
    // bytes, and m_used then follows what the stream wrote, so neither overwrites the other.
    if (gathering())
        m_pendingDevice.seek(m_used);
    m_stream << v;
    if (gathering())
        m_used = m_pendingDevice.pos();
}

// Called where a tag begins and before raw data, not for each value; between these the block may
// grow past 1 MiB.
void BinaryOutStream::spillIfFull()
{
    if (gathering() && m_used >= PendingBlock)
        spill();
}

void BinaryOutStream::spill()
{
    if (!gathering())
        return;
    // A short write counts as a failure. Once the status is bad nothing more goes to the file:
    // later blocks are dropped, and close reports the error.
    if (m_used > 0 && m_stream.status() == QDataStream::Ok && m_file.write(m_pending.constData(), m_used) != m_used)
        m_stream.setStatus(QDataStream::WriteFailed);
    // The block is written over from its start; its allocation stays.
    m_used = 0;
}

// Writes the last partial block and throws if anything failed since open. Without an open member
// file it does nothing, so a second call or the destructor after it is harmless.
void BinaryOutStream::close()
{
    if (!m_file.isOpen())
        return;
    spill();
    if (m_stream.status() != QDataStream::Ok) {
        // The file is released before the throw, so the caller can delete or replace it.
        m_stream.setDevice(nullptr);
        m_pendingDevice.close();
        m_file.close();
        streamError("Error writing to file");
    }
    m_stream.setDevice(nullptr);
    m_pendingDevice.close();
    m_pending.clear();
    // The tail of the data still sits in the file's buffer: a full disk shows
    // only here, and a file that lost it must not pass for a good one.
    const bool flushed = m_file.flush();
    if (!flushed)
        _gDebugPrint("BinaryOutStream file flush failed");
    std::fflush(nullptr);
    // Closed before the result is judged, so a failed flush does not leave the file open either.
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

// The values a file holds most are encoded here as QDataStream at version 16
// encodes them (the stream's own operators cost more than the bytes); the
// rest go through the stream.
OutStream& BinaryOutStream::operator<<(qint64 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(qint32 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(qint16 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(qint8 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(quint64 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(quint32 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(quint16 v) { putWhole(v); return *this; }
OutStream& BinaryOutStream::operator<<(quint8 v) { putWhole(v); return *this; }
// Floats are stored as doubles (the stream's double precision).
OutStream& BinaryOutStream::operator<<(float v) { return *this << double(v); }
// Stored as the integer with the same bits, which the reader turns back; NaN and negative zero
// keep their exact form.
OutStream& BinaryOutStream::operator<<(double v) { putWhole(std::bit_cast<quint64>(v)); return *this; }
OutStream& BinaryOutStream::operator<<(bool v) { putWhole(qint8(v ? 1 : 0)); return *this; }

OutStream& BinaryOutStream::operator<<(const QString& v)
{
    // A null text is its own mark; any other its byte count and UTF-16.
    const qint64 bytes = qint64(v.size()) * 2;
    // Counts from 0xFFFFFFFE on are left to the stream, so no count written here can be taken for
    // the null mark 0xFFFFFFFF.
    if (!gathering() || bytes >= qint64(0xFFFFFFFE)) {
        putThroughStream(v);
        return *this;
    }
    if (v.isNull()) {
        putWhole(quint32(0xFFFFFFFF));
        return *this;
    }
    putWhole(quint32(bytes));
    // An empty but non-null text ends up as the count 0 alone, which the reader tells from null.
    qToBigEndian<quint16>(v.utf16(), v.size(), reserveBytes(bytes));
    return *this;
}

OutStream& BinaryOutStream::operator<<(const QPoint& v)
{
    putWhole(qint32(v.x()));
    putWhole(qint32(v.y()));
    return *this;
}

OutStream& BinaryOutStream::operator<<(const QPointF& v) { putThroughStream(v); return *this; }

OutStream& BinaryOutStream::operator<<(const QByteArray& v)
{
    // The same limit as for texts, here on the plain byte count.
    if (!gathering() || v.size() >= qint64(0xFFFFFFFE)) {
        putThroughStream(v);
        return *this;
    }
    if (v.isNull()) {
        putWhole(quint32(0xFFFFFFFF));
        return *this;
    }
    putWhole(quint32(v.size()));
    if (!v.isEmpty())
        std::memcpy(reserveBytes(v.size()), v.constData(), std::size_t(v.size()));
    return *this;
}

OutStream& BinaryOutStream::operator<<(const QUuid& v) { putThroughStream(v); return *this; }
OutStream& BinaryOutStream::operator<<(const QDateTime& v) { putThroughStream(v); return *this; }
OutStream& BinaryOutStream::operator<<(const QDate& v) { putThroughStream(v); return *this; }
OutStream& BinaryOutStream::operator<<(const QTime& v) { putThroughStream(v); return *this; }

OutStream& BinaryOutStream::operator<<(const QRect& v)
{
    putWhole(qint32(v.left()));
    putWhole(qint32(v.top()));
    putWhole(qint32(v.right()));
    putWhole(qint32(v.bottom()));
    return *this;
}

OutStream& BinaryOutStream::operator<<(const QRectF& v) { putThroughStream(v); return *this; }

OutStream& BinaryOutStream::operator<<(const QSize& v)
{
    putWhole(qint32(v.width()));
    putWhole(qint32(v.height()));
    return *this;
}

OutStream& BinaryOutStream::operator<<(const QSizeF& v) { putThroughStream(v); return *this; }

OutStream& BinaryOutStream::operator<<(const QVariant& v)
{
    // A value the reader would refuse must not reach a file: the save fails
    // instead of leaving a project that no longer opens.
    checkStoredVariant(v, 0);
    // The check has walked the whole value before the first byte is written, so a refused element
    // deep in a list leaves no half variant behind.
    putThroughStream(v);
    return *this;
}

// A count and then each string in its own encoding; there is no null mark for the list itself.
OutStream& BinaryOutStream::operator<<(const QStringList& v)
{
    putWhole(static_cast<quint32>(v.size()));
    for (const QString& s : v)
        *this << s;
    return *this;
}

// A point between values where the block may go to the file. Just the low 16 bits of the code are
// stored, and the bool has no effect in this format.
void BinaryOutStream::beginTag(std::uint32_t code, bool)
{
    spillIfFull();
    putWhole(static_cast<qint16>(code));
}

// A closing tag takes no bytes, so sections cannot be skipped by looking for their end; the reader
// must take exactly the values that were written.
void BinaryOutStream::endTag(std::uint32_t)
{
}

void BinaryOutStream::writeRaw(const char* data, qint64 count)
{
    if (gathering()) {
        spillIfFull();
        if (count < PendingBlock) {
            if (count > 0)
                std::memcpy(reserveBytes(count), data, std::size_t(count));
            return;
        }
        // A block of 1 MiB or more goes straight to the file instead of being copied. What was
        // gathered earlier must go first: with 200 bytes pending and 3 MiB to write, the 200 would
        // otherwise land behind the 3 MiB.
        spill();
        if (m_stream.status() == QDataStream::Ok && m_file.write(data, count) != count)
            m_stream.setStatus(QDataStream::WriteFailed);
        return;
    }
    // Pieces of at most 1 GiB, for the same reason as in readRaw; after a short write the
    // remaining pieces are not tried.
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
