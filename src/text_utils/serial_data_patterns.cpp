#include "text_utils/serial_data_patterns.h"

#include "model/core/trigger_wildcard.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdint>

namespace {

constexpr std::uint64_t TooLarge = std::uint64_t(1) << 32;
// Positions are 16-bit: no wildcard may start beyond this byte.
constexpr std::size_t LastWildcardPosition = 0xFFFF;

QString objectText(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("QObject", text, disambiguation);
}

QString wildcardError(const char* text)
{
    return QCoreApplication::translate("parseWildcard", text);
}

// The shapes of the wildcard errors (a valid wildcard is read by
// scanWildcard, many thousand times when a project opens). Digits are ASCII
// only: a digit of another script is no number here. A wrong kind is a letter
// (any other character is a wrong character), so that "<1,2>" reads as badly
// formed and "<+>" as a wrong character.
struct WildcardExpressions
{
    QRegularExpression wrongKind{QStringLiteral("^<(([0-9]+),)?([0-9]*)((?![cCdDxXsS])[A-Za-z])(:([0-9]+))?>$")};
    QRegularExpression repeatedKinds{QStringLiteral("([cCdDxXsS]{2,})")};
    QRegularExpression wrongCharacters{QStringLiteral("^<([^cCdDxXsS,:0-9]+)>$")};
};

const WildcardExpressions& expressions()
{
    static const WildcardExpressions compiled = [] {
        WildcardExpressions e;
        e.wrongKind.optimize();
        e.repeatedKinds.optimize();
        e.wrongCharacters.optimize();
        return e;
    }();
    return compiled;
}

// The value of ASCII digits, TooLarge for 2^32 and above.
std::uint64_t digitsValue(QStringView digits)
{
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
        if (value >= TooLarge)
            return TooLarge;
    }
    return value;
}

struct KindLimits
{
    std::uint8_t kind;
    std::uint16_t defaultLength;
    std::uint16_t maximumLength;
};

