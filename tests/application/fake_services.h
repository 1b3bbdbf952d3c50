#pragma once

// The application's services as a model, property model or plan service is
// handed them, without the application engine: each real service is built
// the first time a test asks for it, as the engine builds it, so a test pays
// only for what its class uses. The fixture library lives in temporary
// folders and controller discovery stays on the loopback interface, unstarted:
// no socket is opened unless a test starts it. The selection manager is
// complete here, so that tests hand it on as the shared selection.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_services.h"
#include "application/fake_remote_site.h"
#include "support/temp_dir.h"

#include <QString>

#include <memory>

namespace AppTest {

class FakeServices : public VeskoServices
{
public:
    // The edition as chooseFlavour picks it for these arguments.
    explicit FakeServices(bool developerMode = false, const QString& flavourName = {});
    ~FakeServices() override;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    const FlavourDefinition& flavour() const override { return *m_flavour; }
    bool developerMode() const override { return m_developerMode; }
    VeskoPreferences& preferences() override;
    UndoFramework& undoFramework() override;
    VeskoSelectionManager& selectionManager() override;
    // The selection and the preferences; no hooks.
    CommandServices commandServices() override;
    VeskoContextManager& contextManager() override;
    GuiFeaturesManager& guiFeaturesManager() override;
    // Started, as the engine starts it: in "Select" when this returns.
    VeskoStateMachine& stateMachine() override;
    // Loaded from "system", "user" and "downloads" below `folders`; a test
    // that needs library files writes them there before its first call.
    FixtureLibrary& fixtureLibrary() override;
    NodeController& nodeController() override;
    // A connection the test sets (`remoteSiteState`); none at first.
    RemoteSiteStatus& remoteSite() override { return remoteSiteState; }
    Scheduling::Geo::CityModel& cityModel() override;
    std::shared_ptr<VeskoLengthStrategy> lengthStrategy() override;

    TestSupport::TempDir folders;
    FakeRemoteSite remoteSiteState;

private:
    const bool m_developerMode;
    std::unique_ptr<FlavourDefinition> m_flavour;
    // Declared in the order they depend on each other: they go in reverse.
    std::unique_ptr<VeskoPreferences> m_preferences;
    std::unique_ptr<GuiFeaturesManager> m_guiFeatures;
    std::unique_ptr<VeskoStateMachine> m_stateMachine;
    std::unique_ptr<VeskoContextManager> m_contextManager;
    std::unique_ptr<VeskoSelectionManager> m_selection;
    std::unique_ptr<UndoFramework> m_undoFramework;
    std::unique_ptr<FixtureLibrary> m_fixtureLibrary;
    std::unique_ptr<NodeController> m_nodeController;
    std::unique_ptr<Scheduling::Geo::CityModel> m_cityModel;
    std::shared_ptr<VeskoLengthStrategy> m_lengthStrategy;
};

} // namespace AppTest
