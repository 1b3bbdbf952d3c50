import QtQuick
import DaridAduv 1.0

// The station's tag sets, each with its tags as buttons; the active tag of
// a set is lit, a press activates a tag. Without a tag set it says so
// rather than showing an empty page.
Flickable {
    id: panel
    property bool active: true
    // Only this tag set's tags; -1 shows every set of the station.
    property int tagSetId: -1
    property Skin skin
    property real unit: 1

    clip: true
    contentWidth: width
    contentHeight: sets.height
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: sets
        width: panel.width
        spacing: 12 * panel.unit
        Text {
            objectName: "noTagSets"
            visible: panel.active && tagSets.count === 0
            width: sets.width
            topPadding: 24 * panel.unit
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("There are no tags to show")
            color: panel.skin.subtle
            font.pixelSize: 17 * panel.unit
        }
        Repeater {
            id: tagSets
            model: panel.active ? tagSetModel : null
            delegate: Column {
                id: set
                required property var model
                visible: panel.tagSetId < 0 || set.model.tagSetId === panel.tagSetId
                width: sets.width
                spacing: 6 * panel.unit
                Text {
                    text: set.model.tagSet ? set.model.tagSet.name : qsTr("Tag set no longer exists")
                    color: panel.skin.heading
                    font.pixelSize: 17 * panel.unit
                    font.bold: true
                }
                Flow {
                    width: sets.width
                    spacing: 6 * panel.unit
                    Repeater {
                        model: TagFilterModel { sourceModel: tagModel; tagSetId: set.model.tagSetId }
                        delegate: TouchButton {
                            objectName: "tagButton"
                            required property var model
                            skin: panel.skin
                            unit: panel.unit
                            text: model.tag ? model.tag.name : qsTr("Gone")
                            enabled: model.tag !== null && model.tag !== undefined
                            lit: model.tag ? model.tag.active : false
                            onClicked: if (model.tag) model.tag.activate()
                        }
                    }
                }
            }
        }
    }
}
