import QtQuick

Item {
    width: 800
    height: 480
}
