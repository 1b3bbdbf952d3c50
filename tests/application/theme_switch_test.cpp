#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "pellin_widgets/progressive_disclosure_button.h"
#include "style/vesko_app_theme.h"
#include "support/temp_dir.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ThemeSwitchTestFile {

// The darkest and the lightest lightness in a part of an image.
std::pair<double, double> lightnessRange(const QImage& image, const QRect& part)
{
    double darkest = 1, lightest = 0;
    const QRect area = part.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() < 255)
                continue;
            darkest = std::min(darkest, double(colour.lightnessF()));
            lightest = std::max(lightest, double(colour.lightnessF()));
        }
    return {darkest, lightest};
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 64; ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The main window with a new project open on its workspace, shown.
struct OpenWindow
{
    OpenWindow()
    {
        fixture.make().services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
        VeskoGui& gui = fixture.engine->gui();
        gui.createLayout();
        ShellTest::app().script();
        EXPECT_TRUE(ShellTest::app().newProject());
        gui.showWorkspace();
        gui.resize(1100, 700);
        gui.show();
        QCoreApplication::processEvents();
    }
    ~OpenWindow()
    {
        fixture.engine->services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
        ShellTest::app().script().answers = {QMessageBox::Discard};
        ShellTest::app().closeProject();
        fixture.engine->gui().hide();
    }
    VeskoGui& gui() { return fixture.engine->gui(); }
    QToolButton* button(const char* name) { return gui().findChild<QToolButton*>(QLatin1String(name)); }
    // The theme switch as the user finds it in the window's main menu.
    void switchTheme()
    {
        QAction* toggle = nullptr;
        for (QAction* action : gui().mainMenu()->actions())
            if (action == gui().themeAction())
                toggle = action;
        ASSERT_NE(toggle, nullptr);
        toggle->trigger();
        QCoreApplication::processEvents();
    }

    AppTest::EngineFixture fixture;
};

TEST(MainWindowTheme, SwitchingRestylesTheOpenWindowAndReloadsTheToolBarIcons)
{
    OpenWindow window;
    QToolButton* add = window.button("painterToolButton");
    QToolButton* filter = window.button("planItemVisibilityMaskToolButton");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(filter, nullptr);
    const QColor darkWindow = QApplication::palette().color(QPalette::Window);
    const QImage darkAdd = add->icon().pixmap(24).toImage();
    const QImage darkFilter = filter->icon().pixmap(24).toImage();

    window.switchTheme();
    EXPECT_EQ(window.fixture.engine->services().preferences().value(VeskoPreferences::Theme).toString(), "light");
    EXPECT_NE(QApplication::palette().color(QPalette::Window), darkWindow);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF7, 0xF7, 0xF7));
    EXPECT_EQ(window.gui().workspaceToolBar()->palette().color(QPalette::Window), QColor(0xF7, 0xF7, 0xF7));
    EXPECT_NE(add->icon().pixmap(24).toImage(), darkAdd);
    EXPECT_NE(filter->icon().pixmap(24).toImage(), darkFilter);
    // The light icons stand out on the light tool bar: dark strokes.
    for (QToolButton* button : {add, filter}) {
        const QImage shot = button->grab().toImage();
        EXPECT_LT(lightnessRange(shot, shot.rect()).first, 0.2) << button->objectName().toStdString();
        EXPECT_GT(lightnessRange(shot, shot.rect()).second, 0.9);
    }

    // Disabled entries of the light menu are drawn apart from enabled ones.
    QMenu* menu = window.gui().mainMenu();
    menu->ensurePolished();
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();
    ASSERT_FALSE(window.gui().downloadProjectAction()->isEnabled());
    const auto disabled = lightnessRange(shot, menu->actionGeometry(window.gui().downloadProjectAction()));
    const auto enabled = lightnessRange(shot, menu->actionGeometry(window.gui().themeAction()));
    EXPECT_LT(enabled.first, 0.2);
    // Their grey still reads against the menu (3:1), a step lighter than the text.
    EXPECT_GT(disabled.first, enabled.first + 0.3);

    window.switchTheme();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkWindow);
    EXPECT_EQ(add->icon().pixmap(24).toImage(), darkAdd);
}

