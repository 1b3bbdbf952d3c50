/*
 * Converts program versions between text, a four-byte form and display formats, and defines their
 * order. Parsing and deserialising both build the packed bytes directly, so each must keep the
 * rule that a release has a fourth byte of 0; equality and ordering rely on it. Output goes the
 * other way, reading the bytes through the getters and kindName. Unparseable text yields the
 * default 0.0.0 rather than an error.
 */
#include "pellin_core/software_version.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>

#include <sstream>

namespace {

// Registers the type by name; comparisons and streaming come from its operators.
[[maybe_unused]] const int registeredSoftwareVersionType = qRegisterMetaType<SoftwareVersion>("SoftwareVersion");

// Compiled once, on first use. The \A and \z anchors reject surrounding text, even a trailing
// newline; kind names must be upper case and need a number.
const QRegularExpression& versionPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(\\d+)\\.(\\d+)(?:\\.(\\d+))?(?:[ \\.](RC|BETA|DEBUG)(\\d+))?\\z"));
    return pattern;
}

// A decimal capture as a 32-bit number; too large counts as 0.
std::uint32_t captureNumber(const QRegularExpressionMatch& match, int index)
{
    bool ok = false;
    const std::uint32_t value = match.capturedView(index).toUInt(&ok);
    return ok ? value : 0;
}

// Taking unsigned matters: a std::uint8_t streamed directly would come out as a character, not as
// digits.
std::string decimal(unsigned value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

SoftwareVersion SoftwareVersion::fromString(const QString& text)
{
    const QRegularExpressionMatch match = versionPattern().match(text);
    if (!match.hasMatch())
        return SoftwareVersion();

    SoftwareVersion version;
    version.m_bytes[0] = static_cast<std::uint8_t>(captureNumber(match, 1));
    version.m_bytes[1] = static_cast<std::uint8_t>(captureNumber(match, 2));
    if (match.hasCaptured(3))
        version.m_bytes[2] = static_cast<std::uint8_t>(captureNumber(match, 3));
    // Without a kind the fourth byte keeps its initial 0, a plain release. RC3 becomes 0x40 | 3 =
    // 0x43, and BETA12 becomes 0x80 | 12 = 0x8C.
    if (match.hasCaptured(4)) {
        const QStringView kind = match.capturedView(4);
        std::uint8_t kindBits = 0;
        if (kind == u"RC")
            kindBits = ReleaseCandidate << 6;
        else if (kind == u"BETA")
            kindBits = Beta << 6;
        else
            kindBits = Debug << 6;
        version.m_bytes[3] = static_cast<std::uint8_t>(kindBits | (captureNumber(match, 5) & NumberMask));
    }
    return version;
}

// fromString reads both separator forms back to the same version. The patch is written even when
// 0, so "2.1" comes back as "2.1.0".
std::string SoftwareVersion::toStdString(bool dotSeparator) const
{
    std::string text = decimal(getMajor()) + "." + decimal(getMinor()) + "." + decimal(getPatch());
    if (getKind() != Release) {
        text += dotSeparator ? "." : " ";
        text += kindName(m_bytes[3] & KindMask, true).toStdString();
        text += decimal(getKindNumber());
    }
    return text;
}

QString SoftwareVersion::toString(bool dotSeparator) const
{
    return QString::fromStdString(toStdString(dotSeparator));
}

// A single pass that collects bracketed text apart and appends it at '>' only if a field in it had
// a value. "M.m<.p>" gives "2.1" for 2.1.0 and "2.1.7" for 2.1.7.
QString SoftwareVersion::toString(const QString& format) const
{
    const bool hasKind = getKind() != Release;
    const QString number = QString::number(getKindNumber());
    const QString longName = kindName(m_bytes[3] & KindMask, true);
    const QString shortName = kindName(m_bytes[3] & KindMask, false);

    QString result;
    QString group;
    bool inGroup = false;
    bool groupHasValue = false;

    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Chosen anew for each character because '<' and '>' switch the target.
        QString& out = inGroup ? group : result;

        auto writeNumber = [&](unsigned value) {
            out += QString::number(value);
            groupHasValue = groupHasValue || value != 0;
        };
        auto writeKind = [&](const QString& text) {
            if (hasKind)
                out += text;
            // The kind itself counts as a value, so a pre-release numbered 0 still keeps its
            // group.
            groupHasValue = groupHasValue || hasKind;
        };

        switch (c.unicode()) {
        case 'M':
            writeNumber(getMajor());
            break;
        case 'm':
            writeNumber(getMinor());
            break;
        case 'p':
            writeNumber(getPatch());
            break;
        case 'n':
            writeNumber(getKindNumber());
            break;
        case 'B':
            writeKind(longName + number);
            break;
        case 'b':
            writeKind(shortName + number);
            break;
        case 'T':
            writeKind(longName);
            break;
        case 't':
            writeKind(shortName);
            break;
        case '%':
            // Skips the next character's special meaning, so "%>" inside a group writes '>'
            // without closing it. A '%' at the very end writes nothing.
            if (i + 1 < format.size())
                out += format.at(++i);
            break;
        case '<':
            // Groups do not nest: a second '<' is plain text, and the first '>' closes the group.
            if (inGroup) {
                out += c;
            } else {
                inGroup = true;
                groupHasValue = false;
                group.clear();
            }
            break;
        case '>':
            if (inGroup) {
                if (groupHasValue)
                    result += group;
                inGroup = false;
            } else {
                out += c;
            }
            break;
        default:
            out += c;
            break;
        }
    }
    // A group still open at the end is dropped.
    return result;
}

