#pragma once

// A service that its users ask for each time they use it, because the
// application hands it in after they are built: the selection and the city
// list come after the property models, the preset library and the commands'
// hooks (which sit over the timeline painter and the editors) after the
// models, the editors and the plan's painters. Each call answers with what is
// handed in by then; the services outlive every user.

#include "appengine/services/vesko_services.h"
#include "commands/command_services.h"

#include <functional>

template <class Service>
using LateService = std::function<Service&()>;
// What an undo command is handed, as it is when the command is made.
using CommandServicesSource = std::function<CommandServices()>;

// One service of the application's services, for the composition root and
// the tests: `later(services, &VeskoServices::selectionManager)`.
template <class Service>
LateService<Service> later(VeskoServices& services, Service& (VeskoServices::*service)())
{
    return [&services, service]() -> Service& { return (services.*service)(); };
}

inline CommandServicesSource commandServicesOf(VeskoServices& services)
{
    return [&services] { return services.commandServices(); };
}
