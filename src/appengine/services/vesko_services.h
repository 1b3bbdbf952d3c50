#pragma once

// The application's services as the composition root (the engine, the
// window) and the tests pick from them: no class below the root takes this;
// each takes the services it uses, singly or in a small struct of its own
// (see late_services.h for those asked for on use). Every type it names lives
// in the services layer or below, so it cannot grow back into a hub of views,
// panels or helpers. ApplicationServices implements it over the engine's
// services; tests hand a small fake.

#include "commands/command_services.h"

#include <memory>

class FixtureLibrary;
class FlavourDefinition;
class GuiFeaturesManager;
class NodeController;
class RemoteSiteStatus;
class UndoFramework;
class VeskoContextManager;
class VeskoLengthStrategy;
class VeskoPreferences;
class VeskoSelectionManager;
class VeskoStateMachine;
namespace Scheduling::Geo {
class CityModel;
} // namespace Scheduling::Geo

class VeskoServices
{
public:
    virtual ~VeskoServices() = default;

    // The edition the program runs as.
    virtual const FlavourDefinition& flavour() const = 0;
    virtual bool developerMode() const = 0;
    virtual VeskoPreferences& preferences() = 0;
    virtual UndoFramework& undoFramework() = 0;
    virtual VeskoSelectionManager& selectionManager() = 0;
    virtual VeskoContextManager& contextManager() = 0;
    virtual GuiFeaturesManager& guiFeaturesManager() = 0;
    // The user-interface modes.
    virtual VeskoStateMachine& stateMachine() = 0;
    virtual FixtureLibrary& fixtureLibrary() = 0;
    virtual NodeController& nodeController() = 0;
    // The project's remote-site connection as the panels show it.
    virtual RemoteSiteStatus& remoteSite() = 0;
    // The places of the city list; may be built after its first users, so
    // they ask for it when they need it.
    virtual Scheduling::Geo::CityModel& cityModel() = 0;
    // How lengths are shown in the project's unit; null before it exists.
    virtual std::shared_ptr<VeskoLengthStrategy> lengthStrategy() = 0;
    // What every undo command is handed (the selection, the preferences,
    // the preset library, the messages, the hooks into the views above).
    virtual CommandServices commandServices() = 0;
};
