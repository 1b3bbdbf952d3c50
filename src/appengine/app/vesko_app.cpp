#include "appengine/app/vesko_app.h"

#include "appengine/app/application_event_hub.h"
#include "appengine/app/application_identity.h"
#include "appengine/app/change_handler_bindings.h"
#include "appengine/app/application_launched_event.h"
#include "appengine/app/application_translator.h"
#include "appengine/app/legacy_settings_migration.h"
#include "appengine/app/vesko_command_line_arguments.h"
#include "appengine/app/vesko_project.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/engine/vesko_preferences.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/vesko_gui.h"
#include "helpers/preferences/preferences_helper.h"
#include "model/register_project_model_types.h"
#include "os/termination_signal_notifier.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/popover/popover.h"
#include "project_file/resource_locations.h"
#include "style/vesko_app_theme.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <exception>

VeskoApp* VeskoApp::instance = nullptr;
bool VeskoApp::developerMode = false;

VeskoApp::VeskoApp(int& argc, char** argv) : PellinApp(argc, argv)
{
    instance = this;
    setOrganizationName(VeskoIdentity::organisationName);
    setApplicationName(VeskoIdentity::applicationName);
    // Every setting of the program lives in one store, the versioned ones too.
    VersionedSettings::setDefaultStore(VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName);
    reportUnreadableSettings();
    migrateLegacySettings(programSettingsStores(), SoftwareVersion::program());
    registerValueTypes();

    QString projectFile;
    QString flavourName;
    {
        const VeskoCommandLineArguments arguments(*this);
        if (arguments.developerSet()) {
            developerMode = true;
            const QString themeOverride = arguments.themeOverridePath();
            if (!themeOverride.isEmpty())
                VeskoAppTheme::loadOverride(themeOverride);
        }
        m_languageOverride = arguments.language();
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
        if (closeProject())
            QCoreApplication::exit(0);
    });

    postEvent(this, new ApplicationLaunchedEvent, Qt::HighEventPriority);
    if (!projectFile.isEmpty())
        postEvent(this, new FileOpenedEvent(projectFile), Qt::NormalEventPriority);
}

VeskoApp::~VeskoApp()
{
    m_engine.reset();
    // The process-wide store is never destroyed: what the teardown wrote
    // reaches the disk now.
    VersionedSettings::instance().sync();
    instance = nullptr;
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
    try {
        setFirmwareSearchPath();
        progress.advance();
        VeskoEngineOptions options;
        options.developerMode = developerMode;
        m_engine.reset();
        m_engine = std::make_unique<VeskoAppEngine>(*this, *m_flavour, options);
        reloadOnLanguageChange(m_engine->preferences(), this, [this] { installTranslators(); });
        connect(preferencesAction, &QAction::triggered, &m_engine->gui(), [this] {
            PreferencesHelper dialog(*m_engine, &m_engine->gui());
            dialog.exec();
        });
        initialiseTransponders();
        progress.advance();
        installTranslators();
        progress.advance();
        m_engine->gui().createLayout();
        m_engine->gui().show();
    } catch (...) {
        progress.endStage();
        throw;
    }
    progress.endStage();
    qInfo("%s %s: main window shown on its %s", qPrintable(VeskoIdentity::productName),
          qPrintable(SoftwareVersion::program().toString(true)),
          m_engine->gui().currentPage() == VeskoGui::LandingPageIndex ? "landing page" : "workspace");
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
        language = m_engine->preferences().value(VeskoPreferences::Language).toString();
    if (loadApplicationTranslator(m_translator, language))
        installTranslator(&m_translator);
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

const QString& VeskoApp::projectFileExtension() const
{
    return VeskoIdentity::projectFileExtension;
}

std::unique_ptr<TarnelEditorProject> VeskoApp::createProject(bool)
{
    return std::make_unique<VeskoProject>(*m_flavour, developerMode);
}

bool VeskoApp::activateProject(Archive::DatabaseId databaseId, ProgressHandler& progress)
{
    const bool changed = PellinApp::activateProject(databaseId, progress);
    if (m_engine)
        m_engine->gui().showWorkspace();
    qInfo("%s: project activated", qPrintable(VeskoIdentity::productName));
    return changed;
}

void VeskoApp::deactivateProject(Archive::DatabaseId databaseId, ProgressHandler& progress)
{
    if (m_engine)
        m_engine->gui().showLandingPage();
    PellinApp::deactivateProject(databaseId, progress);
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
    // A closed project leaves no path change behind: the title follows here.
    if (m_engine)
        m_engine->gui().refreshTitle();
}

std::unique_ptr<ProgressHandler> VeskoApp::createProgressHandler()
{
    if (m_engine)
        return m_engine->gui().createProgressHandler();
    return PellinApp::createProgressHandler();
}
