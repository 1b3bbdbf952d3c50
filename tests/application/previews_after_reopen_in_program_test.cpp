// A station's preview as the user left it, after the project was closed and
// opened again from its file in the same run of the program (the real
// engine and main window, offscreen): the preview opens again by itself,
// at the page the user turned to with the panel's own tab and where the
// user put it, and the project reopens unchanged. What closing ended and
// the previews do not bring back (live output) is said once in words.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "application/picture_run.h"
#include "application/quick_items.h"
#include "application/reopening_shell.h"
#include "application/virtual_display.h"
#include "archive/database.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/stations/page_set.h"
#include "model/stations/station.h"
#include "model/stations/touch_station.h"
#include "operations/station_operations.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/shell_test_app.h"
#include "style/vesko_tab_widget.h"
#include "support/temp_dir.h"
#include "touch/app_engine.h"
#include "touch/station_model_library.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>

namespace PreviewsAfterReopenInProgramTestFile {

const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid StandardTheme(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));

class PreviewsAfterReopenInProgram : public AppTest::ReopeningShell
{
protected:
    // A touch panel in the project's first space.
    std::uint32_t addTouchPanel()
    {
        std::uint32_t id = 0;
        Archive::EditContext edit(0);
        TarnelOperations::StationSpec spec;
        spec.model = *engine->stationModelLibrary().findModel(Touch5);
        spec.userNumber = 1;
        std::uint32_t space = 0xFFFFFFFFu;
        auto spaces = Archive::ObjectIterator<Space>::begin();
        if (spaces.next())
            space = std::uint32_t(spaces.getObjectId());
        spec.location = SpaceLocation{space, QPointF(100, 100)};
        // Opening on its Welcome page, with the Schedule page beside it.
        PageSet pages;
        pages.projectPages = {PageTemplateEntry{Touch::PageTemplateType::Welcome, 0},
                              PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
        pages.pageIdentifier.templateType = Touch::PageTemplateType::Welcome;
        spec.pages = {pages};
        id = TarnelOperations::createStation(spec);
        Archive::editObject<TouchStation>(Archive::ObjectId(id))->setTheme({StandardTheme, 1});
        edit.commit();
        engine->onArchiveEdit();
        return id;
    }
    StationSimulationWidget* loadedPreview(std::uint32_t station)
    {
        auto* window = qobject_cast<StationSimulationWidget*>(engine->stationSimulationManager().window(station));
        if (!window)
            return nullptr;
        QSignalSpy loaded(window, &StationSimulationWidget::projectLoaded);
        if (!window->runtime().themeContent() && !loaded.wait(10000))
            return nullptr;
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        settle();
        return window;
    }
    PatchWidget& patchPage() const { return *engine->gui().selectionContext()->pages().patch; }
    // A click on the universe's row in the patch page's list.
    // A universe of the page's list other than the one shown.
    std::uint32_t anotherUniverse()
    {
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&patchPage());
        settle();
        const QAbstractItemModel& rows = *patchPage().universeList()->model();
        for (int row = rows.rowCount() - 1; row >= 0; --row) {
            const QVariant id = rows.index(row, 0).data(PatchUniverseListView::UniverseIdRole);
            if (id.isValid() && id.toUInt() != shownUniverse())
                return id.toUInt();
        }
        return Pellin::NoId;
    }
    void clickUniverse(std::uint32_t universe)
    {
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&patchPage());
        settle();
        PatchUniverseListView& list = *patchPage().universeList();
        const QAbstractItemModel& rows = *list.model();
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex index = rows.index(row, 0);
            if (index.data(PatchUniverseListView::UniverseIdRole).toUInt() != universe)
                continue;
            list.scrollTo(index);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
            settle();
            return;
        }
        QStringList listed;
        for (int row = 0; row < rows.rowCount(); ++row)
            listed << rows.index(row, 0).data(PatchUniverseListView::UniverseIdRole).toString();
        ADD_FAILURE() << "no row of universe " << universe << " among " << listed.join(QLatin1Char(',')).toStdString();
    }
    std::uint32_t shownUniverse() const
    {
        const Pellin::Bitvector& ids = engine->services().selectionManager().selection(VeskoSelectionManager::Universes);
        const auto first = ids.find_first();
        return first == Pellin::Bitvector::npos ? Pellin::NoId : std::uint32_t(first);
    }

    // What the user leaves: a new project with a touch panel saved to the
    // file, its preview opened (what "Preview interface" calls), turned with
    // the panel's own tab from its first page to another and put elsewhere.
    struct Left
    {
        std::uint32_t station = 0;
        QString page;
        QPoint place;
    };
    Left leavePreview(const QString& file)
    {
        Left left;
        if (!ShellTest::app().newProject())
            return left;
        settle();
        left.station = addTouchPanel();
        dialogs->paths = {file};
        if (!ShellTest::app().saveProjectAsNew() || !engine->stationSimulationManager().showStation(left.station))
            return left;
        settle();
        StationSimulationWidget* window = loadedPreview(left.station);
        QQuickItem* other = window ? otherTab(*window) : nullptr;
        if (!other)
            return left;
        const QString first = shownPage(*window);
        pressTab(*window, *other);
        if (shownPage(*window) == first)
            return left;
        window->move(window->geometry().topLeft() + QPoint(-40, 30));
        settle();
        left.page = shownPage(*window);
        left.place = window->geometry().topLeft();
        return left;
    }
    // The panel's page tabs by their titles, and the key of the page shown.
    static std::vector<QQuickItem*> tabs(StationSimulationWidget& window)
    {
        return AppTest::namedItems(window.runtime().themeContent(), QStringLiteral("pageTab"));
    }
    // A tab of another page than the one shown.
    static QQuickItem* otherTab(StationSimulationWidget& window)
    {
        for (QQuickItem* tab : tabs(window))
            if (!tab->property("lit").toBool())
                return tab;
        return nullptr;
    }
    static QString shownPage(StationSimulationWidget& window)
    {
        return window.runtime().themeContent()->property("currentKey").toString();
    }
    // A press on the tab where the panel's view shows it.
    static void pressTab(StationSimulationWidget& window, QQuickItem& tab)
    {
        DeviceSimulationView& view = *window.view();
        const QSize logical = view.driver().size();
        const QPointF centre = tab.mapToScene(QPointF(tab.width() / 2, tab.height() / 2));
        const QPoint at(int(centre.x() * view.width() / logical.width()),
                        int(centre.y() * view.height() / logical.height()));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
};

