/*
 * Builds the bundle of services for undo commands from what the engine has handed in when it is
 * asked.
 */
#include "appengine/services/application_services.h"

#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"

ApplicationServices::ApplicationServices(const FlavourDefinition& flavour, bool developerMode)
    : m_flavour(flavour)
    , m_developerMode(developerMode)
{
}

CommandServices ApplicationServices::commandServices()
{
    // The selection is required and asserted; the others pass as pointers that may still be null.
    CommandServices services(selectionManager());
    services.withPreferences(m_preferences)
        .withPresets(m_presets)
        .withMessages(m_messages)
        .withHooks(m_commandHooks)
        .withPatchCache(m_patchCache);
    return services;
}
