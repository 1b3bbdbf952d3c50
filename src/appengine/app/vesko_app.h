#pragma once

// The application object: the process's one QApplication, over the
// framework's application shell. The constructor does everything that needs
// no window (names, the one-time settings migration, the command line, the
// edition) and posts itself the launched event; on the event loop's first
// turn that builds the engine with every service and shows the main window.
// Events other threads post reach the GUI thread through its event hub.

#include "appengine/app/wheel_latch.h"
#include "pellin_widgets/app/pellin_app.h"

#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

class FlavourDefinition;
class ProjectFileHeader;
class QIODevice;
struct ProjectArchiveDescriptor;
class TerminationSignalNotifier;
class VeskoAppEngine;
class VeskoProjectInitialiser;
class VersionedSettings;

class VeskoApp : public PellinApp
{
    Q_OBJECT

public:
    // Throws when the application cannot be set up; help and command-line
    // errors end the process inside (Qt's parser).
    VeskoApp(int& argc, char** argv);
    ~VeskoApp() override;

    // Null outside the object's life.
    static VeskoApp* instance;
    // Set only by the command line's developer option.
    static bool developerMode;

    // Null until launched.
    VeskoAppEngine* engine() const { return m_engine.get(); }
    const FlavourDefinition& flavour() const { return *m_flavour; }
    // The language given on the command line ("en_GB"); empty when none.
    const QString& languageOverride() const { return m_languageOverride; }
    // The file of the translator in use; empty when the texts are untranslated.
    QString translatorFile() const { return m_translator.filePath(); }

    // Work the start leaves until the main window has been painted (run from
    // the event loop's next turn after the first paint, in the order given).
    void afterMainWindowPainted(std::function<void()> work);

    // (Re)loads the translator: the command line's language, else the
    // language preference, else the system's, else British English.
    void installTranslators();

    bool notify(QObject* receiver, QEvent* event) override;
    void requestQuit() override;
    QString uiText(unsigned id) const override;
    // The program's one store (named in the constructor).
    VersionedSettings& settings() override;

    // The open project's name for titles: its file's complete base name,
    // "unnamed" for a project never saved; empty without an application.
    static QString projectDisplayName();
    // Writes the open project as the controller copy the descriptor
    // describes; false without an open project or on any failure (not shown).
    static bool exportCurrentProject(const ProjectArchiveDescriptor& descriptor, QIODevice& device,
                                     const ProjectFileHeader* header, ProgressHandler& progress);

    // The program's own end, before Qt's: the open project closed (its
    // runtimes and controller sessions stopped), the engine gone, the
    // settings on disk. Once is enough; the destructor calls it too. What
    // remains after it only frees memory and joins Qt's threads.
    void shutDown();

protected:
    bool event(QEvent* event) override;

    void initialise(ProgressHandler& progress) override;
    // The main window's progress overlay once it exists.
    std::unique_ptr<ProgressHandler> createProgressHandler() override;
    const QString& projectFileExtension() const override;
    // A project never saved is offered under the name its profile gives it.
    QString suggestedSaveAsPath() const override;
    std::unique_ptr<TarnelEditorProject> createProject(bool forOpening) override;
    std::unique_ptr<TarnelProjectInitialiser> createProjectInitialiser() override;
    // File > New's step: the new-project helper; null when it was cancelled.
    virtual std::unique_ptr<VeskoProjectInitialiser> runNewProjectHelper();
    bool activateProject(Archive::DatabaseId databaseId, ProgressHandler& progress) override;
    void deactivateProject(Archive::DatabaseId databaseId, ProgressHandler& progress) override;
    ProjectOpenHooks openHooks() override;
    bool prepareSave(int kind, const QString& path, TarnelEditorProject& project, MessageHandler& handler) override;
    void aboutToSaveAsNew(ProgressHandler& progress) override;
    void savedAsNew(bool saved) override;
    void archiveEdited() override;
    bool finishOpenEdits() override;
    void modifiedStateChanged(bool modified) override;
    void databaseChanged(Archive::DatabaseId databaseId) override;
    // The change relays made at each activation (the engine's routing table).
    QList<TransponderBinding> transponderBindings() override { return m_transponderBindings; }

private:
    void registerValueTypes();
    void reportUnreadableSettings();
    // Builds the routing table once, after the engine exists.
    void initialiseTransponders();
    // The release feed, the list of remote-site portals and the online
    // fixture library's tables, asked for once the window has shown its
    // content.
    void startDownloads();

    std::unique_ptr<VeskoAppEngine> m_engine;
    std::unique_ptr<FlavourDefinition> m_flavour;
    QList<TransponderBinding> m_transponderBindings;
    QString m_languageOverride;
    // The project file named on the command line (absolute), unpacked
    // beside the engine's construction.
    QString m_startProject;
    // Whether the online fixture library's tables are asked for after the
    // first paint (the settings may turn it off).
    bool m_refreshOnlineFixtureLibrary = false;
    // The language asked for was checked against the texts the program has;
    // what the landing page says of it (empty: nothing).
    bool m_languageReported = false;
    // The formats are the start's language's for the whole run.
    bool m_formatsChosen = false;
    // Whether the start-up trace waits for the plan's first paint with a project yet.
    bool m_planPaintTraced = false;
    QString m_languageNotice;
    std::vector<std::function<void()>> m_afterPainted;
    QTranslator m_translator;
    WheelLatch m_wheelLatch;
    std::unique_ptr<TerminationSignalNotifier> m_termination;
    bool m_shutDown = false;
    // A quit's question about the shown helper's edits is open.
    bool m_leavingHelperToQuit = false;
};