TEST_F(PreviewsAfterReopenInProgram, APreviewComesBackAtItsPageAndPlaceAndTheProjectIsUnchanged)
{
    ShellTest::TestApp& shell = ShellTest::app();
    const QString file = files.file(QStringLiteral("Foyer.kvproj"));
    const Left left = leavePreview(file);
    ASSERT_FALSE(left.page.isEmpty()) << "the preview was opened and its page turned";
    // The patch page left on the second universe.
    const std::uint32_t other = anotherUniverse();
    ASSERT_NE(other, Pellin::NoId) << "a project of more than one universe";
    clickUniverse(other);
    ASSERT_EQ(shownUniverse(), other);
    const auto universeLabel = [this] {
        return patchPage().findChild<ElidedLabel*>(QStringLiteral("patchUniverseLabel"))->text();
    };
    const QString leftOn = universeLabel();
    ASSERT_TRUE(closeProject());
    EXPECT_EQ(engine->stationSimulationManager().windowCount(), 0u);

    ASSERT_TRUE(shell.openFile(file));
    settle();
    StationSimulationWidget* again = loadedPreview(left.station);
    ASSERT_NE(again, nullptr) << "the preview open when the project closed opens again";
    EXPECT_EQ(shownPage(*again), left.page);
    EXPECT_EQ(again->geometry().topLeft(), left.place);
    EXPECT_EQ(shownUniverse(), other) << "the patch page shows the universe it was left on";
    EXPECT_EQ(universeLabel(), leftOn);
    EXPECT_FALSE(shell.project()->isModified()) << "reopening changed nothing of the project";
    // The simulation runs again with the preview: nothing to say of it.
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Playing);

    // The user sets the simulated clock elsewhere, then presses Stop: the
    // panel's clock is the site's clock again, not the simulated time.
    SimulatedAbsoluteTime& clock = engine->simulationController().clock();
    clock.setDateTime(QDate(2026, 6, 15), QTime(20, 13));
    settle();
    const auto panelClock = [again] {
        const std::vector<QQuickItem*> shown =
            AppTest::namedItems(again->runtime().themeContent(), QStringLiteral("clockTime"), false);
        return shown.empty() ? QString() : shown.front()->property("text").toString();
    };
    EXPECT_EQ(panelClock(), QStringLiteral("20:13"));
    auto* stop = engine->gui().findChild<QAbstractButton*>(QStringLiteral("simulationStopButton"));
    ASSERT_NE(stop, nullptr);
    const QString before = clock.currentWallTime().toString(QStringLiteral("HH:mm"));
    QTest::mouseClick(stop, Qt::LeftButton);
    settle();
    const QString after = clock.currentWallTime().toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    const QString shown = panelClock();
    EXPECT_TRUE(shown == before || shown == after)
        << shown.toStdString() << " instead of the site's " << after.toStdString();

    // Closed by the user, it stays closed at the next opening.
    again->close();
    settle();
    ASSERT_TRUE(closeProject());
    ASSERT_TRUE(shell.openFile(file));
    settle();
    EXPECT_EQ(engine->stationSimulationManager().windowCount(), 0u);
}

