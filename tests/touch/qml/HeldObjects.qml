import QtQuick

// Takes every kind of object a theme is handed, lets go of them and runs the
// garbage collector: the program's objects must survive it.
Item {
    property string names

    function takeAndDrop() {
        var held = [spaceModel.getSpaceObject(3), groupModel.getGroup(4), tagModel.getTagObject(100),
                    tagSetModel.getTagSetObject(10), spaceModel.getSpaceObject(3).colourOverride,
                    groupModel.getGroup(4).colourTemperatureOverride,
                    sceneModel.data(sceneModel.index(0, 0), 257), tagModel.data(tagModel.index(0, 0), 257)]
        names = held.map(function(object) { return object.name === undefined ? "-" : object.name }).join(",")
    }

    Component.onCompleted: { takeAndDrop(); gc() }
}
