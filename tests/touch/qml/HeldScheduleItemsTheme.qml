import QtQml
QtObject {
    property var held
    property int refills: 0
    function keep(day) { held = scheduleItems.itemsForDate(day) }
    property Connections watcher: Connections {
        target: scheduleItems
        function onItemsChanged() { refills += 1 }
    }
}