// Every widget of the window that holds a palette of its own takes the new
// theme's colours with the switch: a palette taken once from the old theme
// and kept (white text on the light panel, a dark plan border) shows as
// colours that did not change at all. The plan's border follows the window
// colour, the "Properties" disclosure's text the window text.
TEST(MainWindowTheme, EveryWidgetWithItsOwnPaletteTakesTheNewTheme)
{
    OpenWindow window;
    struct Seen
    {
        QPointer<QWidget> widget;
        QPalette palette;
    };
    const auto roles = {QPalette::Window, QPalette::WindowText, QPalette::Base,
                        QPalette::Text,   QPalette::Button,     QPalette::ButtonText};
    std::vector<Seen> before;
    for (QWidget* widget : window.gui().findChildren<QWidget*>())
        if (widget->testAttribute(Qt::WA_SetPalette))
            before.push_back({widget, widget->palette()});
    ASSERT_FALSE(before.empty());
    window.switchTheme();
    std::vector<std::string> stale;
    for (const Seen& seen : before) {
        if (!seen.widget)
            continue;
        bool changed = false;
        for (const QPalette::ColorRole role : roles)
            changed = changed || seen.widget->palette().color(role) != seen.palette.color(role);
        if (!changed)
            stale.push_back(seen.widget->metaObject()->className() + std::string(" ")
                            + seen.widget->objectName().toStdString());
    }
    EXPECT_EQ(stale, std::vector<std::string>());
    const QPalette light = QApplication::palette();
    EXPECT_EQ(static_cast<const PlanScene*>(window.gui().planView()->scene())->getOutsideBrush().color(),
              light.color(QPalette::Window));
    for (auto* disclosure : window.gui().findChildren<ProgressiveDisclosureButton*>())
        EXPECT_EQ(disclosure->palette().color(QPalette::ButtonText), light.color(QPalette::WindowText))
            << disclosure->objectName().toStdString();
}

// A combo box shows its text in the theme's text colour after every switch,
// there and back: the colours the style gives it at the switch are the new
// theme's, not those the combo held from the theme before (dark text on the
// dark panel after switching back, light grey on white in the light theme).
TEST(MainWindowTheme, ComboBoxTextTakesTheThemeOfEachSwitch)
{
    OpenWindow window;
    const auto combos = window.gui().findChildren<QComboBox*>();
    ASSERT_FALSE(combos.empty());
    for (const char* theme : {"light", "dark", "light"}) {
        SCOPED_TRACE(theme);
        window.switchTheme();
        ASSERT_EQ(window.fixture.engine->services().preferences().value(VeskoPreferences::Theme).toString(), theme);
        const QColor text = QApplication::palette().color(QPalette::Active, QPalette::Text);
        std::vector<std::string> wrong;
        for (QComboBox* combo : combos) {
            if (combo->palette().color(QPalette::Active, QPalette::ButtonText) != text)
                wrong.push_back(combo->objectName().toStdString() + " "
                                + combo->palette().color(QPalette::Active, QPalette::ButtonText).name().toStdString());
        }
        EXPECT_EQ(wrong, std::vector<std::string>()) << "the theme's text is " << text.name().toStdString();
    }
}

