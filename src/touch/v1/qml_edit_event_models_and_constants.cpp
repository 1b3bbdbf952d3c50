#include "touch/v1/qml_edit_event_models_and_constants.h"

#include "scheduling/event/scheduling_names.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_enum_list_model.h"
#include "touch/v1/qml_enums.h"

namespace Touch::V1 {

namespace {

template <class E>
using ChoiceList = QmlEnumListModel<E, Pellin::EnumUtils::Traits::ContiguousTag>;

// Each text goes through the scheduling library's own value, so the editor
// shows the names the rest of the program uses.
QString recurrenceText(RecurrenceType value)
{
    return Scheduling::recurrenceTypeName(fromQmlEnum(value));
}

QString recurrenceEndText(RecurrenceEndType value)
{
    return Scheduling::recurrenceEndTypeName(fromQmlEnum(value));
}

QString timeText(TimeType value)
{
    return Scheduling::timeTypeName(fromQmlEnum(value));
}

QString astroText(AstroType value)
{
    return Scheduling::astroTypeName(fromQmlEnum(value));
}

QString eventEndText(EventEndType value)
{
    return Scheduling::eventEndTypeName(fromQmlEnum(value));
}

QString dayText(DayFlag value)
{
    return Scheduling::dayFlagName(fromQmlEnum(value));
}

QString weekText(WeekFlag value)
{
    return Scheduling::weekOrdinalName(fromQmlEnum(value));
}

template <class E>
QAbstractListModel* makeList(int rows, E first, QString (*text)(E), QObject* owner)
{
    return keepProgramOwnership(new ChoiceList<E>(rows, static_cast<int>(first), text, owner));
}

} // namespace

QmlEditEventModelsAndConstants::QmlEditEventModelsAndConstants(QObject* parent)
    : QObject(parent)
{
    createModels();
}

QmlEditEventModelsAndConstants::~QmlEditEventModelsAndConstants() = default;

void QmlEditEventModelsAndConstants::createModels()
{
    // The two yearly-by-month recurrences, and the invalid or empty members,
    // are not offered.
    m_recurrenceTypes = makeList(6, RecurrenceType::None, recurrenceText, this);
    m_recurrenceEndTypes = makeList(3, RecurrenceEndType::Date, recurrenceEndText, this);
    m_timeTypes = makeList(2, TimeType::Time, timeText, this);
    m_astroTypes = makeList(6, AstroType::NauticalDawn, astroText, this);
    m_eventEndTypes = makeList(3, EventEndType::Duration, eventEndText, this);
    m_days = makeList(7, DayFlag::Mon, dayText, this);
    m_weeks = makeList(5, WeekFlag::First, weekText, this);
}

QObject* QmlEditEventModelsAndConstants::astroTypeModel() const
{
    return m_astroTypes;
}

QObject* QmlEditEventModelsAndConstants::eventEndTypeModel() const
{
    return m_eventEndTypes;
}

QObject* QmlEditEventModelsAndConstants::recurrenceTypeModel() const
{
    return m_recurrenceTypes;
}

QObject* QmlEditEventModelsAndConstants::recurrenceEndTypeModel() const
{
    return m_recurrenceEndTypes;
}

QObject* QmlEditEventModelsAndConstants::weeklyDaysTypeModel() const
{
    return m_days;
}

QObject* QmlEditEventModelsAndConstants::monthlyWeeksTypeModel() const
{
    return m_weeks;
}

QObject* QmlEditEventModelsAndConstants::timeTypeModel() const
{
    return m_timeTypes;
}

} // namespace Touch::V1
