import QtQuick

// Lists scenes, tags and tag sets the way a theme's pages do: objects from
// the delegates' roles, lookups by id, recalls and activations from QML.
Item {
    property int sceneRows: scenesShown.count
    property int tagSetCount: tagSetModel.count
    property string sceneNames
    property string tagNames
    property var read: ({})

    Repeater {
        id: scenesShown
        model: sceneModel
        delegate: Item {
            Component.onCompleted: sceneNames += model.scene.name + "/" + model.name + "/" + model.number + "/"
                + model.scene.state + ";"
        }
    }
    Repeater {
        model: tagModel
        delegate: Item {
            Component.onCompleted: {
                tagNames += model.tag.name + "@" + model.tagSet + ";"
                model.tag.activate()
            }
        }
    }
    Repeater {
        id: tagSetsShown
        model: tagSetModel
        delegate: Item { readonly property string name: model.tagSet.name }
    }

    function recallFirstScene() { sceneModel.data(sceneModel.index(0, 0), 257).activate() }

    Component.onCompleted: {
        read = {
            missingTag: tagModel.getTagObject(99) === undefined,
            missingTagSet: tagSetModel.getTagSetObject(99) === undefined,
            tagSet: tagSetModel.getTagSetObject(20).name,
            tagSetId: tagSetModel.getTagSetObject(20).id,
            secondTagSetRow: tagSetsShown.itemAt(1).name,
            idRole: tagSetModel.objectIdRole
        }
        // A theme cannot swap what the models show.
        sceneModel.sourceModel = null
        tagModel.sourceModel = null
    }
}
