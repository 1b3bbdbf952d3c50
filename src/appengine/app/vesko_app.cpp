#include "appengine/app/vesko_app.h"

#include "appengine/app/application_event_hub.h"
#include "appengine/app/application_launched_event.h"
#include "appengine/app/application_translator.h"
#include "appengine/app/change_handler_bindings.h"
#include "appengine/app/legacy_settings_migration.h"
#include "appengine/app/startup_trace.h"
#include "appengine/app/vesko_accessible_factories.h"
#include "appengine/app/vesko_command_line_arguments.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/vesko_preferences.h"
#include "archive/typed_access.h"
#include "fixture_library/online_fixture_library.h"
#include "helpers/helper_widget.h"
#include "model/core/project_properties.h"
#include "model/register_project_model_types.h"
#include "models/network_model.h"
#include "node_network/node_controller.h"
#include "os/file_system.h"
#include "os/termination_signal_notifier.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/accessibility/accessible_factories.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/app/file_dialogs.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/app/resting_pointer_filter.h"
#include "pellin_widgets/popover/popover.h"
#include "programming/timeline_builder.h"
#include "project_file/project_file_header.h"
#include "project_file/resource_locations.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_overlay_dialog.h"
#include "widgets/vesko_plan_view.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// An installation may name a release feed of its own (an empty address:
// none) in place of the edition's.
const char* const releaseFeedKey = "Network/ReleaseFeed";

// And an online fixture library of its own (an empty address: none is asked)
// in place of the product's web site.
const char* const fixtureLibraryKey = "Network/FixtureLibrary";

void chooseOnlineFixtureLibrary(VeskoEngineOptions& options)
{
    const QVariant configured = VersionedSettings::instance().value(QLatin1String(fixtureLibraryKey));
    if (!configured.isValid())
        return;
    options.onlineFixtureLibraryAddress = configured.toString();
    options.refreshOnlineFixtureLibrary = !options.onlineFixtureLibraryAddress.isEmpty();
}

// The folder the program reads its data from, in the log; and, for an
// installed program whose data folder is missing or damaged, the words that
// say so (empty when all is there).
QString reportResources()
{
    const QString folder = resourcesFolder();
    qInfo("%s reads its data from %s", qPrintable(VeskoIdentity::productName),
          folder.isEmpty() ? "nowhere: no data folder was found" : qPrintable(QDir::cleanPath(folder)));
    const QString problem = installedResourcesProblem();
    if (!problem.isEmpty())
        qCritical("%s", qPrintable(problem));
    return problem;
}

QString joinedNotices(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QLatin1Char('\n') + second;
}

QUrl releaseFeedAddress()
{
    const QVariant configured = VersionedSettings::instance().value(QLatin1String(releaseFeedKey));
    return configured.isValid() ? QUrl(configured.toString(), QUrl::StrictMode) : VeskoIdentity::releaseFeedUrl;
}

// With the start-up trace on, the quit's request and the steps of the
// project's close are traced from here on.
void traceQuit(VeskoAppEngine* engine)
{
    if (!StartupTrace::enabled())
        return;
    StartupTrace::markQuit(QStringLiteral("requested"));
    if (engine)
        engine->setProjectStepObserver(
            [](const QString& step) { StartupTrace::markQuit(QStringLiteral("closing ") + step); });
}

} // namespace

VeskoApp* VeskoApp::instance = nullptr;
bool VeskoApp::developerMode = false;