KindLimits kindLimits(QChar letter, bool allowVariables)
{
    switch (letter.unicode()) {
    case u'c':
    case u'C':
        return {TriggerWildcard::Character, 1, 4};
    case u'd':
    case u'D':
        return {TriggerWildcard::Decimal, 1, 10};
    case u'x':
        return {TriggerWildcard::HexLower, 1, 8};
    case u'X':
        return {allowVariables ? TriggerWildcard::HexUpper : TriggerWildcard::HexLower, 1, 8};
    default: // s, S
        return {TriggerWildcard::String, TriggerWildcard::VariableLength, TriggerWildcard::VariableLength};
    }
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isKindLetter(QChar c)
{
    switch (c.unicode()) {
    case u'c':
    case u'C':
    case u'd':
    case u'D':
    case u'x':
    case u'X':
    case u's':
    case u'S':
        return true;
    default:
        return false;
    }
}

// The parts of a valid wildcard, "<" [variable ","] [length] kind [":" range] ">".
struct WildcardParts
{
    QStringView variable;
    QStringView length;
    QChar kind;
    bool hasRange = false;
    QStringView range;
};

// Whether the text is a valid wildcard as a whole: the grammar
// ^<(([0-9]+),)?([0-9]*)([cCdDxXsS])(:([0-9]+))?>$ read without a regex.
bool scanWildcard(QStringView text, WildcardParts& parts)
{
    if (text.size() < 3 || text.front() != u'<' || text.back() != u'>')
        return false;
    const qsizetype end = text.size() - 1;
    auto digitsEnd = [&](qsizetype from) {
        while (from < end && isAsciiDigit(text[from]))
            ++from;
        return from;
    };
    qsizetype from = 1;
    qsizetype next = digitsEnd(from);
    if (next < end && text[next] == u',') {
        if (next == from)
            return false;
        parts.variable = text.sliced(from, next - from);
        from = next + 1;
        next = digitsEnd(from);
    }
    parts.length = text.sliced(from, next - from);
    if (next >= end || !isKindLetter(text[next]))
        return false;
    parts.kind = text[next++];
    if (next == end)
        return true;
    if (text[next] != u':')
        return false;
    const qsizetype rangeEnd = digitsEnd(next + 1);
    if (rangeEnd == next + 1 || rangeEnd != end)
        return false;
    parts.hasRange = true;
    parts.range = text.sliced(next + 1, rangeEnd - next - 1);
    return true;
}

std::optional<QString> readValidWildcard(const WildcardParts& parts, QStringView text, TriggerWildcard& wildcard,
                                         bool allowVariables)
{
    std::uint16_t variable = TriggerWildcard::NoVariable;
    const QStringView variableDigits = parts.variable;
    if (allowVariables && !variableDigits.isEmpty()) {
        // The variable is stored as its 16-bit index below 0xFFFF (which
        // means none): a larger number would name another variable.
        const std::uint64_t number = digitsValue(variableDigits);
        if (number == 0 || number > TriggerWildcard::NoVariable)
            return wildcardError("\"%1\" from \"%2\" is an invalid variable index")
                .arg(variableDigits.trimmed().toString(), text.trimmed().toString());
        variable = static_cast<std::uint16_t>(number - 1);
    }

    const KindLimits limits = kindLimits(parts.kind, allowVariables);
    std::uint16_t length = limits.defaultLength;
    const QStringView lengthDigits = parts.length;
    if (!lengthDigits.isEmpty()) {
        // A length beyond 16 bits has no stored form; cutting its high bits
        // would give some other length without a word.
        const std::uint64_t number = digitsValue(lengthDigits);
        if (number > 0xFFFF)
            return wildcardError("\"%1\" from \"%2\" is an invalid wildcard length")
                .arg(lengthDigits.trimmed().toString(), text.trimmed().toString());
        length = static_cast<std::uint16_t>(std::min<std::uint64_t>(number, limits.maximumLength));
    }

    std::uint32_t range = 0;
    if (parts.hasRange) {
        const QStringView rangeDigits = parts.range;
        const std::uint64_t number = digitsValue(rangeDigits);
        if (number == 0 || number >= TooLarge)
            return wildcardError("\"%1\" is an invalid range value").arg(rangeDigits.trimmed().toString());
        range = static_cast<std::uint32_t>(number);
    }

    wildcard.kind = limits.kind;
    wildcard.length = length;
    wildcard.limit = range;
    wildcard.variable = variable;
    return std::nullopt;
}

// parseWildcard on a slice of the typed text.
std::optional<QString> readWildcardText(QStringView text, TriggerWildcard& wildcard, bool allowVariables)
{
    if (text == u"<s>") {
        wildcard.kind = TriggerWildcard::String;
        wildcard.length = TriggerWildcard::VariableLength;
        wildcard.variable = TriggerWildcard::NoVariable;
        wildcard.limit = 0;
        return std::nullopt;
    }
    if (WildcardParts parts; scanWildcard(text, parts))
        return readValidWildcard(parts, text, wildcard, allowVariables);
    const WildcardExpressions& e = expressions();
    const QString trimmedText = text.trimmed().toString();
    if (const QRegularExpressionMatch match = e.wrongKind.match(text); match.hasMatch())
        return wildcardError("\"%1\" from \"%2\" not a valid wildcard type [cCdDxXsS]")
            .arg(match.captured(4).trimmed(), trimmedText);
    if (e.repeatedKinds.match(text).hasMatch())
        return wildcardError("\"%1\" contains extra wildcard types").arg(trimmedText);
    if (const QRegularExpressionMatch match = e.wrongCharacters.match(text); match.hasMatch())
        return wildcardError("\"%1\" from \"%2\" not a valid wildcard character")
            .arg(match.captured(1).trimmed(), trimmedText);
    return wildcardError("\"%1\" is an incorrectly formatted wildcard").arg(trimmedText);
}

// One code point from position on (a surrogate pair is one); its length in
// `units`.
char32_t codePointAt(QStringView text, qsizetype position, qsizetype& units)
{
    const QChar c = text[position];
    if (c.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[position + 1]);
    }
    units = 1;
    return c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode());
}

