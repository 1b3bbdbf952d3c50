import QtQuick

// The colours of one skin of the theme. The theme's manifest names its
// skins: 0 "Light", 1 "Dark"; a station without a skin is drawn light.
QtObject {
    property bool dark: false

    readonly property color background: dark ? "#1d2126" : "#eef1f4"
    readonly property color bar: dark ? "#2b3138" : "#ffffff"
    readonly property color barText: dark ? "#ffffff" : "#1d2126"
    readonly property color button: dark ? "#363d45" : "#d9dee5"
    readonly property color buttonText: dark ? "#ffffff" : "#1d2126"
    readonly property color accent: dark ? "#3d7be0" : "#2f6fd6"
    readonly property color accentText: "#ffffff"
    readonly property color subtle: dark ? "#9aa4ae" : "#5d6670"
    readonly property color track: dark ? "#4a525c" : "#c3cad3"
    readonly property color heading: dark ? "#e6e9ec" : "#1d2126"
}
