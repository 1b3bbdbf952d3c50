#include "appengine/app/vesko_accessible_factories.h"

#include "appengine/gui/main_window_accessible.h"
#include "schedule_views/calendar/page_view_accessible.h"
#include "style/card_button_accessible.h"
#include "style/vesko_overlay_dialog.h"
#include "widgets/patch/patch_view_accessible.h"
#include "widgets/schedule_view_accessible.h"
#include "widgets/vesko_plan_view_accessible.h"
#include "widgets/walkthrough_tool_tip_accessible.h"

namespace VeskoAccessibleFactories {

namespace {

// One row a line, read in order.
// clang-format off
constexpr QAccessible::InterfaceFactory applicationTable[] = {
    &VeskoOverlayDialog::createAccessible,
    &CardButtonAccessible::create,
    &WalkthroughToolTipAccessible::create,
    &PageViewAccessible::create,
    &MainWindowAccessible::create,
    &ScheduleViewAccessible::create,
    &VeskoPlanViewAccessible::create,
    &PatchViewAccessible::create,
};
// clang-format on

} // namespace

std::span<const QAccessible::InterfaceFactory> application()
{
    return applicationTable;
}

} // namespace VeskoAccessibleFactories
