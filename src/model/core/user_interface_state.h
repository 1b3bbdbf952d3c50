#pragma once

// The remembered state of all editors and panels as archives before version
// 67 kept it: one object, object 1 of object array 0. It stays registered so
// that old projects load; the project upgrade copies its blocks into the view
// states of object array 35 and removes it.

#include "archive/object_base.h"
#include "model/core/export_wizard_state.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/plan_transform_data.h"
#include "model/core/project_arrays.h"
#include "model/core/report_widget_state.h"
#include "model/core/timeline_transform_data.h"

#include <QtGlobal>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class UserInterfaceState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(103)
    static constexpr Archive::ArrayId ArrayId = ProjectArrays::Misc;
    static constexpr Archive::ObjectId ObjectId = 1;

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<UserInterfaceState>(*this);
    }

    struct TabBar
    {
        std::vector<std::uint32_t> tabs;
        std::int32_t currentTab = -1;

        bool operator==(const TabBar&) const = default;
    };

    // Twelve blocks, in stream order. Data before archive version 62 has no
    // further tab bar, before 2 no report tables, before 18 no export
    // selections. Key flags of kind 7 stored before version 37 carry their
    // 16-bit value in bytes 3 and 4; loading moves it to bytes 1 and 2.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

    std::vector<std::uint32_t> storedColours;
    std::vector<std::uint32_t> paletteColours;
    std::vector<std::pair<FixOrGroupKey, bool>> keyFlags;
    TabBar layoutManager;
    std::map<std::uint32_t, PlanTransformData> layoutTransforms;
    TabBar daliView;
    TabBar pixelMatrixView;
    std::map<std::uint32_t, PlanTransformData> pixelMatrixTransforms;
    TabBar furtherTabBar;
    TabBar timelineView;
    std::map<std::uint32_t, TimelineTransformData> timelineTransforms;
    TabBar interfaceManager;
    std::vector<std::int32_t> values;
    TabBar triggerView;
    std::vector<ReportWidgetState::Table> reportTables;
    ExportWizardState::Selections exportSelections;
};

// The project's upkeep of the view states of object array 35, run inside an
// open edit transaction of the database.
namespace ViewStates {

// Data before this archive version kept the view states in a UserInterfaceState.
constexpr quint16 SeparateViewStatesVersion = 67;

// Creates each view state the database lacks with its defaults (a new colour
// state gets the default palette): objects 0 to 9, 11, 12, 14 and the fixture
// tool-tip options (15). The IO-module manager state (10) is never created.
void addMissing(Archive::DatabaseId databaseId = 0);

// For data older than version 67: copies the blocks of the UserInterfaceState
// into the view states (creating those that are missing) and removes it. Key
// flags, the further tab bar and the values are dropped. Does nothing for
// newer data or when there is no such object.
void upgradeUserInterfaceState(quint16 archiveVersion, Archive::DatabaseId databaseId = 0);

// Removes the IO-module manager state that older projects have.
void removeIoMManagerState(Archive::DatabaseId databaseId = 0);

} // namespace ViewStates
