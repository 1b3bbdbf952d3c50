import QtQuick

// The station's spaces that have pages, one button each, leading to the
// space's pages.
Flickable {
    id: page
    property var spaces: []
    property Skin skin
    property real unit: 1
    signal spaceChosen(int spaceId)

    clip: true
    contentWidth: width
    contentHeight: grid.height
    boundsBehavior: Flickable.StopAtBounds

    Grid {
        id: grid
        columns: Math.max(2, Math.floor(page.width / (200 * page.unit)))
        spacing: 8 * page.unit
        readonly property real cell: (page.width - (columns - 1) * spacing) / columns
        Repeater {
            model: page.spaces
            delegate: TouchButton {
                objectName: "spaceButton"
                required property var modelData
                width: grid.cell
                height: 72 * page.unit
                skin: page.skin
                unit: page.unit
                text: modelData.name
                onClicked: page.spaceChosen(modelData.spaceId)
            }
        }
    }
}
