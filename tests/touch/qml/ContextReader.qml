import QtQml

// Reads every context property of a version-1 theme, runs the collector
// while holding them, and drives the schedule edit actions.
QtObject {
    readonly property var runtime: [dateTime, eventDetails, eventEditProperties, groupModel, project,
        sceneModel, scheduleEditState, scheduleItems, scheduleState, spaceModel, systemTimeMonitor,
        tagModel, tagSetModel]
    readonly property bool complete: runtime.every(function(object) { return object !== null && object !== undefined })
    readonly property string dateTimeFormat: dateTime.dateTimeFormat()
    readonly property real rootSpaceId: project.rootSpaceId
    readonly property int skinId: project.skinId

    function collect() { gc() }
    function commitEdit() { return scheduleEditState.commit() }
}
