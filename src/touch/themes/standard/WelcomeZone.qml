import QtQuick

// One zone of the welcome page as the station sets it: nothing, a text, a
// text with the time, a picture of the project, the scene controls of the
// station's spaces or its tag controls.
Item {
    id: zone
    // 0 nothing, 1 text, 2 text and time, 3 image, 4 scenes panel, 5 tags panel
    property int mode: 0
    property var zoneData
    property var sceneSpaceIds: []
    property Skin skin
    property real unit: 1

    Column {
        visible: zone.mode === 1 || zone.mode === 2
        anchors.centerIn: parent
        width: parent.width
        spacing: 8 * zone.unit
        Text {
            objectName: "welcomeText"
            width: parent.width
            text: zone.zoneData !== undefined && zone.zoneData !== null ? String(zone.zoneData) : ""
            color: zone.skin.heading
            font.pixelSize: 28 * zone.unit
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            id: time
            objectName: "welcomeTime"
            visible: zone.mode === 2
            width: parent.width
            readonly property var now: systemTimeMonitor.time
            text: now !== undefined && now !== null && !isNaN(now.getTime())
                ? Qt.formatDateTime(now, dateTime.timeFormat()) + "  " + Qt.formatDateTime(now, dateTime.dateFormat())
                : ""
            color: zone.skin.subtle
            font.pixelSize: 22 * zone.unit
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Image {
        objectName: "welcomeImage"
        visible: zone.mode === 3
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: false
        source: zone.mode === 3 && zone.zoneData ? "image://projectImages/" + String(zone.zoneData) : ""
    }
    Flickable {
        visible: zone.mode === 4
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: scenes.height
        boundsBehavior: Flickable.StopAtBounds
        ScenePanel {
            id: scenes
            width: zone.width
            skin: zone.skin
            unit: zone.unit
            spaceIds: zone.mode === 4 ? zone.sceneSpaceIds : []
        }
    }
    TagSetPanel {
        visible: zone.mode === 5
        anchors.fill: parent
        active: zone.mode === 5
        skin: zone.skin
        unit: zone.unit
    }
}
