import QtQuick
import Touch 1.0
import DaridAduv 1.0

// The application's own touch theme: a bar of the station's pages (the
// welcome page, the pages of each space, the project pages) above the page
// shown, in the station's skin. Plain Qt Quick only, so that every station
// can be simulated without a maker's theme.
Rectangle {
    id: window
    objectName: "standardWindow"
    width: 800
    height: 480
    // The station's screen, whatever its size and orientation.
    anchors.fill: parent
    color: skin.background

    // Every object the runtime offers; a theme uses what it needs.
    readonly property var runtime: [dateTime, eventDetails, eventEditProperties, groupModel, project,
        sceneModel, scheduleEditState, scheduleItems, scheduleState, spaceModel, systemTimeMonitor,
        tagModel, tagSetModel]

    // Sizes follow the screen: a Touch 5 is the measure.
    readonly property real unit: Math.max(0.7, Math.min(width, height) / 480)
    readonly property Skin skin: project.skinId === 1 ? darkSkin : lightSkin
    Skin { id: lightSkin; dark: false }
    Skin { id: darkSkin; dark: true }

    // The pages in the bar's order: {key, title, spaceId}.
    readonly property var pages: buildPages()
    property int currentIndex: initialIndex()
    readonly property string currentKey: currentIndex >= 0 && currentIndex < pages.length ? pages[currentIndex].key : ""

    // The spaces below the root, the root first, each before its children.
    function spacesInOrder() {
        const found = []
        const pending = [project.rootSpaceId]
        while (pending.length > 0) {
            const space = spaceModel.getSpaceObject(pending.shift())
            if (!space)
                continue
            found.push(space)
            const children = space.childSpaces
            for (let i = children.length - 1; i >= 0; --i)
                pending.unshift(children[i])
        }
        return found
    }
    function spacesWithPages() {
        return spacesInOrder().filter(function(space) { return space.hasAnyPageTemplate })
    }
    function buildPages() {
        const list = []
        if (project.welcomeAvailable)
            list.push({key: "welcome", title: qsTr("Welcome"), spaceId: -1})
        if (project.spacesAvailable === true)
            list.push({key: "spaces", title: project.spacesPageName, spaceId: -1})
        for (const space of spacesWithPages())
            list.push({key: "space:" + space.spaceId, title: space.name, spaceId: space.spaceId})
        if (project.groupsAvailable === true)
            list.push({key: "groups", title: qsTr("Groups"), spaceId: -1})
        if (project.tagsAvailable)
            list.push({key: "tags", title: project.tagsPageName, spaceId: -1})
        if (project.scheduleAvailable)
            list.push({key: "schedule", title: project.schedulePageName, spaceId: -1})
        return list
    }
    function indexOf(key) {
        for (let i = 0; i < pages.length; ++i)
            if (pages[i].key === key)
                return i
        return -1
    }
    // The station's default page when it still exists, else the first.
    function initialIndex() {
        let key = ""
        switch (project.initialProjectPage) {
        case Touch.Welcome: key = "welcome"; break
        case Touch.Tags: key = "tags"; break
        case Touch.Schedule: key = "schedule"; break
        case Touch.Groups: key = "groups"; break
        case Touch.Spaces: key = "space:" + project.initialSpaceId; break
        }
        const found = indexOf(key)
        return found >= 0 ? found : 0
    }
    function showPage(key) {
        const found = indexOf(key)
        if (found >= 0)
            currentIndex = found
    }

    // Its tabs wrap onto further lines where the screen is too narrow for
    // all of them (a panel turned upright), so that every page stays one
    // press away and none runs under the clock.
    Rectangle {
        id: bar
        objectName: "pageBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(56 * window.unit, tabs.implicitHeight + 12 * window.unit)
        color: window.skin.bar

        Flow {
            id: tabs
            anchors { left: parent.left; right: clock.left; top: parent.top; margins: 6 * window.unit }
            spacing: 6 * window.unit
            Repeater {
                model: window.pages
                delegate: TouchButton {
                    objectName: "pageTab"
                    required property var modelData
                    required property int index
                    height: 44 * window.unit
                    skin: window.skin
                    unit: window.unit
                    text: modelData.title
                    lit: index === window.currentIndex
                    onClicked: window.currentIndex = index
                }
            }
        }
        // The time and date of the runtime's clock (the site's clock; the
        // simulated site time in a preview), in the project's formats.
        Column {
            id: clock
            objectName: "clock"
            anchors { right: parent.right; rightMargin: 12 * window.unit; verticalCenter: parent.verticalCenter }
            readonly property var now: systemTimeMonitor.time
            readonly property bool known: now !== undefined && now !== null && !isNaN(now.getTime())
            Text {
                objectName: "clockTime"
                anchors.right: parent.right
                color: window.skin.barText
                font.pixelSize: 18 * window.unit
                text: clock.known ? dateTime.timeText(clock.now) : ""
            }
            Text {
                objectName: "clockDate"
                anchors.right: parent.right
                color: window.skin.barText
                font.pixelSize: 11 * window.unit
                text: clock.known ? dateTime.dateText(clock.now) : ""
            }
        }
    }

    Text {
        objectName: "noPages"
        visible: window.pages.length === 0
        anchors.centerIn: parent
        text: qsTr("No pages are turned on for this station")
        color: window.skin.subtle
        font.pixelSize: 18 * window.unit
    }

    Item {
        id: pageArea
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        Repeater {
            model: window.pages
            delegate: Loader {
                required property var modelData
                required property int index
                anchors.fill: parent
                visible: index === window.currentIndex
                sourceComponent: {
                    const key = modelData.key
                    if (key === "welcome") return welcomePage
                    if (key === "spaces") return spacesPage
                    if (key === "groups") return groupsPage
                    if (key === "tags") return tagsPage
                    if (key === "schedule") return schedulePage
                    return spacePage
                }
                onLoaded: {
                    if (item.space !== undefined)
                        item.space = spaceModel.getSpaceObject(modelData.spaceId) || null
                    if (item.space !== undefined && modelData.spaceId === project.initialSpaceId
                            && item.kinds.indexOf(Number(project.initialSpacePage)) >= 0)
                        item.kind = Number(project.initialSpacePage)
                }
            }
        }
    }

    Component {
        id: spacePage
        SpacePage { skin: window.skin; unit: window.unit }
    }
    Component {
        id: welcomePage
        Item {
            objectName: "welcomePage"
            readonly property var sceneSpaces: window.spacesInOrder()
                .filter(function(space) { return space.sceneRecallAvailable })
                .map(function(space) { return space.spaceId })
            WelcomeZone {
                objectName: "welcomeZoneA"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 * window.unit }
                height: (parent.height - 48 * window.unit) / 2
                mode: project.welcomePageZoneAMode
                zoneData: project.welcomePageZoneAData
                sceneSpaceIds: parent.sceneSpaces
                skin: window.skin
                unit: window.unit
            }
            WelcomeZone {
                objectName: "welcomeZoneB"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 * window.unit }
                height: (parent.height - 48 * window.unit) / 2
                mode: project.welcomePageZoneBMode
                zoneData: project.welcomePageZoneBData
                sceneSpaceIds: parent.sceneSpaces
                skin: window.skin
                unit: window.unit
            }
        }
    }
    Component {
        id: spacesPage
        SpacesPage {
            objectName: "spacesPage"
            spaces: window.spacesWithPages()
            skin: window.skin
            unit: window.unit
            onSpaceChosen: function(spaceId) { window.showPage("space:" + spaceId) }
        }
    }
    Component {
        id: groupsPage
        GroupsPage { objectName: "groupsPage"; skin: window.skin; unit: window.unit }
    }
    Component {
        id: tagsPage
        TagSetPanel { objectName: "tagsPage"; skin: window.skin; unit: window.unit }
    }
    Component {
        id: schedulePage
        SchedulePage { objectName: "schedulePage"; skin: window.skin; unit: window.unit }
    }
}