// The simulation the user stopped before closing the project stays stopped
// when the project is opened again, though the preview open beside it
// comes back: nothing runs that the user did not start.
TEST_F(PreviewsAfterReopenInProgram, ASimulationStoppedBeforeClosingStaysStoppedAfterTheReopen)
{
    ShellTest::TestApp& shell = ShellTest::app();
    const QString file = files.file(QStringLiteral("Stopped.kvproj"));
    const Left left = leavePreview(file);
    ASSERT_FALSE(left.page.isEmpty()) << "the preview was opened and its page turned";
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Playing)
        << "the preview started the simulation";
    auto* stop = engine->gui().findChild<QAbstractButton*>(QStringLiteral("simulationStopButton"));
    ASSERT_NE(stop, nullptr);
    QTest::mouseClick(stop, Qt::LeftButton);
    settle();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    ASSERT_NE(engine->stationSimulationManager().window(left.station), nullptr) << "Stop closed the preview";
    ASSERT_TRUE(closeProject());

    ASSERT_TRUE(shell.openFile(file));
    settle();
    StationSimulationWidget* again = loadedPreview(left.station);
    ASSERT_NE(again, nullptr) << "the preview open when the project closed opens again";
    settle();
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Stopped)
        << "the reopen started the simulation the user had stopped";
    EXPECT_FALSE(shell.project()->isModified());
}

// The words the program shows over its window, each overlay's labels.
QString shownWords()
{
    QStringList words;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible() || !widget->inherits("VeskoMessageOverlayDialog"))
            continue;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            if (label->isVisible())
                words << label->text();
    }
    return words.join(QLatin1Char(' ')).simplified();
}

// The OK of the words the program shows over its window.
void answerWords()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible() || !widget->inherits("VeskoMessageOverlayDialog"))
            continue;
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == QLatin1String("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
    }
}