// Expects the bits still in place at the top of the byte, with the number masked off; 0x43 would
// match no case and give an empty name.
QString SoftwareVersion::kindName(std::uint8_t kindBits, bool longForm)
{
    switch (kindBits) {
    case ReleaseCandidate << 6:
        return QStringLiteral("RC");
    case Beta << 6:
        return longForm ? QStringLiteral("BETA") : QStringLiteral("B");
    case Debug << 6:
        return longForm ? QStringLiteral("DEBUG") : QStringLiteral("D");
    default:
        return QString();
    }
}

// Streaming single qint8 values adds no length prefix or byte-order dependence, so the result is
// exactly the four bytes.
QByteArray SoftwareVersion::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (std::uint8_t byte : m_bytes)
        out << static_cast<qint8>(byte);
    return bytes;
}

// Bytes beyond the fourth are ignored, and an empty array gives 0.0.0.
SoftwareVersion SoftwareVersion::fromByteArray(const QByteArray& bytes)
{
    QDataStream in(bytes);
    SoftwareVersion version;
    for (std::uint8_t& byte : version.m_bytes) {
        qint8 value = 0;
        in >> value; // a missing byte reads as 0
        byte = static_cast<std::uint8_t>(value);
    }
    // A number without a kind means nothing: the value is a plain release.
    if ((version.m_bytes[3] & KindMask) == 0)
        version.m_bytes[3] = 0;
    return version;
}

// The fourth bytes cannot be compared directly, since the kind runs opposite to age: 2.1.7 BETA12
// (kind 2) precedes 2.1.7 RC1 (kind 1), which precedes 2.1.7 (kind 0). VersionedSettings sorts its
// older versions by this order, so it must stay a strict ordering consistent with operator==.
bool operator<(const SoftwareVersion& a, const SoftwareVersion& b)
{
    for (int i = 0; i < 3; ++i) {
        if (a.m_bytes[i] != b.m_bytes[i])
            return a.m_bytes[i] < b.m_bytes[i];
    }
    const unsigned kindA = a.getKind();
    const unsigned kindB = b.getKind();
    if (kindA != kindB)
        return kindA > kindB; // a greater kind is an earlier stage
    return a.getKindNumber() < b.getKindNumber();
}
