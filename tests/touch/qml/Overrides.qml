import QtQuick

// Binds to a colour and a colour-temperature override the way a space page
// does, and writes what the test asks, including values of the wrong type.
QtObject {
    readonly property real intensity: colourOverride.intensity
    readonly property color colour: colourOverride.colour
    readonly property bool colourValid: colourOverride.colour.valid
    readonly property real temperature: temperatureOverride.colourTemperature
    property int intensitySignals: 0
    property real lastIntensity: -2

    property var connections: Connections {
        target: colourOverride
        function onIntensityChanged(value) { intensitySignals++; lastIntensity = value }
    }

    function writeIntensity(value) { colourOverride.intensity = value }
    function writeColour(value) { colourOverride.colour = value }
    function writeTemperature(value) { temperatureOverride.colourTemperature = value }
    function writeWrongTypes() {
        try { colourOverride.intensity = "bright" } catch (e) {}
        try { colourOverride.colour = 12 } catch (e) {}
        try { temperatureOverride.colourTemperature = ({}) } catch (e) {}
        try { temperatureOverride.intensity = 1e300 * 1e300 } catch (e) {}
    }
}