VeskoApp::VeskoApp(int& argc, char** argv) : PellinApp(argc, argv)
{
    instance = this;
    // The program's pointer shows tips and hover fills only while it is
    // pointing, not resting while the keys work.
    installEventFilter(new RestingPointerFilter(this));
    setOrganizationName(VeskoIdentity::organisationName);
    setApplicationName(VeskoIdentity::applicationName);
    setDesktopFileName(VeskoIdentity::desktopFileName);
    // Every setting of the program lives in one store, the versioned ones too.
    VersionedSettings::setDefaultStore(VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName);
    reportUnreadableSettings();
    migrateLegacySettings(programSettingsStores(), SoftwareVersion::program());
    registerValueTypes();
    // Beside the framework's: the application's own views as readers of the
    // screen hear them.
    AccessibleFactories::install(VeskoAccessibleFactories::application());

    QString projectFile;
    QString flavourName;
    {
        const VeskoCommandLineArguments arguments(*this);
        if (arguments.developerSet()) {
            developerMode = true;
            const QString themeOverride = arguments.themeOverridePath();
            if (!themeOverride.isEmpty())
                VeskoAppTheme::registerThemeResource(themeOverride);
        }
        m_languageOverride = arguments.language();
        // Before any field is made: a field keeps the locale it was made in.
        applyLanguageFormats(m_languageOverride);
        flavourName = arguments.flavour();
        // Absolute now: the current folder changes when the program launches.
        if (!arguments.projectFile().isEmpty())
            projectFile = QFileInfo(arguments.projectFile()).absoluteFilePath();
    }
    m_flavour = chooseFlavour(developerMode, flavourName);

    // Quitting on a termination request closes the project and saves the
    // settings like the Exit command.
    m_termination = std::make_unique<TerminationSignalNotifier>();
    connect(m_termination.get(), &TerminationSignalNotifier::terminationRequested, this, [this] {
        traceQuit(m_engine.get());
        if (closeProject())
            QCoreApplication::exit(0);
        StartupTrace::markQuit(QStringLiteral("project closed"));
    });

    postEvent(this, new ApplicationLaunchedEvent, Qt::HighEventPriority);
    if (!projectFile.isEmpty())
        postEvent(this, new FileOpenedEvent(projectFile), Qt::NormalEventPriority);
    m_startProject = projectFile;
}

VeskoApp::~VeskoApp()
{
    shutDown();
    instance = nullptr;
}

void VeskoApp::shutDown()
{
    if (std::exchange(m_shutDown, true))
        return;
    // A project still open (the event loop ended without closing it) is
    // deactivated while the engine it is bound to exists; the shell's own
    // destructor could only close its database.
    try {
        closeProjectAtExit();
    } catch (const std::exception& failure) {
        qCritical("%s: the project did not close cleanly: %s", qPrintable(VeskoIdentity::productName), failure.what());
    }
    m_engine.reset();
    StartupTrace::markQuit(QStringLiteral("engine destroyed"));
    // The process-wide store is never destroyed: what the teardown wrote
    // reaches the disk now.
    VersionedSettings::instance().releaseWrites();
    VersionedSettings::instance().sync();
    StartupTrace::markQuit(QStringLiteral("settings written"));
    m_wheelLatch.release();
    m_termination.reset();
}

void VeskoApp::reportUnreadableSettings()
{
    const QSettings store(VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName);
    if (store.status() != QSettings::NoError)
        qWarning("The settings in %s could not be read; the program starts with its defaults.",
                 qPrintable(store.fileName()));
}

void VeskoApp::registerValueTypes()
{
    // The archive's type codes and the project's value types, Gradient and
    // the RDM universe key among them.
    Tarnel::registerProjectModelTypes();
}

