#pragma once

// The application-wide service hub: constructs every service of the
// application once, in a fixed order (a service may look up only those built
// before it), creates the main window last, then starts the mode state
// machine and controller discovery. Nothing here depends on an open project:
// projects are bound to and released from the same services. Destroys the
// services in a fixed order of its own, the main window first.

#include "node_network/network_interface_monitor.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class AstronomicalEventCalculator;
class FixtureLibrary;
class FixtureLibraryErrorsModel;
class FlavourDefinition;
class HelpCenter;
class HelperLaunchActions;
class MediaMetaDataProvider;
class NodeController;
class PellinApp;
class TouchDeviceImages;
class UndoFramework;
class VersionedSettings;
class VeskoAppTheme;
class VeskoContextManager;
class VeskoGui;
class VeskoLengthStrategy;
class VeskoPreferences;
class VeskoStateMachine;

// What the engine is told besides the application and the edition.
struct VeskoEngineOptions
{
    bool developerMode = false;
    // The fixture library's folders; empty: the installed system library, the
    // user's documents folder and the local data folder's "downloads".
    QString systemLibraryFolder;
    QString userLibraryFolder;
    QString downloadsFolder;
    // The interfaces controller discovery uses; empty: the machine's. Where
    // discovery travels comes from the settings ("Network/...").
    HostInterfaceLister hostInterfaces;
};

class VeskoAppEngine : public QObject
{
    Q_OBJECT

public:
    // The application is handed on to the main window only.
    VeskoAppEngine(PellinApp& application, const FlavourDefinition& flavour, VeskoEngineOptions options = {});
    ~VeskoAppEngine() override;

    const FlavourDefinition& flavour() const { return m_flavour; }
    bool developerMode() const { return m_options.developerMode; }

    VeskoPreferences& preferences() { return *m_preferences; }
    VeskoAppTheme& theme() { return *m_theme; }
    FixtureLibrary& fixtureLibrary() { return *m_fixtureLibrary; }
    FixtureLibraryErrorsModel& fixtureLibraryErrorsModel() { return *m_fixtureLibraryErrors; }
    std::shared_ptr<VeskoLengthStrategy> lengthStrategy() { return m_lengthStrategy; }
    AstronomicalEventCalculator& astronomicalCalculator() { return *m_astronomicalCalculator; }
    HelpCenter& helpCenter() { return *m_helpCenter; }
    VeskoStateMachine& stateMachine() { return *m_stateMachine; }
    VeskoContextManager& contextManager() { return *m_contextManager; }
    VersionedSettings& walkthroughSettings() { return *m_walkthroughSettings; }
    UndoFramework& undoFramework() { return *m_undoFramework; }
    // Group id to its parent group (-1 none); rebuilt at activation.
    std::map<int, int>& groupMembershipCache() { return m_groupMembershipCache; }
    NodeController& nodeController() { return *m_nodeController; }
    MediaMetaDataProvider& mediaMetaDataProvider() { return *m_mediaMetaData; }
    HelperLaunchActions& helperLaunchActions() { return *m_helperLaunchActions; }
    int& spaceColourCursor() { return m_spaceColourCursor; }
    TouchDeviceImages& touchDeviceImages() { return *m_touchDeviceImages; }
    VeskoGui& gui() { return *m_gui; }

    // The services in the order they were constructed.
    const QStringList& constructionSteps() const { return m_steps; }

    // The input filter of the application object: true consumes the event.
    bool filterInput(QObject* receiver, QEvent* event);
    // Asks the services to set their texts again (a new language).
    void retranslate();

public slots:
    // Every icon and image follows the current theme.
    void onThemeChanged();

private:
    void constructFixtureLibraries();
    void step(const char* name) { m_steps.append(QString::fromLatin1(name)); }

    const FlavourDefinition& m_flavour;
    VeskoEngineOptions m_options;
    QStringList m_steps;

    std::unique_ptr<VeskoPreferences> m_preferences;
    std::unique_ptr<VeskoAppTheme> m_theme;
    std::unique_ptr<FixtureLibrary> m_fixtureLibrary;
    std::unique_ptr<FixtureLibraryErrorsModel> m_fixtureLibraryErrors;
    std::shared_ptr<VeskoLengthStrategy> m_lengthStrategy;
    std::unique_ptr<AstronomicalEventCalculator> m_astronomicalCalculator;
    std::unique_ptr<HelpCenter> m_helpCenter;
    std::unique_ptr<VeskoStateMachine> m_stateMachine;
    std::unique_ptr<VeskoContextManager> m_contextManager;
    std::unique_ptr<VersionedSettings> m_walkthroughSettings;
    std::unique_ptr<UndoFramework> m_undoFramework;
    std::map<int, int> m_groupMembershipCache;
    std::unique_ptr<NodeController> m_nodeController;
    std::unique_ptr<MediaMetaDataProvider> m_mediaMetaData;
    std::unique_ptr<HelperLaunchActions> m_helperLaunchActions;
    int m_spaceColourCursor = 0;
    std::unique_ptr<TouchDeviceImages> m_touchDeviceImages;
    std::unique_ptr<VeskoGui> m_gui;
};
