import QtQml
import Touch 1.0

// Reads enumeration values the way a theme writes them: unqualified and
// through the enumeration's name.
QtObject {
    readonly property int portrait: Touch.Portrait
    readonly property int landscape: Touch.Orientation.Landscape
    readonly property int welcome: Touch.PageTemplateType.Welcome
    readonly property int groups: Touch.Groups
    readonly property int alwaysShowMaster: Touch.IntensityMasterAlwaysShowMaster
    readonly property int bothOptions: Touch.FirstOption | Touch.SecondOption
    readonly property int disabled: Touch.SceneState.Disabled
    readonly property int saturday: Touch.DayFlag.Sat
    readonly property int lastWeek: Touch.WeekFlag.Last
    readonly property int yearlyByDay: Touch.YearlyOnWeekDaysOfMonths
    readonly property int tagsPanel: Touch.TagsPanel
}
