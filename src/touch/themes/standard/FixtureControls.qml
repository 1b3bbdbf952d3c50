import QtQuick

// The controls of one fixture page kind for a space or group: the intensity
// master, the intensity override, tunable white (intensity and colour
// temperature) or the colour override (colour swatches and intensity).
// Every control writes the target's own property, which the runtime sends
// to the station's controller.
Column {
    id: controls
    // 2 intensity master, 3 intensity override, 4 tunable white, 5 colour override
    property int kind: 2
    property var target: null
    property string title: target ? target.name : ""
    property Skin skin
    property real unit: 1

    // The tunable-white page's span: its fixtures' range in kelvin.
    readonly property var temperatureOverride: target && kind === 4 ? target.colourTemperatureOverride : null
    readonly property real warmest: temperatureOverride ? temperatureOverride.warmest : 2500
    readonly property real coolest: temperatureOverride ? temperatureOverride.coolest : 7000
    readonly property var colours: ["#ff3b30", "#ff9500", "#ffcc00", "#34c759", "#00c7be", "#007aff", "#5856d6",
        "#af52de", "#ff2d55", "#ffffff"]

    spacing: 8 * unit

    Text {
        text: controls.title
        color: controls.skin.heading
        font.pixelSize: 17 * controls.unit
        font.bold: true
    }

    LevelSlider {
        objectName: "masterSlider"
        visible: controls.kind === 2
        width: controls.width
        skin: controls.skin
        unit: controls.unit
        title: qsTr("Intensity master")
        level: controls.target && controls.kind === 2 ? controls.target.intensityMaster : 0
        onMoved: function(value) { controls.target.intensityMaster = value }
    }

    LevelSlider {
        objectName: "overrideSlider"
        visible: controls.kind === 3
        width: controls.width
        skin: controls.skin
        unit: controls.unit
        title: qsTr("Intensity")
        level: controls.target && controls.kind === 3 ? controls.target.intensityOverride : -1
        onMoved: function(value) { controls.target.intensityOverride = value }
    }

    LevelSlider {
        objectName: "whiteIntensitySlider"
        visible: controls.kind === 4
        width: controls.width
        skin: controls.skin
        unit: controls.unit
        title: qsTr("Intensity")
        level: controls.target && controls.kind === 4 ? controls.target.colourTemperatureOverride.intensity : -1
        onMoved: function(value) { controls.target.colourTemperatureOverride.intensity = value }
    }
    // The runtime carries the temperature as a fraction of the fixtures'
    // range, warmest 0 to coolest 1, as the scenes set it; the page writes
    // it in kelvin across that range and fills the bar with the colour it
    // sets. A temperature needs no intensity of its own: the fixtures keep
    // theirs. No temperature: "-".
    LevelSlider {
        objectName: "temperatureSlider"
        visible: controls.kind === 4
        width: controls.width
        skin: controls.skin
        unit: controls.unit
        title: qsTr("Colour temperature")
        readonly property var override: controls.temperatureOverride
        readonly property real fraction: override && override.colourTemperature >= 0
            ? Math.min(1, override.colourTemperature) : -1
        level: fraction
        fill: override && fraction >= 0 ? override.colour : skin.accent
        outlined: true
        valueText: fraction < 0 ? "-" : Math.round(controls.warmest + fraction * (controls.coolest - controls.warmest)) + " K"
        onMoved: function(value) { controls.target.colourTemperatureOverride.colourTemperature = value }
    }

    Grid {
        visible: controls.kind === 5
        columns: Math.max(1, Math.floor(controls.width / (56 * controls.unit)))
        spacing: 8 * controls.unit
        Repeater {
            model: controls.kind === 5 ? controls.colours : []
            delegate: Rectangle {
                id: dot
                objectName: "colourSwatch"
                required property string modelData
                required property int index
                property string swatch: modelData
                width: 48 * controls.unit
                height: width
                radius: width / 2
                color: modelData
                // The colour in force (held at an intensity) is ringed in
                // the number's black or white, which stands out from every
                // swatch as the accent would not from the blues.
                readonly property bool inForce: controls.target && controls.target.colourOverride.intensity >= 0
                    && Qt.colorEqual(controls.target.colourOverride.colour, modelData)
                border.width: inForce ? 4 * controls.unit : 1
                border.color: inForce ? number.color : controls.skin.accent
                // Each dot carries its number, so that a colour can be read
                // and named.
                Text {
                    id: number
                    objectName: "swatchNumber"
                    anchors.centerIn: parent
                    text: dot.index + 1
                    font.pixelSize: 17 * controls.unit
                    font.bold: true
                    // Black or white, whichever stands out more (relative luminance).
                    function linear(c) { return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4) }
                    readonly property real luminance: 0.2126 * linear(dot.color.r) + 0.7152 * linear(dot.color.g)
                        + 0.0722 * linear(dot.color.b)
                    color: (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? "#000000" : "#ffffff"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        const override = controls.target.colourOverride
                        override.colour = parent.modelData
                        if (override.intensity < 0)
                            override.intensity = 1
                    }
                }
            }
        }
    }
    LevelSlider {
        objectName: "colourIntensitySlider"
        visible: controls.kind === 5
        width: controls.width
        skin: controls.skin
        unit: controls.unit
        title: qsTr("Intensity")
        level: controls.target && controls.kind === 5 ? controls.target.colourOverride.intensity : -1
        onMoved: function(value) { controls.target.colourOverride.intensity = value }
    }

    TouchButton {
        objectName: "releaseButton"
        visible: controls.kind !== 2
        skin: controls.skin
        unit: controls.unit
        text: qsTr("Release")
        onClicked: {
            if (controls.kind === 3)
                controls.target.intensityOverride = -1
            else if (controls.kind === 4)
                controls.target.colourTemperatureOverride.intensity = -1
            else if (controls.kind === 5)
                controls.target.colourOverride.intensity = -1
        }
    }
}
