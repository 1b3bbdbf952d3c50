/*
 * Turns plain values into short display strings and writes the sun events of a date to the time
 * log. The string functions are independent of each other and keep nothing between calls.
 * logNextSunEvents instead works through the calculator it is given: it asks for six events in a
 * fixed order, formats them with eventTime and logs one line for each.
 */
#include "text_utils/size_texts.h"

#include "pellin_core/log_message.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

namespace TextUtils {

QString textChangeBehaviourName(std::uint32_t value)
{
    // The macro only marks the literals for translation; the lookup happens at the return, so the
    // text follows the language in use at the call.
    static const char* const names[] = {QT_TRANSLATE_NOOP("QObject", "Immediately"),
                                        QT_TRANSLATE_NOOP("QObject", "On Loop"),
                                        QT_TRANSLATE_NOOP("QObject", "On Release")};
    if (value >= std::size(names))
        return {};
    return QCoreApplication::translate("QObject", names[value], "Text Change Behaviour");
}

QString byteSizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t KiB = 1024;
    constexpr std::uint64_t MiB = KiB * 1024;
    constexpr std::uint64_t GiB = MiB * 1024;
    if (bytes < KiB)
        return QString::number(bytes) + QLatin1String(" bytes");
    std::uint64_t divisor = GiB;
    const char* unit = "GB";
    if (bytes < MiB) {
        // Dropping the remainder makes the hundredths a multiple of 100, so kilobytes never show
        // decimals: 1535 becomes 1024 and prints as "1KB".
        bytes -= bytes % KiB;
        divisor = KiB;
        unit = "KB";
    } else if (bytes < GiB) {
        divisor = MiB;
        unit = "MB";
    }
    // Hundredths of the unit, without the overflow of bytes * 100 near 2^64.
    const std::uint64_t hundredths = bytes / divisor * 100 + bytes % divisor * 100 / divisor;
    // 1572864 bytes give 1 * 100 + 50 = 150 and print as "1.50MB"; 1048577 bytes give 100, since
    // the division cuts off, and print as "1MB".
    const QString number = hundredths % 100 == 0
                               ? QString::number(hundredths / 100)
                               : QString::number(static_cast<float>(hundredths) / 100.0f, 'f', 2);
    return number + QLatin1String(unit);
}

QString escapeHtml(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    // This has to follow the escaping, which would otherwise turn the brackets of the inserted
    // tags into entities.
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return escaped;
}

} // namespace TextUtils

namespace {

// "hh:mm" of the event, empty when it does not happen.
QByteArray eventTime(const QDateTime& event)
{
    if (!event.isValid())
        return {};
    return QString::asprintf("%.2d:%.2d", event.time().hour(), event.time().minute()).toLatin1();
}

} // namespace

void logNextSunEvents(AstronomicalEventCalculator& calculator, const QDate& date)
{
    const QDateTime day(date, QTime(12, 0));
    struct Line
    {
        QDateTime (AstronomicalEventCalculator::*event)(const QDateTime&);
        LogLevel level;
        const char* name;
    };
    static constexpr Line lines[] = {
        {&AstronomicalEventCalculator::getSunrise, LogLevel::Terse, "sunrise"},
        {&AstronomicalEventCalculator::getSunset, LogLevel::Terse, "sunset"},
        {&AstronomicalEventCalculator::getCivilDawn, LogLevel::Normal, "civil dawn"},
        {&AstronomicalEventCalculator::getCivilDusk, LogLevel::Normal, "civil dusk"},
        {&AstronomicalEventCalculator::getNauticalDawn, LogLevel::Normal, "nautical dawn"},
        {&AstronomicalEventCalculator::getNauticalDusk, LogLevel::Normal, "nautical dusk"},
    };
    // The temporary byte array lives until logMessage returns, so the pointer stays valid for the
    // call; an empty array still yields a terminated empty string.
    for (const Line& line : lines)
        logMessage(LogCategory::Time, line.level, "Next %s: %s\n", line.name,
                   eventTime((calculator.*line.event)(day)).constData());
}
