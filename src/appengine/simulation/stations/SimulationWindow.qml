import QtQuick 2.15

Item {
    id: root

    SystemPalette { id: palette }

    Rectangle {
        anchors.fill: parent
        color: palette.base

        Text {
            objectName: "loadingLabel"
            anchors.fill: parent
            text: qsTr("Loading preview...")
            font.pointSize: 20
            color: palette.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Item {
        id: contentContainer
        objectName: "contentContainer"
        anchors.fill: parent
        visible: false
    }

    Connections {
        target: application
        function onProjectLoaded() { contentContainer.visible = true }
        function onProjectUnloaded() { contentContainer.visible = false }
    }
}
