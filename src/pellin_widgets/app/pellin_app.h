#pragma once

// The application object of the framework: owns the one open project and
// runs its life cycle (new, open, save, save as new, archive, revert, close,
// backups) over the project-file library, keeps the project actions and the
// recent files in step with it, and asks the program's own application class
// for everything that depends on the product through virtual operations.
// Every question to the user goes through the injectable DialogService.

#include "archive/archive_error.h"
#include "archive/database.h"
#include "pellin_core/scope_lockable.h"
#include "project_file/project_read_ahead.h"
#include "project_file/project_session.h"

#include <QApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

class DialogService;
class MessageHandler;
class PersistentRecentFiles;
class ProgressHandler;
class QAction;
class QUndoStack;
class SoftwareVersion;
class TarnelEditorProject;
class TarnelProjectInitialiser;
class UndoCleanState;
class VersionedSettings;

namespace Archive {
class ArrayTransponder;
class ObjectTransponder;
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class PellinApp : public QApplication
{
    Q_OBJECT

public:
    // The grace period of every command's outermost progress stage: a
    // command that ends within it shows no progress at all.
    static constexpr unsigned ProgressGraceMs = 1000;

    // A relay of archive change notifications that the program asks for:
    // a whole array (object id -1) or one object, to a slot of the
    // application named by its signature or to a handler.
    struct TransponderBinding
    {
        TransponderBinding(const char* slot, unsigned arrayId, int objectId = -1)
            : slotSignature(slot), arrayId(arrayId), objectId(objectId)
        {
        }
        TransponderBinding(unsigned arrayId, std::function<void(const Archive::ArrayChangeSignal&)> handler)
            : arrayHandler(std::move(handler)), arrayId(arrayId)
        {
        }
        TransponderBinding(unsigned arrayId, int objectId,
                           std::function<void(const Archive::ObjectChangeSignal&)> handler)
            : objectHandler(std::move(handler)), arrayId(arrayId), objectId(objectId)
        {
        }

        const char* slotSignature = nullptr;
        std::function<void(const Archive::ArrayChangeSignal&)> arrayHandler;
        std::function<void(const Archive::ObjectChangeSignal&)> objectHandler;
        unsigned arrayId = 0;
        int objectId = -1;
    };

    PellinApp(int& argc, char** argv);
    ~PellinApp() override;

    static QAction* newProjectAction;
    static QAction* openProjectAction;
    static QAction* saveProjectAction;
    static QAction* saveProjectAsNewAction;
    static QAction* archiveProjectAction;
    static QAction* closeProjectAction;
    static QAction* quitAction;
    static QAction* preferencesAction;
    static QAction* aboutAction;
    static QAction* helpAction;

    // Sets the actions' texts and rebuilds their tool tips with the shortcut
    // (About's excepted); called again when the language changes.
    void retranslateActions();
    // A data file of the program: the installed data folder
    // ("<prefix>/share/kivorra/"), then beside the binary; empty when neither
    // has it. Never looks outside those folders.
    static QString resourcePath(const QString& name);
    // Stores the version into the open project; announced only when it changed.
    void setProjectVersion(const SoftwareVersion& version);

    // Loads the recent files and initialises the program; file-open requests
    // that came before are opened after it.
    void launch(ProgressHandler& progress);
    bool isLaunched() const { return m_launched; }

    // The user's commands. New, Open and openFile do nothing and return false
    // while another of them runs (a dialog's nested event loop).
    bool newProject();
    bool openProjectFile();
    bool openFile(const QString& path);
    bool saveProject();
    bool saveProjectAsNew();
    bool archiveProject();
    bool closeProject();
    // The Quit command: the project closed (asking to save it), then the
    // event loop ended with exit code 0; nothing when the close is refused.
    // The product goes through what stands in the quit's way first.
    virtual void requestQuit();

    // Opens the file at path, or creates a project from the initialiser when
    // one is given. The previous project is replaced only once the new one
    // is loaded; on failure it stays open and untouched.
    bool openProject(const QString& path, const TarnelProjectInitialiser* initialiser, ProgressHandler& progress);
    // True to go on: nothing to save, saved, or changes discarded.
    bool askToSave();
    // 0 cancelled, 1 the open project (at path) was closed, 2 path is not the open project's file.
    int revertIfOpen(const QString& path, bool withoutAsking);

    void setProjectModified(bool modified);
    // The undo stack whose clean step is the saved project: undone back to
    // it, the project is unmodified again (see UndoCleanState).
    void followUndoStack(QUndoStack* stack);
    TarnelEditorProject* project() const { return m_project.get(); }
    QString projectFilePath() const;
    QString workingFolderPath() const;
    PersistentRecentFiles* recentFiles() const { return m_recentFiles; }

    DialogService& dialogs() { return *m_dialogs; }
    void setDialogService(std::unique_ptr<DialogService> dialogs);
    // The user's settings store, where the shell remembers the project
    // location and the recent files: the product's, named once it is set up.
    virtual VersionedSettings& settings() = 0;

    virtual QString uiText(unsigned id) const;
    // The text, and as details the archive's text for the error and where it happened.
    void showArchiveError(const QString& title, const QString& text, const Archive::archive_exception& e);

signals:
    void projectPathChanged(const QString& path);
    void projectModifiedChanged(bool modified);
    void projectVersionChanged(const SoftwareVersion& version);
    void saveOperationCompleted();
    // After Save As New: the project now lives in another working folder
    // under a new identity.
    void projectLocationChanged(const QString& workingFolderPath, const QUuid& projectUuid);

protected:
    bool event(QEvent* event) override;
    // The open project's database finished an edit: one of the program's own
    // commits (after its changes were delivered) or one from outside its
    // transactions. Always called on the application's thread: directly when
    // the edit was made there, else queued.
    virtual void archiveEdited() {}
    // Before the open project is closed or replaced, and before the question
    // to save it: the product ends edits still under way, so that what they
    // keep is in the project when it is saved. False keeps the project open.
    virtual bool finishOpenEdits() { return true; }

    virtual std::unique_ptr<ProgressHandler> createProgressHandler();
    virtual const QString& projectFileExtension() const = 0;
    virtual QString archiveSuffix() const { return QStringLiteral("archive"); }
    virtual void initialise(ProgressHandler& progress);
    // Starts unpacking the project file at the absolute path, which the
    // program opens once it is launched, beside the rest of the launch
    // (project_read_ahead.h); its open takes it from there.
    void readProjectAhead(const QString& path);
    // Null when the user cancelled the new project.
    virtual std::unique_ptr<TarnelProjectInitialiser> createProjectInitialiser();
    virtual std::unique_ptr<TarnelEditorProject> createProject(bool forOpening) = 0;
    // The upgrade of an older archive; by default older archives open as read.
    virtual ProjectOpenHooks openHooks() { return {}; }
    virtual int backupCount() const { return 0; }
    // The moment a backup is dated with.
    virtual QDateTime backupTime() const;
    virtual QString chooseProjectToOpen();
    // The path or name the save dialog proposes: the project's file, or for a
    // project never saved a name of its own when it has one.
    virtual QString suggestedSaveAsPath() const { return projectFilePath(); }
    // The database an archive copy is written from; -1: archive copies are not supported.
    virtual Archive::DatabaseId createArchiveDatabase(const QString& workingFolderPath, MessageHandler& handler);
    // kind 0 save, 1 save as new, 2 archive; false stops the save.
    virtual bool prepareSave(int kind, const QString& path, TarnelEditorProject& project, MessageHandler& handler);
    // Save As New makes a project of its own (new identity, new working
    // folder) that takes over the open database; these tell the product.
    // The command's progress is open: waits of the product report there.
    virtual void aboutToSaveAsNew(ProgressHandler& progress) { (void)progress; }
    virtual void aboutToSwitchProject() {}
    virtual void projectSwitched() {}
    virtual void savedAsNew(bool saved) { (void)saved; }
    // Writes the open database into the new working folder and makes it the
    // database's home (throws the archive's error on failure).
    static bool keepSetAsideFiles(const QString& fromWorkingFolder, const QString& toWorkingFolder,
                                  MessageHandler& handler);
    virtual void copyDatabaseTo(const QString& workingFolderPath, const QUuid& projectUuid,
                                Archive::DatabaseId databaseId);
    // True when activation changed the project.
    virtual bool activateProject(Archive::DatabaseId databaseId, ProgressHandler& progress);
    virtual void deactivateProject(Archive::DatabaseId databaseId, ProgressHandler& progress);
    // Right before the open project's database closes, after its
    // deactivation: the last moment the product sees it.
    virtual void databaseClosing(Archive::DatabaseId databaseId) { (void)databaseId; }
    virtual void databaseChanged(Archive::DatabaseId databaseId);
    virtual void modifiedStateChanged(bool modified);
    // The relays made after each activation, in this order.
    virtual QList<TransponderBinding> transponderBindings() { return {}; }
    // Text added to the arguments of a second instance, split at single spaces.
    virtual QString extraInstanceArguments() const { return {}; }
    // Starts another process of this program: never through a shell.
    virtual void startInstance(const QStringList& arguments);

    void relayTransponders(Archive::DatabaseId databaseId);
    void clearTransponderRelays();
    // The application is going: the open project closes without a question,
    // deactivated before its database closes. The program's application
    // calls it first thing in its destructor, while everything deactivation
    // uses still exists: by the time this shell's destructor runs, the
    // program's deactivation can no longer be reached.
    void closeProjectAtExit();

private slots:
    void onArchiveEdit();

private:
    bool hasOpenDatabase() const;
    // Called by the database at the end of every edit, possibly on another thread.
    void notifyArchiveEdit();
    // The steps of openProject: a new project made, or the file read (with
    // whether it was upgraded), each null after saying why it failed; then
    // the project taken as the open one and activated.
    std::unique_ptr<TarnelEditorProject> createNewProject(const TarnelProjectInitialiser& initialiser);
    std::unique_ptr<TarnelEditorProject> readProjectFile(const QString& path, ProgressHandler& progress,
                                                         bool& upgraded);
    bool takeOpenedProject(std::unique_ptr<TarnelEditorProject> opened, const QString& path, bool modified,
                           ProgressHandler& progress);
    bool activateOpenedProject(Archive::DatabaseId db, ProgressHandler& progress, bool& modified);
    // Before an older archive is upgraded: offers a copy of the file; false abandons the open.
    bool offerUpgradeBackup(const QString& path, const SoftwareVersion& storedVersion);
    void closeCurrentProject(ProgressHandler& progress);
    void updateProjectActions(Archive::DatabaseId databaseId);
    void announceModified(bool modified);
    void announceSaved(const QString& path);
    // Reports on the command's own progress, inside its stage.
    bool writeProject(TarnelEditorProject& target, const QString& path, MessageHandler& handler,
                      ProgressHandler& progress);
    void createProjectActions();

    std::unique_ptr<DialogService> m_dialogs;
    UndoCleanState* m_cleanState = nullptr;
    // Handed to every database the shell opens (the remote-edit notification).
    Archive::Notifier m_databaseHooks;
    std::map<unsigned, std::unique_ptr<Archive::ArrayTransponder>> m_arrayRelays;
    std::map<std::tuple<int, unsigned, unsigned>, std::unique_ptr<Archive::ObjectTransponder>> m_objectRelays;
    std::unique_ptr<TarnelEditorProject> m_project;
    PersistentRecentFiles* m_recentFiles = nullptr;
    ScopeLockable m_busyLock;
    // Set while a project closes: deactivation waits for threads and handles
    // posted events meanwhile, and a request that arrives then (the window's
    // close button, another termination request) must not close or replace
    // the project under it.
    bool m_closing = false;
    bool m_launched = false;
    // Files the system asked to open before launch.
    QStringList m_pendingFiles;
    // Last: joined before anything else of the shell goes.
    ProjectReadAhead m_readAhead;
};
