import QtQuick

// The fixture pages of one space: a row of the page kinds the station turns
// on for it, and the page chosen. The intensity and colour pages include the
// space's child spaces when their option asks for it, each under its name.
Item {
    id: page
    property var space: null
    // The page kinds in the order they are offered: 1 scene recall,
    // 2 intensity master, 3 intensity override, 4 tunable white, 5 colour.
    readonly property var kinds: {
        if (!space)
            return []
        const found = []
        if (space.sceneRecallAvailable) found.push(1)
        if (space.intensityMasterAvailable) found.push(2)
        if (space.intensityOverrideAvailable) found.push(3)
        if (space.colourTemperatureOverrideAvailable) found.push(4)
        if (space.colourOverrideAvailable) found.push(5)
        return found
    }
    property int kind: kinds.length > 0 ? kinds[0] : 0
    property Skin skin
    property real unit: 1

    function kindName(value) {
        switch (value) {
        case 1: return qsTr("Scene Recall")
        case 2: return qsTr("Intensity Master")
        case 3: return qsTr("Intensity Override")
        case 4: return qsTr("Tunable White")
        case 5: return qsTr("Colour Override")
        }
        return ""
    }
    function pageObjectName(value) {
        switch (value) {
        case 1: return "sceneRecallPage"
        case 2: return "intensityMasterPage"
        case 3: return "intensityOverridePage"
        case 4: return "tunableWhitePage"
        case 5: return "colourOverridePage"
        }
        return ""
    }
    function options(value) {
        if (!space)
            return 0
        switch (value) {
        case 2: return space.intensityMasterOptions
        case 3: return space.intensityOverrideOptions
        case 4: return space.colourTemperatureOverrideOptions
        case 5: return space.colourOverrideOptions
        }
        return 0
    }
    // The spaces a control page shows: the space, then its child spaces
    // when the page includes them.
    function controlTargets(value) {
        if (!space)
            return []
        const targets = [space]
        if ((options(value) & 1) !== 0) {
            for (const childId of space.childSpaces) {
                const child = spaceModel.getSpaceObject(childId)
                if (child)
                    targets.push(child)
            }
        }
        return targets
    }

    Text {
        id: gone
        visible: !page.space
        anchors.centerIn: parent
        text: qsTr("This space no longer exists")
        color: page.skin.subtle
        font.pixelSize: 18 * page.unit
    }

    // Wraps onto a second line where the screen is too narrow for all.
    Flow {
        id: kindBar
        objectName: "kindBar"
        visible: page.kinds.length > 1
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 * page.unit }
        spacing: 6 * page.unit
        Repeater {
            model: page.kinds
            delegate: TouchButton {
                objectName: "kindTab"
                required property int modelData
                skin: page.skin
                unit: page.unit
                height: 40 * page.unit
                text: page.kindName(modelData)
                lit: page.kind === modelData
                onClicked: page.kind = modelData
            }
        }
    }

    Flickable {
        id: scroller
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            top: kindBar.visible ? kindBar.bottom : parent.top
            margins: 12 * page.unit
        }
        clip: true
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            objectName: page.pageObjectName(page.kind)
            width: scroller.width
            spacing: 16 * page.unit

            LevelSlider {
                objectName: "masterSlider"
                visible: page.kind === 1 && page.space !== null && (page.space.sceneRecallOptions & 1) !== 0
                width: content.width
                skin: page.skin
                unit: page.unit
                title: qsTr("Intensity master")
                level: page.space ? page.space.intensityMaster : 0
                onMoved: function(value) { page.space.intensityMaster = value }
            }
            ScenePanel {
                visible: page.kind === 1
                width: content.width
                skin: page.skin
                unit: page.unit
                spaceIds: page.kind === 1 && page.space ? [page.space.spaceId] : []
            }
            Repeater {
                model: page.kind > 1 ? page.controlTargets(page.kind) : []
                delegate: FixtureControls {
                    required property var modelData
                    width: content.width
                    kind: page.kind
                    target: modelData
                    skin: page.skin
                    unit: page.unit
                }
            }
        }
    }
}
