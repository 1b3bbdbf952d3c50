import QtQuick

Item {
    width: 800
    this is not QML
}
