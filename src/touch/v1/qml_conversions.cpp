/*
 * Carries enumeration values both ways between the runtime and QML, together with dates and object
 * ownership. Where both sides number their members alike, a value is cast across; where they
 * differ, it is shifted by an offset, turned from a bit into an index, or matched by name. The
 * functions share only the constants below and keep no state, so they can be called in any order.
 * Fallbacks are chosen separately for each direction, so an invalid or unspecified value does not
 * always survive a round trip.
 */
#include "touch/v1/qml_conversions.h"

#include <QJSEngine>
#include <QObject>

namespace Touch::V1 {

namespace {

// Scoped enumerations have no implicit conversion to int, so the range tests and offsets below go
// through this cast.
template <class Enum>
int number(Enum value)
{
    return static_cast<int>(value);
}

// QML values 1 to 5, SceneRecall to ColourOverride; the runtime numbers the same templates from 0.
constexpr int FixtureTemplateCount = 5;
// QML values 6 to 10, Tags to Groups; the runtime numbers them from FirstProjectTemplate.
constexpr int ProjectTemplateCount = 5;
// Must stay equal to PageTemplateType::Tags in qml_enums.h, or every project template shifts.
constexpr int FirstQmlProjectTemplate = 6;
// FirstOption (1) and SecondOption (2) together.
constexpr std::uint32_t OptionMask = 3;

} // namespace

Orientation toQmlEnum(Touch::Orientation value)
{
    switch (value) {
    case Touch::Orientation::Landscape:
        return Orientation::Landscape;
    case Touch::Orientation::Portrait:
        return Orientation::Portrait;
    default:
        return Orientation::Unspecified;
    }
}

GraphicsQuality toQmlEnum(Touch::GraphicsQuality value)
{
    switch (value) {
    case Touch::GraphicsQuality::Low:
        return GraphicsQuality::Low;
    case Touch::GraphicsQuality::High:
        return GraphicsQuality::High;
    default:
        return GraphicsQuality::Unspecified;
    }
}

// The runtime keeps two separate runs of values and QML packs them into one. Runtime 0 becomes
// SceneRecall (1), and FirstProjectTemplate + 2 becomes 2 + 6 = 8, Spaces. A value in neither run
// is Invalid.
PageTemplateType toQmlEnum(Touch::PageTemplateType value)
{
    const int runtime = number(value);
    const int firstProject = number(Touch::PageTemplateType::FirstProjectTemplate);
    if (runtime < FixtureTemplateCount)
        return static_cast<PageTemplateType>(runtime + 1);
    if (runtime >= firstProject && runtime < firstProject + ProjectTemplateCount)
        return static_cast<PageTemplateType>(runtime - firstProject + FirstQmlProjectTemplate);
    return PageTemplateType::Invalid;
}

PageTemplateOptionFlags toQmlEnum(Touch::PageTemplateOptionFlags options)
{
    // Bits above the mask are dropped: 6 (binary 110) becomes 2, SecondOption alone.
    return PageTemplateOptionFlags::fromInt(static_cast<int>(options.toInt() & OptionMask));
}

SceneState toQmlEnum(Touch::SceneState value)
{
    const int runtime = number(value);
    // The shift by one makes room for Invalid at 0 on the QML side, so runtime 0 becomes Inactive
    // (1).
    return runtime <= number(Touch::SceneState::Disabled) ? static_cast<SceneState>(runtime + 1) : SceneState::Invalid;
}

RecurrenceType toQmlEnum(Scheduling::RecurrenceType value)
{
    // Both sides use the same numbers here, so only the upper end is tested before the cast.
    const int runtime = number(value);
    return runtime <= number(Scheduling::RecurrenceType::YearlyByDay) ? static_cast<RecurrenceType>(runtime)
                                                                      : RecurrenceType::None;
}

DayFlag toQmlEnum(Scheduling::DayFlag value)
{
    const int bits = number(value);
    // Compares the whole value with one bit at a time, so only an exact single bit matches: 4
    // equals 1 << 2 and gives day 3, Wed.
    for (int day = 1; day <= 7; ++day) {
        if (bits == 1 << (day - 1))
            return static_cast<DayFlag>(day);
    }
    return DayFlag::None;
}

WeekFlag toQmlEnum(Scheduling::WeekFlag value)
{
    const int bits = number(value);
    // Bit 16 equals 1 << 4 and gives week 5, Last; a combination of weeks matches no step and ends
    // as Invalid.
    for (int week = 1; week <= 5; ++week) {
        if (bits == 1 << (week - 1))
            return static_cast<WeekFlag>(week);
    }
    return WeekFlag::Invalid;
}

RecurrenceEndType toQmlEnum(Scheduling::RecurrenceEndType value)
{
    // The numbers cross unchanged, so both enumerations must keep their members in step.
    return static_cast<RecurrenceEndType>(number(value));
}

TimeType toQmlEnum(Scheduling::TimeType value)
{
    // QML has no member for a missing time type, so everything but Astronomical reads as Time.
    return value == Scheduling::TimeType::Astronomical ? TimeType::Astronomical : TimeType::Time;
}

AstroType toQmlEnum(Scheduling::AstroType value)
{
    // A start without a sun event still needs a choice to show: sunrise.
    if (value == Scheduling::AstroType::None)
        return AstroType::Sunrise;
    // A number past NauticalDusk takes a different fallback from None: NauticalDawn, the first
    // member.
    const int runtime = number(value);
    return runtime <= number(Scheduling::AstroType::NauticalDusk) ? static_cast<AstroType>(runtime)
                                                                   : AstroType::NauticalDawn;
}

EventEndType toQmlEnum(Scheduling::EventEndType value)
{
    switch (value) {
    case Scheduling::EventEndType::Duration:
        return EventEndType::Duration;
    case Scheduling::EventEndType::DateTime:
        return EventEndType::DateTime;
    case Scheduling::EventEndType::Astronomical:
        return EventEndType::AstronomicalEvent;
    default:
        return EventEndType::Invalid;
    }
}

WelcomePageZoneMode toQmlEnum(Touch::WelcomePageZoneMode value)
{
    const int runtime = number(value);
    return runtime <= number(Touch::WelcomePageZoneMode::TagsPanel) ? static_cast<WelcomePageZoneMode>(runtime)
                                                                     : WelcomePageZoneMode::Nothing;
}

Touch::Orientation fromQmlEnum(Orientation value)
{
    switch (value) {
    case Orientation::Portrait:
        return Touch::Orientation::Portrait;
    case Orientation::Landscape:
        return Touch::Orientation::Landscape;
    default:
        return Touch::Orientation::Unspecified;
    }
}

Touch::GraphicsQuality fromQmlEnum(GraphicsQuality value)
{
    // Unspecified has no counterpart in this direction and is written as Low.
    return value == GraphicsQuality::High ? Touch::GraphicsQuality::High : Touch::GraphicsQuality::Low;
}

// Undoes the packing: 1 to 5 go back to 0 to 4, and 8 becomes 8 - 6 = 2 past FirstProjectTemplate.
// Both ends of each run are tested because QML can hand over any integer.
Touch::PageTemplateType fromQmlEnum(PageTemplateType value)
{
    const int qml = number(value);
    if (qml >= 1 && qml <= FixtureTemplateCount)
        return static_cast<Touch::PageTemplateType>(qml - 1);
    if (qml >= FirstQmlProjectTemplate && qml < FirstQmlProjectTemplate + ProjectTemplateCount)
        return static_cast<Touch::PageTemplateType>(qml - FirstQmlProjectTemplate
                                                    + number(Touch::PageTemplateType::FirstProjectTemplate));
    return Touch::PageTemplateType::Invalid;
}

Touch::PageTemplateOptionFlags fromQmlEnum(PageTemplateOptionFlags value)
{
    return Touch::PageTemplateOptionFlags::fromInt(static_cast<std::uint32_t>(value.toInt()) & OptionMask);
}

Touch::SceneState fromQmlEnum(SceneState value)
{
    const int qml = number(value);
    // Invalid (0) has no runtime state and becomes Inactive, as does a number above Disabled.
    return qml >= 1 && qml <= number(SceneState::Disabled) ? static_cast<Touch::SceneState>(qml - 1)
                                                           : Touch::SceneState::Inactive;
}

Scheduling::RecurrenceType fromQmlEnum(RecurrenceType value)
{
    const int qml = number(value);
    return qml >= 0 && qml <= number(RecurrenceType::YearlyOnWeekDaysOfMonths)
               ? static_cast<Scheduling::RecurrenceType>(qml)
               : Scheduling::RecurrenceType::Once;
}

Scheduling::DayFlags fromQmlEnum(DayFlag value)
{
    const int qml = number(value);
    if (qml < number(DayFlag::Mon) || qml > number(DayFlag::Sun))
        return {};
    // Index to bit: Thu is 4 and gives 1 << 3 = 8. The range test above keeps the shift between 0
    // and 6.
    return Scheduling::DayFlags::fromInt(1u << (qml - 1));
}

Scheduling::WeekFlags fromQmlEnum(WeekFlag value)
{
    const int qml = number(value);
    // Invalid and numbers beyond Last give an empty set, which adds nothing when callers combine
    // weeks with |=.
    if (qml < number(WeekFlag::First) || qml > number(WeekFlag::Last))
        return {};
    return Scheduling::WeekFlags::fromInt(1u << (qml - 1));
}

Scheduling::RecurrenceEndType fromQmlEnum(RecurrenceEndType value)
{
    return static_cast<Scheduling::RecurrenceEndType>(number(value));
}

Scheduling::TimeType fromQmlEnum(TimeType value)
{
    switch (value) {
    case TimeType::Time:
        return Scheduling::TimeType::Time;
    case TimeType::Astronomical:
        return Scheduling::TimeType::Astronomical;
    default:
        return Scheduling::TimeType::None;
    }
}

Scheduling::AstroType fromQmlEnum(AstroType value)
{
    // A plain cast without a fallback; QmlEventPropertyModel's setters let only the six sun events
    // through to it.
    return static_cast<Scheduling::AstroType>(number(value));
}

Scheduling::EventEndType fromQmlEnum(EventEndType value)
{
    switch (value) {
    case EventEndType::DateTime:
        return Scheduling::EventEndType::DateTime;
    case EventEndType::AstronomicalEvent:
        return Scheduling::EventEndType::Astronomical;
    // Invalid is written as Duration, so reading an unknown end type and writing it back changes
    // it.
    default:
        return Scheduling::EventEndType::Duration;
    }
}

Touch::WelcomePageZoneMode fromQmlEnum(WelcomePageZoneMode value)
{
    const int qml = number(value);
    return qml >= 0 && qml <= number(WelcomePageZoneMode::TagsPanel) ? static_cast<Touch::WelcomePageZoneMode>(qml)
                                                                      : Touch::WelcomePageZoneMode::Nothing;
}

QDateTime toUtcDateTime(QDate date)
{
    // Midnight in UTC, not local time, makes toUtcDate give back the same day whatever the
    // machine's time zone.
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

QDate toUtcDate(const QDateTime& dateTime)
{
    // Example: 00:30 on the 2nd at UTC+2 is 22:30 on the 1st in UTC, so the result is the 1st.
    return dateTime.toUTC().date();
}

void setProgramOwnership(QObject* object)
{
    // Null is let through so that keepProgramOwnership can pass on a missing object.
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

} // namespace Touch::V1
