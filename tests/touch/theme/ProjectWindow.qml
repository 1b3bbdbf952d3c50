import QtQuick

// Reads every context property a touch runtime gives its theme; a missing
// one is a reference error the engine reports as a warning.
Item {
    id: window
    width: 800
    height: 480

    readonly property var runtime: [dateTime, eventDetails, eventEditProperties, groupModel, project,
        sceneModel, scheduleEditState, scheduleItems, scheduleState, spaceModel, systemTimeMonitor,
        tagModel, tagSetModel]
    readonly property bool complete: runtime.every(function(object) { return object !== null && object !== undefined })
    readonly property int sceneCount: sceneRows.count

    Repeater {
        id: sceneRows
        model: sceneModel
        delegate: Text { text: model.name }
    }
}
