#include "pellin_widgets/accessibility/accessible_factories.h"

#include "pellin_widgets/accessibility/application_accessible.h"
#include "pellin_widgets/accessibility/elided_label_accessible.h"
#include "pellin_widgets/accessibility/focus_holder_accessible.h"
#include "pellin_widgets/accessibility/grouping_list_view_accessible.h"
#include "pellin_widgets/accessibility/item_list_accessible.h"
#include "pellin_widgets/accessibility/item_table_accessible.h"
#include "pellin_widgets/accessibility/menu_accessible.h"
#include "pellin_widgets/accessibility/screen_placed_controls.h"
#include "pellin_widgets/accessibility/segmented_control_accessible.h"
#include "pellin_widgets/accessibility/tab_bar_accessible.h"
#include "pellin_widgets/accessibility/window_accessible.h"

namespace AccessibleFactories {

namespace {

// Qt's own controls placed in the screen's pixels under a scale factor
// first: they answer at Qt's class names only, so a control of a class of
// ours further down still gets its own.
// One row a line, read in order.
// clang-format off
constexpr QAccessible::InterfaceFactory frameworkTable[] = {
    &ScreenPlacedControls::create,
    &WindowAccessible::create,
    &ItemTableAccessible::create,
    &ApplicationAccessible::create,
    &FocusHolderAccessible::create,
    &TabBarAccessible::create,
    &MenuAccessible::create,
    &ElidedLabelAccessible::create,
    &GroupingListViewAccessible::create,
    &ItemListAccessible::create,
    &SegmentedControlAccessible::create,
};
// clang-format on

} // namespace

std::span<const QAccessible::InterfaceFactory> framework()
{
    return frameworkTable;
}

void install(std::span<const QAccessible::InterfaceFactory> table)
{
    for (auto factory = table.rbegin(); factory != table.rend(); ++factory)
        QAccessible::installFactory(*factory);
}

} // namespace AccessibleFactories
