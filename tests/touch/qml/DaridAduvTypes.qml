import QtQuick
import DaridAduv 1.0
import Touch 1.0

// Declares the module's types as a theme would and binds them together;
// the test reads the results back from the live objects.
Item {
    id: theme

    property alias numbers: numbers
    property alias pages: pages
    property alias choices: choices
    property alias days: days
    property alias visibleDays: visibleDays
    property alias grid: grid

    readonly property int pageCount: pages.count
    readonly property int pageIndex: pages.pageIndex
    readonly property string firstOnPage: pageRows.count > 0 ? pageRows.itemAt(0).text : ""
    readonly property int recurrenceRows: choices.recurrenceTypeModel.rowCount()
    readonly property int maxAstroOffset: choices.maxAstroOffset
    readonly property real columnWidth: grid.columnWidth
    property var selectedDays: []

    function writeNumberToSelection() { days.selectionStatus = 8 }
    function select(id, status) { days.setSelected(id, status) }
    function collectSelected() {
        var names = []
        for (var row = 0; row < dayRows.count; ++row)
            if (dayRows.itemAt(row).selected)
                names.push(dayRows.itemAt(row).text)
        selectedDays = names
    }

    NumericListModel { id: numbers; start: 1; end: 10 }
    PaginatingModel { id: pages; sourceModel: numbers; pageSize: 4 }
    Repeater {
        id: pageRows
        model: pages
        delegate: Text { text: modelData }
    }

    EditEventModelsAndConstants { id: choices }
    MultiSelectionModel { id: days; sourceModel: choices.weeklyDaysTypeModel }
    ObjectVisibilityModel {
        id: visibleDays
        sourceModel: choices.weeklyDaysTypeModel
        objectIdRole: 256
        visibleObjects: days.selectionStatus
    }
    Repeater {
        id: dayRows
        model: days
        delegate: Text { text: display; property bool selected: isSelected }
    }

    GridLineCanvas {
        id: grid
        implicitWidth: 200
        implicitHeight: 480
        rowHeight: 20
        timeFormat: "hh:mm"
        lineColour: "red"
        timeLabelColour: "blue"
    }

    Component.onCompleted: pages.pageIndex = 2
}
