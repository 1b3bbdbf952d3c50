// The program's theme follows the desktop's high-contrast setting, as the
// freedesktop settings portal gives it, where the user chose no theme: a
// private session bus started by the test (never the real desktop's) with
// a small portal of the test's own on it, and the running program's main
// window over it. The desktop asking for higher contrast shows the window
// in the high-contrast theme, and its change is followed as the portal
// announces it; a theme the user chose in the main menu holds whatever the
// desktop says; a bus with no portal, or a portal answering with something
// else than a number, leaves the program's own theme.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/desktop_contrast.h"
#include "style/vesko_app_theme.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace DesktopContrastThemeTestFile {

const QString ThemeKey = QStringLiteral("Preference/System/Theme");
const QString PortalConnection = QStringLiteral("desktop-contrast-test-portal");

// The portal's settings interface as the desktop serves it, with one
// setting: the contrast, a number, or a text where a test says so.
class FakeSettingsPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    QVariant contrast = QVariant::fromValue(0u);
    int reads = 0;

public slots:
    // Read wraps the value in a second variant, as the portal does.
    Q_SCRIPTABLE QDBusVariant Read(const QString& group, const QString& key)
    {
        ++reads;
        if (group != DesktopContrast::appearanceNamespace || key != DesktopContrast::contrastKey)
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(0u))));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(contrast)));
    }
};

class DesktopContrastTheme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VersionedSettings::instance().remove(ThemeKey, true);
        bus.setProgram(QStringLiteral("dbus-daemon"));
        bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        bus.start();
        ASSERT_TRUE(bus.waitForStarted(10000)) << "dbus-daemon did not start: " << bus.errorString().toStdString();
        ASSERT_TRUE(TestSupport::waitUntil([this] { return bus.canReadLine(); }, 10000)) << "no bus address";
        address = QString::fromUtf8(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override
    {
        fixture.engine.reset();
        QDBusConnection::disconnectFromBus(PortalConnection);
        bus.kill();
        bus.waitForFinished(10000);
        VersionedSettings::instance().remove(ThemeKey, true);
    }
    // The portal served on the bus, with the contrast it gives.
    void servePortal(const QVariant& contrast)
    {
        portal.contrast = contrast;
        QDBusConnection connection = QDBusConnection::connectToBus(address, PortalConnection);
        ASSERT_TRUE(connection.isConnected()) << connection.lastError().message().toStdString();
        ASSERT_TRUE(connection.registerService(DesktopContrast::portalService));
        ASSERT_TRUE(connection.registerObject(DesktopContrast::portalPath, &portal, QDBusConnection::ExportScriptableSlots));
    }
    // The desktop's setting changed, as the portal announces it.
    void announce(unsigned contrast)
    {
        portal.contrast = QVariant::fromValue(contrast);
        QDBusMessage changed = QDBusMessage::createSignal(DesktopContrast::portalPath,
                                                          DesktopContrast::settingsInterface,
                                                          QStringLiteral("SettingChanged"));
        changed << DesktopContrast::appearanceNamespace << DesktopContrast::contrastKey
                << QVariant::fromValue(QDBusVariant(QVariant::fromValue(contrast)));
        ASSERT_TRUE(QDBusConnection(PortalConnection).send(changed));
    }
    // The running program's main window, over the test's bus.
    void startProgram()
    {
        fixture.options.desktopBusAddress = address;
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1024, 768);
        engine->gui().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    }
    bool shows(const QString& theme) const
    {
        return engine->theme().currentTheme() == theme
               && engine->gui().palette().color(QPalette::Window)
                      == (theme == VeskoAppTheme::highContrastThemeName ? QColor(Qt::black)
                                                                         : engine->gui().palette().color(QPalette::Window));
    }
    bool waitFor(const QString& theme) const
    {
        return TestSupport::waitUntil([&] { return shows(theme); }, 10000);
    }
    // The main menu's theme entry chosen, as a user switches it there.
    void chooseThemeInTheMainMenu()
    {
        QMenu* menu = engine->gui().mainMenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("Switch to"))) {
                action->trigger();
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no theme entry in the main menu";
    }

    QProcess bus;
    QString address;
    FakeSettingsPortal portal;
    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
};

TEST_F(DesktopContrastTheme, TheDesktopAskingForHigherContrastShowsTheHighContrastThemeAndItsChangeIsFollowed)
{
    ASSERT_NO_FATAL_FAILURE(servePortal(QVariant::fromValue(1u)));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_TRUE(waitFor(VeskoAppTheme::highContrastThemeName)) << engine->theme().currentTheme().toStdString();
    EXPECT_EQ(engine->gui().palette().color(QPalette::WindowText), QColor(Qt::white));
    ASSERT_NO_FATAL_FAILURE(announce(0));
    EXPECT_TRUE(waitFor(VeskoAppTheme::darkThemeName)) << engine->theme().currentTheme().toStdString();
    ASSERT_NO_FATAL_FAILURE(announce(1));
    EXPECT_TRUE(waitFor(VeskoAppTheme::highContrastThemeName)) << engine->theme().currentTheme().toStdString();
}

TEST_F(DesktopContrastTheme, AThemeTheUserChoseHoldsWhateverTheDesktopSays)
{
    ASSERT_NO_FATAL_FAILURE(servePortal(QVariant::fromValue(0u)));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const DesktopContrast* desktop = engine->desktopContrast();
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return desktop->high().has_value(); }, 10000));
    ASSERT_EQ(engine->theme().currentTheme(), VeskoAppTheme::darkThemeName);
    ASSERT_NO_FATAL_FAILURE(chooseThemeInTheMainMenu());
    ASSERT_EQ(engine->theme().currentTheme(), VeskoAppTheme::lightThemeName);
    ASSERT_NO_FATAL_FAILURE(announce(1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return desktop->high() == true; }, 10000));
    EXPECT_EQ(engine->theme().currentTheme(), VeskoAppTheme::lightThemeName);
    // The user's own choice of the theme a new program starts in holds too.
    ASSERT_NO_FATAL_FAILURE(chooseThemeInTheMainMenu());
    EXPECT_EQ(engine->theme().currentTheme(), VeskoAppTheme::darkThemeName);
    ASSERT_NO_FATAL_FAILURE(announce(0));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return desktop->high() == false; }, 10000));
    ASSERT_NO_FATAL_FAILURE(announce(1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return desktop->high() == true; }, 10000));
    EXPECT_EQ(engine->theme().currentTheme(), VeskoAppTheme::darkThemeName);
}

// The program follows the announcements once its question was answered:
// the announcement sent then is taken, and the answer was ignored.
TEST_F(DesktopContrastTheme, APortalAnsweringWithTextIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(servePortal(QVariant::fromValue(QStringLiteral("1"))));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const DesktopContrast* desktop = engine->desktopContrast();
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return portal.reads > 0 && desktop->follows(); }, 10000));
    QSignalSpy switched(&engine->theme(), &VeskoAppTheme::themeChanged);
    ASSERT_NO_FATAL_FAILURE(announce(0));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return desktop->high() == false; }, 10000));
    EXPECT_EQ(switched.count(), 0);
    EXPECT_EQ(engine->theme().currentTheme(), VeskoAppTheme::darkThemeName);
}

// No portal answers: the program starts in its own theme, and waits for
// nothing.
TEST_F(DesktopContrastTheme, ABusWithoutAPortalLeavesTheProgramsTheme)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(engine->theme().currentTheme(), VeskoAppTheme::darkThemeName);
    EXPECT_TRUE(engine->gui().isVisible());
}

} // namespace DesktopContrastThemeTestFile

#include "desktop_contrast_theme_test.moc"
