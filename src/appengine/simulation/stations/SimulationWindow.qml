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

    // Why the station keeps its last look, over it.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: problem.text.length > 0 ? problem.implicitHeight + 16 : 0
        visible: problem.text.length > 0
        color: "#c0392b"
        Text {
            id: problem
            objectName: "problemBanner"
            // Its height follows its wrapped text, never the banner's: the
            // banner's height follows the text.
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
            text: ""
            color: "white"
            wrapMode: Text.WordWrap
        }
    }

    Connections {
        target: application
        function onProjectLoaded() { contentContainer.visible = true }
        function onProjectUnloaded() { contentContainer.visible = false }
    }
}
