import QtQml
import ScheduleTypesTest
CalendarData {
    property int shownColumns: columns
    property int shownMaxRows: maxRows
    property int dayNameCount: dayNames.length
    property string firstDayName: dayNames[0]
    property int selections: 0
    property var cells: daysModel
    onSelectedDateChanged: selections += 1
    function writeNonsense() {
        try { selectedDate = "never" } catch (e) {}
        try { selectedDate = 7 } catch (e) {}
        gc()
    }
}
