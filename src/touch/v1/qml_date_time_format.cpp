/*
 * Gives themes the project's format texts and writes dates and times with them. Every text is
 * built from the source's current formats on each call, and fixed defaults step in when there is
 * no source.
 */
#include "touch/v1/qml_date_time_format.h"

#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "touch/date_time_format.h"

#include <QLocale>

namespace Touch::V1 {

QmlDateTimeFormat::QmlDateTimeFormat(DateTimeFormat* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    // Only clock visibility has a change signal; the formats are read by invokable calls, so
    // bindings do not follow them.
    if (source)
        connect(source, &DateTimeFormat::systemClockVisibilityChanged, this,
                &QmlDateTimeFormat::systemClockVisibilityChanged);
}

QmlDateTimeFormat::~QmlDateTimeFormat() = default;

QString QmlDateTimeFormat::dateFormat() const
{
    // m_source is a QPointer, so these defaults also apply once the source has been deleted.
    return m_source ? m_source->dateFormat() : QStringLiteral("dd/MM/yyyy");
}

QString QmlDateTimeFormat::timeFormat() const
{
    return m_source ? m_source->timeFormat() : QStringLiteral("hh:mm");
}

QString QmlDateTimeFormat::dateTimeFormat() const
{
    return timeFormat() + QLatin1Char(' ') + dateFormat();
}

bool QmlDateTimeFormat::isTwelveHourClock() const
{
    return m_source && m_source->isTwelveHourClock();
}

QString QmlDateTimeFormat::longDateText(const QDate& date) const
{
    // The locale's long pattern is widened to four-digit years before the names are filled in.
    return Pellin::dateWithNames(date, Pellin::withFourDigitYears(QLocale().dateFormat(QLocale::LongFormat)));
}

QString QmlDateTimeFormat::timeText(const QDateTime& moment) const
{
    return QLocale().toString(moment.time(), timeFormat());
}

QString QmlDateTimeFormat::dateText(const QDateTime& moment) const
{
    return Pellin::dateWithNames(moment.date(), dateFormat());
}

bool QmlDateTimeFormat::systemClockVisible() const
{
    // Without a source the clock is shown.
    return !m_source || m_source->systemClockVisible();
}

} // namespace Touch::V1
