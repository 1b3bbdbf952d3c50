#include "text_utils/packed_version.h"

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

} // namespace TextUtils
