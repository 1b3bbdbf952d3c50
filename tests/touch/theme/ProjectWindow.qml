import QtQuick
import DaridAduv 1.0
import Touch 1.0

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
    // The module's lists over the runtime's own models.
    readonly property int rootSceneCount: rootScenes.count
    readonly property int spaceAndGroupRows: spacesAndGroups.count
    property alias spaceGroupList: spacesAndGroups

    SceneSortFilterModel { id: rootScenes; sourceModel: sceneModel; spaceId: 1 }
    SpaceSortFilterModel { id: spaces; sourceModel: spaceModel; parentSpaceId: 1; includeParent: true }
    SpaceGroupModel {
        id: spacesAndGroups
        spaceSortFilterModel: spaces
        groupProxyModel: groupModel
        templatelessPagesVisible: true
    }

    Repeater {
        id: sceneRows
        model: sceneModel
        delegate: Text { text: model.name }
    }
}