// Run in a second process on a virtual display by the test below: pictures
// of the tool bar and of the opened main menu as the X server shows them,
// in the dark and in the light theme.
TEST(MainWindowTheme, ShotsOnTheDisplay)
{
    const QString folder = qEnvironmentVariable("KIVORRA_THEME_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by MainWindowTheme.ScreenshotsDifferPerThemeOnAVirtualDisplay";
    OpenWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.gui()));
    QScreen* screen = QGuiApplication::primaryScreen();
    for (const char* theme : {"dark", "light"}) {
        window.fixture.engine->services().preferences().setValue(VeskoPreferences::Theme, QString::fromLatin1(theme));
        QTest::qWait(300);
        QToolBar* bar = window.gui().workspaceToolBar();
        const QRect barArea(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        ASSERT_TRUE(screen->grabWindow(0, barArea.x(), barArea.y(), barArea.width(), barArea.height())
                        .save(folder + QStringLiteral("/toolbar_%1.png").arg(QLatin1String(theme))));
        QMenu* menu = window.gui().mainMenu();
        menu->popup(window.gui().mapToGlobal(QPoint(20, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(300);
        const QRect menuArea = menu->geometry();
        ASSERT_TRUE(screen->grabWindow(0, menuArea.x(), menuArea.y(), menuArea.width(), menuArea.height())
                        .save(folder + QStringLiteral("/menu_%1.png").arg(QLatin1String(theme))));
        QFile rows(folder + QStringLiteral("/rows_%1.txt").arg(QLatin1String(theme)));
        ASSERT_TRUE(rows.open(QIODevice::WriteOnly));
        for (QAction* action : {window.gui().downloadProjectAction(), window.gui().themeAction()}) {
            const QRect r = menu->actionGeometry(action);
            rows.write(QStringLiteral("%1 %2 %3 %4\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1());
        }
        menu->hide();
        QTest::qWait(100);
    }
}

QRect readRect(QFile& file)
{
    const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
    return parts.size() == 4 ? QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()) : QRect();
}

TEST(MainWindowTheme, ScreenshotsDifferPerThemeOnAVirtualDisplay)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir shots;
    QProcess child;
    QProcessEnvironment environment = TestSupport::childTestEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KIVORRA_THEME_SHOTS"), shots.path());
    // The X client libraries leave allocations behind at exit (see the
    // program's own display test); leaks are looked for offscreen.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MainWindowTheme.ShotsOnTheDisplay"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(child.waitForFinished(180000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    const QString keep = qEnvironmentVariable("KIVORRA_KEEP_THEME_SHOTS");
    QImage pictures[2][2];
    for (int theme = 0; theme < 2; ++theme)
        for (int part = 0; part < 2; ++part) {
            const QString name = QStringLiteral("%1_%2.png").arg(part ? "menu" : "toolbar", theme ? "light" : "dark");
            pictures[theme][part] = QImage(shots.file(name)).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(pictures[theme][part].isNull()) << name.toStdString();
            EXPECT_GT(distinctColours(pictures[theme][part]), 4) << name.toStdString() << " is blank";
            if (!keep.isEmpty())
                QFile::copy(shots.file(name), keep + QLatin1Char('/') + name);
        }
    for (int part = 0; part < 2; ++part)
        EXPECT_NE(pictures[0][part], pictures[1][part]) << part;
    // Tool bars: dark background with light icons, and the other way round.
    EXPECT_LT(pictures[0][0].pixelColor(2, 2).lightnessF(), 0.3);
    EXPECT_GT(pictures[1][0].pixelColor(2, 2).lightnessF(), 0.8);
    EXPECT_LT(lightnessRange(pictures[1][0], pictures[1][0].rect()).first, 0.2);
    QFile rows(shots.file(QStringLiteral("rows_light.txt")));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    const QRect disabledRow = readRect(rows), enabledRow = readRect(rows);
    const auto disabled = lightnessRange(pictures[1][1], disabledRow);
    const auto enabled = lightnessRange(pictures[1][1], enabledRow);
    EXPECT_LT(enabled.first, 0.2);
    // Their grey still reads against the menu (3:1), a step lighter than the text.
    EXPECT_GT(disabled.first, enabled.first + 0.3);
}

} // namespace ThemeSwitchTestFile
