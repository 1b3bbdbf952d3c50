import QtQml
import ScheduleTypesTest
DateListModel {
    function fill(start, end) { setDateRange(start, end) }
    function writeNonsense() {
        try { setDateRange("a", 12) } catch (e) {}
        try { setDateRange(new Date(8.64e15), new Date(-8.64e15)) } catch (e) {}
    }
}
