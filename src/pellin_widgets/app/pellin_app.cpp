#include "pellin_widgets/app/pellin_app.h"

#include "archive/access.h"
#include "archive/array.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/transponders.h"
#include "pellin_core/message_handler.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/thread_sanitizer.h"
#include "pellin_widgets/action_tool_tip.h"
#include "os/file_system.h"
#include "pellin_widgets/app/archive_command.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/app/file_dialogs.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/app/message_box_message_handler.h"
#include "pellin_widgets/app/project_backups.h"
#include "pellin_widgets/app/run_on_main_event.h"
#include "pellin_widgets/app/undo_clean_state.h"
#include "pellin_widgets/accessibility/accessible_factories.h"
#include "pellin_widgets/accessibility/accessible_names_installer.h"
#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/persistent_recent_files.h"
#include "project_file/build_stamp.h"
#include "project_file/default_objects.h"
#include "project_file/tarnel_base_project.h"
#include "project_file/tarnel_editor_project.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QKeySequence>
#include <QProcess>
#include <QScopedValueRollback>
#include <QThread>
#include <QStandardPaths>

#include <optional>
#include <vector>

QAction* PellinApp::newProjectAction = nullptr;
QAction* PellinApp::openProjectAction = nullptr;
QAction* PellinApp::saveProjectAction = nullptr;
QAction* PellinApp::saveProjectAsNewAction = nullptr;
QAction* PellinApp::archiveProjectAction = nullptr;
QAction* PellinApp::closeProjectAction = nullptr;
QAction* PellinApp::quitAction = nullptr;
QAction* PellinApp::preferencesAction = nullptr;
QAction* PellinApp::aboutAction = nullptr;
QAction* PellinApp::helpAction = nullptr;

namespace {

// Holds the busy lock while a command runs; refuses when it is held already.
class BusyGuard
{
public:
    explicit BusyGuard(ScopeLockable& lock) : m_lock(lock), m_taken(!lock.isLocked())
    {
        if (m_taken)
            m_lock.lock();
    }
    ~BusyGuard()
    {
        if (m_taken)
            m_lock.unlock();
    }
    bool taken() const { return m_taken; }

private:
    ScopeLockable& m_lock;
    bool m_taken;
};

// The outermost stage of a command's progress, closed at scope exit, also on
// every early return. Its grace period keeps a command that ends within it
// silent: the stages the work opens inside it report nothing until then.
class CommandStage
{
public:
    CommandStage(ProgressHandler& progress, const std::vector<unsigned long long>& weights)
        : m_progress(progress)
    {
        m_progress.beginWeightedStage(weights, PellinApp::ProgressGraceMs);
    }
    ~CommandStage() { m_progress.endStage(); }
    CommandStage(const CommandStage&) = delete;
    CommandStage& operator=(const CommandStage&) = delete;

private:
    ProgressHandler& m_progress;
};

} // namespace

PellinApp::PellinApp(int& argc, char** argv)
    : QApplication(argc, argv), m_dialogs(std::make_unique<DialogService>())
{
    // Framework icons are addressed as "pellin:/pellin_widgets/icons/...".
    QDir::addSearchPath(QStringLiteral("pellin"), QStringLiteral(":/"));
    installEventFilter(new InputRulesInstaller(this));
    installEventFilter(new AccessibleNamesInstaller(this));
    AccessibleFactories::install(AccessibleFactories::framework());
    // For the queued form of projectVersionChanged.
    qRegisterMetaType<SoftwareVersion>();
    // Every edit ends in the same flush, whether the program committed it or
    // it came from outside (the database delivers both the same way and
    // calls this at the end of the delivery, on the committing thread):
    // services that only recorded the changes act on them then, and the
    // playback engine's hold on the edit is released.
    m_databaseHooks.afterCommit = [this](int) { notifyArchiveEdit(); };
    m_cleanState = new UndoCleanState(this);
    m_cleanState->returnedToClean = [this] {
        if (m_project)
            m_project->setModified(false);
        saveProjectAction->setEnabled(false);
        announceModified(false);
    };
    ArchiveCommand::successHandler = [this] {
        if (m_project)
            m_project->setModified(true);
        saveProjectAction->setEnabled(true);
        announceModified(true);
        m_cleanState->editApplied();
    };
    ArchiveCommand::archiveErrorHandler = [this](const QString& description, const Archive::archive_exception& e) {
        showArchiveError(tr("Edit error"), tr("An internal error occurred when editing via %1").arg(description), e);
    };
    ArchiveCommand::unknownErrorHandler = [this](const QString& description) {
        dialogs().inform(QCoreApplication::translate("QObject", "Edit error"),
                         QCoreApplication::translate("QObject", "An unknown error occurred when editing via:"),
                         description);
    };
    createProjectActions();
}

