import QtQuick

// The station's schedule for one day: the day, the number of events on it
// and the day before and after.
Item {
    id: page
    property Skin skin
    property real unit: 1
    readonly property date day: scheduleState.selectedDate
    readonly property int eventCount: scheduleItems.itemCountForDate(day)

    function move(days) {
        const next = new Date(day.getTime())
        next.setDate(next.getDate() + days)
        scheduleState.selectedDate = next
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
        anchors { top: header.bottom; horizontalCenter: parent.horizontalCenter; topMargin: 24 * page.unit }
        text: page.eventCount === 0 ? qsTr("Nothing scheduled") : qsTr("%n event(s) scheduled", "", page.eventCount)
        color: page.skin.subtle
        font.pixelSize: 17 * page.unit
    }
}
