/*
 * Answers reads and writes of the two locale values by property id; edits through setValue() and
 * whole locales through setLocale() both end in the private setters, which refuse an equal value.
 */
#include "property_models/locale_property_model.h"

#include "model/core/locale_location.h"

LocalePropertyModel::LocalePropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

LocalePropertyModel::~LocalePropertyModel() = default;

QVariant LocalePropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Use12HourClock: return m_use12HourClock;
    case DateFormat: return m_dateFormat;
    default: return {};
    }
}

bool LocalePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Use12HourClock: return setUse12HourClock(value.toBool());
    case DateFormat: return setDateFormat(value.toString());
    default: return false;
    }
}

std::vector<unsigned> LocalePropertyModel::propertyIds() const
{
    return {Use12HourClock, DateFormat};
}

void LocalePropertyModel::setLocale(const LocaleData& locale)
{
    // The results are ignored here, since an unchanged value is no failure when a whole locale is
    // taken.
    setUse12HourClock(locale.twelveHourClock);
    setDateFormat(locale.dateFormat);
}

bool LocalePropertyModel::setUse12HourClock(bool use)
{
    if (use == m_use12HourClock)
        return false;
    // Stored before the announcement, so a listener that reads value() in response gets the new
    // setting, not the old one.
    m_use12HourClock = use;
    notifyValueChanged(Use12HourClock);
    return true;
}

bool LocalePropertyModel::setDateFormat(const QString& format)
{
    if (format == m_dateFormat)
        return false;
    m_dateFormat = format;
    notifyValueChanged(DateFormat);
    return true;
}
