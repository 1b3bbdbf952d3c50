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
    property alias scenes: scenes
    property alias dayItems: dayItems
    readonly property var created: [flag, calendar, dates, scene, scenes, dayItems, tag, tags, tagSet, tagSets,
        group, groups, space, spaceGroups, spaces]
    readonly property int spaceGroupRows: spaceGroups.count
    readonly property int spacesShown: spaces.count
    readonly property string spaceName: space.name
    readonly property bool flagValue: flag.value
    readonly property int scenesShown: scenes.count
    readonly property int dayItemRows: dayItems.rowCount()
    function dayItemFormat() { return dayItems.timeFormat }
    readonly property int tagsShown: tags.count
    readonly property int tagSetsShown: tagSets.count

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

    Boolean { id: flag }
    CalendarData { id: calendar }
    DateListModel { id: dates }
    Scene { id: scene }
    SceneSortFilterModel { id: scenes; spaceId: 3; offVisible: false }
    ScheduleItemList { id: dayItems }
    Tag { id: tag }
    TagFilterModel { id: tags; tagSetId: 2 }
    TagSet { id: tagSet }
    TagSetFilterModel { id: tagSets }
    Group { id: group }
    GroupSortFilterModel { id: groups; parentSpaceId: 4 }
    Space { id: space }
    SpaceSortFilterModel {
        id: spaces
        parentSpaceId: 1
        templatelessPageFilterMode: SpaceSortFilterModel.HideTemplatelessSpaces
        spaceIdsWithGroupTemplatePage: [3, 4]
    }
    SpaceGroupModel { id: spaceGroups; spaceSortFilterModel: spaces; rootSpaceId: 1 }

    Component.onCompleted: pages.pageIndex = 2
}
