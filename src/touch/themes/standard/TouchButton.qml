import QtQuick

// A button of the theme: its text, lit while it is the current choice.
Rectangle {
    id: button
    property alias text: label.text
    property bool lit: false
    property Skin skin
    property real unit: 1
    signal clicked()

    implicitWidth: Math.max(label.implicitWidth + 24 * unit, 96 * unit)
    implicitHeight: 48 * unit
    radius: 6 * unit
    color: lit ? skin.accent : skin.button
    opacity: enabled ? 1 : 0.5

    Text {
        id: label
        anchors { fill: parent; leftMargin: 10 * button.unit; rightMargin: 10 * button.unit }
        color: button.lit ? button.skin.accentText : button.skin.buttonText
        font.pixelSize: 16 * button.unit
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
