import QtQuick
import DaridAduv 1.0

// The station's schedule for one day: the day (the panel's today when it
// opens, following its clock across midnight), the day before and after,
// the day's events of the station's spaces with their times in the
// project's clock format (the one in force on the panel's clock marked,
// those over faded), and the switch that suspends the whole schedule.
Item {
    id: page
    property Skin skin
    property real unit: 1
    readonly property date day: scheduleState.selectedDate
    // Read again whenever the schedule's bars are rebuilt: they arrive from
    // the controller after the day is chosen.
    property int eventCount: 0
    readonly property bool suspended: project.scheduleSuppressed
    // The panel's clock (the simulated site time in a preview), announced
    // at every change of minute: the rows say which event is in force and
    // which are over. Its day and minute as the clock reads them, not as
    // this computer's zone would: that zone may skip an hour the site's
    // clock shows.
    readonly property int minuteNow: systemTimeMonitor.minuteOfDay
    readonly property var clockDay: systemTimeMonitor.day
    readonly property int today: minuteNow >= 0 ? dayKey(clockDay.getUTCFullYear(), clockDay.getUTCMonth(),
                                                         clockDay.getUTCDate())
                                                : -1
    // The shown day as the same key: a date comes to the theme at the
    // start of its day, at midnight UTC or local midnight.
    readonly property int shownDay: (day.getUTCHours() === 0 && day.getUTCMinutes() === 0)
                                    ? dayKey(day.getUTCFullYear(), day.getUTCMonth(), day.getUTCDate())
                                    : dayKey(day.getFullYear(), day.getMonth(), day.getDate())

    function dayKey(year, month, date) { return (year * 100 + month + 1) * 100 + date }
    // "past", "now" or "later" for a row of the shown day from its minutes.
    function timingOf(startMinute, endMinute) {
        if (today < 0 || shownDay > today)
            return "later"
        if (shownDay < today || endMinute <= minuteNow)
            return "past"
        return startMinute <= minuteNow ? "now" : "later"
    }

    function refresh() {
        dayEvents.items = scheduleItems.itemsForDate(day)
        eventCount = scheduleItems.itemCountForDate(day)
    }
    onDayChanged: refresh()
    Component.onCompleted: refresh()
    Connections {
        target: scheduleItems
        function onItemsChanged() { page.refresh() }
    }

    function move(days) {
        const next = new Date(day.getTime())
        next.setUTCDate(next.getUTCDate() + days)
        scheduleState.selectedDate = next
    }

    ScheduleItemList {
        id: dayEvents
        timeFormat: dateTime.timeFormat()
    }

    Row {
        id: header
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 16 * page.unit }
        spacing: 12 * page.unit
        TouchButton {
            objectName: "previousDay"
            skin: page.skin
            unit: page.unit
            text: "<"
            onClicked: page.move(-1)
        }
        Text {
            objectName: "scheduleDay"
            anchors.verticalCenter: parent.verticalCenter
            text: dateTime.longDateText(page.day)
            color: page.skin.heading
            font.pixelSize: 20 * page.unit
        }
        TouchButton {
            objectName: "nextDay"
            skin: page.skin
            unit: page.unit
            text: ">"
            onClicked: page.move(1)
        }
    }
    Text {
        objectName: "scheduleCount"
        id: count
        anchors { top: header.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 12 * page.unit }
        text: page.eventCount === 0 ? qsTr("Nothing is scheduled for this day")
                                    : qsTr("%n event(s) scheduled", "", page.eventCount)
        color: page.skin.subtle
        font.pixelSize: 17 * page.unit
    }

    // Only the rows in sight are made: a busy day stays quick to open.
    ListView {
        id: list
        objectName: "scheduleEvents"
        anchors { top: count.bottom; bottom: footer.top; left: parent.left; right: parent.right
                  margins: 12 * page.unit }
        clip: true
        model: dayEvents
        spacing: 4 * page.unit
        delegate: Rectangle {
            id: row
            objectName: "scheduleEvent"
            required property string name
            required property string timeRange
            required property color colour
            required property int startPoint
            required property int endPoint
            readonly property string text: timeRange + "  " + name
            readonly property string timing: page.timingOf(startPoint, endPoint)
            readonly property bool inForce: timing === "now"
            width: list.width
            height: 36 * page.unit
            radius: 4 * page.unit
            // The event in force in the skin's accent, those over faded.
            color: inForce ? page.skin.accent : page.skin.button
            opacity: timing === "past" ? 0.55 : 1
            Rectangle {
                id: mark
                width: 6 * page.unit
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                radius: 3 * page.unit
                color: parent.colour
            }
            Text {
                anchors { left: mark.right; right: nowLabel.visible ? nowLabel.left : parent.right
                          verticalCenter: parent.verticalCenter
                          leftMargin: 10 * page.unit; rightMargin: 10 * page.unit }
                text: row.text
                color: row.inForce ? page.skin.accentText : row.timing === "past" ? page.skin.subtle
                                                                                   : page.skin.buttonText
                font.pixelSize: 16 * page.unit
                font.bold: row.inForce
                elide: Text.ElideRight
            }
            Text {
                id: nowLabel
                objectName: "scheduleNow"
                visible: row.inForce
                anchors { right: parent.right; rightMargin: 10 * page.unit; verticalCenter: parent.verticalCenter }
                text: qsTr("Now")
                color: page.skin.accentText
                font.pixelSize: 14 * page.unit
                font.bold: true
            }
        }
    }

    Row {
        id: footer
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 12 * page.unit }
        spacing: 12 * page.unit
        Text {
            objectName: "scheduleStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: page.suspended ? qsTr("The schedule is suspended: no scheduled change happens")
                                 : qsTr("The schedule runs")
            color: page.suspended ? page.skin.heading : page.skin.subtle
            font.pixelSize: 15 * page.unit
        }
        TouchButton {
            objectName: "suspendSchedule"
            skin: page.skin
            unit: page.unit
            lit: page.suspended
            text: page.suspended ? qsTr("Resume schedule") : qsTr("Suspend schedule")
            onClicked: project.scheduleSuppressed = !page.suspended
        }
    }
}
