#pragma once

// The application's services for a benchmark of a tool, model or property
// model: the mode machine, the selection, the context and the undo framework
// are real, and the city list is the program's; every other service aborts,
// since a benchmark that reaches one measures something it does not mean to.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_services.h"
#include "appengine/services/vesko_state_machine.h"
#include "scheduling/geo/city_model.h"

#include <cstdlib>
#include <memory>

class BenchServices : public VeskoServices
{
public:
    const FlavourDefinition& flavour() const override { std::abort(); }
    bool developerMode() const override { return false; }
    VeskoPreferences& preferences() override { std::abort(); }
    UndoFramework& undoFramework() override { return undo; }
    VeskoSelectionManager& selectionManager() override { return selection; }
    VeskoContextManager& contextManager() override { return context; }
    GuiFeaturesManager& guiFeaturesManager() override { std::abort(); }
    VeskoStateMachine& stateMachine() override { return machine; }
    FixtureLibrary& fixtureLibrary() override { std::abort(); }
    NodeController& nodeController() override { std::abort(); }
    RemoteSiteStatus& remoteSite() override { std::abort(); }
    // The place names the schedule pages' notes read.
    Scheduling::Geo::CityModel& cityModel() override
    {
        if (!m_cities)
            m_cities = std::make_unique<Scheduling::Geo::CityModel>(QStringLiteral(":/geo"));
        return *m_cities;
    }
    std::shared_ptr<VeskoLengthStrategy> lengthStrategy() override { return nullptr; }
    CommandServices commandServices() override { return CommandServices(selection); }

    // The machine started with a project open, as the engine leaves it.
    void openProject()
    {
        machine.services().selection = &selection;
        machine.start();
        flushStateMachineEvents(&machine);
        machine.openProject();
        flushStateMachineEvents(&machine);
    }

    VeskoStateMachine machine;
    VeskoContextManager context{machine};
    VeskoSelectionManager selection{context};
    UndoFramework undo;

private:
    std::unique_ptr<Scheduling::Geo::CityModel> m_cities;
};
