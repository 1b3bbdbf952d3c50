#pragma once

// The archive stream interfaces. Every persistent object reads and writes its
// fields through them; the binary streams (QDataStream version 16, big-endian,
// doubles) and the XML text streams implement them.

#include "pellin_core/id_set.h"

#include <QList>
#include <QVariant>
#include <QtGlobal>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

class DateTime;
class QByteArray;
class QDate;
class QDateTime;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;

#include <QStringList>
class QTime;
class QUuid;

namespace Archive {

// The running program's archive version.
constexpr quint16 CurrentArchiveVersion = 791;
constexpr quint16 NoVersion = 0xFFFF;

// How an output stream's objects write the secrets they keep (a broker's
// password, a pairing's credentials): scrambled, as the project's own files
// hold them, or readable, for the copy a reader gets that uses them itself
// (the controller logs in to a broker with the password). The form a reader
// parses stays the same field of the same type either way.
enum class SecretForm : std::uint8_t {
    Scrambled,
    Readable,
};

// Thrown when a file was written by a newer program than the reader accepts.
class version_exception : public std::runtime_error
{
public:
    version_exception(quint16 newestAccepted, quint16 found)
        : std::runtime_error("File version too new")
        , m_newestAccepted(newestAccepted)
        , m_found(found)
    {
    }
    quint16 newestAccepted() const { return m_newestAccepted; }
    quint16 found() const { return m_found; }

private:
    quint16 m_newestAccepted;
    quint16 m_found;
};

// Tags the stream sections use (registry codes).
enum SectionTag : std::uint32_t {
    TagVector = 6,
    TagList = 7,
    TagMap = 8,
    TagSet = 9,
    TagPair = 16,
    TagNull = 18,
    TagBitset = 19,
    TagBitvector = 24,
    TagQList = 31,
    TagArray = 34,
    TagDateTime = 35,
    TagOptional = 37,
};

// Out-of-band values the array reader sets while objects load.
enum OOBIndex : int {
    OOBObjectId = 0,
    OOBArrayId = 1,
};

class LoadContext;

// One typed load context on a stream and the one around it (archive/load_context.h).
struct LoadContextLink
{
    LoadContext* context = nullptr;
    const LoadContextLink* outer = nullptr;
};

class InStream
{
public:
    virtual ~InStream() = default;
    virtual bool isValid() const = 0;

    virtual InStream& operator>>(qint64& v) = 0;
    virtual InStream& operator>>(qint32& v) = 0;
    virtual InStream& operator>>(qint16& v) = 0;
    virtual InStream& operator>>(qint8& v) = 0;
    virtual InStream& operator>>(quint64& v) = 0;
    virtual InStream& operator>>(quint32& v) = 0;
    virtual InStream& operator>>(quint16& v) = 0;
    virtual InStream& operator>>(quint8& v) = 0;
    virtual InStream& operator>>(float& v) = 0;
    virtual InStream& operator>>(double& v) = 0;
    virtual InStream& operator>>(bool& v) = 0;
    virtual InStream& operator>>(QString& v) = 0;
    virtual InStream& operator>>(QPoint& v) = 0;
    virtual InStream& operator>>(QPointF& v) = 0;
    virtual InStream& operator>>(QByteArray& v) = 0;
    virtual InStream& operator>>(QUuid& v) = 0;
    virtual InStream& operator>>(QDateTime& v) = 0;
    virtual InStream& operator>>(QDate& v) = 0;
    virtual InStream& operator>>(QTime& v) = 0;
    virtual InStream& operator>>(QRect& v) = 0;
    virtual InStream& operator>>(QRectF& v) = 0;
    virtual InStream& operator>>(QSize& v) = 0;
    virtual InStream& operator>>(QSizeF& v) = 0;
    virtual InStream& operator>>(QVariant& v) = 0;
    virtual InStream& operator>>(QStringList& v) = 0;
    // Section 24: bit count, then (n + 7) / 8 bytes as a raw block.
    InStream& operator>>(Pellin::Bitvector& v);
    // Section 35: the seven fields as uint8 values.
    InStream& operator>>(DateTime& v);
    InStream& operator>>(std::chrono::seconds& v);
    InStream& operator>>(std::chrono::milliseconds& v);

    // Reads the next begin tag and checks it against the code.
    virtual void beginTag(std::uint32_t code) = 0;
    virtual void endTag(std::uint32_t code) = 0;
    // The code of the next begin tag; the read position stays.
    virtual std::uint32_t peekTag() = 0;
    virtual void readRaw(char* buffer, qint64 count) = 0;

