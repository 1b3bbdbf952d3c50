/*
 * Builds seven list models once, in the constructor, and hands them to the event editor through
 * constant properties. Each list takes its QML values from a first member and a row count, and its
 * texts from the scheduling library by way of fromQmlEnum.
 */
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
template <class E, auto name>
QString schedulingName(E value)
{
    return name(fromQmlEnum(value));
}

// Builds one list of consecutive values starting at first, so rows must match the enumeration's
// numbering in qml_enums.h. The program keeps ownership, because the getters hand the bare
// pointers to QML.
template <class E, auto name>
QAbstractListModel* makeList(int rows, E first, QObject* owner)
{
    return keepProgramOwnership(new ChoiceList<E>(rows, static_cast<int>(first), schedulingName<E, name>, owner));
}

} // namespace

QmlEditEventModelsAndConstants::QmlEditEventModelsAndConstants(QObject* parent)
    : QObject(parent)
{
    // The properties are CONSTANT, so the pointers must be set here and not replaced later.
    createModels();
}

QmlEditEventModelsAndConstants::~QmlEditEventModelsAndConstants() = default;

void QmlEditEventModelsAndConstants::createModels()
{
    // The two yearly-by-month recurrences, and the invalid or empty members,
    // are not offered.
    m_recurrenceTypes = makeList<RecurrenceType, Scheduling::recurrenceTypeName>(6, RecurrenceType::None, this);
    // Date (0), Count (1) and Forever (2).
    m_recurrenceEndTypes =
        makeList<RecurrenceEndType, Scheduling::recurrenceEndTypeName>(3, RecurrenceEndType::Date, this);
    m_timeTypes = makeList<TimeType, Scheduling::timeTypeName>(2, TimeType::Time, this);
    m_astroTypes = makeList<AstroType, Scheduling::astroTypeName>(6, AstroType::NauticalDawn, this);
    // Starting at Duration (1) leaves out Invalid (0).
    m_eventEndTypes = makeList<EventEndType, Scheduling::eventEndTypeName>(3, EventEndType::Duration, this);
    // Mon (1) to Sun (7); None (0) is skipped.
    m_days = makeList<DayFlag, Scheduling::dayFlagName>(7, DayFlag::Mon, this);
    // First (1) to Last (5).
    m_weeks = makeList<WeekFlag, Scheduling::weekOrdinalName>(5, WeekFlag::First, this);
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
