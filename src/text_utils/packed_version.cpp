#include "text_utils/packed_version.h"

#include <QRegularExpression>

namespace TextUtils {

QString formatVersion(const PackedVersion& version)
{
    for (std::uint8_t byte : version) {
        if (byte == 0xFF)
            return QStringLiteral("Invalid");
    }
    static const char stages[] = {'d', 'a', 'b', 'f'};
    const QChar stage = version[3] < 4 ? QChar::fromLatin1(stages[version[3]]) : QLatin1Char('?');
    return QStringLiteral("%1.%2.%3%4%5")
        .arg(version[0], 2, 10, QLatin1Char('0'))
        .arg(version[1], 2, 10, QLatin1Char('0'))
        .arg(version[2], 2, 10, QLatin1Char('0'))
        .arg(stage)
        .arg(version[4], 3, 10, QLatin1Char('0'));
}

namespace {

// The stage class admits "|" as well (the form the texts have always been
// read with), which reads as an invalid stage. A match may only start where a
// run of digits starts and the runs before the stage are taken whole: the
// first match is the same as without those limits, but no start inside a
// long run of digits is tried again, which kept long texts from taking
// quadratic time.
const QRegularExpression VersionPattern(QStringLiteral("(?<!\\d)(\\d++)\\.(\\d++)\\.(\\d++)([d|a|b|f])(\\d+)"));

std::uint8_t numberByte(QStringView digits)
{
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    return ok && value < 255 ? static_cast<std::uint8_t>(value) : 0xFF;
}

std::uint8_t stageByte(QChar stage)
{
    switch (stage.unicode()) {
    case u'd':
        return 0;
    case u'a':
        return 1;
    case u'b':
        return 2;
    case u'f':
        return 3;
    default:
        return 0xFF;
    }
}

} // namespace

std::uint64_t parseVersion(const QString& text)
{
    PackedVersion version = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const QRegularExpressionMatch match = VersionPattern.match(text);
    if (match.hasMatch()) {
        version[0] = numberByte(match.capturedView(1));
        version[1] = numberByte(match.capturedView(2));
        version[2] = numberByte(match.capturedView(3));
        version[3] = stageByte(match.capturedView(4).front());
        version[4] = numberByte(match.capturedView(5));
    }
    std::uint64_t packed = 0;
    for (std::size_t index = 0; index < version.size(); ++index)
        packed |= std::uint64_t(version[index]) << (8 * index);
    return packed;
}

} // namespace TextUtils