void VeskoApp::initialise(ProgressHandler& progress)
{
    progress.beginWeightedStage({1, 10, 1, 10});
    // What the start changes in the settings (the first start's keys, the
    // recent files) is written once the window shows its content.
    settings().holdWrites();
    // The file's unpacking needs nothing of the engine: it runs while the
    // engine and the window are built, and the open posted above reads the
    // database from the folder it made.
    readProjectAhead(std::exchange(m_startProject, QString()));
    try {
        setFirmwareSearchPath();
        progress.advance();
        VeskoEngineOptions options;
        options.developerMode = developerMode;
        // Asked for once the window shows its content (below), as the release
        // feed and the online fixture library's tables are: the first https
        // request sets up the TLS library on this thread.
        options.cloudProviders.downloadAtConstruction = false;
        chooseOnlineFixtureLibrary(options);
        m_refreshOnlineFixtureLibrary = std::exchange(options.refreshOnlineFixtureLibrary, false);
        m_engine.reset();
        m_engine = std::make_unique<VeskoAppEngine>(*this, *m_flavour, options);
        StartupTrace::mark("engine constructed");
        reloadOnLanguageChange(m_engine->services().preferences(), this, [this] { installTranslators(); });
        initialiseTransponders();
        progress.advance();
        installTranslators();
        StartupTrace::mark("translations installed");
        progress.advance();
        m_engine->gui().createLayout();
        m_engine->gui().setLandingNotice(joinedNotices(reportResources(), m_languageNotice));
        StartupTrace::mark("layout created");
        StartupTrace::watchFirstPaint(m_engine->gui());
        if (!m_afterPainted.empty()) {
            StartupTrace::afterFirstPaint(m_engine->gui(), [work = std::move(m_afterPainted)] {
                for (const std::function<void()>& step : work)
                    step();
            });
            m_afterPainted.clear();
        }
        // The frame's size is known once the window manager has framed the
        // window, by its first paint at the latest.
        StartupTrace::afterFirstPaint(m_engine->gui(), [this, gui = QPointer<VeskoGui>(&m_engine->gui())] {
            if (gui)
                gui->keepFittedFrameOnScreen();
            StartupTrace::mark("deferred start-up run");
            // Behind the other work left until after the paint.
            QTimer::singleShot(0, this, [this] {
                settings().releaseWrites();
                startDownloads();
            });
        });
        m_engine->gui().show();
        StartupTrace::mark("main window shown");
    } catch (...) {
        settings().releaseWrites();
        progress.endStage();
        throw;
    }
    progress.endStage();
    qInfo("%s %s: main window shown on its %s", qPrintable(VeskoIdentity::productName),
          qPrintable(SoftwareVersion::program().toString(true)),
          m_engine->gui().currentPage() == VeskoGui::LandingPageIndex ? "landing page" : "workspace");
}

void VeskoApp::startDownloads()
{
    // Their answers come later whenever they are asked, and the start waits
    // for none of them. Without a network the failures are logged and kept,
    // as before.
    if (!m_engine)
        return;
    m_engine->onlineNotificationMonitor().fetch(releaseFeedAddress());
    m_engine->cloudProviderLibrary().download();
    OnlineFixtureLibrary& library = m_engine->onlineFixtureLibrary();
    if (std::exchange(m_refreshOnlineFixtureLibrary, false) && library.hasUsableBase())
        library.refreshLibraryFiles();
}

void VeskoApp::afterMainWindowPainted(std::function<void()> work)
{
    m_afterPainted.push_back(std::move(work));
}

void VeskoApp::initialiseTransponders()
{
    m_transponderBindings = makeChangeHandlerBindings([this] { return m_engine.get(); });
}

void VeskoApp::installTranslators()
{
    if (!m_translator.isEmpty())
        removeTranslator(&m_translator);
    QString language = m_languageOverride;
    if (language.isEmpty() && m_engine)
        language = m_engine->services().preferences().value(VeskoPreferences::Language).toString();
    // The language chooses the formats as well as the texts: a decimal
    // comma for de-DE and fr-FR, whether asked for or the system's. Only as
    // the program starts: fields already made keep their formats, and the
    // Preferences say a new language's formats come at the next start.
    if (!m_formatsChosen) {
        applyLanguageFormats(language);
        m_formatsChosen = m_engine != nullptr || !m_languageOverride.isEmpty();
    }
    if (loadApplicationTranslator(m_translator, language))
        installTranslator(&m_translator);
    // Said once, in the log and on the landing page: a language asked for on
    // the command line that the program has no texts in, and the one it uses.
    if (!std::exchange(m_languageReported, true)) {
        m_languageNotice = language.isEmpty() ? systemLanguageNotice(QLocale::system(), m_translator)
                                              : unknownLanguageNotice(language, m_translator);
        if (!m_languageNotice.isEmpty())
            qWarning("%s", qPrintable(m_languageNotice));
        qInfo("%s", qPrintable(languageInUseLine(m_translator, QLocale())));
    }
    retranslateActions();
    if (m_engine)
        m_engine->retranslate();
}

