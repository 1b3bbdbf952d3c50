import QtQuick

// Writes values of the wrong type to a space's properties; each failure is
// caught as a theme would, and none may crash the runtime.
Item {
    property int failures: 0

    function attempt(write) { try { write() } catch (e) { ++failures } }

    Component.onCompleted: {
        attempt(function() { space.spaceId = 7 })
        attempt(function() { space.name = "Other" })
        attempt(function() { space.sceneRecallOptions = 99999999999 })
        attempt(function() { space.sceneIds = "1,2" })
        attempt(function() { space.colourOverride = null })
        attempt(function() { space.intensityMaster = "loud" })
        attempt(function() { space.intensityOverride = ({}) })
    }
}