PellinApp::~PellinApp()
{
    ArchiveCommand::successHandler = nullptr;
    ArchiveCommand::archiveErrorHandler = nullptr;
    ArchiveCommand::unknownErrorHandler = nullptr;
    clearTransponderRelays();
    // The program's application closed its project in its own destructor
    // (closeProjectAtExit); a project still open here never had a product
    // to deactivate it.
    if (m_project) {
        ::closeProject(*m_project);
        m_project.reset();
    }
}

void PellinApp::closeProjectAtExit()
{
    if (!m_project || m_closing)
        return;
    const auto progress = createProgressHandler();
    closeCurrentProject(*progress);
    updateProjectActions(Archive::NO_ID);
}

void PellinApp::createProjectActions()
{
    auto make = [this](QAction*& action, unsigned textId, QKeySequence::StandardKey key, bool enabled) {
        action = new QAction(uiText(textId), this);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    make(newProjectAction, 0, QKeySequence::New, true);
    make(openProjectAction, 1, QKeySequence::Open, true);
    make(saveProjectAction, 2, QKeySequence::Save, false);
    make(saveProjectAsNewAction, 3, QKeySequence::SaveAs, false);
    make(archiveProjectAction, 4, QKeySequence::UnknownKey, false);
    make(closeProjectAction, 5, QKeySequence::Close, false);
    quitAction = new QAction(this);
    quitAction->setShortcut(QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
    preferencesAction = new QAction(this);
    preferencesAction->setShortcut(QKeySequence::Preferences);
    preferencesAction->setMenuRole(QAction::PreferencesRole);
    aboutAction = new QAction(this);
    aboutAction->setMenuRole(QAction::AboutRole);
    helpAction = new QAction(this);
    helpAction->setShortcut(QKeySequence::HelpContents);
    retranslateActions();
    connect(newProjectAction, &QAction::triggered, this, [this] { newProject(); });
    connect(openProjectAction, &QAction::triggered, this, [this] { openProjectFile(); });
    connect(saveProjectAction, &QAction::triggered, this, [this] { saveProject(); });
    connect(saveProjectAsNewAction, &QAction::triggered, this, [this] { saveProjectAsNew(); });
    connect(archiveProjectAction, &QAction::triggered, this, [this] { archiveProject(); });
    connect(closeProjectAction, &QAction::triggered, this, [this] { closeProject(); });
    connect(quitAction, &QAction::triggered, this, [this] { requestQuit(); });
}

void PellinApp::requestQuit()
{
    if (closeProject())
        QCoreApplication::exit(0);
}

void PellinApp::retranslateActions()
{
    QAction* const project[] = {newProjectAction,       openProjectAction,    saveProjectAction,
                                saveProjectAsNewAction, archiveProjectAction, closeProjectAction};
    for (unsigned i = 0; i < 6; ++i)
        project[i]->setText(uiText(i));
    quitAction->setText(tr("Exit"));
    preferencesAction->setText(tr("Preferences..."));
    helpAction->setText(tr("Help"));
    aboutAction->setText(uiText(28));
    for (QAction* action : {newProjectAction, openProjectAction, saveProjectAction, saveProjectAsNewAction,
                            archiveProjectAction, closeProjectAction, quitAction, preferencesAction, helpAction}) {
        action->setToolTip(QString());
        if (!action->shortcut().isEmpty())
            setActionToolTip(action, {}, action->toolTip());
    }
}

QString PellinApp::resourcePath(const QString& name)
{
    // Names come from the program, but a name that climbs out of the data
    // folders is refused all the same.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || QDir::cleanPath(name).startsWith(QStringLiteral("..")))
        return {};
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/kivorra");
    folders << applicationDirPath();
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(name);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

void PellinApp::setProjectVersion(const SoftwareVersion& version)
{
    if (!m_project || m_project->getStoredVersion() == version)
        return;
    m_project->setStoredVersion(version);
    emit projectVersionChanged(version);
}

QString PellinApp::uiText(unsigned id) const
{
    switch (id) {
    case 0: return tr("New Project...");
    case 1: return tr("Open Project...");
    case 2: return tr("Save Project");
    case 3: return tr("Save Project As New...");
    case 4: return tr("Archive Project");
    case 5: return tr("Close Project");
    case 6: return tr("Choose a project to open");
    case 7: return applicationName() + QStringLiteral(" projects");
    case 8: return tr("New project");
    case 9: return tr("Open project");
    case 10: return tr("Failed to create the project");
    case 11: return tr("Failed to open the project");
    case 12: return tr("Cannot open the project");
    case 13: return tr("The project %2 was saved in a newer version of %1.").arg(applicationName());
    case 14: return tr("There was an error detected while validating the project.");
    case 15: return tr("An error occurred while opening the project.");
    case 16: return tr("Closing previous project...");
    case 17: return tr("Choose a location for the project");
    case 18: return tr("Failed to save project");
    case 19: return tr("There was an error when saving the project.");
    case 20: return tr("Choose a location for the archive");
    case 21: return tr("Project archives");
    case 22: return tr("Project is modified");
    case 23: return tr("The project is modified. Do you want to save changes?");
    case 24: return tr("Revert project");
    case 25: return tr("The project, %1, is already open. Do you want to lose any changes and revert to the saved version?");
    case 26: return tr("The project %1 was last saved in an old software version (%2).");
    case 27: return tr("Saving project data...");
    case 28: return tr("About");
    default: return QStringLiteral("???");
    }
}

void PellinApp::setDialogService(std::unique_ptr<DialogService> dialogs)
{
    m_dialogs = dialogs ? std::move(dialogs) : std::make_unique<DialogService>();
}

std::unique_ptr<ProgressHandler> PellinApp::createProgressHandler()
{
    return std::make_unique<ProgressHandler>(nullptr, nullptr, nullptr);
}

void PellinApp::initialise(ProgressHandler&) {}

std::unique_ptr<TarnelProjectInitialiser> PellinApp::createProjectInitialiser()
{
    return std::make_unique<TarnelProjectInitialiser>();
}

QDateTime PellinApp::backupTime() const
{
    return QDateTime::currentDateTime();
}

QString PellinApp::chooseProjectToOpen()
{
    return dialogs().chooseFileToOpen(uiText(6), QStringLiteral("%1 (*.%2)").arg(uiText(7), projectFileExtension()),
                                      FileDialogs::projectLocation(settings()));
}

Archive::DatabaseId PellinApp::createArchiveDatabase(const QString&, MessageHandler&)
{
    return Archive::NO_ID;
}

bool PellinApp::prepareSave(int, const QString&, TarnelEditorProject&, MessageHandler&)
{
    return true;
}

bool PellinApp::activateProject(Archive::DatabaseId, ProgressHandler&)
{
    return false;
}

void PellinApp::deactivateProject(Archive::DatabaseId, ProgressHandler&) {}
void PellinApp::databaseChanged(Archive::DatabaseId) {}
void PellinApp::modifiedStateChanged(bool) {}

QString PellinApp::projectFilePath() const
{
    return m_project ? m_project->filePath() : QString();
}

QString PellinApp::workingFolderPath() const
{
    return m_project ? m_project->folderPath() : QString();
}

bool PellinApp::hasOpenDatabase() const
{
    return m_project && m_project->getDatabaseId() != Archive::NO_ID;
}

void PellinApp::readProjectAhead(const QString& path)
{
    m_readAhead.start(createProject(true), path);
}

void PellinApp::launch(ProgressHandler& progress)
{
    // Requests that came before are absolute already; the program's own
    // resources are found from here.
    QDir::setCurrent(applicationDirPath());
    m_recentFiles = new PersistentRecentFiles(settings(), QStringLiteral("File/RecentFile"), 5, this);
    m_recentFiles->load();
    connect(m_recentFiles, &RecentFiles::triggered, this, [this](const QString& path) { openFile(path); });
    initialise(progress);
    m_launched = true;
    for (const QString& path : std::exchange(m_pendingFiles, {}))
        postEvent(this, new FileOpenedEvent(path));
}

bool PellinApp::event(QEvent* event)
{
    // Engine and builder threads post to the application through Qt's queue
    // (see thread_sanitizer.h): acquired before even the type is read.
    Pellin::threadSanitizerAcquire(event);
    if (event->type() == QEvent::FileOpen) {
        // Relative paths are made absolute now: the current folder may change.
        const QString path = QFileInfo(static_cast<QFileOpenEvent*>(event)->file()).absoluteFilePath();
        if (!m_launched) {
            m_pendingFiles.append(path);
        } else if (hasOpenDatabase()) {
            // The open project stays: the file opens in another instance.
            QStringList arguments = extraInstanceArguments().split(QLatin1Char(' '), Qt::KeepEmptyParts);
            arguments << QStringLiteral("--") << path;
            startInstance(arguments);
        } else {
            openFile(path);
        }
        return true;
    }
    if (event->type() == FileOpenedEvent::eventType()) {
        const QString path = static_cast<FileOpenedEvent*>(event)->path();
        if (!m_launched) {
            // Still too early: opened once launch has run.
            m_pendingFiles.append(path);
            return true;
        }
        if (!path.isEmpty()) {
            const auto progress = createProgressHandler();
            if (!openProject(path, nullptr, *progress) && !hasOpenDatabase())
                updateProjectActions(-1);
        }
        return true;
    }
    if (event->type() == RunOnMainEvent::eventType()) {
        static_cast<RunOnMainEvent*>(event)->run();
        return true;
    }
    return QApplication::event(event);
}

void PellinApp::startInstance(const QStringList& arguments)
{
    QProcess::startDetached(applicationFilePath(), arguments);
}

void PellinApp::relayTransponders(Archive::DatabaseId databaseId)
{
    const QList<TransponderBinding> bindings = transponderBindings();
    for (const TransponderBinding& binding : bindings) {
        if (binding.objectId == -1) {
            auto relay = std::make_unique<Archive::ArrayTransponder>(binding.arrayId, databaseId);
            if (binding.slotSignature)
                connect(relay.get(), SIGNAL(arrayChanged(Archive::ArrayChangeSignal)), this, binding.slotSignature);
            else if (binding.arrayHandler)
                connect(relay.get(), &Archive::ArrayTransponder::arrayChanged, this, binding.arrayHandler);
            // The relay stored before for this array goes.
            m_arrayRelays[binding.arrayId] = std::move(relay);
        } else {
            const auto objectId = static_cast<unsigned>(binding.objectId);
            auto relay = std::make_unique<Archive::ObjectTransponder>(binding.arrayId, objectId, databaseId);
            if (binding.slotSignature)
                connect(relay.get(), SIGNAL(objectChanged(Archive::ObjectChangeSignal)), this, binding.slotSignature);
            else if (binding.objectHandler)
                connect(relay.get(), &Archive::ObjectTransponder::objectChanged, this, binding.objectHandler);
            m_objectRelays[{0, binding.arrayId, objectId}] = std::move(relay);
        }
    }
}

void PellinApp::clearTransponderRelays()
{
    m_arrayRelays.clear();
    m_objectRelays.clear();
}

void PellinApp::showArchiveError(const QString& title, const QString& text, const Archive::archive_exception& e)
{
    auto id = [](long long value, bool invalid) {
        return invalid ? QStringLiteral("INVALID") : QString::number(value);
    };
    const QString where = tr("Database %1 Array %2 Object %3")
                              .arg(id(e.databaseId(), e.databaseId() == Archive::NO_ID),
                                   id(e.arrayId(), e.arrayId() == Archive::NO_ID),
                                   id(e.objectId(), e.objectId() == Archive::NO_ID));
    dialogs().inform(title, text, Archive::getErrorString(e.code()) + QLatin1Char('\n') + where);
}

bool PellinApp::newProject()
{
    BusyGuard busy(m_busyLock);
    if (!busy.taken() || !askToSave())
        return false;
    const auto initialiser = createProjectInitialiser();
    if (!initialiser)
        return false;
    const auto progress = createProgressHandler();
    if (!openProject(QString(), initialiser.get(), *progress))
        return false;
    setProjectModified(true);
    return true;
}

bool PellinApp::openProjectFile()
{
    BusyGuard busy(m_busyLock);
    if (!busy.taken() || !askToSave())
        return false;
    const QString path = chooseProjectToOpen();
    if (path.isEmpty() || revertIfOpen(path, true) == 0)
        return false;
    const auto progress = createProgressHandler();
    return openProject(path, nullptr, *progress);
}

bool PellinApp::openFile(const QString& path)
{
    BusyGuard busy(m_busyLock);
    if (!busy.taken() || revertIfOpen(path, false) == 0 || !askToSave())
        return false;
    const auto progress = createProgressHandler();
    return openProject(path, nullptr, *progress);
}

bool PellinApp::openProject(const QString& path, const TarnelProjectInitialiser* initialiser,
                            ProgressHandler& progress)
{
    if (m_closing)
        return false;
    const bool creating = initialiser != nullptr;
    // Reading the file and the database weigh most.
    const CommandStage stage(progress, creating ? std::vector<unsigned long long>{2, 4, 1, 1}
                                                : std::vector<unsigned long long>{1, 2, 4, 1, 1});
    progress.setText(uiText(creating ? 8 : 9));
    progress.setDetailText(QString());
    bool upgraded = false;
    std::unique_ptr<TarnelEditorProject> opened =
        creating ? createNewProject(*initialiser) : readProjectFile(path, progress, upgraded);
    if (!opened)
        return false; // the previous project stays open, untouched
    progress.advance(creating ? 2 : 3);
    // Validation that repaired the project leaves it differing from its file.
    const bool repaired = !creating && opened->isModified();
    return takeOpenedProject(std::move(opened), path, upgraded || repaired, progress);
}

std::unique_ptr<TarnelEditorProject> PellinApp::createNewProject(const TarnelProjectInitialiser& initialiser)
{
    std::unique_ptr<TarnelEditorProject> created = createProject(false);
    QString error;
    const ProjectOpenHooks hooks = openHooks();
    if (::createProject(*created, initialiser, error, &m_databaseHooks, &hooks))
        return created;
    dialogs().inform(uiText(8), uiText(10), error);
    return nullptr;
}

std::unique_ptr<TarnelEditorProject> PellinApp::readProjectFile(const QString& path, ProgressHandler& progress,
                                                                bool& upgraded)
{
    const QString title = uiText(9);
    // Unpacked already when the launch read it ahead.
    std::unique_ptr<TarnelEditorProject> opened = m_readAhead.take(path);
    const bool unpacked = opened != nullptr;
    if (!unpacked)
        opened = createProject(true);
    progress.setDetailText(tr("Opening database..."));
    ProjectOpenHooks hooks = openHooks();
    hooks.databaseHooks = &m_databaseHooks;
    const auto productBefore = hooks.beforeUpgrade;
    hooks.beforeUpgrade = [&](TarnelEditorProject& project, quint16 storedVersion) {
        if (!offerUpgradeBackup(path, project.getStoredVersion()))
            return false;
        if (productBefore && !productBefore(project, storedVersion))
            return false;
        upgraded = true;
        return true;
    };
    bool newer = false;
    hooks.newerArchive = [&](const SoftwareVersion& writtenBy) {
        newer = true;
        dialogs().inform(uiText(12), uiText(13).arg(path),
                         tr("You must use version %1 or later to open it.").arg(writtenBy.toString(true)));
    };
    QStringList notices;
    hooks.notices = [&](const QStringList& found) { notices = found; };
    bool unread = false;
    hooks.notUnpacked = [&] { unread = true; };
    QString error;
    if (unpacked ? openUnpackedProject(*opened, hooks, error, &progress)
                 : ::openProject(*opened, path, hooks, error, &progress)) {
        if (!opened->lockNotice().isEmpty())
            dialogs().inform(title, tr("The project is open without a lock."), opened->lockNotice());
        if (!notices.isEmpty())
            dialogs().inform(title, tr("Some of the project's files are not as the program stores them."),
                             notices.join(QLatin1Char('\n')));
        return opened;
    }
    if (newer || !error.isEmpty()) {
        // Also in the log, where a copy started on a file by the desktop
        // leaves its reason with the rest of its start.
        if (!error.isEmpty())
            qWarning("The project %s was not opened: %s", qPrintable(QDir::toNativeSeparators(path)),
                     qPrintable(error));
        if (!newer)
            dialogs().inform(title, uiText(11), error);
        // A file whose contents cannot be opened does not stay offered; one
        // that could not be read now (held by another copy of the program,
        // missing for the moment) stays, saying why.
        if (m_recentFiles && unread)
            m_recentFiles->setFailure(path, error);
        else if (m_recentFiles)
            m_recentFiles->remove(path);
    }
    return nullptr;
}

bool PellinApp::takeOpenedProject(std::unique_ptr<TarnelEditorProject> opened, const QString& path, bool modified,
                                  ProgressHandler& progress)
{
    if (m_project) {
        progress.setText(uiText(16));
        progress.setDetailText(QString());
        closeCurrentProject(progress);
    }
    const Archive::DatabaseId db = opened->getDatabaseId();
    m_project = std::move(opened);
    if (!path.isEmpty() && m_recentFiles)
        m_recentFiles->add(path);
    emit projectPathChanged(path);

    progress.advance();
    if (!activateOpenedProject(db, progress, modified))
        return false;
    setProjectModified(modified);
    return true;
}

bool PellinApp::activateOpenedProject(Archive::DatabaseId db, ProgressHandler& progress, bool& modified)
{
    try {
        Archive::setCurrentDatabase(db);
        if (activateProject(db, progress))
            modified = true;
        relayTransponders(db);
    } catch (const std::exception& failure) {
        // Any failure of activation (not only the archive's) discards the
        // new project; the product has released what activation started.
        if (const auto* archiveFailure = dynamic_cast<const Archive::archive_exception*>(&failure))
            showArchiveError(tr("Error"), uiText(15), *archiveFailure);
        else
            dialogs().inform(tr("Error"), uiText(15), QString::fromLocal8Bit(failure.what()));
        clearTransponderRelays();
        ::closeProject(*m_project);
        m_project.reset();
        Archive::setCurrentDatabase(Archive::NO_ID);
    }
    updateProjectActions(m_project ? db : Archive::NO_ID);
    return m_project != nullptr;
}

bool PellinApp::offerUpgradeBackup(const QString& path, const SoftwareVersion& storedVersion)
{
    const QString version = storedVersion.toString(true);
    for (;;) {
        const auto answer = dialogs().ask(
            tr("Save a backup"), uiText(26).arg(path, version),
            tr("Do you want to save a backup of the current file before making any changes?"),
            QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Cancel);
        if (answer == QMessageBox::Ignore)
            return true;
        if (answer != QMessageBox::Save)
            return false;
        const QString proposed = QFileInfo(path).completeBaseName() + QStringLiteral(".bck_") + version +
                                 QLatin1Char('.') + projectFileExtension();
        const QString target = dialogs().chooseFileToSave(uiText(17), uiText(7), projectFileExtension(), proposed,
                                                          FileDialogs::projectLocation(settings()));
        if (target.isEmpty())
            return false;
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            continue; // the backup must not replace the file it saves
        QFile::remove(target);
        if (QFile::copy(path, target))
            return true;
    }
}

bool PellinApp::askToSave()
{
    if (!hasOpenDatabase())
        return true;
    if (!finishOpenEdits())
        return false;
    if (!m_project->isModified())
        return true;
    switch (dialogs().ask(uiText(22), uiText(23), QString(),
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save: return saveProject();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

int PellinApp::revertIfOpen(const QString& path, bool withoutAsking)
{
    if (m_closing)
        return 0;
    // The open project's file by any path to it (a link, another spelling):
    // its lock is this copy's own, so it is the open project's revert.
    if (!hasOpenDatabase() || m_project->filePath().isEmpty() ||
        (path != m_project->filePath() && WorkingFolder::fileKey(path) != WorkingFolder::fileKey(m_project->filePath())))
        return 2;
    if (!withoutAsking &&
        dialogs().ask(uiText(24), uiText(25).arg(path), QString(), QMessageBox::Ok | QMessageBox::Cancel) !=
            QMessageBox::Ok)
        return 0;
    const auto progress = createProgressHandler();
    closeCurrentProject(*progress);
    updateProjectActions(Archive::NO_ID);
    return 1;
}

void PellinApp::closeCurrentProject(ProgressHandler& progress)
{
    if (!m_project)
        return;
    const QScopedValueRollback closing(m_closing, true);
    const Archive::DatabaseId db = m_project->getDatabaseId();
    clearTransponderRelays();
    {
        // The close command's outermost stage (inside an open it only
        // subdivides the open's step): the deactivation's steps stay silent
        // through the grace period instead of showing the progress at once.
        const CommandStage stage(progress, {1});
        deactivateProject(db, progress);
    }
    databaseClosing(db);
    ::closeProject(*m_project);
    if (Archive::getCurrentDatabase() == db)
        Archive::setCurrentDatabase(Archive::NO_ID);
    m_project.reset();
    saveProjectAction->setEnabled(false);
    announceModified(false);
}

bool PellinApp::closeProject()
{
    // The close under way is not over: nothing may quit on its account.
    if (m_closing)
        return false;
    if (!hasOpenDatabase())
        return true;
    if (!askToSave())
        return false;
    const auto progress = createProgressHandler();
    progress->setText(uiText(5));
    closeCurrentProject(*progress);
    updateProjectActions(Archive::NO_ID);
    return true;
}

void PellinApp::updateProjectActions(Archive::DatabaseId databaseId)
{
    const bool open = databaseId != Archive::NO_ID;
    saveProjectAsNewAction->setEnabled(open);
    archiveProjectAction->setEnabled(open);
    closeProjectAction->setEnabled(open);
    databaseChanged(databaseId);
}

void PellinApp::announceModified(bool modified)
{
    modifiedStateChanged(modified);
    emit projectModifiedChanged(modified);
}

void PellinApp::followUndoStack(QUndoStack* stack)
{
    m_cleanState->follow(stack);
}

void PellinApp::setProjectModified(bool modified)
{
    // Marked modified from here, the project differs from its file whatever
    // the stack does; unmodified (saved, opened), the stack's step is the file.
    if (modified)
        m_cleanState->setChangedOutside(true);
    else
        m_cleanState->markClean();
    if (m_project)
        m_project->setModified(modified);
    saveProjectAction->setEnabled(modified);
    announceModified(modified);
}

void PellinApp::announceSaved(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->add(path);
    emit projectPathChanged(path);
    setProjectVersion(runningProgramVersion());
    setProjectModified(false);
    emit saveOperationCompleted();
}

bool PellinApp::writeProject(TarnelEditorProject& target, const QString& path, MessageHandler& handler,
                             ProgressHandler& progress)
{
    QString error;
    QStringList setAside;
    if (!::saveProject(target, path, error, &progress, &setAside)) {
        handler.handleStringMessage(error.isEmpty() ? uiText(18) : error);
        return false;
    }
    // Nothing the save did not write is ever removed; the user learns where it went.
    if (!setAside.isEmpty())
        dialogs().inform(uiText(2), tr("Files the save had not written were set aside in the project, not deleted."),
                         setAside.join(QLatin1Char('\n')));
    return true;
}

bool PellinApp::saveProject()
{
    if (!hasOpenDatabase())
        return true;
    QString path = m_project->filePath();
    if (path.isEmpty()) {
        path = dialogs().chooseFileToSave(uiText(17), uiText(7), projectFileExtension(), suggestedSaveAsPath(),
                                          FileDialogs::projectLocation(settings()));
        if (path.isEmpty())
            return false;
    } else {
        const int keep = backupCount();
        ProjectBackups::pruneBackups(path, keep);
        // A copy: the project file itself stays until the new one replaces it.
        if (keep != 0)
            ProjectBackups::createBackup(path, backupTime());
    }
    MessageBoxMessageHandler handler(dialogs(), uiText(2));
    handler.setText(uiText(19));
    // The save's one progress: without a stage around it every file packed
    // would be a command of its own, each showing and hiding the progress.
    const auto progress = createProgressHandler();
    {
        const CommandStage stage(*progress, {1});
        if (!prepareSave(0, path, *m_project, handler) || !writeProject(*m_project, path, handler, *progress))
            return false;
    }
    announceSaved(path);
    return true;
}

void PellinApp::copyDatabaseTo(const QString& workingFolderPath, const QUuid&, Archive::DatabaseId databaseId)
{
    // The working folder is unpacked afresh from the project file at every
    // open; what lasts is the project file packed from it next, synced whole.
    Archive::saveDatabaseAs(workingFolderPath + QLatin1Char('/') + QLatin1String(ProjectMembers::Database),
                            Tarnel::archiveVersion, Archive::DiskFormatBinary, Archive::ArchiveFormatFolder, nullptr,
                            databaseId, Archive::FileDurability::WorkingCopy);
}

// The files the database's saves set aside (never written by the program, so
// never deleted by it) are the user's: the copy keeps them, as the save of
// the original does. A file that cannot be copied stops the save, said in
// words: the copy would otherwise drop it without one.
bool PellinApp::keepSetAsideFiles(const QString& fromWorkingFolder, const QString& toWorkingFolder,
                                  MessageHandler& handler)
{
    const QString relative =
        QLatin1String(ProjectMembers::Database) + QLatin1Char('/') + QLatin1String(Archive::SetAsideFolder);
    const QString source = fromWorkingFolder + QLatin1Char('/') + relative;
    if (!QFileInfo(source).isDir())
        return true;
    if (copyPath(source, toWorkingFolder + QLatin1Char('/') + relative, true))
        return true;
    handler.handleStringMessage(
        tr("The files kept under \"%1\" in the project could not be copied into the new project, so it was not "
           "saved. Check the disk, then try again.")
            .arg(QLatin1String(Archive::SetAsideFolder)));
    return false;
}

void PellinApp::notifyArchiveEdit()
{
    // The project is only ever read on the application's thread: another
    // thread hands the notification over instead of looking at it.
    if (QThread::currentThread() == thread())
        onArchiveEdit();
    else
        QMetaObject::invokeMethod(this, "onArchiveEdit", Qt::QueuedConnection);
}

void PellinApp::onArchiveEdit()
{
    if (hasOpenDatabase())
        archiveEdited();
}

bool PellinApp::saveProjectAsNew()
{
    if (!hasOpenDatabase())
        return false;
    const QString path = dialogs().chooseFileToSave(uiText(17), uiText(7), projectFileExtension(),
                                                    suggestedSaveAsPath(), FileDialogs::projectLocation(settings()));
    if (path.isEmpty())
        return false;
    MessageBoxMessageHandler handler(dialogs(), uiText(3));
    handler.setText(uiText(19));
    // The copy is a project of its own: a new identity and a working folder
    // of its own, so its lock never meets the original file's.
    std::unique_ptr<TarnelEditorProject> copy = createProject(true);
    const QUuid uuid = QUuid::createUuid();
    copy->header() = m_project->header();
    copy->header().projectUuid = uuid;
    copy->setProjectUuid(uuid);
    copy->setStoredVersion(m_project->getStoredVersion());
    if (!copy->open(uuid, QString(), nullptr)) {
        if (!copy->errorText().isEmpty())
            handler.handleStringMessage(copy->errorText());
        return false;
    }
    const auto progress = createProgressHandler();
    std::optional<CommandStage> stage(std::in_place, *progress, std::vector<unsigned long long>{1, 4});
    aboutToSaveAsNew(*progress);
    progress->advance();
    const Archive::DatabaseId db = m_project->getDatabaseId();
    const QString previousHome = m_project->folderPath();
    const QUuid previousDatabaseUuid = Archive::getDatabaseUniqueId(db);
    // Saved onto the open project's own file, the copy takes over its lock
    // (a second lock of it in this process would refuse the save); a
    // failed save gives it back.
    const bool lockHandedOver = m_project->handOverFileLock(*copy, path);
    bool moved = false;
    bool saved = false;
    try {
        copyDatabaseTo(copy->folderPath(), uuid, db);
        moved = true;
        copy->setDatabaseId(db);
        saved = keepSetAsideFiles(previousHome, copy->folderPath(), handler) && prepareSave(1, path, *copy, handler) &&
                writeProject(*copy, path, handler, *progress);
    } catch (const Archive::archive_exception& failure) {
        showArchiveError(uiText(3), uiText(18), failure);
    }
    if (!saved) {
        if (lockHandedOver)
            copy->handOverFileLock(*m_project, path);
        // The open project keeps its database, back in its own folder.
        copy->setDatabaseId(Archive::NO_ID);
        if (moved) {
            // The database in memory is the truth: its folder in the open
            // project's working folder is written afresh, under its own
            // identity, and becomes its home again.
            const QString home = previousHome + QLatin1Char('/') + QLatin1String(ProjectMembers::Database);
            QDir(home).removeRecursively();
            try {
                Archive::saveDatabaseAs(home, Tarnel::archiveVersion, Archive::DiskFormatBinary,
                                        Archive::ArchiveFormatFolder, &previousDatabaseUuid, db,
                                        Archive::FileDurability::WorkingCopy);
            } catch (const Archive::archive_exception& failure) {
                showArchiveError(uiText(3), uiText(18), failure);
            }
        }
        savedAsNew(false);
        return false;
    }
    aboutToSwitchProject();
    std::unique_ptr<TarnelEditorProject> previous = std::move(m_project);
    previous->setDatabaseId(Archive::NO_ID); // the database is the copy's now
    m_project = std::move(copy);
    projectSwitched();
    savedAsNew(true);
    stage.reset();
    announceSaved(path);
    emit projectLocationChanged(m_project->folderPath(), uuid);
    previous.reset(); // its working folder goes with it
    return true;
}

bool PellinApp::archiveProject()
{
    if (!hasOpenDatabase())
        return false;
    QString proposed;
    if (!m_project->filePath().isEmpty()) {
        proposed = QFileInfo(m_project->filePath()).completeBaseName();
        if (!proposed.endsWith(QLatin1Char('.') + archiveSuffix()))
            proposed += QLatin1Char('.') + archiveSuffix();
        proposed += QLatin1Char('.') + projectFileExtension();
    }
    const QString path =
        dialogs().chooseFileToSave(uiText(20), QString(), archiveSuffix() + QLatin1Char('.') + projectFileExtension(),
                                   proposed, FileDialogs::projectLocation(settings()));
    if (path.isEmpty())
        return false;
    MessageBoxMessageHandler handler(dialogs(), uiText(4));
    handler.setText(uiText(19));
    std::unique_ptr<TarnelEditorProject> copy = createProject(false);
    copy->setProjectUuid(QUuid::createUuid());
    if (!copy->open(copy->getProjectUuid(), path, nullptr)) {
        if (!copy->errorText().isEmpty())
            handler.handleStringMessage(copy->errorText());
        return false;
    }
    const Archive::DatabaseId db = createArchiveDatabase(copy->folderPath(), handler);
    if (db == Archive::NO_ID)
        return false; // archive copies are not supported: no file is written
    copy->setDatabaseId(db);
    const auto progress = createProgressHandler();
    bool ok = false;
    {
        const CommandStage stage(*progress, {1, 4});
        progress->advance();
        ok = prepareSave(2, path, *copy, handler) && writeProject(*copy, path, handler, *progress);
    }
    ::closeProject(*copy);
    return ok;
}
