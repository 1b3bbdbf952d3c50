import QtQuick
import DaridAduv 1.0

// The station's schedule for one day: the day (the panel's today when it
// opens, following its clock across midnight), the day before and after,
// the day's events of the station's spaces with their times in the
// project's clock format, and the switch that suspends the whole schedule.
Item {
    id: page
    property Skin skin
    property real unit: 1
    readonly property date day: scheduleState.selectedDate
    // Read again whenever the schedule's bars are rebuilt: they arrive from
    // the controller after the day is chosen.
    property int eventCount: 0
    readonly property bool suspended: project.scheduleSuppressed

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
            objectName: "scheduleEvent"
            required property string name
            required property string timeRange
            required property color colour
            readonly property string text: timeRange + "  " + name
            width: list.width
            height: 36 * page.unit
            radius: 4 * page.unit
            color: page.skin.button
            Rectangle {
                id: mark
                width: 6 * page.unit
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                radius: 3 * page.unit
                color: parent.colour
            }
            Text {
                anchors { left: mark.right; right: parent.right; verticalCenter: parent.verticalCenter
                          leftMargin: 10 * page.unit; rightMargin: 10 * page.unit }
                text: parent.text
                color: page.skin.buttonText
                font.pixelSize: 16 * page.unit
                elide: Text.ElideRight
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