// One start of the program in a child process, as the session tests below
// run it: "leave" makes the project and its preview as a user leaves them
// (then either closes the project and ends, or waits to be killed), "return"
// opens the project again and says what it shows.
TEST_F(PreviewsAfterReopenInProgram, OneStartOfASession)
{
    const QString phase = qEnvironmentVariable("KIVORRA_SESSION_PHASE");
    if (phase.isEmpty())
        GTEST_SKIP() << "only run as a child of the session tests";
    ShellTest::TestApp& shell = ShellTest::app();
    const QString file = qEnvironmentVariable("KIVORRA_SESSION_FILE");
    if (phase == QLatin1String("return")) {
        ASSERT_TRUE(shell.openFile(file));
        settle();
        std::uint32_t station = 0;
        auto stations = Archive::ObjectIterator<Station>::begin();
        if (stations.next())
            station = std::uint32_t(stations.getObjectId());
        // The previews open once the window shows the project, and once
        // what it says of the last session is answered with its OK.
        StationSimulationWidget* window = nullptr;
        QString said;
        int openWhileSaid = 0;
        for (int turn = 0; turn < 200 && !window; ++turn) {
            QTest::qWait(50);
            if (said.isEmpty()) {
                said = shownWords();
                if (!said.isEmpty()) {
                    openWhileSaid = int(engine->stationSimulationManager().windowCount());
                    answerWords();
                }
            }
            if (engine->stationSimulationManager().window(station))
                window = loadedPreview(station);
        }
        settle();
        // On a display with a window manager: the place once it is framed.
        int frameTop = 0;
        for (int turn = 0; window && turn < 200 && QGuiApplication::platformName() == QLatin1String("xcb"); ++turn) {
            frameTop = window->windowHandle()->frameMargins().top();
            if (frameTop > 0)
                break;
            QTest::qWait(50);
        }
        settle();
        const QPoint at = window ? window->geometry().topLeft() : QPoint();
        std::printf("shown %d %s %d %d modified %d\n", int(engine->stationSimulationManager().windowCount()),
                    window ? qPrintable(shownPage(*window)) : "-", at.x(), at.y(),
                    shell.project()->isModified() ? 1 : 0);
        std::printf("frame %d open-while-said %d universe %u\n", frameTop, openWhileSaid, shownUniverse());
        std::printf("said %s\n", qPrintable(said));
        std::fflush(stdout);
        return;
    }
    Left left = leavePreview(file);
    ASSERT_FALSE(left.page.isEmpty()) << "the preview was opened and its page turned";
    if (qEnvironmentVariableIsSet("KIVORRA_SESSION_OVER_CONTROLS")) {
        // Put by the user over the simulation's transport, and the patch
        // page left on another universe.
        const std::uint32_t other = anotherUniverse();
        ASSERT_NE(other, Pellin::NoId);
        clickUniverse(other);
        std::printf("chose %u\n", other);
        auto* stop = engine->gui().findChild<QWidget*>(QStringLiteral("simulationStopButton"));
        ASSERT_NE(stop, nullptr);
        StationSimulationWidget* window = loadedPreview(left.station);
        ASSERT_NE(window, nullptr);
        const QPoint over = stop->mapToGlobal(QPoint(0, 0)) - QPoint(60, 10);
        window->setGeometry(QRect(over, window->size()));
        for (int turn = 0; turn < 200 && window->geometry().topLeft() != over; ++turn)
            QTest::qWait(50);
        settle();
        left.place = window->geometry().topLeft();
    }
    std::printf("left %s %d %d\n", qPrintable(left.page), left.place.x(), left.place.y());
    std::fflush(stdout);
    if (phase == QLatin1String("quit")) {
        ASSERT_TRUE(closeProject());
        return;
    }
    // Killed here by the test that started it.
    QTest::qWait(120000);
}

// One start of a session in a child process, on the platform and display
// given (offscreen without one), the home and the project file shared by
// the starts of one session.
struct SessionStart
{
    const TestSupport::TempDir& home;
    QString file;
    QString display;
    bool overControls = false;

    bool start(QProcess& program, const char* phase) const
    {
        QProcessEnvironment environment = TestSupport::childTestEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display.isEmpty() ? QStringLiteral("offscreen")
                                                                                : QStringLiteral("xcb"));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
            // The X client libraries leave allocations behind in modules
            // they unload at exit; leaks of our own are found offscreen.
            environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        }
        environment.insert(QStringLiteral("KIVORRA_TEST_HOME"), home.path());
        environment.insert(QStringLiteral("KIVORRA_SESSION_PHASE"), QString::fromLatin1(phase));
        environment.insert(QStringLiteral("KIVORRA_SESSION_FILE"), file);
        if (overControls)
            environment.insert(QStringLiteral("KIVORRA_SESSION_OVER_CONTROLS"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=PreviewsAfterReopenInProgram.OneStartOfASession")});
        return program.waitForStarted(60000);
    }
    // The rest of the first line the child says starting with the word.
    static QByteArray lineStarting(QProcess& program, const QByteArray& word)
    {
        for (int turn = 0; turn < 1200; ++turn) {
            while (program.canReadLine()) {
                const QByteArray line = program.readLine().trimmed();
                if (line.startsWith(word + ' '))
                    return line.mid(word.size() + 1);
            }
            if (program.state() == QProcess::NotRunning && !program.canReadLine())
                return QByteArray("(ended)");
            program.waitForReadyRead(100);
        }
        return QByteArray("(nothing said)");
    }
};

