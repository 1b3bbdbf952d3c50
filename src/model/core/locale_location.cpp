/*
 * Derives date and clock formats from a locale or a time zone, turns them into strftime patterns,
 * and reads and writes them together with the location. Both locale sources pass through
 * fromFormats, which reduces a country's short formats to one of two date orders and a clock flag.
 * Reading branches on the archive version, because older archives hold no locale and take the
 * computer's.
 */
#include "model/core/locale_location.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QLocale>
#include <QTimeZone>

LocaleData LocaleData::fromSystemLocale()
{
    const QLocale locale = QLocale::system();
    return fromFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
}

LocaleData LocaleData::fromFormats(const QString& shortDateFormat, const QString& shortTimeFormat)
{
    LocaleData data;
    // Which of day and month the short format writes first, whatever it puts
    // between them ("dd.MM.yy" of Germany is day first, as "d/M/yy" is).
    const qsizetype day = shortDateFormat.indexOf(QLatin1Char('d'), 0, Qt::CaseInsensitive);
    // Only the capital counts, as Qt's format letter for minutes is a lower-case m.
    const qsizetype month = shortDateFormat.indexOf(QLatin1Char('M'));
    // For "M/d/yy" the day is at 2 and the month at 0, so the month goes first. A format without a
    // day also ends up month first, one with a day but no month day first.
    const bool dayFirst = day >= 0 && (month < 0 || day < month);
    data.dateFormat = dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
    data.twelveHourClock = shortTimeFormat.contains(QLatin1String("AP"), Qt::CaseInsensitive);
    return data;
}

std::optional<LocaleData> LocaleData::ofZone(const QString& zone)
{
    if (zone.isEmpty())
        return std::nullopt;
    const QTimeZone timeZone(zone.toLatin1());
    // "UTC" is a valid zone but belongs to no territory, so there is no country whose formats
    // could be taken.
    if (!timeZone.isValid() || timeZone.territory() == QLocale::AnyTerritory)
        return std::nullopt;
    // The country's most used language: its formats are the country's own.
    const QLocale locale(QLocale::AnyLanguage, timeZone.territory());
    // QLocale falls back to another locale when it has no data for the territory. Comparing the
    // two keeps a different country's formats from being returned.
    if (locale.territory() != timeZone.territory())
        return std::nullopt;
    return fromFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
}

QString LocaleData::strftimeTimeFormat() const
{
    return twelveHourClock ? QStringLiteral("%I:%M %p") : QStringLiteral("%H:%M");
}

QString LocaleData::strftimeDateFormat() const
{
    QString pattern;
    // Works on runs of equal characters, since the length of a run decides its meaning:
    // "dd/MM/yyyy" splits into five runs and gives "%d/%m/%Y".
    for (qsizetype i = 0; i < dateFormat.size();) {
        const QChar c = dateFormat[i];
        qsizetype run = 1;
        while (i + run < dateFormat.size() && dateFormat[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2) {
            pattern += QStringLiteral("%d");
        } else if (c == u'M' && run <= 2) {
            pattern += QStringLiteral("%m");
        } else if (c == u'y' && (run == 2 || run == 4)) {
            pattern += run == 4 ? QStringLiteral("%Y") : QStringLiteral("%y");
        } else {
            // Runs of other lengths, such as "ddd" or "yyy", are copied as they stand. A percent
            // sign is doubled so that strftime prints it instead of starting a field.
            for (qsizetype k = 0; k < run; ++k)
                pattern += c == u'%' ? QStringLiteral("%%") : QString(c);
        }
        i += run;
    }
    return pattern;
}

void defaultLocaleData(LocaleData& out)
{
    out = LocaleData::fromSystemLocale();
}

void LocaleData::load(Archive::InStream& in)
{
    in >> twelveHourClock >> dateFormat;
}

void LocaleData::save(Archive::OutStream& out) const
{
    // The fields carry no tags of their own, so their order has to match load.
    out << twelveHourClock << dateFormat;
}

bool LocaleData::operator!=(const LocaleData& other) const
{
    // operator== negates this result, so a new field has to be compared here to count in either
    // operator.
    return twelveHourClock != other.twelveHourClock || dateFormat.compare(other.dateFormat, Qt::CaseSensitive) != 0;
}

double geoCoordDegrees(const GeoCoord& coord)
{
    // The sign applies to the whole sum: 51 degrees 30 minutes gives 51.5, or -51.5 when negative,
    // not -50.5.
    const double degrees = coord.degrees + coord.minutes / 60.0 + coord.seconds / 3600.0;
    return coord.negative != 0 ? -degrees : degrees;
}

namespace {

// The first archive version whose project properties frame the location and hold a locale.
constexpr quint16 TaggedLocationVersion = 406;
// The last archive version that stored the longitude's hemisphere inverted.
constexpr quint16 InvertedLongitudeVersion = 34;

} // namespace

void readLocationAndLocale(Archive::InStream& in, LocationData& location, LocaleData& locale)
{
    if (in.version >= TaggedLocationVersion) {
        Archive::readRecord(in, location);
        Archive::readRecord(in, locale);
        return;
    }
    location.load(in);
    // The flip needs the hemisphere just read, so it has to follow the load.
    if (in.version <= InvertedLongitudeVersion)
        location.longitude.negative = location.longitude.negative == 0 ? 1 : 0;
    // The result depends on the computer, so one old archive can get different locales on two
    // machines.
    defaultLocaleData(locale);
}

void writeLocationAndLocale(Archive::OutStream& out, const LocationData& location, const LocaleData& locale)
{
    Archive::writeRecord(out, location);
    Archive::writeRecord(out, locale);
}
