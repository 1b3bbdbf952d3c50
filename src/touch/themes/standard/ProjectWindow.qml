import QtQuick
import Touch 1.0

// The application's own touch theme: a clock bar, the station's scenes and
// tag sets, and the schedule of the days shown. Plain Qt Quick only, so that
// every station can be simulated without a maker's theme.
Rectangle {
    id: window
    width: 800
    height: 480
    color: "#1d2126"

    // Every object the runtime offers; a theme uses what it needs.
    readonly property var runtime: [dateTime, eventDetails, eventEditProperties, groupModel, project,
        sceneModel, scheduleEditState, scheduleItems, scheduleState, spaceModel, systemTimeMonitor,
        tagModel, tagSetModel]

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: "#2b3138"
        Text {
            id: clock
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            color: "white"
            font.pixelSize: 18
            text: Qt.formatDateTime(new Date(), "hh:mm")
            Connections {
                target: systemTimeMonitor
                function onSystemTimeChanged() { clock.text = Qt.formatDateTime(new Date(), "hh:mm") }
            }
        }
    }

    Row {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 12 }
        spacing: 12

        ListView {
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            clip: true
            spacing: 6
            model: sceneModel
            delegate: Rectangle {
                width: ListView.view.width
                height: 48
                radius: 6
                color: model.scene.state === Touch.Active ? "#3d7be0" : "#363d45"
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    color: "white"
                    font.pixelSize: 16
                    text: model.name
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: model.scene.activate()
                }
            }
        }

        ListView {
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            clip: true
            spacing: 6
            model: tagSetModel
            delegate: Rectangle {
                width: ListView.view.width
                height: 48
                radius: 6
                color: "#363d45"
                border.color: model.colour
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    color: "white"
                    font.pixelSize: 16
                    text: model.tagSet.name
                }
            }
        }
    }
}
