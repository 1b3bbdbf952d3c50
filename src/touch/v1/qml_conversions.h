#pragma once

// The fixed translations between the runtime's enumerations (its own and the
// scheduling library's) and the ones themes see, the dates that cross into
// QML as UTC date-times, and the ownership of objects handed to QML. A value
// outside a table never fails: it takes that table's fallback.

#include "model/stations/touch_enumerations.h"
#include "scheduling/event/scheduling_enums.h"
#include "touch/v1/qml_enums.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>

class QObject;

namespace Touch::V1 {

Orientation toQmlEnum(Touch::Orientation value);
GraphicsQuality toQmlEnum(Touch::GraphicsQuality value);
PageTemplateType toQmlEnum(Touch::PageTemplateType value);
// Only the two low bits of a page entry's options mean anything.
PageTemplateOptionFlags toQmlEnum(Touch::PageTemplateOptionFlags options);
SceneState toQmlEnum(Touch::SceneState value);
RecurrenceType toQmlEnum(Scheduling::RecurrenceType value);
// One day bit; a set of several days or none is None.
DayFlag toQmlEnum(Scheduling::DayFlag value);
WeekFlag toQmlEnum(Scheduling::WeekFlag value);
RecurrenceEndType toQmlEnum(Scheduling::RecurrenceEndType value);
TimeType toQmlEnum(Scheduling::TimeType value);
AstroType toQmlEnum(Scheduling::AstroType value);
EventEndType toQmlEnum(Scheduling::EventEndType value);
WelcomePageZoneMode toQmlEnum(Touch::WelcomePageZoneMode value);

Touch::Orientation fromQmlEnum(Orientation value);
Touch::GraphicsQuality fromQmlEnum(GraphicsQuality value);
Touch::PageTemplateType fromQmlEnum(PageTemplateType value);
Touch::PageTemplateOptionFlags fromQmlEnum(PageTemplateOptionFlags value);
Touch::SceneState fromQmlEnum(SceneState value);
Scheduling::RecurrenceType fromQmlEnum(RecurrenceType value);
// The day's bit, or an empty set for None and values outside Mon..Sun.
Scheduling::DayFlags fromQmlEnum(DayFlag value);
Scheduling::WeekFlags fromQmlEnum(WeekFlag value);
Scheduling::RecurrenceEndType fromQmlEnum(RecurrenceEndType value);
Scheduling::TimeType fromQmlEnum(TimeType value);
Scheduling::AstroType fromQmlEnum(AstroType value);
Scheduling::EventEndType fromQmlEnum(EventEndType value);
Touch::WelcomePageZoneMode fromQmlEnum(WelcomePageZoneMode value);

// 00:00:00.000 of the date in UTC; an invalid date gives an invalid date-time.
QDateTime toUtcDateTime(QDate date);
// The date of the date-time seen in UTC, so a local time near midnight can
// land on the neighbouring day.
QDate toUtcDate(const QDateTime& dateTime);

// Reserves the object's deletion to the program: QML's garbage collector
// never deletes it, whatever it was created by. Returns the object.
template <class T>
T* keepProgramOwnership(T* object);
void setProgramOwnership(QObject* object);

template <class T>
T* keepProgramOwnership(T* object)
{
    setProgramOwnership(object);
    return object;
}

} // namespace Touch::V1
