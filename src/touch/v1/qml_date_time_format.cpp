#include "touch/v1/qml_date_time_format.h"

#include "touch/date_time_format.h"

namespace Touch::V1 {

QmlDateTimeFormat::QmlDateTimeFormat(DateTimeFormat* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
    if (source)
        connect(source, &DateTimeFormat::systemClockVisibilityChanged, this,
                &QmlDateTimeFormat::systemClockVisibilityChanged);
}

QmlDateTimeFormat::~QmlDateTimeFormat() = default;

QString QmlDateTimeFormat::dateFormat() const
{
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

bool QmlDateTimeFormat::systemClockVisible() const
{
    return !m_source || m_source->systemClockVisible();
}

} // namespace Touch::V1
