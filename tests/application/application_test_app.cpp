#include "appengine/services/application_identity.h"
#include "application/tour_seen_store.h"
#include "model/register_project_model_types.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/test_application.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

// The application's tests build the engine and the main window over the
// framework's shell with scripted dialogs; the real program is started as a
// process. Every setting of this process goes to temporary XDG folders,
// set before the first settings store is opened, where the interface's tour
// counts as seen.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    // Started by the program tests on a virtual display: grab the screen
    // into the file named and end (no tests run in that process).
    const QString grabTo = qEnvironmentVariable("KIVORRA_TEST_GRAB_TO");
    if (!grabTo.isEmpty()) {
        QGuiApplication grabber(argc, argv);
        QScreen* screen = QGuiApplication::primaryScreen();
        const bool saved = screen && screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32).save(grabTo);
        std::exit(saved ? 0 : 1);
    }
    static QTemporaryDir home;
    // A test that starts this program again and again (a session ended and
    // taken up) names the home its starts share.
    const QString sharedHome = qEnvironmentVariable("KIVORRA_TEST_HOME");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"}) {
        const QString folder = sharedHome.isEmpty() ? home.filePath(QString::fromLatin1(name))
                                                    : sharedHome + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    auto app = std::make_unique<ShellTest::TestApp>(argc, argv);
    app->script();
    QCoreApplication::setOrganizationName(VeskoIdentity::organisationName);
    QCoreApplication::setApplicationName(VeskoIdentity::applicationName);
    VersionedSettings::setDefaultStore(VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName);
    // Every process starts as a user who has seen the tour of the interface,
    // which would otherwise cover the window at the first project each test
    // process opens; the tour's own tests reset it.
    AppTest::storeStartingSettings();
    // As the program does at start: every test reads and writes projects.
    Tarnel::registerProjectModelTypes();
    return app;
}
