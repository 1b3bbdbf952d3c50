#include "model/output/rdm_device_id.h"

namespace Rdm {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isDigit(QStringView text, qsizetype i)
{
    return i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9';
}

int digit(QStringView text, qsizetype i)
{
    return text[i].unicode() - u'0';
}

// Reads `count` hex digits at `at`; false when one is missing.
bool readHex(QStringView text, qsizetype at, int count, std::uint32_t& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const int v = at + i < text.size() ? hexValue(text[at + i]) : -1;
        if (v < 0)
            return false;
        value = (value << 4) | static_cast<std::uint32_t>(v);
    }
    return true;
}

// The sub-device digits at `at` as the identifiers are written: 510-512,
// 500-509, else up to three digits whose first is 0-4, else up to two.
// The digits taken (0: none), with their value.
int readSubDevice(QStringView text, qsizetype at, std::uint32_t& value)
{
    const bool d0 = isDigit(text, at);
    const bool d1 = isDigit(text, at + 1);
    const bool d2 = isDigit(text, at + 2);
    int length = 0;
    if (d0 && d1 && d2 && digit(text, at) == 5 && digit(text, at + 1) == 1 && digit(text, at + 2) <= 2)
        length = 3;
    else if (d0 && d1 && d2 && digit(text, at) == 5 && digit(text, at + 1) == 0)
        length = 3;
    else if (d0 && d1 && d2 && digit(text, at) <= 4)
        length = 3;
    else if (d0 && d1)
        length = 2;
    else if (d0)
        length = 1;
    value = 0;
    for (int i = 0; i < length; ++i)
        value = value * 10 + static_cast<std::uint32_t>(digit(text, at + i));
    return length;
}

} // namespace

QString DeviceId::toString() const
{
    QString text = QStringLiteral("%1:%2")
                       .arg(m_manufacturer, 4, 16, QLatin1Char('0'))
                       .arg(m_device, 8, 16, QLatin1Char('0'));
    if (m_subDevice != 0)
        text += QLatin1Char(':') + QString::number(m_subDevice);
    return text;
}

DeviceId::Parsed DeviceId::fromString(QStringView text)
{
    // Every start is checked against at most 17 characters: linear in the text.
    for (qsizetype start = 0; start + 13 <= text.size(); ++start) {
        std::uint32_t manufacturer = 0;
        std::uint32_t device = 0;
        if (!readHex(text, start, 4, manufacturer) || text[start + 4] != QLatin1Char(':')
            || !readHex(text, start + 5, 8, device))
            continue;
        std::uint32_t subDevice = 0;
        const qsizetype after = start + 13;
        if (after < text.size() && text[after] == QLatin1Char(':'))
            readSubDevice(text, after + 1, subDevice);
        return {DeviceId(static_cast<std::uint16_t>(manufacturer), static_cast<std::uint16_t>(subDevice), device), true};
    }
    return {};
}

} // namespace Rdm
