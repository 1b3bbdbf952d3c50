import QtQuick

// The station's groups that have pages: each group's override controls
// under its name.
Flickable {
    id: page
    property Skin skin
    property real unit: 1
    property bool active: true

    clip: true
    contentWidth: width
    contentHeight: groups.height
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: groups
        width: page.width
        spacing: 16 * page.unit
        Repeater {
            model: page.active ? groupModel : null
            delegate: Column {
                id: entry
                required property var model
                readonly property var group: groupModel.getGroup(model.groupId)
                readonly property var kinds: {
                    const found = []
                    if (model.intensityOverrideAvailable) found.push(3)
                    if (model.colourTemperatureOverrideAvailable) found.push(4)
                    if (model.colourOverrideAvailable) found.push(5)
                    return found
                }
                visible: kinds.length > 0
                width: groups.width
                spacing: 8 * page.unit
                Repeater {
                    model: entry.group ? entry.kinds : []
                    delegate: FixtureControls {
                        required property int modelData
                        width: groups.width
                        kind: modelData
                        target: entry.group
                        skin: page.skin
                        unit: page.unit
                    }
                }
            }
        }
    }
}
