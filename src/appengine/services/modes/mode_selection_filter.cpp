/*
 * Hands a mode's selection filter to the selection manager on install, giving up ownership of it,
 * and passes null on clear. Without a selection manager both calls do nothing.
 */
#include "appengine/services/modes/mode_selection_filter.h"

#include "appengine/services/modes/mode_state_services.h"
#include "appengine/services/selection_filter.h"
#include "appengine/services/vesko_selection_manager.h"

namespace ModeSelectionFilter {

void install(const ModeStateServices& services, std::unique_ptr<SelectionFilter> filter)
{
    if (services.selection)
        services.selection->setSelectionFilter(std::move(filter));
}

void clear(const ModeStateServices& services)
{
    if (services.selection)
        services.selection->setSelectionFilter(nullptr);
}

} // namespace ModeSelectionFilter
