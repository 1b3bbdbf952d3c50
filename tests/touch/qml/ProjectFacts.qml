import QtQml
import Touch 1.0

// Reads the station's facts as a theme's start page does and writes the
// schedule suppression switch.
QtObject {
    readonly property bool opensOnWelcome: project.initialProjectPage === Touch.Welcome
    readonly property int initialPage: project.initialProjectPage
    readonly property real initialSpaceId: project.initialSpaceId
    readonly property real initialGroupId: project.initialGroupId
    readonly property real rootSpaceId: project.rootSpaceId
    readonly property bool portrait: project.orientation === Touch.Portrait
    readonly property bool codeRequired: project.accessCodeRequired
    readonly property string tagsName: project.tagsPageName
    readonly property string scheduleName: project.schedulePageName
    readonly property bool slider: project.showIntensitySlider
    readonly property bool suppressed: project.scheduleSuppressed
    readonly property int zoneA: project.welcomePageZoneAMode
    property int suppressedSignals: 0

    property var connections: Connections {
        target: project
        function onScheduleSuppressedChanged(value) { suppressedSignals++ }
    }

    function suppress(value) { project.scheduleSuppressed = value }
    function writeWrongTypes() {
        try { project.scheduleSuppressed = "yes please" } catch (e) {}
        try { project.accessCode = "0000" } catch (e) {}
        try { project.orientation = Touch.Landscape } catch (e) {}
    }
}
