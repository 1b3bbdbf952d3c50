import QtQml
QtObject {
    property var duration: eventEditProperties.endDuration
    property string durationText: eventEditProperties.endDurationString
    property int astro: eventEditProperties.startAstro
    property int endType: eventEditProperties.eventEndType
    property string days: eventEditProperties.weeklyDaysString
    property var signalOrder: []
    property Connections watcher: Connections {
        target: eventEditProperties
        function onWeeklyDaysChanged() { signalOrder.push("days") }
        function onWeeklyDaysStringChanged() { signalOrder.push("text") }
    }
    function lengthen() { eventEditProperties.endDuration = [0, 25, 0] }
    function copyWeeklyDays() { eventEditProperties.monthlyWeeklyDays = eventEditProperties.weeklyDays }
}
