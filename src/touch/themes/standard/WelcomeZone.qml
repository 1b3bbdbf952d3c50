import QtQuick

// One zone of the welcome page as the station sets it: nothing, a text, a
// text with the time, a picture of the project, the scene controls of the
// space the zone names (of every space with scenes when it names none) or
// the tag controls of the tag set it names (of every shown set when none).
Item {
    id: zone
    // 0 nothing, 1 text, 2 text and time, 3 image, 4 scenes panel, 5 tags panel
    property int mode: 0
    property var zoneData
    property var sceneSpaceIds: []
    property Skin skin
    property real unit: 1
    // The space or tag set the zone's value names; -1 when it names none.
    readonly property int chosenId: {
        if (zoneData === undefined || zoneData === null || String(zoneData) === "")
            return -1
        const id = Number(zoneData)
        return isNaN(id) || id < 0 ? -1 : id
    }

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
                ? dateTime.timeText(now) + "  " + dateTime.dateText(now)
                : ""
            color: zone.skin.subtle
            font.pixelSize: 22 * zone.unit
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Image {
        id: picture
        objectName: "welcomeImage"
        visible: zone.mode === 3
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: false
        // The zone's content is the whole address of the project's picture
        // ("image://projectImages/<uuid>"), as the project data gives it.
        source: zone.mode === 3 && zone.zoneData ? String(zone.zoneData) : ""
    }
    // A picture the project does not hold, or cannot decode, is said so
    // rather than leaving the zone blank.
    Text {
        objectName: "welcomeImageMissing"
        visible: zone.mode === 3 && (picture.status === Image.Error || !zone.zoneData)
        anchors.centerIn: parent
        width: parent.width
        text: qsTr("The picture for this zone cannot be shown")
        color: zone.skin.subtle
        font.pixelSize: 22 * zone.unit
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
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
            spaceIds: zone.mode !== 4 ? [] : zone.chosenId >= 0 ? [zone.chosenId] : zone.sceneSpaceIds
        }
    }
    TagSetPanel {
        visible: zone.mode === 5
        anchors.fill: parent
        active: zone.mode === 5
        tagSetId: zone.chosenId
        skin: zone.skin
        unit: zone.unit
    }
}
