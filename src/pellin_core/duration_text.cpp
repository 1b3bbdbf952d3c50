#include "pellin_core/duration_text.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <climits>

namespace Time {

QString millisecsToText(int milliseconds, std::uint32_t digitsOrFps, bool frames, bool compact)
{
    // Spans are never negative; a negative input reads as zero rather than as a
    // text with minus signs inside its fields.
    const long long ms = std::max(milliseconds, 0);
    const long long total = ms / 1000;
    const long long hours = total / 3600;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    const long long rest = ms - total * 1000;

    QString text;
    bool written = false;
    if (!compact || total >= 3600) {
        if (!compact && total < 36000)
            text += QLatin1Char('0');
        text += QString::number(hours) + QLatin1Char(':');
        written = true;
    }
    if (!compact || total >= 3600 || minutes != 0) {
        if (minutes <= 9 && (!compact || written))
            text += QLatin1Char('0');
        text += QString::number(minutes) + QLatin1Char(':');
        written = true;
    }
    if (seconds <= 9 && (!compact || written))
        text += QLatin1Char('0');
    text += QString::number(seconds);

    if (frames) {
        // The frame number is rounded, so it can reach the frame rate itself.
        const long long frame = (rest * static_cast<long long>(digitsOrFps) + 500) / 1000;
        text += QStringLiteral(".%1").arg(frame, 2, 10, QLatin1Char('0'));
    } else if (digitsOrFps == 1) {
        text += QStringLiteral(".%1").arg(rest / 100, 1, 10, QLatin1Char('0'));
    } else if (digitsOrFps == 2) {
        text += QStringLiteral(".%1").arg(rest / 10, 2, 10, QLatin1Char('0'));
    } else if (digitsOrFps == 3) {
        text += QStringLiteral(".%1").arg(rest, 3, 10, QLatin1Char('0'));
    }
    return text;
}

QString millisecsToExactText(int milliseconds, std::uint32_t precision)
{
    precision = std::min<std::uint32_t>(precision, 3);
    static const long long rounding[] = {500, 50, 5, 0};
    long long remainder = static_cast<long long>(std::max(milliseconds, 0)) + rounding[precision];

    QString text;
    const struct
    {
        long long size;
        const char* unit;
    } units[] = {{86400000, "d "}, {3600000, "h "}, {60000, "m "}};
    for (const auto& unit : units) {
        if (remainder >= unit.size) {
            text += QString::number(remainder / unit.size) + QLatin1String(unit.unit);
            remainder %= unit.size;
        }
    }

    const long long wholeSeconds = remainder / 1000;
    long long fraction = 0;
    if (precision == 1)
        fraction = (remainder % 1000) / 100 * 100;
    else if (precision == 2)
        fraction = (remainder % 1000) / 10 * 10;
    else if (precision == 3)
        fraction = remainder % 1000;

    if (wholeSeconds >= 1 || fraction != 0) {
        text += QString::number(wholeSeconds);
        if (precision != 0 && fraction != 0) {
            text += QLatin1Char('.') + QString::number(fraction / 100);
            if (precision >= 2 && fraction % 100 != 0)
                text += QString::number(fraction / 10 % 10);
            if (precision == 3 && fraction % 10 != 0)
                text += QString::number(fraction % 10);
        }
        text += QLatin1Char('s');
    }
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace Time

QString durationToText(int centiseconds)
{
    centiseconds = std::max(centiseconds, 0);
    const int hours = centiseconds / 360000;
    const int minutes = centiseconds / 6000 % 60;
    const int seconds = centiseconds / 100 % 60;
    const int hundredths = centiseconds % 100;

    QString text;
    if (hours > 0)
        text += QString::number(hours) + QLatin1String("h ");
    if (minutes > 0)
        text += QString::number(minutes) + QLatin1String("m ");
    if (seconds > 0 || text.isEmpty()) {
        text += QString::number(seconds);
        if (hundredths >= 10 || hundredths % 10 != 0) {
            text += QLatin1Char('.') + QString::number(hundredths / 10);
            if (hundredths % 10 != 0)
                text += QString::number(hundredths % 10);
        }
        text += QLatin1Char('s');
    }
    return text.trimmed();
}

int parseDuration(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A((\\d+)[Hh])?\\s*((\\d+)[Mm])?\\s*(([\\d|\\.]+)[Ss])?\\z"));

    // A bare trailing number counts as seconds; a text whose last part already
    // carries its unit letter is read as it stands.
    QString subject = text;
    if (!subject.isEmpty() && subject.back().isDigit())
        subject += QLatin1Char('s');

    const QRegularExpressionMatch match = pattern.match(subject);
    if (!match.hasMatch())
        return 0;
    const auto number = [&match](int group) -> long long {
        bool ok = false;
        const int value = match.captured(group).toInt(&ok, 10);
        return ok ? value : 0;
    };
    const long long total = number(2) * 360000 + number(4) * 6000 + number(6) * 100;
    return static_cast<int>(std::min<long long>(total, 8640000));
}

int composeDuration(int hours, int minutes, int seconds, int tenths)
{
    const long long total = static_cast<long long>(hours) * 360000 + static_cast<long long>(minutes) * 6000
        + static_cast<long long>(seconds) * 100 + static_cast<long long>(tenths) * 10;
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void splitDuration(int centiseconds, int& hours, int& minutes, int& seconds, int& tenths)
{
    centiseconds = std::max(centiseconds, 0);
    hours = centiseconds / 360000;
    int rest = centiseconds % 360000;
    minutes = rest / 6000;
    rest %= 6000;
    seconds = rest / 100;
    tenths = rest % 100 / 10;
}
