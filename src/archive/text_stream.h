#pragma once

// The XML-like text form of the archive streams: every value in an element
// named after its type, every tagged section in an element named after its
// registered type, indented by nesting depth. The file is UTF-8 although its
// declaration line names UTF-16.
//
// Nothing written is lost: numbers are written in their shortest exact form,
// byte arrays, raw blocks (and so bit vectors), variants and string lists are
// written base64-encoded with an encoding attribute. Files without the
// attribute (older files) are read as before.

#include "archive/stream.h"

#include <QFile>
#include <QString>

#include <deque>
#include <memory>

class QTextStream;

namespace Archive {

extern const char* const TextDeclaration;

class TextOutStream : public OutStream
{
public:
    explicit TextOutStream(quint16 version = CurrentArchiveVersion);
    ~TextOutStream() override;

    void open(const QString& path, const QByteArray& headerData = QByteArray());
    // Writes the closing line and closes the file; throws "Error writing to
    // file" when any write failed.
    void close();
    void checkStatus() const;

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
    void value(std::uint32_t code, const QString& text);
    void encodedValue(std::uint32_t code, const QByteArray& bytes);
    void indent();

    QFile m_file;
    std::unique_ptr<QTextStream> m_text;
    qint32 m_depth = 0;
    std::deque<qint32> m_containerDepths;
};

class TextInStream : public InStream
{
public:
    TextInStream();
    ~TextInStream() override;

    // Reads the declaration, the header data line and the version line.
    void open(const QString& path, quint16 newestAccepted, QByteArray* headerData = nullptr);
    void close();
    void checkStatus() const;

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
    bool hasFailed() const override { return false; }

private:
    QString readTag();
    QString valueText(std::uint32_t code);
    QByteArray encodedValue(std::uint32_t code);
    bool lastTagIsBase64() const;
    template <class T>
    void readBinaryEncoded(std::uint32_t code, T& v);

    QFile m_file;
    QString m_text;
    qsizetype m_pos = 0;
    QString m_lastTag;
};

} // namespace Archive