// The program ended with a preview open (quit, or killed) and started
// again on the project: the preview opens at its page and place, the
// project unchanged; after the kill the program says that the last session
// ended without closing the project, after the quit it says nothing.
TEST(ProjectSessionAcrossStarts, APreviewComesBackAfterAQuitAndAfterAKill)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        TestSupport::TempDir home;
        const SessionStart session{home, home.file(QStringLiteral("Foyer.kvproj")), {}};

        QProcess leaving;
        ASSERT_TRUE(session.start(leaving, killed ? "kill" : "quit"));
        const QByteArray left = SessionStart::lineStarting(leaving, "left");
        ASSERT_FALSE(left.startsWith('(')) << left.constData();
        if (killed)
            leaving.kill();
        ASSERT_TRUE(leaving.state() == QProcess::NotRunning || leaving.waitForFinished(120000));
        if (!killed)
            EXPECT_EQ(leaving.exitCode(), 0);

        QProcess returning;
        ASSERT_TRUE(session.start(returning, "return"));
        const QByteArray shown = SessionStart::lineStarting(returning, "shown");
        const QByteArray said = SessionStart::lineStarting(returning, "said");
        ASSERT_TRUE(returning.state() == QProcess::NotRunning || returning.waitForFinished(120000));
        EXPECT_EQ(shown, "1 " + left + " modified 0") << "left " << left.constData();
        const bool toldAbnormal = said.contains("ended without closing this project");
        EXPECT_EQ(toldAbnormal, killed) << said.constData();
    }
}

// The same under a real window manager (Debian openbox on Xvfb), the
// preview left by the user over the simulation's transport and the patch
// page on another universe: after a quit and after a kill the preview comes
// back framed by the window manager, where the user left it, only once the
// words said of a killed session are answered (never over them), and the
// selection comes back with it.
TEST(ProjectSessionAcrossStarts, UnderAWindowManagerAPreviewComesBackFramedWhereItWasLeft)
{
    if (TestSupport::FramingWindowManager::program().isEmpty())
        GTEST_SKIP() << "no window manager (Debian openbox) to frame the windows";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::FramingWindowManager framing(display.display());
    ASSERT_TRUE(framing.started());
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        TestSupport::TempDir home;
        const SessionStart session{home, home.file(QStringLiteral("Foyer.kvproj")), display.display(), true};

        QProcess leaving;
        ASSERT_TRUE(session.start(leaving, killed ? "kill" : "quit"));
        const QByteArray chose = SessionStart::lineStarting(leaving, "chose");
        const QByteArray left = SessionStart::lineStarting(leaving, "left");
        ASSERT_FALSE(left.startsWith('(')) << left.constData();
        ASSERT_FALSE(chose.startsWith('(')) << chose.constData();
        if (killed)
            leaving.kill();
        ASSERT_TRUE(leaving.state() == QProcess::NotRunning || leaving.waitForFinished(120000));

        QProcess returning;
        ASSERT_TRUE(session.start(returning, "return"));
        const QByteArray shown = SessionStart::lineStarting(returning, "shown");
        const QList<QByteArray> frame = SessionStart::lineStarting(returning, "frame").split(' ');
        const QByteArray said = SessionStart::lineStarting(returning, "said");
        ASSERT_TRUE(returning.state() == QProcess::NotRunning || returning.waitForFinished(120000));
        EXPECT_EQ(shown.toStdString(), ("1 " + left + " modified 0").toStdString()) << "chose " << chose.constData();
        ASSERT_EQ(frame.size(), 5) << frame.join(' ').constData();
        EXPECT_GT(frame[0].toInt(), 0) << "the preview has the window manager's title bar";
        EXPECT_EQ(said.contains("ended without closing this project"), killed) << said.constData();
        EXPECT_EQ(frame[2].toInt(), 0) << "no preview opened over the words said";
        EXPECT_EQ(frame[4].toStdString(), chose.toStdString()) << "the patch page's universe comes back";
    }
    framing.stop();
}

} // namespace PreviewsAfterReopenInProgramTestFile
