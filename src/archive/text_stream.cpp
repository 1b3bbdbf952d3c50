/*
 * Writes and reads archive values as tagged text, where the two operators for a type agree on the
 * tag names and on the text between them. TextOutStream sends plain values through value, and
 * bytes, variants and lists through encodedValue as base64, indenting by a running depth.
 * TextInStream loads the whole file into m_text at open and moves m_pos forward tag by tag, so
 * values must be read in the order they were written. Damaged tags throw an error, while a number
 * that cannot be parsed reads as 0.
 */
#include "archive/text_stream.h"

#include "archive/binary_stream.h"
#include "archive/type_registry.h"
#include "pellin_core/date_time.h"
#include "pellin_core/diagnostics.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringConverter>
#include <QTextStream>
#include <QTime>
#include <QUuid>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Archive {

// The reader compares the first line with this text character by character, so a change here makes
// existing files fail to open.
const char* const TextDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>";

namespace {

constexpr std::uint32_t CodeInt32 = 0, CodeInt16 = 1, CodeInt8 = 2, CodeUInt32 = 3, CodeUInt16 = 4,
                        CodeUInt8 = 5, CodeFloat = 10, CodeDouble = 11, CodeBool = 12, CodeString = 13,
                        CodeUuid = 14, CodePoint = 17, CodeByteArray = 21, CodeDateTime = 22, CodeDate = 23,
                        CodeTime = 25, CodeRect = 26, CodeSize = 27, CodeUInt64 = 28, CodePointF = 29,
                        CodeSizeF = 30, CodeVariant = 32, CodeStringList = 33, CodeInt64 = 36,
                        CodeRectF = 38;

const char* const Base64Attribute = "encoding=\"base64\"";

// Several type codes may share one registered name (a family of classes
// registered under the family's name); their tags carry the code beside the
// name so that a reader can tell them apart.
const char* const CodeAttributePrefix = "code=\"";


[[noreturn]] void streamError(const char* text)
{
    throw std::runtime_error(text);
}

// The code attribute of a tag's text (after the name), or -1 when the tag has none.
qint64 codeAttribute(QStringView tag)
{
    // The base64 attribute is not mistaken for a code: "encoding=" does not contain "code=".
    const qsizetype at = tag.indexOf(QLatin1String(CodeAttributePrefix));
    if (at < 0)
        return -1;
    const qsizetype start = at + qsizetype(std::strlen(CodeAttributePrefix));
    const qsizetype end = tag.indexOf(QLatin1Char('"'), start);
    if (end < 0)
        streamError("Error reading from file");
    bool ok = false;
    // toUInt accepts nothing above 4294967295 and nothing negative, so a stored code never
    // collides with the -1 that stands for no attribute. An empty or non-numeric code throws.
    const uint code = tag.mid(start, end - start).toUInt(&ok);
    if (!ok)
        streamError("Error reading from file");
    return code;
}

[[noreturn]] void tagMismatch(std::uint32_t code)
{
    const QString text = QStringLiteral("Tag mismatch when trying to read opening tag %1").arg(typeName(code));
    throw std::runtime_error(text.toStdString());
}

// std::to_chars without a precision gives the shortest text that reads back as the same value,
// whatever the locale: 0.1f becomes "0.1", not "0.10000000149011612". The buffer is larger than a
// float or double needs in this form.
template <class T>
QString shortest(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Replaces the characters that have a meaning in tags, above all "<", which the reader takes as
// the end of a value. The entities have no semicolon: "a<b" becomes "a&ltb", and unescaped expects
// just that form.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp"); break;
        case '<': out += QLatin1String("&lt"); break;
        case '>': out += QLatin1String("&gt"); break;
        case '"': out += QLatin1String("&quot"); break;
        case '\'': out += QLatin1String("&apos"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt"), QLatin1String("<"));
    text.replace(QLatin1String("&gt"), QLatin1String(">"));
    text.replace(QLatin1String("&quot"), QLatin1String("\""));
    text.replace(QLatin1String("&apos"), QLatin1String("'"));
    // The ampersand must come last. The text "&lt" is stored as "&amplt"; with "&amp" replaced
    // first it would turn into "&lt" and then into "<".
    text.replace(QLatin1String("&amp"), QLatin1String("&"));
    return text;
}

// Reads numbers the way a text stream does: leading white space skipped, the
// number ends at the first character that cannot continue it; a missing
// number reads as 0.
class NumberCursor
{
public:
    explicit NumberCursor(const QString& text) : m_text(text.toStdString()) {}

    qint64 nextInt()
    {
        skipSpace();
        const char* begin = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        qint64 value = 0;
        auto result = std::from_chars(begin, end, value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too wide for a signed value: take it as unsigned, wrapping like the integer types do.
            quint64 wide = 0;
            result = std::from_chars(begin, end, wide);
            // "18446744073709551615" becomes -1 here. A negative number below the signed range
            // fails the unsigned parse too and reads as 0.
            value = static_cast<qint64>(wide);
        }
        // std::from_chars does not accept a leading plus, so it is stepped over and the parse
        // starts again: "+7" reads as 7.
        if (result.ptr == begin && begin != end && *begin == '+')
            return ++m_pos, nextInt();
        m_pos = result.ptr - m_text.data();
        return result.ec == std::errc() ? value : 0;
    }

    quint64 nextUInt()
    {
        skipSpace();
        const char* begin = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        // A negative text is accepted for an unsigned value and wraps: "-1" gives
        // 18446744073709551615.
        if (begin != end && *begin == '-')
            return static_cast<quint64>(nextInt());
        quint64 value = 0;
        const auto result = std::from_chars(begin, end, value);
        m_pos = result.ptr - m_text.data();
        return result.ec == std::errc() ? value : 0;
    }

    double nextDouble()
    {
        skipSpace();
        const char* begin = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        double value = 0;
        const auto result = std::from_chars(begin, end, value);
        m_pos = result.ptr - m_text.data();
        // A number outside the range of double, such as "1e999", is stepped over and also reads as
        // 0.
        return result.ec == std::errc() ? value : 0.0;
    }

    // Parsed as float rather than as a narrowed double, so that the text is rounded only once and
    // gives back the value that shortest wrote.
    float nextFloat()
    {
        skipSpace();
        const char* begin = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        float value = 0;
        const auto result = std::from_chars(begin, end, value);
        m_pos = result.ptr - m_text.data();
        return result.ec == std::errc() ? value : 0.0f;
    }

    // Steps over the separator, whatever character it is; at the end of the text it does nothing.
    void skipOne()
    {
        if (m_pos < m_text.size())
            ++m_pos;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    std::string m_text;
    std::size_t m_pos = 0;
};

// Runs a writer against a stream in memory. That stream keeps its default version, not the text
// file's, and readBinaryEncoded uses a default stream as well; the two must stay alike.
QByteArray binaryForm(const std::function<void(BinaryOutStream&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out;
    out.setDevice(&buffer);
    write(out);
    return bytes;
}

} // namespace

// ---------------------------------------------------------------------------
// TextOutStream

TextOutStream::TextOutStream(quint16 version)
    : OutStream(version)
{
}

// An exception leaving a destructor would end the program, so a failed close is swallowed here.
// After an explicit close the call does nothing.
TextOutStream::~TextOutStream()
{
    try {
        close();
    } catch (...) {
        // Callers that must know close the stream themselves first.
    }
}

// Percent encoding keeps the header data on one line and free of quotes, which the reader needs to
// find its end.
void TextOutStream::open(const QString& path, const QByteArray& headerData)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        streamError("Unable to open file");
    m_text = std::make_unique<QTextStream>(&m_file);
    // The reader decodes with QString::fromUtf8, so the two encodings must change together.
    m_text->setEncoding(QStringConverter::Utf8);
    m_depth = 0;
    m_containerDepths.clear();
    *m_text << TextDeclaration << '\n'
            << '\n'
            << "<StreamData version=\"" << QString::fromLatin1(headerData.toPercentEncoding()) << "\">\n"
            << "<ArchiveStream version=\"" << version << "\">\n";
    m_depth = 1;
}

void TextOutStream::close()
{
    // Makes a second call do nothing, also one after a failed close: the file is closed before the
    // error is thrown.
    if (!m_file.isOpen())
        return;
    *m_text << "</ArchiveStream>\n";
    m_depth = 0;
    m_text->flush();
    // Taken before m_text is reset, since the text stream's status goes with it.
    const bool failed = m_text->status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError;
    m_text.reset();
    // A full disk shows only when the buffered tail is written.
    const bool flushed = m_file.flush();
    if (!flushed)
        _gDebugPrint("TextOutStream file flush failed");
    std::fflush(nullptr);
    m_file.close();
    if (failed || !flushed || m_file.error() != QFileDevice::NoError)
        streamError("Error writing to file");
}

void TextOutStream::checkStatus() const
{
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError
        || (m_text && m_text->status() != QTextStream::Ok))
        streamError("Error writing to file");
}

bool TextOutStream::isValid() const
{
    return m_file.isOpen() && m_file.isWritable();
}

void TextOutStream::indent()
{
    for (qint32 i = 0; i < m_depth; ++i)
        *m_text << "    ";
}

// A container starts a new line after its tag and notes the depth it was opened at; a plain value
// keeps its text on the tag's line. Each call needs an endTag, or the depth stays one too high.
void TextOutStream::beginTag(std::uint32_t code, bool container)
{
    const QString name = typeName(code);
    if (!m_text)
        streamError("Error writing to file");
    indent();
    *m_text << '<' << name;
    if (typeNameIsShared(code))
        *m_text << ' ' << CodeAttributePrefix << code << '"';
    *m_text << '>';
    if (container) {
        *m_text << '\n';
        // Noted before the increase. A container opened at depth 1 stores 1; a value inside it
        // goes from 2 to 3 and back to 2, which does not match; the container's own endTag comes
        // down to 1 and does.
        m_containerDepths.push_back(m_depth);
    }
    ++m_depth;
}

void TextOutStream::endTag(std::uint32_t code)
{
    const QString name = typeName(code);
    if (!m_text)
        streamError("Error writing to file");
    --m_depth;
    // A match means that this tag closes a container, so it stands on its own line and needs the
    // indent. A value's closing tag follows its text directly.
    if (!m_containerDepths.empty() && m_containerDepths.back() == m_depth) {
        indent();
        m_containerDepths.pop_back();
    }
    *m_text << "</" << name << ">\n";
}

void TextOutStream::value(std::uint32_t code, const QString& text)
{
    beginTag(code, false);
    *m_text << text;
    endTag(code);
}

// Writes the tag itself instead of calling beginTag, because of the extra attribute, and leaves
// the depth unchanged. Base64 holds no "<", so the bytes cannot end the value early.
void TextOutStream::encodedValue(std::uint32_t code, const QByteArray& bytes)
{
    const QString name = typeName(code);
    if (!m_text)
        streamError("Error writing to file");
    indent();
    *m_text << '<' << name << ' ' << Base64Attribute << '>' << QString::fromLatin1(bytes.toBase64()) << "</"
            << name << ">\n";
}

OutStream& TextOutStream::operator<<(qint64 v) { value(CodeInt64, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(qint32 v) { value(CodeInt32, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(qint16 v) { value(CodeInt16, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(qint8 v) { value(CodeInt8, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(quint64 v) { value(CodeUInt64, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(quint32 v) { value(CodeUInt32, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(quint16 v) { value(CodeUInt16, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(quint8 v) { value(CodeUInt8, QString::number(v)); return *this; }
OutStream& TextOutStream::operator<<(float v) { value(CodeFloat, shortest(v)); return *this; }
OutStream& TextOutStream::operator<<(double v) { value(CodeDouble, shortest(v)); return *this; }
OutStream& TextOutStream::operator<<(bool v) { value(CodeBool, v ? QStringLiteral("1") : QStringLiteral("0")); return *this; }
OutStream& TextOutStream::operator<<(const QString& v) { value(CodeString, escaped(v)); return *this; }

OutStream& TextOutStream::operator<<(const QPoint& v)
{
    // The point type has no registered name: the text form cannot hold it.
    value(CodePoint, QStringLiteral("%1,%2").arg(v.x()).arg(v.y()));
    return *this;
}

OutStream& TextOutStream::operator<<(const QPointF& v)
{
    value(CodePointF, shortest(v.x()) + ',' + shortest(v.y()));
    return *this;
}

OutStream& TextOutStream::operator<<(const QByteArray& v)
{
    encodedValue(CodeByteArray, v);
    return *this;
}

OutStream& TextOutStream::operator<<(const QUuid& v)
{
    value(CodeUuid, v.toString(QUuid::WithBraces));
    return *this;
}

OutStream& TextOutStream::operator<<(const QDateTime& v)
{
    value(CodeDateTime, v.toString(Qt::ISODateWithMs));
    return *this;
}

OutStream& TextOutStream::operator<<(const QDate& v)
{
    // Opened as a date and closed as a date-time: stored files have it so.
    beginTag(CodeDate, false);
    *m_text << v.toString(Qt::TextDate);
    // The depth does not depend on the code, so it stays right although the two codes differ.
    // TextInStream expects the same pair of tags.
    endTag(CodeDateTime);
    return *this;
}

OutStream& TextOutStream::operator<<(const QTime& v)
{
    value(CodeTime, v.toString(Qt::ISODateWithMs));
    return *this;
}

OutStream& TextOutStream::operator<<(const QRect& v)
{
    // Width and height are stored, not the right and bottom edges: for left 10 and width 3,
    // QRect::right() is 12.
    value(CodeRect, QStringLiteral("%1,%2,%3,%4").arg(v.left()).arg(v.top()).arg(v.width()).arg(v.height()));
    return *this;
}

OutStream& TextOutStream::operator<<(const QRectF& v)
{
    value(CodeRectF, shortest(v.x()) + ',' + shortest(v.y()) + ',' + shortest(v.width()) + ','
                         + shortest(v.height()));
    return *this;
}

OutStream& TextOutStream::operator<<(const QSize& v)
{
    value(CodeSize, QStringLiteral("%1,%2").arg(v.width()).arg(v.height()));
    return *this;
}

OutStream& TextOutStream::operator<<(const QSizeF& v)
{
    value(CodeSizeF, shortest(v.width()) + ',' + shortest(v.height()));
    return *this;
}

OutStream& TextOutStream::operator<<(const QVariant& v)
{
    encodedValue(CodeVariant, binaryForm([&](BinaryOutStream& out) { out << v; }));
    return *this;
}

OutStream& TextOutStream::operator<<(const QStringList& v)
{
    encodedValue(CodeStringList, binaryForm([&](BinaryOutStream& out) { out << v; }));
    return *this;
}

// Stored just like a QByteArray, with the length given only by the base64 text: the four bytes 0
// to 3 become "AAECAw==".
void TextOutStream::writeRaw(const char* data, qint64 count)
{
    encodedValue(CodeByteArray, QByteArray(data, static_cast<qsizetype>(count)));
}

// ---------------------------------------------------------------------------
// TextInStream

TextInStream::TextInStream() = default;

TextInStream::~TextInStream()
{
    close();
}

// Loads the file whole, then checks its opening lines in the order TextOutStream::open writes
// them, and leaves m_pos behind them. The values are not looked at here. The file stays open
// although its text is in memory, because isValid and checkStatus go by it.
void TextInStream::open(const QString& path, quint16 newestAccepted, QByteArray* headerData)
{
    close();
    m_file.setFileName(path);
    if (!m_file.exists())
        streamError("Unable to open file, file doesn't exist");
    if (!m_file.open(QIODevice::ReadOnly))
        streamError("Unable to open file");
    const QByteArray bytes = m_file.readAll();
    if (m_file.error() != QFileDevice::NoError)
        streamError("Error reading from file");
    m_text = QString::fromUtf8(bytes);
    if (m_text.startsWith(QChar(0xFEFF)))
        m_text.remove(0, 1);
    m_pos = 0;
    m_lastTag.clear();

    auto readLine = [&]() -> QString {
        // Past the end an empty string comes back, the same as for a blank line, so a file cut
        // short after its first line fails at the version check below.
        if (m_pos >= m_text.size())
            return QString();
        qsizetype end = m_text.indexOf('\n', m_pos);
        if (end < 0)
            end = m_text.size();
        QString line = m_text.mid(m_pos, end - m_pos);
        m_pos = std::min<qsizetype>(end + 1, m_text.size());
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    };

    if (readLine() != QLatin1String(TextDeclaration))
        streamError("Error file not in valid format");
    QString line;
    // Up to two blank lines may stand before the header line. The writer puts one there: the first
    // turn reads it, the second finds the header.
    for (int i = 0; i < 3; ++i) {
        line = readLine();
        if (!line.isEmpty())
            break;
    }
    const QLatin1String streamData("<StreamData version=\"");
    if (headerData) {
        headerData->clear();
        if (line.startsWith(streamData)) {
            // The header data stands between the quotes: the line ends in '">'.
            const QString rest = line.mid(streamData.size());
            // For the data "a b" the rest is a%20b followed by the quote and the bracket; without
            // these two characters it decodes to "a b" again.
            if (!rest.endsWith(QLatin1String("\">")))
                streamError("Error reading file header");
            *headerData = QByteArray::fromPercentEncoding(rest.chopped(2).toLatin1());
        }
    }
    const QString versionLine = readLine();
    // Takes the text between the first two quotes, whatever the tag is called. For version 7 the
    // quotes stand at 23 and 25, and mid(24, 1) gives "7".
    const qsizetype first = versionLine.indexOf('"');
    const qsizetype second = first < 0 ? -1 : versionLine.indexOf('"', first + 1);
    if (first < 0 || second < 0)
        streamError("Error file version information not present");
    bool ok = false;
    const uint found = versionLine.mid(first + 1, second - first - 1).toUInt(&ok);
    // Text that is no number, or a number above 65535, counts as version 0.
    version = ok && found < 65536 ? static_cast<quint16>(found) : 0;
    if (version > newestAccepted)
        throw version_exception(newestAccepted, version);
}

void TextInStream::close()
{
    if (m_file.isOpen())
        m_file.close();
}

void TextInStream::checkStatus() const
{
    if (!m_file.isOpen())
        streamError("Error reading from file");
}

bool TextInStream::isValid() const
{
    return m_file.isOpen() && m_file.isReadable();
}

// Counts the characters not yet read, tags included, not the bytes of the file. The limit at 0
// keeps a negative difference from turning into a huge unsigned number.
quint64 TextInStream::remainingBound() const
{
    return static_cast<quint64>(std::max<qsizetype>(0, m_text.size() - m_pos));
}

// Skips whatever stands before the next "<", such as indentation and line breaks, and returns the
// text between the brackets, with attributes or the slash of a closing tag. m_pos ends up just
// behind the ">", where a value's text begins.
QString TextInStream::readTag()
{
    const qsizetype open = m_text.indexOf('<', m_pos);
    if (open < 0)
        streamError("Error reading from file");
    const qsizetype close = m_text.indexOf('>', open + 1);
    if (close < 0)
        streamError("Error reading from file");
    m_pos = close + 1;
    return m_text.mid(open + 1, close - open - 1);
}

void TextInStream::beginTag(std::uint32_t code)
{
    const QString expected = typeName(code);
    const QString tag = readTag();
    const qsizetype space = tag.indexOf(' ');
    const QString name = space < 0 ? tag : tag.left(space);
    if (name != expected)
        tagMismatch(code);
    // A tag without a code is accepted for each code that shares the name; one with a code must
    // match it. The base64 attribute alone gives -1 and passes.
    if (space >= 0) {
        const qint64 stored = codeAttribute(QStringView(tag).mid(space + 1));
        if (stored >= 0 && stored != code)
            tagMismatch(code);
    }
    // Only opening tags are kept, so lastTagIsBase64 gives the same answer after endTag.
    m_lastTag = tag;
}

void TextInStream::endTag(std::uint32_t code)
{
    const QString expected = typeName(code);
    const QString tag = readTag();
    if (tag.size() != expected.size() + 1 || !tag.startsWith('/') || QStringView(tag).mid(1) != expected)
        tagMismatch(code);
}

// Tells the type of the next value without moving m_pos, so that a caller can choose what to read
// and beginTag then finds the same tag.
std::uint32_t TextInStream::peekTag()
{
    const qsizetype open = m_text.indexOf('<', m_pos);
    if (open < 0)
        streamError("Error reading from file");
    qsizetype end = open + 1;
    while (end < m_text.size() && m_text[end] != ' ' && m_text[end] != '>')
        ++end;
    if (end >= m_text.size())
        streamError("Error reading from file");
    const QString name = m_text.mid(open + 1, end - open - 1);
    const std::uint32_t first = typeCodeOf(name);
    if (m_text[end] == ' ') {
        const qsizetype close = m_text.indexOf('>', end);
        if (close < 0)
            streamError("Error reading from file");
        // Only the part between the name and the ">" is searched, so a code in a later tag is not
        // picked up.
        const qint64 stored = codeAttribute(QStringView(m_text).mid(end + 1, close - end - 1));
        if (stored >= 0) {
            // The code must be one registered under the tag's name.
            if (stored > 0xFFFFFFFF || !isRegistered(std::uint32_t(stored)) || typeName(std::uint32_t(stored)) != name)
                streamError("Error reading from file");
            return std::uint32_t(stored);
        }
    }
    return first;
}

bool TextInStream::lastTagIsBase64() const
{
    return m_lastTag.contains(QLatin1String(Base64Attribute));
}

// Returns the text exactly as it stands, spaces and line breaks included, with entities still in
// place. With no further "<" the text runs to the end and endTag then throws.
QString TextInStream::valueText(std::uint32_t code)
{
    beginTag(code);
    qsizetype end = m_text.indexOf('<', m_pos);
    if (end < 0)
        end = m_text.size();
    QString text = m_text.mid(m_pos, end - m_pos);
    m_pos = end;
    endTag(code);
    return text;
}

QByteArray TextInStream::encodedValue(std::uint32_t code)
{
    beginTag(code);
    const bool base64 = lastTagIsBase64();
    qsizetype end = m_text.indexOf('<', m_pos);
    if (end < 0)
        end = m_text.size();
    const QByteArray text = m_text.mid(m_pos, end - m_pos).toUtf8();
    m_pos = end;
    endTag(code);
    if (!base64)
        return text; // older files hold the bytes as text
    // Aborting on an illegal character turns damaged data into an error; without the option such
    // characters would be skipped and wrong bytes returned.
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        streamError("Error reading from file");
    return *decoded;
}

InStream& TextInStream::operator>>(qint64& v) { v = NumberCursor(valueText(CodeInt64)).nextInt(); return *this; }
// The narrowing casts keep the low bits, so a value too wide for its type wraps: "300" read into a
// quint8 gives 44.
InStream& TextInStream::operator>>(qint32& v) { v = static_cast<qint32>(NumberCursor(valueText(CodeInt32)).nextInt()); return *this; }
InStream& TextInStream::operator>>(qint16& v) { v = static_cast<qint16>(NumberCursor(valueText(CodeInt16)).nextInt()); return *this; }
InStream& TextInStream::operator>>(qint8& v) { v = static_cast<qint8>(NumberCursor(valueText(CodeInt8)).nextInt()); return *this; }
InStream& TextInStream::operator>>(quint64& v) { v = NumberCursor(valueText(CodeUInt64)).nextUInt(); return *this; }
InStream& TextInStream::operator>>(quint32& v) { v = static_cast<quint32>(NumberCursor(valueText(CodeUInt32)).nextUInt()); return *this; }
InStream& TextInStream::operator>>(quint16& v) { v = static_cast<quint16>(NumberCursor(valueText(CodeUInt16)).nextUInt()); return *this; }
InStream& TextInStream::operator>>(quint8& v) { v = static_cast<quint8>(NumberCursor(valueText(CodeUInt8)).nextUInt()); return *this; }
InStream& TextInStream::operator>>(float& v) { v = NumberCursor(valueText(CodeFloat)).nextFloat(); return *this; }
InStream& TextInStream::operator>>(double& v) { v = NumberCursor(valueText(CodeDouble)).nextDouble(); return *this; }

InStream& TextInStream::operator>>(bool& v)
{
    const QString text = valueText(CodeBool);
    // Only a leading "1" means true; "true", " 1" and an empty value read as false.
    v = !text.isEmpty() && text[0] == '1';
    return *this;
}

InStream& TextInStream::operator>>(QString& v)
{
    v = unescaped(valueText(CodeString));
    return *this;
}

InStream& TextInStream::operator>>(QPoint& v)
{
    NumberCursor c(valueText(CodePoint));
    // x gets a statement of its own because the order in which arguments are evaluated is not
    // fixed; two nextInt calls in the constructor could swap the coordinates. For "3,-4" the
    // cursor stops at the comma, skipOne passes it, and y reads as -4.
    const int x = static_cast<int>(c.nextInt());
    c.skipOne();
    v = QPoint(x, static_cast<int>(c.nextInt()));
    return *this;
}

InStream& TextInStream::operator>>(QPointF& v)
{
    NumberCursor c(valueText(CodePointF));
    const double x = c.nextDouble();
    c.skipOne();
    v = QPointF(x, c.nextDouble());
    return *this;
}

InStream& TextInStream::operator>>(QByteArray& v)
{
    v = encodedValue(CodeByteArray);
    return *this;
}

InStream& TextInStream::operator>>(QUuid& v)
{
    v = QUuid::fromString(valueText(CodeUuid).trimmed());
    return *this;
}

InStream& TextInStream::operator>>(QDateTime& v)
{
    const QString text = valueText(CodeDateTime).trimmed();
    // The ISO form is what the writer uses; the text form is tried second. If both fail, v is left
    // invalid and nothing is thrown.
    v = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!v.isValid())
        v = QDateTime::fromString(text, Qt::TextDate);
    return *this;
}

InStream& TextInStream::operator>>(QDate& v)
{
    // Handles the two tags separately, since valueText would expect the same name in both.
    beginTag(CodeDate);
    qsizetype end = m_text.indexOf('<', m_pos);
    if (end < 0)
        end = m_text.size();
    const QString text = m_text.mid(m_pos, end - m_pos).trimmed();
    m_pos = end;
    endTag(CodeDateTime);
    v = QDate::fromString(text, Qt::TextDate);
    return *this;
}

InStream& TextInStream::operator>>(QTime& v)
{
    const QString text = valueText(CodeTime).trimmed();
    v = QTime::fromString(text, Qt::ISODateWithMs);
    if (!v.isValid())
        v = QTime::fromString(text, Qt::TextDate);
    return *this;
}

InStream& TextInStream::operator>>(QRect& v)
{
    NumberCursor c(valueText(CodeRect));
    qint64 parts[4];
    // Separators stand only between the parts, so none is skipped before the first. Missing parts
    // read as 0: "10,20" gives a rectangle at 10,20 with no width or height.
    for (int i = 0; i < 4; ++i) {
        if (i)
            c.skipOne();
        parts[i] = c.nextInt();
    }
    v = QRect(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
              static_cast<int>(parts[3]));
    return *this;
}

InStream& TextInStream::operator>>(QRectF& v)
{
    NumberCursor c(valueText(CodeRectF));
    double parts[4];
    for (int i = 0; i < 4; ++i) {
        if (i)
            c.skipOne();
        parts[i] = c.nextDouble();
    }
    v = QRectF(parts[0], parts[1], parts[2], parts[3]);
    return *this;
}

InStream& TextInStream::operator>>(QSize& v)
{
    NumberCursor c(valueText(CodeSize));
    const int w = static_cast<int>(c.nextInt());
    c.skipOne();
    v = QSize(w, static_cast<int>(c.nextInt()));
    return *this;
}

InStream& TextInStream::operator>>(QSizeF& v)
{
    NumberCursor c(valueText(CodeSizeF));
    const double w = c.nextDouble();
    c.skipOne();
    v = QSizeF(w, c.nextDouble());
    return *this;
}

// Variants and string lists are stored as their binary stream form in base64;
// older files hold an empty element, which leaves the target as it was.
template <class T>
void TextInStream::readBinaryEncoded(std::uint32_t code, T& v)
{
    beginTag(code);
    const bool base64 = lastTagIsBase64();
    qsizetype end = m_text.indexOf('<', m_pos);
    if (end < 0)
        end = m_text.size();
    const QByteArray text = m_text.mid(m_pos, end - m_pos).toLatin1();
    m_pos = end;
    endTag(code);
    // Returns after endTag, so m_pos is past the element and the next read starts in the right
    // place although v is untouched.
    if (!base64)
        return;
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        streamError("Error reading from file");
    // QBuffer works on the decoded array itself, so decoded must live as long as the buffer.
    QBuffer buffer(&*decoded);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    in >> v;
    if (in.hasFailed())
        streamError("Error reading from file");
}

InStream& TextInStream::operator>>(QVariant& v)
{
    readBinaryEncoded(CodeVariant, v);
    return *this;
}

InStream& TextInStream::operator>>(QStringList& v)
{
    readBinaryEncoded(CodeStringList, v);
    return *this;
}

void TextInStream::readRaw(char* buffer, qint64 count)
{
    const QByteArray bytes = encodedValue(CodeByteArray);
    // Checked before the copy: the caller's buffer is taken to hold count bytes, and a longer
    // array would run past it. On a mismatch the buffer stays untouched.
    if (bytes.size() != count)
        streamError("Error reading from file");
    std::copy(bytes.begin(), bytes.end(), buffer);
}

} // namespace Archive
