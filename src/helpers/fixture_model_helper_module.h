#pragma once

// The pages with which a helper lets the user choose fixture types: the
// selection (Selected, Generic, Search), the online library with its download,
// the list of library errors and, for the open project, the making of a
// custom fixture (a copy of a library type or a definition file the user has,
// kept in the user's fixture folder and chosen for the project once made). The module owns the selection model, the
// online library's check-box tree and the keys checked there for download;
// its host decides what the choice is applied to (the open project, or the
// fixture types of new projects).
//
// Downloaded files are outside input: each is fetched by the online library
// (https only), checked and installed by the fixture library, and every
// failure is listed to the user. Downloads process events while they wait,
// so the module guards itself against being closed under them.

#include "helpers/helper_module.h"
#include "model/core/fixture_model_key.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <functional>

class CustomFixturePage;
class DialogService;
class FixtureLibrary;
class FixtureLibraryErrorsModel;
class FixtureLibraryModel;
class FixtureModel;
class FixtureModelHelperModel;
struct FixtureModelPageServices;
class GuiFeatures;
class OnlineFixtureLibrary;
class OnlineFixtureLibraryModel;
class OnlineFixtureModelsPage;
class ProgressHandler;
class QAction;
class QModelIndex;
class SelectFixtureModelsPage;
class VersionedSettings;

class FixtureModelHelperModule : public HelperModule
{
    Q_OBJECT

public:
    enum PageKey : unsigned { SelectionPage = 0, OnlinePage = 1, DownloadPage = 2, ErrorsPage = 3, CustomPage = 4 };

    struct Sources
    {
        FixtureLibrary& library;
        OnlineFixtureLibrary& online;
        FixtureLibraryErrorsModel& errors;
        // Where the chosen types are remembered between runs.
        VersionedSettings& settings;
        // The file dialog of the custom fixture's definition file; without
        // it the path is typed.
        DialogService* dialogs = nullptr;
    };

    // The allowed classes follow the features' DALI state.
    FixtureModelHelperModule(HelperWidget& host, const Sources& sources, bool editsOpenProject,
                             const GuiFeatures& features);
    ~FixtureModelHelperModule() override;

    bool showSelectionPage();
    SelectFixtureModelsPage* selectionPage() const { return m_selectionPage; }
    OnlineFixtureModelsPage* onlinePage() const { return m_onlinePage; }
    // Null unless the module edits the open project.
    CustomFixturePage* customPage() const { return m_customPage; }
    // Makes the custom fixture the custom page asks for and chooses it for
    // the project, back on the selection; a refusal is shown on the page.
    bool makeCustomFixture();
    // The names of the custom fixtures made in this helper, in order.
    QStringList madeCustomFixtureNames() const;
    // Takes the custom fixtures made in this helper out of the library and
    // the user's fixture folder again: what a discarded helper leaves behind.
    void discardMadeCustomFixtures();
    // Back, Next, Finish and Cancel with a handler; Finish and Cancel without.
    void setSelectionNextHandler(std::function<void()> handler);

    bool editsOpenProject() const { return m_editsOpenProject; }
    const QList<int>& allowedClasses() const { return m_allowedClasses; }
    FixtureModelHelperModel& selection() const { return *m_selection; }
    FixtureLibraryModel& libraryModel() const;
    FixtureLibrary& library() const { return m_library; }
    OnlineFixtureLibraryModel& onlineLibraryModel() const { return *m_onlineModel; }
    FixtureLibraryErrorsModel& errorsModel() const { return m_errors; }
    QAction* libraryErrorsAction() const { return m_errorsAction; }

    const QList<FixtureModelKey>& keysToDownload() const { return m_keysToDownload; }
    void clearKeysToDownload();
    // Downloads and installs every key to download; on success selects the
    // single-patch-point types among them and clears the checks.
    void downloadFixtureModels(ProgressHandler& handler);
    // The installed definition of a key after fetching it; null on failure
    // (the reason is added to the failures).
    const FixtureModel* downloadDefinition(const FixtureModelKey& key, ProgressHandler& handler);
    // Each key's failure of the last download, one line each.
    const QStringList& downloadFailures() const { return m_failures; }

signals:
    void keysToDownloadChanged();

private:
    void createPages();
    // What the pages use of this module.
    FixtureModelPageServices pageServices();
    void createLibraryErrorsAction();
    void createCustomPage(const Sources& sources);
    void updateKeysToDownload(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void reportFailures();
    // The online library could not be brought up to date: told in words, as
    // a download's failures are.
    void reportOnlineLibraryError();

    bool m_editsOpenProject;
    FixtureLibrary& m_library;
    OnlineFixtureLibrary& m_online;
    QList<int> m_allowedClasses;
    FixtureModelHelperModel* m_selection = nullptr;
    OnlineFixtureLibraryModel* m_onlineModel = nullptr;
    FixtureLibraryErrorsModel& m_errors;
    SelectFixtureModelsPage* m_selectionPage = nullptr;
    OnlineFixtureModelsPage* m_onlinePage = nullptr;
    CustomFixturePage* m_customPage = nullptr;
    QAction* m_errorsAction = nullptr;
    QList<FixtureModelKey> m_keysToDownload;
    QStringList m_failures;
    // The custom fixtures made here (by UUID, which outlives a renumbering) and their names.
    QList<std::pair<QUuid, QString>> m_madeCustom;
    // The download under way, cancelled when the module goes.
    ProgressHandler* m_running = nullptr;
    // The online library's failure was told in this helper once.
    bool m_onlineErrorShown = false;
};
