import QtQuick
import Touch 1.0
import DaridAduv 1.0

// The scene buttons of one or more spaces, each space's under its name, so
// that the buttons of two spaces (their two "Off" buttons too) are told
// apart. A space's off scene is shown when its scene-recall page asks for it.
Column {
    id: panel
    property var spaceIds: []
    property Skin skin
    property real unit: 1
    // Lay the buttons out in this many columns.
    property int columns: Math.max(2, Math.floor(width / (170 * unit)))

    spacing: 12 * unit

    Repeater {
        model: panel.spaceIds
        delegate: Column {
            id: section
            required property var modelData
            readonly property var space: spaceModel.getSpaceObject(modelData)
            readonly property int options: space ? space.sceneRecallOptions : 0
            objectName: "sceneSection"
            property string spaceName: space ? space.name : qsTr("Space no longer exists")
            width: panel.width
            spacing: 6 * panel.unit

            Text {
                objectName: "sceneSectionTitle"
                text: section.spaceName
                color: panel.skin.heading
                font.pixelSize: 17 * panel.unit
                font.bold: true
            }
            // The buttons row by row, every column as wide as the others.
            Item {
                id: grid
                readonly property real gap: 6 * panel.unit
                readonly property real cell: (panel.width - (panel.columns - 1) * gap) / panel.columns
                readonly property real rowHeight: 48 * panel.unit
                width: panel.width
                height: buttons.count === 0 ? 0
                    : Math.ceil(buttons.count / panel.columns) * (rowHeight + gap) - gap
                Repeater {
                    id: buttons
                    model: SceneSortFilterModel {
                        sourceModel: sceneModel
                        spaceId: section.space ? section.modelData : -1
                        offVisible: (section.options & 2) !== 0
                    }
                    delegate: TouchButton {
                        objectName: "sceneButton"
                        required property var model
                        required property int index
                        property string spaceName: section.spaceName
                        x: (index % panel.columns) * (grid.cell + grid.gap)
                        y: Math.floor(index / panel.columns) * (grid.rowHeight + grid.gap)
                        width: grid.cell
                        height: grid.rowHeight
                        skin: panel.skin
                        unit: panel.unit
                        text: model.number === 0 ? qsTr("Off") : model.name
                        lit: model.scene ? model.scene.state === Touch.Active : false
                        onClicked: if (model.scene) model.scene.activate()
                    }
                }
            }
            Text {
                visible: buttons.count === 0
                text: section.space ? qsTr("No scenes") : ""
                color: panel.skin.subtle
                font.pixelSize: 14 * panel.unit
            }
        }
    }
}