bool VeskoApp::event(QEvent* event)
{
    if (dispatchApplicationEvent(event, *this, m_engine.get()))
        return true;
    if (event->type() == QEvent::LocaleChange) {
        installTranslators();
        return true;
    }
    if (event->type() == ApplicationLaunchedEvent::type()) {
        StartupTrace::mark("launch");
        QDir::setCurrent(applicationDirPath());
        ProgressHandler progress(nullptr, nullptr, nullptr);
        // No exception may leave an event handler: a start that fails ends
        // the program with a failure code and says why.
        try {
            launch(progress);
        } catch (const std::exception& failure) {
            qCritical("%s could not start: %s", qPrintable(VeskoIdentity::productName), failure.what());
            exit(1);
        } catch (...) {
            qCritical("%s could not start.", qPrintable(VeskoIdentity::productName));
            exit(1);
        }
        return true;
    }
    return PellinApp::event(event);
}

bool VeskoApp::notify(QObject* receiver, QEvent* event)
{
    // Open popovers see every event first: outside clicks, Escape and window
    // changes close them, and a click on a popover's anchor is swallowed.
    if (Popover::filterApplicationEvent(receiver, event))
        return true;
    if (m_engine && m_engine->filterInput(receiver, event))
        return true;
    return m_wheelLatch.notify(receiver, event,
                               [this](QObject* target, QEvent* delivered) { return PellinApp::notify(target, delivered); });
}

QString VeskoApp::uiText(unsigned id) const
{
    switch (id) {
    case 0: return tr("New Project...");
    case 1: return tr("Open Project...");
    case 2: return tr("Save Project");
    case 3: return tr("Save Project as New...");
    case 5: return tr("Close Project");
    case 6: return tr("Choose a project to open");
    case 7: return VeskoIdentity::productName + QStringLiteral(" projects");
    case 8: return tr("New project");
    case 9: return tr("Open project");
    case 10: return tr("Failed to create the project");
    case 11: return tr("Failed to open the project");
    case 12: return tr("Cannot open the project");
    case 13: return tr("The project %2 was saved in a newer version of %1.").arg(VeskoIdentity::productName);
    case 14: return tr("There was an error detected while validating the project.");
    case 15: return tr("An error occurred while opening the project.");
    case 16: return tr("Closing previous project...");
    case 17: return tr("Choose a disk location for this file");
    case 18: return tr("Failed to save project");
    case 19: return tr("There was an error when saving the project.");
    case 22: return tr("Project is modified");
    case 23: return tr("The project is modified. Do you want to save changes?");
    case 24: return tr("Revert project");
    case 25:
        return tr("The project, %1, is already open. Do you want to lose any changes and revert to the saved version?");
    case 26: return tr("The project %1 was last saved in an old software version (%2).");
    default: return PellinApp::uiText(id);
    }
}

VersionedSettings& VeskoApp::settings()
{
    return VersionedSettings::instance();
}

const QString& VeskoApp::projectFileExtension() const
{
    return VeskoIdentity::projectFileExtension;
}

QString VeskoApp::suggestedSaveAsPath() const
{
    const QString path = projectFilePath();
    const auto* open = dynamic_cast<const VeskoProject*>(project());
    if (!path.isEmpty() || !open || open->getDatabaseId() == Archive::NO_ID)
        return path;
    const auto properties =
        Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, open->getDatabaseId());
    QString name = properties ? properties->getProjectProfile().name.trimmed() : QString();
    // A name is a file name here, never a folder path.
    sanitiseFileName(name, QLatin1Char('_'));
    return name.isEmpty() ? QString() : name + QLatin1Char('.') + projectFileExtension();
}

std::unique_ptr<TarnelEditorProject> VeskoApp::createProject(bool forOpening)
{
    return std::make_unique<VeskoProject>(*m_flavour, developerMode, forOpening);
}

std::unique_ptr<TarnelProjectInitialiser> VeskoApp::createProjectInitialiser()
{
    return runNewProjectHelper();
}

std::unique_ptr<VeskoProjectInitialiser> VeskoApp::runNewProjectHelper()
{
    // Before launch there is no engine to build the helper from.
    if (!m_engine)
        return nullptr;
    return VeskoLifeCycle::runNewProjectHelper(*this, *m_engine);
}

ProjectOpenHooks VeskoApp::openHooks()
{
    StartupTrace::mark("project opening");
    return VeskoLifeCycle::openHooks(m_engine.get(), *m_flavour);
}

