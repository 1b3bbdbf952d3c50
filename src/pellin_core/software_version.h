#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <string>

class QByteArray;

// A version of the program, of the program that last saved a project, of
// controller firmware or of a release feed: major.minor.patch plus an optional
// pre-release kind with its number. Held as exactly four bytes; the fourth keeps
// the kind in its top two bits and the kind number (0-63) in the low six.
class SoftwareVersion
{
public:
    enum Kind : std::uint8_t {
        Release = 0,
        ReleaseCandidate = 1,
        Beta = 2,
        Debug = 3,
    };

    // The kind bits of the fourth byte.
    static constexpr std::uint8_t KindMask = 0xC0;
    static constexpr std::uint8_t NumberMask = 0x3F;

    constexpr SoftwareVersion() = default;
    constexpr SoftwareVersion(std::uint8_t major, std::uint8_t minor, std::uint8_t patch, Kind kind = Release,
                              std::uint8_t kindNumber = 0)
        : m_bytes{major, minor, patch,
                  static_cast<std::uint8_t>(kind == Release ? 0 : ((kind << 6) | (kindNumber & NumberMask)))}
    {
    }

    // This program's own version: the settings version group, build stamps and
    // the provenance recorded in saved projects.
    static constexpr SoftwareVersion program() { return SoftwareVersion(2, 1, 1); }

    std::uint8_t getMajor() const { return m_bytes[0]; }
    std::uint8_t getMinor() const { return m_bytes[1]; }
    std::uint8_t getPatch() const { return m_bytes[2]; }
    Kind getKind() const { return static_cast<Kind>(m_bytes[3] >> 6); }
    std::uint8_t getKindNumber() const { return m_bytes[3] & NumberMask; }

    // Accepts "2.1", "2.1.7", "2.1.7 RC3", "2.1.7.BETA12", "2.1 DEBUG1"; anything
    // else gives 0.0.0.
    static SoftwareVersion fromString(const QString& text);

    // "major.minor.patch", then for a pre-release the separator ("." when
    // dotSeparator, else " "), the long kind name and its number.
    std::string toStdString(bool dotSeparator) const;
    QString toString(bool dotSeparator) const;

    // Formatted text: M major, m minor, p patch, n kind number, B/b long/short kind
    // name with number, T/t long/short kind name alone; "%x" writes x literally;
    // "<...>" is written only when a field inside it is non-zero.
    QString toString(const QString& format) const;
    // Keeps a string literal format from binding to toString(bool).
    QString toString(const char* format) const { return toString(QString::fromUtf8(format)); }

    // "RC"/"BETA"/"DEBUG" (long) or "RC"/"B"/"D" (short) for the kind bits 0x40,
    // 0x80 and 0xC0; empty for anything else.
    static QString kindName(std::uint8_t kindBits, bool longForm);

    // Four bytes: major, minor, patch, kind byte.
    QByteArray toByteArray() const;
    static SoftwareVersion fromByteArray(const QByteArray& bytes);

    friend bool operator==(const SoftwareVersion& a, const SoftwareVersion& b)
    {
        return a.m_bytes[0] == b.m_bytes[0] && a.m_bytes[1] == b.m_bytes[1] && a.m_bytes[2] == b.m_bytes[2]
               && a.m_bytes[3] == b.m_bytes[3];
    }
    friend bool operator!=(const SoftwareVersion& a, const SoftwareVersion& b) { return !(a == b); }
    // Pre-releases come before their release: debug < beta < release candidate < release.
    friend bool operator<(const SoftwareVersion& a, const SoftwareVersion& b);
    friend bool operator>(const SoftwareVersion& a, const SoftwareVersion& b) { return b < a; }
    friend bool operator<=(const SoftwareVersion& a, const SoftwareVersion& b) { return !(b < a); }
    friend bool operator>=(const SoftwareVersion& a, const SoftwareVersion& b) { return !(a < b); }

private:
    std::uint8_t m_bytes[4] = {0, 0, 0, 0};
};

Q_DECLARE_METATYPE(SoftwareVersion)
