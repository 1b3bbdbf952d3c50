import QtQuick

// A level from 0 to 1 set by pressing and dragging along the track; the
// value shown is the one the station reports back (`level`), and each
// position the finger reaches is handed on through `moved`.
Item {
    id: slider
    property string title
    property real level: 0
    property bool known: level >= 0
    property Skin skin
    property real unit: 1
    // The text of the value: a percentage unless told otherwise.
    property string valueText: known ? Math.round(level * 100) + " %" : "-"
    signal moved(real value)

    implicitHeight: 64 * unit

    Text {
        id: caption
        anchors { left: parent.left; top: parent.top }
        text: slider.title
        color: slider.skin.heading
        font.pixelSize: 15 * slider.unit
    }
    Text {
        objectName: "sliderValue"
        anchors { right: parent.right; top: parent.top }
        text: slider.valueText
        color: slider.skin.subtle
        font.pixelSize: 15 * slider.unit
    }
    Rectangle {
        id: track
        objectName: "sliderTrack"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 32 * slider.unit
        radius: height / 2
        color: slider.skin.track
        Rectangle {
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: Math.max(height, parent.width * Math.max(0, Math.min(1, slider.level)))
            radius: height / 2
            color: slider.skin.accent
            visible: slider.known
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            function send(x) { slider.moved(Math.max(0, Math.min(1, x / width))) }
            onPressed: function(mouse) { send(mouse.x) }
            onPositionChanged: function(mouse) { if (pressed) send(mouse.x) }
        }
    }
}