    // An upper bound of the bytes (binary) or characters (text) left to read;
    // counts read from the stream are checked against it before anything is
    // allocated. Unknown for sequential devices: the maximum.
    virtual quint64 remainingBound() const = 0;
    // True once a read has run past the end or met corrupt data.
    virtual bool hasFailed() const = 0;

    // Throws "Error reading from file" unless `count` elements of at least
    // `minElementSize` bytes each can still be in the stream.
    void checkCount(quint64 count, quint64 minElementSize) const;
    // Reads a uint32 section count and checks it as above.
    quint32 readCount(quint64 minElementSize);

    void setOOBData(int index, const QVariant& value);
    QVariant getOOBData(int index) const;

    // The outermost typed context of the load, which the stream keeps alive;
    // readers find it, and any inner one, with `findLoadContext`.
    void setLoadContext(std::shared_ptr<LoadContext> context);
    const std::shared_ptr<LoadContext>& getLoadContext() const { return m_loadContext; }
    const LoadContextLink* innermostLoadContext() const
    {
        return m_innerContext ? m_innerContext : m_outerLink.context ? &m_outerLink : nullptr;
    }

    quint16 version = NoVersion;
    // Set by an object's load that read a form the program no longer writes
    // (a secret stored readable): the array marks the object changed, so
    // that the next save writes it in the current form.
    bool rewriteRequested = false;

protected:
    QList<QVariant> m_oob;

private:
    friend class ScopedLoadContext;

    std::shared_ptr<LoadContext> m_loadContext;
    LoadContextLink m_outerLink;
    const LoadContextLink* m_innerContext = nullptr;
};

class OutStream
{
public:
    explicit OutStream(quint16 version = CurrentArchiveVersion) : version(version) {}
    virtual ~OutStream() = default;
    virtual bool isValid() const = 0;

    virtual OutStream& operator<<(qint64 v) = 0;
    virtual OutStream& operator<<(qint32 v) = 0;
    virtual OutStream& operator<<(qint16 v) = 0;
    virtual OutStream& operator<<(qint8 v) = 0;
    virtual OutStream& operator<<(quint64 v) = 0;
    virtual OutStream& operator<<(quint32 v) = 0;
    virtual OutStream& operator<<(quint16 v) = 0;
    virtual OutStream& operator<<(quint8 v) = 0;
    virtual OutStream& operator<<(float v) = 0;
    virtual OutStream& operator<<(double v) = 0;
    virtual OutStream& operator<<(bool v) = 0;
    virtual OutStream& operator<<(const QString& v) = 0;
    virtual OutStream& operator<<(const QPoint& v) = 0;
    virtual OutStream& operator<<(const QPointF& v) = 0;
    virtual OutStream& operator<<(const QByteArray& v) = 0;
    virtual OutStream& operator<<(const QUuid& v) = 0;
    virtual OutStream& operator<<(const QDateTime& v) = 0;
    virtual OutStream& operator<<(const QDate& v) = 0;
    virtual OutStream& operator<<(const QTime& v) = 0;
    virtual OutStream& operator<<(const QRect& v) = 0;
    virtual OutStream& operator<<(const QRectF& v) = 0;
    virtual OutStream& operator<<(const QSize& v) = 0;
    virtual OutStream& operator<<(const QSizeF& v) = 0;
    virtual OutStream& operator<<(const QVariant& v) = 0;
    virtual OutStream& operator<<(const QStringList& v) = 0;
    OutStream& operator<<(const Pellin::Bitvector& v);
    OutStream& operator<<(const DateTime& v);
    OutStream& operator<<(std::chrono::seconds v) { return *this << static_cast<qint64>(v.count()); }
    OutStream& operator<<(std::chrono::milliseconds v) { return *this << static_cast<qint64>(v.count()); }
    // A literal is a string, never a bool.
    OutStream& operator<<(const char* v);

    // `container`: whether the section holds further sections or values (the
    // text form lays it out; the binary form ignores it).
    virtual void beginTag(std::uint32_t code, bool container) = 0;
    virtual void endTag(std::uint32_t code) = 0;
    virtual void writeRaw(const char* data, qint64 count) = 0;

    quint16 version;
    SecretForm secretForm = SecretForm::Scrambled;
};

// Fixed-width section helpers shared by the streams.
void writeBitset64(OutStream& out, std::uint64_t bits);
std::uint64_t readBitset64(InStream& in);

} // namespace Archive