bool VeskoApp::activateProject(Archive::DatabaseId, ProgressHandler& progress)
{
    const bool changed = VeskoLifeCycle::activate(*this, m_engine.get(), progress);
    StartupTrace::mark("project opened");
    // The start ends for the user when the plan shows the project: the
    // plan's next paint after the first project opened.
    if (m_engine && !std::exchange(m_planPaintTraced, true)) {
        if (VeskoPlanView* plan = m_engine->gui().planView())
            StartupTrace::markNextPaint(*plan->viewport(), "plan painted");
        // And for a project with its controller, when its card first says
        // the controller is connected.
        StartupTrace::markWhenShown(m_engine->networkModel(), NetworkModel::ConnectionRole,
                                    NodeController::connectionText(NodeController::ConnectionState::Connected),
                                    "controller connected");
    }
    qInfo("%s: project activated", qPrintable(VeskoIdentity::productName));
    return changed;
}

void VeskoApp::deactivateProject(Archive::DatabaseId, ProgressHandler& progress)
{
    VeskoLifeCycle::deactivate(m_engine.get(), progress);
    qInfo("%s: project deactivated", qPrintable(VeskoIdentity::productName));
}

bool VeskoApp::prepareSave(int kind, const QString& path, TarnelEditorProject& target, MessageHandler& handler)
{
    return VeskoLifeCycle::prepareSave(*this, m_engine.get(), kind, path, target, handler);
}

void VeskoApp::requestQuit()
{
    traceQuit(m_engine.get());
    // A helper over the window is left first, asking about its edits as its
    // own Cancel does; the quit then goes on from the event loop, once the
    // helper's run is over, and asks about the project as it always does.
    HelperWidget* helper = m_engine ? HelperWidget::shownOver(m_engine->gui()) : nullptr;
    if (!helper) {
        PellinApp::requestQuit();
        return;
    }
    // The key pressed again while the helper's question shows asks nothing more.
    if (m_leavingHelperToQuit)
        return;
    const QScopedValueRollback leaving(m_leavingHelperToQuit, true);
    helper->leaveWholeThen(*this, [this] { requestQuit(); });
}

bool VeskoApp::finishOpenEdits()
{
    return VeskoLifeCycle::finishOpenEdits(m_engine.get());
}

void VeskoApp::aboutToSaveAsNew(ProgressHandler& progress)
{
    VeskoLifeCycle::aboutToSaveAsNew(m_engine.get(), progress);
}

void VeskoApp::savedAsNew(bool saved)
{
    VeskoLifeCycle::savedAsNew(*this, m_engine.get(), saved);
}

void VeskoApp::archiveEdited()
{
    if (m_engine)
        m_engine->onArchiveEdit();
}

void VeskoApp::modifiedStateChanged(bool modified)
{
    PellinApp::modifiedStateChanged(modified);
    if (m_engine)
        m_engine->gui().setDocumentModified(modified);
}

void VeskoApp::databaseChanged(Archive::DatabaseId databaseId)
{
    PellinApp::databaseChanged(databaseId);
    VeskoLifeCycle::databaseChanged(*this, m_engine.get(), databaseId);
}

QString VeskoApp::projectDisplayName()
{
    if (!instance)
        return {};
    return VeskoProject::displayName(instance->projectFilePath());
}

bool VeskoApp::exportCurrentProject(const ProjectArchiveDescriptor& descriptor, QIODevice& device,
                                    const ProjectFileHeader* header, ProgressHandler& progress)
{
    if (!instance)
        return false;
    auto* open = dynamic_cast<VeskoProject*>(instance->project());
    if (!open || open->getDatabaseId() == Archive::NO_ID)
        return false;
    QString error;
    VeskoAppEngine* engine = instance->engine();
    return open->exportCopy(descriptor, device, header, engine ? engine->sceneEditor().get() : nullptr, error,
                            &progress);
}

std::unique_ptr<ProgressHandler> VeskoApp::createProgressHandler()
{
    if (m_engine)
        return m_engine->gui().createProgressHandler();
    return PellinApp::createProgressHandler();
}
