#pragma once

// The enumerations themes see through the QML namespace "Touch" 1.0. They
// are denser than the runtime's own values (an invalid or unspecified member
// first where one is needed) and reach the runtime only through the
// conversions of touch/v1/qml_conversions.h. DayFlag and WeekFlag are
// indices, not bits: sets of days or weeks are bit sets indexed by them.

#include <QFlags>
#include <QObject>

namespace Touch {
namespace V1 {

Q_NAMESPACE

enum class Orientation {
    Unspecified = 0,
    Landscape = 1,
    Portrait = 2,
};
Q_ENUM_NS(Orientation)

enum class GraphicsQuality {
    Unspecified = 0,
    Low = 1,
    High = 2,
};
Q_ENUM_NS(GraphicsQuality)

enum class PageTemplateType {
    Invalid = 0,
    SceneRecall = 1,
    IntensityMaster = 2,
    IntensityOverride = 3,
    ColourTemperatureOverride = 4,
    ColourOverride = 5,
    Tags = 6,
    Schedule = 7,
    Spaces = 8,
    Welcome = 9,
    Groups = 10,
};
Q_ENUM_NS(PageTemplateType)

// Every fixture page template has two options; the aliases say what each
// means for one template.
enum class PageTemplateOption {
    FirstOption = 1,
    SecondOption = 2,
    SceneRecallShowIntensityMaster = 1,
    SceneRecallShowOffScene = 2,
    IntensityMasterIncludeChildSpaces = 1,
    IntensityMasterAlwaysShowMaster = 2,
    IntensityOverrideIncludeChildSpaces = 1,
    IntensityOverrideAlwaysShowMaster = 2,
    ColourOverrideIncludeChildSpaces = 1,
    ColourOverrideAlwaysShowMaster = 2,
    TunableWhiteOverrideIncludeChildSpaces = 1,
    TunableWhiteOverrideAlwaysShowMaster = 2,
};
Q_ENUM_NS(PageTemplateOption)
Q_DECLARE_FLAGS(PageTemplateOptionFlags, PageTemplateOption)
Q_FLAG_NS(PageTemplateOptionFlags)

enum class SceneState {
    Invalid = 0,
    Inactive = 1,
    Active = 2,
    Modified = 3,
    Overridden = 4,
    Disabled = 5,
};
Q_ENUM_NS(SceneState)

enum class TimeType {
    Time = 0,
    Astronomical = 1,
};
Q_ENUM_NS(TimeType)

enum class AstroType {
    NauticalDawn = 0,
    CivilDawn = 1,
    Sunrise = 2,
    Sunset = 3,
    CivilDusk = 4,
    NauticalDusk = 5,
};
Q_ENUM_NS(AstroType)

enum class EventEndType {
    Invalid = 0,
    Duration = 1,
    DateTime = 2,
    AstronomicalEvent = 3,
};
Q_ENUM_NS(EventEndType)

enum class RecurrenceType {
    None = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyOnWeekDay = 3,
    MonthlyOnDate = 4,
    Yearly = 5,
    YearlyOnDateOfMonths = 6,
    YearlyOnWeekDaysOfMonths = 7,
};
Q_ENUM_NS(RecurrenceType)

enum class DayFlag {
    None = 0,
    Mon = 1,
    Tue = 2,
    Wed = 3,
    Thu = 4,
    Fri = 5,
    Sat = 6,
    Sun = 7,
};
Q_ENUM_NS(DayFlag)

enum class WeekFlag {
    Invalid = 0,
    First = 1,
    Second = 2,
    Third = 3,
    Fourth = 4,
    Last = 5,
};
Q_ENUM_NS(WeekFlag)

enum class RecurrenceEndType {
    Date = 0,
    Count = 1,
    Forever = 2,
};
Q_ENUM_NS(RecurrenceEndType)

enum class WelcomePageZoneMode {
    Nothing = 0,
    Text = 1,
    TextAndTime = 2,
    Image = 3,
    ScenesPanel = 4,
    TagsPanel = 5,
};
Q_ENUM_NS(WelcomePageZoneMode)

// Registers this namespace's meta-object as the uncreatable QML type "Touch"
// of the module "Touch" 1.0. True when QML gave it a type id.
bool registerQmlEnums();

} // namespace V1
} // namespace Touch

Q_DECLARE_OPERATORS_FOR_FLAGS(Touch::V1::PageTemplateOptionFlags)
