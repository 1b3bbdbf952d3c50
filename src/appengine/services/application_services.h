#pragma once

// The application's services as the composition root hands them down. Made
// first, before any service: the engine hands it each service as that service
// is built, and gives each class below it the services it uses from this
// object (never itself), so nothing below the composition root reaches the
// engine. Holds references only; the engine owns the services and
// outlives the classes it gives this to. Asking for a service not yet handed
// in is a programming fault.

#include "appengine/services/vesko_services.h"

#include <QtGlobal>

#include <memory>

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates
class CommandHooks;

class ApplicationServices final : public VeskoServices
{
public:
    ApplicationServices(const FlavourDefinition& flavour, bool developerMode);
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    // Each service once, as the engine builds it.
    void provide(VeskoPreferences& preferences) { m_preferences = &preferences; }
    void provide(UndoFramework& undo) { m_undoFramework = &undo; }
    void provide(VeskoSelectionManager& selection) { m_selection = &selection; }
    void provide(VeskoContextManager& contexts) { m_contextManager = &contexts; }
    void provide(GuiFeaturesManager& features) { m_guiFeatures = &features; }
    void provide(VeskoStateMachine& stateMachine) { m_stateMachine = &stateMachine; }
    void provide(FixtureLibrary& library) { m_fixtureLibrary = &library; }
    void provide(NodeController& nodes) { m_nodeController = &nodes; }
    void provide(RemoteSiteStatus& remoteSite) { m_remoteSite = &remoteSite; }
    void provide(Scheduling::Geo::CityModel& cities) { m_cityModel = &cities; }
    // Followed, not kept: the engine lets it go with the other services.
    void provide(const std::shared_ptr<VeskoLengthStrategy>& lengths) { m_lengthStrategy = lengths; }
    // What the undo commands are handed beside the selection and the
    // preferences; a command does without one not handed in yet.
    void provide(const PresetTemplates::Library& presets) { m_presets = &presets; }
    void provide(TarnelOperations::OperationMessages& messages) { m_messages = &messages; }
    void provide(CommandHooks& hooks) { m_commandHooks = &hooks; }
    void provide(const PatchCache& patchCache) { m_patchCache = &patchCache; }

    const FlavourDefinition& flavour() const override { return m_flavour; }
    bool developerMode() const override { return m_developerMode; }
    VeskoPreferences& preferences() override { return handed(m_preferences); }
    UndoFramework& undoFramework() override { return handed(m_undoFramework); }
    VeskoSelectionManager& selectionManager() override { return handed(m_selection); }
    VeskoContextManager& contextManager() override { return handed(m_contextManager); }
    GuiFeaturesManager& guiFeaturesManager() override { return handed(m_guiFeatures); }
    VeskoStateMachine& stateMachine() override { return handed(m_stateMachine); }
    FixtureLibrary& fixtureLibrary() override { return handed(m_fixtureLibrary); }
    NodeController& nodeController() override { return handed(m_nodeController); }
    RemoteSiteStatus& remoteSite() override { return handed(m_remoteSite); }
    Scheduling::Geo::CityModel& cityModel() override { return handed(m_cityModel); }
    std::shared_ptr<VeskoLengthStrategy> lengthStrategy() override { return m_lengthStrategy.lock(); }
    CommandServices commandServices() override;

private:
    template <class Service>
    static Service& handed(Service* service)
    {
        Q_ASSERT(service);
        return *service;
    }

    const FlavourDefinition& m_flavour;
    const bool m_developerMode;
    VeskoPreferences* m_preferences = nullptr;
    UndoFramework* m_undoFramework = nullptr;
    VeskoSelectionManager* m_selection = nullptr;
    VeskoContextManager* m_contextManager = nullptr;
    GuiFeaturesManager* m_guiFeatures = nullptr;
    VeskoStateMachine* m_stateMachine = nullptr;
    FixtureLibrary* m_fixtureLibrary = nullptr;
    NodeController* m_nodeController = nullptr;
    RemoteSiteStatus* m_remoteSite = nullptr;
    Scheduling::Geo::CityModel* m_cityModel = nullptr;
    std::weak_ptr<VeskoLengthStrategy> m_lengthStrategy;
    const PresetTemplates::Library* m_presets = nullptr;
    TarnelOperations::OperationMessages* m_messages = nullptr;
    CommandHooks* m_commandHooks = nullptr;
    const PatchCache* m_patchCache = nullptr;
};
