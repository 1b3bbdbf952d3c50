import QtQuick

// A level from 0 to 1 set by pressing and dragging along the track; the
// value shown is the one the station reports back (`level`), and each
// position the finger reaches is handed on through `moved`. The track's
// rounded ends are its two ends: a press anywhere on the left cap gives 0,
// on the right cap 1, so a finger (or a scaled preview's pixel) reaches
// both ends exactly; the fill's end stands where the finger is.
Item {
    id: slider
    property string title
    property real level: 0
    property bool known: level >= 0
    property Skin skin
    property real unit: 1
    // The text of the value: a percentage unless told otherwise.
    property string valueText: known ? Math.round(level * 100) + " %" : "-"
    // The fill's colour: the accent unless the slider shows what it sets
    // (a colour temperature's colour), then outlined so that white shows on
    // a light track.
    property color fill: skin.accent
    property bool outlined: false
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
            objectName: "sliderFill"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: height + Math.max(0, parent.width - height) * Math.max(0, Math.min(1, slider.level))
            radius: height / 2
            color: slider.fill
            border.width: slider.outlined ? 1 : 0
            border.color: slider.skin.subtle
            visible: slider.known
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            readonly property real cap: height / 2
            function send(x) { slider.moved(Math.max(0, Math.min(1, (x - cap) / Math.max(1, width - 2 * cap)))) }
            onPressed: function(mouse) { send(mouse.x) }
            onPositionChanged: function(mouse) { if (pressed) send(mouse.x) }
        }
    }
}
