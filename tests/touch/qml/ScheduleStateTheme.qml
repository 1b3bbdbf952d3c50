import QtQml
QtObject {
    property date shownEnd: scheduleState.scheduleEnd
    property var spaces: scheduleState.visibleSpaces
    property bool wrongTypesSurvived: false
    function showSpace() { scheduleState.setEventsForSpaceVisible(3, true) }
    function select() { scheduleState.selectInstance(4, scheduleState.selectedDate) }
    function writeNonsense() {
        try { scheduleState.selectedDate = 12345 } catch (e) {}
        try { scheduleState.selectedDate = "soon" } catch (e) {}
        try { scheduleState.setEventsForSpaceVisible(4294967295, true) } catch (e) {}
        try { scheduleState.setEventsForSpaceVisible("three", "yes") } catch (e) {}
        try { scheduleState.selectInstance("x", NaN) } catch (e) {}
        wrongTypesSurvived = true
    }
}
