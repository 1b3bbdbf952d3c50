import QtQuick
import DaridAduv 1.0

// Objects a theme makes itself wrap nothing: they read their fallbacks and
// ignore writes.
Item {
    property var space: Space {}
    property var group: Group {}
    property var scene: Scene {}
    property var tag: Tag {}
    property var tagSet: TagSet {}
    property var read: ({})
    property int changes: 0

    Connections {
        target: space
        function onIntensityMasterChanged() { ++changes }
        function onIntensityOverrideChanged() { ++changes }
    }

    Component.onCompleted: {
        space.intensityMaster = 0.25
        space.intensityOverride = 0.5
        group.intensityOverride = 0.5
        scene.activate()
        tag.activate()
        read = {
            spaceId: space.spaceId, userNumber: space.userNumber, parentSpace: space.parentSpace,
            name: space.name, master: space.intensityMaster, intensity: space.intensityOverride,
            lists: space.sceneIds.length + space.childSpaces.length + space.siblingSpaces.length,
            flags: space.hasParent || space.sceneRecallAvailable || space.intensityMasterAvailable
                || space.intensityOverrideAvailable || space.colourTemperatureOverrideAvailable
                || space.colourOverrideAvailable || space.hasAnyPageTemplate,
            options: space.sceneRecallOptions | space.intensityMasterOptions | space.intensityOverrideOptions
                | space.colourTemperatureOverrideOptions | space.colourOverrideOptions,
            overrideObjects: space.colourOverride !== null && space.colourTemperatureOverride !== null,
            groupName: group.name, groupId: group.groupId, groupIntensity: group.intensityOverride,
            sceneName: scene.name, sceneNumber: scene.number, sceneState: scene.state,
            tagName: tag.name, tagActive: tag.active, tagSetName: tagSet.name, tagSetId: tagSet.id
        }
    }
}