QString codePointText(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

void appendUtf8(std::vector<std::uint8_t>& bytes, char32_t c)
{
    if (c < 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
        bytes.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        bytes.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
        bytes.push_back(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    }
}

int hexDigitValue(char32_t c)
{
    if (c >= u'0' && c <= u'9')
        return static_cast<int>(c - u'0');
    if (c >= u'a' && c <= u'f')
        return static_cast<int>(c - u'a' + 10);
    if (c >= u'A' && c <= u'F')
        return static_cast<int>(c - u'A' + 10);
    return -1;
}

// What every reader shares: the pattern being filled, the errors, and the
// skip flag that drops wildcards straight after an open-ended one when
// variables are not allowed (the input matcher could never reach them).
class PatternReader
{
public:
    PatternReader(SerialString& pattern, QStringList& errors, bool allowVariables)
        : m_pattern(pattern), m_errors(errors), m_allowVariables(allowVariables)
    {
    }

    void addByte(std::uint8_t byte)
    {
        m_pattern.bytes.push_back(byte);
        m_skip = false;
    }
    void addUtf8(char32_t c)
    {
        appendUtf8(m_pattern.bytes, c);
        m_skip = false;
    }
    void addError(const QString& error) { m_errors.append(error); }
    void dataSeen() { m_skip = false; }

    void addWildcard(QStringView text)
    {
        if (m_skip)
            return;
        TriggerWildcard wildcard;
        if (std::optional<QString> error = readWildcardText(text, wildcard, m_allowVariables)) {
            addError(*error);
            m_skip = false;
            return;
        }
        const std::size_t position = m_pattern.bytes.size();
        if (position > LastWildcardPosition) {
            addError(objectText("\"%1\" starts after byte 65535").arg(text.trimmed().toString()));
            m_skip = false;
            return;
        }
        wildcard.position = static_cast<std::uint16_t>(position);
        if (wildcard.length == TriggerWildcard::VariableLength) {
            m_pattern.bytes.push_back(0);
            m_skip = !m_allowVariables;
        } else {
            m_pattern.bytes.insert(m_pattern.bytes.end(), wildcard.length, 0);
            m_skip = false;
        }
        m_pattern.wildcards.push_back(wildcard);
    }

    // The wildcard that opens at `position`; returns the position after it,
    // or -1 when it is not closed (the rest of the text is reported and
    // reading stops).
    qsizetype readWildcard(QStringView text, qsizetype position)
    {
        const qsizetype close = text.indexOf(u'>', position);
        if (close < 0) {
            addError(objectText("\"%1\" is an unterminated wildcard").arg(text.sliced(position).trimmed().toString()));
            return -1;
        }
        addWildcard(text.sliced(position, close - position + 1));
        return close + 1;
    }

private:
    SerialString& m_pattern;
    QStringList& m_errors;
    bool m_allowVariables;
    bool m_skip = false;
};

char32_t escaped(char32_t c)
{
    switch (c) {
    case u'n':
        return u'\n';
    case u't':
        return u'\t';
    case u'r':
        return u'\r';
    default:
        return c;
    }
}

void readHexadecimal(QStringView text, PatternReader& reader)
{
    // Users type bytes apart ("41 42"): white space ends a byte, so a lone
    // digit before it is a byte of its own, as it is before a wildcard.
    int pending = -1;
    auto flush = [&] {
        if (pending >= 0)
            reader.addByte(static_cast<std::uint8_t>(pending));
        pending = -1;
    };
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        const char32_t c = codePointAt(text, i, units);
        if (c == u'<') {
            flush();
            const qsizetype next = reader.readWildcard(text, i);
            if (next < 0)
                return;
            units = next - i;
            continue;
        }
        if (c < 0x10000 && QChar(static_cast<char16_t>(c)).isSpace()) {
            flush();
            continue;
        }
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            reader.addError(objectText("\"%1\" is not a valid hex character").arg(codePointText(c)));
            continue;
        }
        // A digit is data even before its byte is complete.
        reader.dataSeen();
        if (pending < 0) {
            pending = digit;
        } else {
            reader.addByte(static_cast<std::uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    flush();
}

void readDecimal(QStringView text, PatternReader& reader)
{
    if (text.trimmed().isEmpty())
        return;
    // Parts may carry white space around them ("65. 66"); a part that is no
    // number from 0 to 255 is reported, never sent as some other byte.
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype dot = text.indexOf(u'.', from);
        if (dot < 0)
            dot = text.size();
        const QStringView part = text.sliced(from, dot - from).trimmed();
        from = dot + 1;
        if (part.startsWith(u'<')) {
            reader.addWildcard(part);
            continue;
        }
        bool digitsOnly = !part.isEmpty();
        for (const QChar c : part)
            digitsOnly = digitsOnly && isAsciiDigit(c);
        const std::uint64_t value = digitsOnly ? digitsValue(part) : TooLarge;
        if (value > 0xFF) {
            reader.addError(objectText("\"%1\" is not a byte value from 0 to 255").arg(part.toString()));
            continue;
        }
        reader.addByte(static_cast<std::uint8_t>(value));
    }
}

} // namespace

void parseSerialText(const QString& text, SerialString& pattern, QStringList& errors, bool allowVariables, bool utf8)
{
    PatternReader reader(pattern, errors, allowVariables);
    const QStringView view(text);
    qsizetype units = 1;
    for (qsizetype i = 0; i < view.size(); i += units) {
        char32_t c = codePointAt(view, i, units);
        if (c == u'<') {
            const qsizetype next = reader.readWildcard(view, i);
            if (next < 0)
                return;
            units = next - i;
            continue;
        }
        if (c == u'\\' && i + 1 < view.size()) {
            qsizetype escapedUnits = 1;
            c = escaped(codePointAt(view, i + 1, escapedUnits));
            units += escapedUnits;
        }
        if (utf8) {
            reader.addUtf8(c);
        } else if (c <= 0xFF) {
            reader.addByte(static_cast<std::uint8_t>(c));
        } else {
            // One byte cannot carry it; sending 0 instead would be a silent change.
            reader.dataSeen();
            reader.addError(objectText("\"%1\" is not a Latin-1 character; use the UTF-8 text format")
                                .arg(codePointText(c)));
        }
    }
}

QStringList textToSerialString(const QString& text, int format, SerialString& pattern, bool allowVariables)
{
    pattern.bytes.clear();
    pattern.wildcards.clear();
    QStringList errors;
    switch (format) {
    case SerialString::Text:
    case SerialString::Utf8Text:
        parseSerialText(text, pattern, errors, allowVariables, format == SerialString::Utf8Text);
        break;
    case SerialString::Hexadecimal: {
        PatternReader reader(pattern, errors, allowVariables);
        readHexadecimal(text, reader);
        break;
    }
    case SerialString::DecimalNotation: {
        PatternReader reader(pattern, errors, allowVariables);
        readDecimal(text, reader);
        break;
    }
    default:
        errors.append(objectText("Invalid serial format", "textToSerialString"));
        break;
    }
    return errors;
}

std::optional<QString> parseWildcard(const QString& wildcardText, TriggerWildcard& wildcard, bool allowVariables)
{
    return readWildcardText(wildcardText, wildcard, allowVariables);
}

namespace TextUtils {

QString serialDataText(const SerialString& pattern, int format, bool separateBytes, bool escapeSpecials)
{
    return pattern.toText(format, separateBytes, escapeSpecials);
}

} // namespace TextUtils
