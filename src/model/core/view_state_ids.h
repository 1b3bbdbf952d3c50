#pragma once

// How the editors and panels were left, so that a reopened project shows the
// same tabs, zooms and filters: one object per editor or panel kind in object
// array 35, at fixed object ids, and the records kept inside them.
//
// Savers write the current form in full; the archive-version gates apply to
// loading only. Loading a container empties it first, so constructor
// defaults give way to what is stored.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

// The object ids of the view states in object array 35.
namespace ViewStateIds {
constexpr Archive::ArrayId ArrayId = ProjectArrays::UserInterfaceState;
constexpr Archive::ObjectId ColourData = 0;
constexpr Archive::ObjectId Browser = 1;
constexpr Archive::ObjectId LayoutManager = 2;
constexpr Archive::ObjectId InterfaceManager = 3;
constexpr Archive::ObjectId ReportWidget = 4;
constexpr Archive::ObjectId ExportWizard = 5;
constexpr Archive::ObjectId PixelMatrixView = 6;
constexpr Archive::ObjectId DaliView = 7;
constexpr Archive::ObjectId TimelineView = 8;
constexpr Archive::ObjectId TriggerView = 9;
constexpr Archive::ObjectId IoMManager = 10;
constexpr Archive::ObjectId PatchView = 11;
constexpr Archive::ObjectId ScheduleView = 12;
constexpr Archive::ObjectId PlanItemMask = 14;
} // namespace ViewStateIds
