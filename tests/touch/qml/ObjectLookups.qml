import QtQuick
import Touch 1.0

// Looks spaces and groups up by id, drives a space's intensity and reads
// what a space page and a group page need.
Item {
    property var read: ({})
    property int masterChanges: 0

    Connections {
        target: spaceModel.getSpaceObject(3)
        function onIntensityMasterChanged(value) { ++masterChanges }
    }

    Component.onCompleted: {
        var space = spaceModel.getSpaceObject(3)
        space.intensityOverride = 0.5
        read = {
            missingGroup: groupModel.getGroup(99) === undefined,
            missingSpace: spaceModel.getSpaceObject(99) === undefined,
            group: groupModel.getGroup(4).name,
            groupSpace: groupModel.getGroup(4).parentSpace,
            space: space.name,
            sceneIds: space.sceneIds.join(","),
            options: space.sceneRecallOptions,
            showOffScene: (space.sceneRecallOptions & Touch.SceneRecallShowOffScene) !== 0,
            intensity: space.intensityOverride,
            spaceCount: spaceModel.count,
            spacesWithPages: groupModel.getSpaceIdsWithGroupTemplatePage().join(","),
            idRole: spaceModel.objectIdRole
        }
    }
}
