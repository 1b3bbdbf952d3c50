// The helpers the user reaches from the main window's menu, run in the real
// main window over an activated project: Preferences opens as an overlay
// veiling the window, applies its values on Finish only, and the project
// edits made while it is open become exactly one undo step (none when it is
// cancelled). The modal run is driven by single-shot timers and real keys.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "application/activated_project.h"
#include "application/helper_from_card.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "archive/typed_access.h"
#include "helpers/about/about_helper.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/preferences/preferences_property_widget.h"
#include "model/core/group.h"
#include "operations/group_operations.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace HelpersInProgramTestFile {

class HelpersInProgram : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        VeskoGui& gui = engine->gui();
        gui.resize(1000, 700);
        gui.show();
        QCoreApplication::processEvents();
        commit([&] { group = TarnelOperations::createGroup({0, 0, QStringLiteral("Before")}); });
        fadeTime = engine->services().preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong();
    }
    void TearDown() override
    {
        engine->services().preferences().setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(fadeTime)));
        engine->services().undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }
    void commit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(open->db());
        work();
        transaction.commit();
    }
    QString groupName() const { return Archive::findObject<Group>(Archive::ObjectId(group))->getUserName(); }
    QUndoStack& appStack() { return *engine->services().undoFramework().baseStack(); }

    // The menu entry the user picks, in the main menu or its Help menu.
    QAction* menuAction(QAction* wanted)
    {
        for (QMenu* menu : {engine->gui().mainMenu(), engine->gui().helpMenu()})
            if (menu && menu->actions().contains(wanted))
                return wanted;
        return nullptr;
    }
    template <typename Helper>
    static Helper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Opens Preferences from the menu; while it runs: a new fade time, a
    // project edit, then the key or button that ends it.
    void runPreferences(int newFadeTime, const QString& newName, const std::function<void(PreferencesHelper&)>& end)
    {
        QAction* action = menuAction(PellinApp::preferencesAction);
        ASSERT_NE(action, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            PreferencesHelper* helper = shownHelper<PreferencesHelper>();
            ASSERT_NE(helper, nullptr);
            ran = true;
            EXPECT_EQ(helper->parentWidget(), &engine->gui());
            EXPECT_EQ(helper->geometry(), engine->gui().rect());
            EXPECT_EQ(engine->services().undoFramework().activeStack(), &helper->undoManager()->stack());
            veiled = engine->gui().grab().toImage().pixelColor(2, 2);
            helper->widget()->fadeTimeField()->setTime(newFadeTime);
            commit([&] { Archive::editObject<Group>(Archive::ObjectId(group))->setUserName(newName); });
            end(*helper);
        });
        action->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper<PreferencesHelper>(), nullptr);
    }

    std::uint32_t group = 0;
    qint64 fadeTime = 0;
    QColor veiled;
};

TEST_F(HelpersInProgram, PreferencesFinishedFromTheMenuAppliesAndLeavesOneUndoStep)
{
    const QColor plain = engine->gui().grab().toImage().pixelColor(2, 2);
    const int steps = appStack().count();
    runPreferences(1250, QStringLiteral("During"), [](PreferencesHelper& helper) { helper.finishButton()->click(); });
    EXPECT_EQ(engine->services().preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong(), 1250);
    ASSERT_EQ(appStack().count(), steps + 1);
    EXPECT_EQ(appStack().text(steps), "Preferences");
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &appStack());
    EXPECT_EQ(groupName(), "During");
    appStack().undo();
    EXPECT_EQ(groupName(), "Before");
    appStack().redo();
    EXPECT_EQ(groupName(), "During");
    // The helper is drawn over the window, which it dims.
    EXPECT_LT(veiled.lightness(), plain.lightness());
}

TEST_F(HelpersInProgram, PreferencesCancelledWithEscapeChangesNothing)
{
    const int steps = appStack().count();
    QStringList asked;
    runPreferences(1750, QStringLiteral("Dropped"), [&asked](PreferencesHelper& helper) {
        // The changed fade time is asked about before Escape drops it.
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::keyClick(&helper, Qt::Key_Escape);
        asked = discard.asked;
    });
    EXPECT_EQ(asked, QStringList{"Discard all changes made?"});
    EXPECT_EQ(engine->services().preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong(), fadeTime);
    EXPECT_EQ(appStack().count(), steps);
    EXPECT_EQ(groupName(), "Before");
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &appStack());
}

// The discard question by keys: it opens on its harmless Cancel; Return or
// keypad Enter press the focused button as Space does (Discard took Space
// only), and Escape is Cancel. Cancelled, the helper stays open with its
// edits; a question still open after the keys is answered Cancel by the test.
TEST_F(HelpersInProgram, TheDiscardQuestionTakesReturnOnItsFocusedButtonAndEscapeAsCancel)
{
    struct Case
    {
        const char* name;
        bool toDiscard;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool discarded;
    };
    const Case cases[] = {{"Return on Discard", true, Qt::Key_Return, Qt::NoModifier, true},
                          {"keypad Enter on Discard", true, Qt::Key_Enter, Qt::KeypadModifier, true},
                          {"Space on Discard", true, Qt::Key_Space, Qt::NoModifier, true},
                          {"Return on Cancel", false, Qt::Key_Return, Qt::NoModifier, false},
                          {"Escape", false, Qt::Key_Escape, Qt::NoModifier, false},
                          {"Escape on Discard", true, Qt::Key_Escape, Qt::NoModifier, false}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        QString startedOn;
        QString pressedOn;
        bool leftOpen = false;
        bool helperOpen = false;
        runPreferences(1750, QStringLiteral("Dropped"), [&](PreferencesHelper& helper) {
            QTimer keys;
            keys.setInterval(5);
            QObject::connect(&keys, &QTimer::timeout, [&] {
                for (QWidget* widget : QApplication::allWidgets()) {
                    auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
                    if (!message || !message->isVisible())
                        continue;
                    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                    if (!pressedOn.isEmpty() || !focused) {
                        // Still asked after the key, or no button focused: Cancel ends it.
                        leftOpen = true;
                        for (QAbstractButton* button : message->buttonBox()->buttons())
                            if (button->text() == QStringLiteral("Cancel"))
                                button->click();
                        return;
                    }
                    startedOn = focused->text();
                    for (int press = 0; entry.toDiscard && press < 4 && focused->text() != QStringLiteral("Discard");
                         ++press) {
                        QTest::keyClick(focused, Qt::Key_Tab);
                        focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                        if (!focused)
                            return;
                    }
                    pressedOn = focused->text();
                    QTest::keyClick(focused, entry.key, entry.modifiers);
                    return;
                }
            });
            keys.start();
            QTest::keyClick(&helper, Qt::Key_Escape);
            keys.stop();
            helperOpen = helper.isVisible();
            if (helperOpen) {
                AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
                helper.cancelButton()->click();
            }
        });
        EXPECT_EQ(startedOn, QStringLiteral("Cancel"));
        EXPECT_EQ(pressedOn, entry.toDiscard ? QStringLiteral("Discard") : QStringLiteral("Cancel"));
        EXPECT_FALSE(leftOpen) << "the key answered the question";
        EXPECT_EQ(helperOpen, !entry.discarded);
        EXPECT_EQ(groupName(), "Before");
        EXPECT_EQ(engine->services().preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong(), fadeTime);
    }
}

// Left, the helper no longer holds the window: its close goes on.
TEST_F(HelpersInProgram, ClosingTheWindowCancelsTheOpenHelperFirst)
{
    QAction* action = menuAction(PellinApp::aboutAction);
    ASSERT_NE(action, nullptr);
    bool closedWhileOpen = true;
    QString closeText;
    QTimer::singleShot(0, [&] {
        AboutHelper* about = shownHelper<AboutHelper>();
        ASSERT_NE(about, nullptr);
        closeText = about->finishButton()->text();
        // The window's close is held back and cancels the helper first.
        closedWhileOpen = engine->gui().close();
    });
    action->trigger();
    EXPECT_EQ(closeText, "Close");
    EXPECT_FALSE(closedWhileOpen);
    EXPECT_EQ(shownHelper<AboutHelper>(), nullptr);
    EXPECT_TRUE(engine->gui().isVisible()) << "the close goes on once the helper's run is over";
    QCoreApplication::processEvents();
    EXPECT_FALSE(engine->gui().isVisible()) << "the window's close went on";
}

// Run in a second process on a virtual display by the test below: the main
// window as the X server shows it, then with Preferences open over it, and
// where the helper's card lies.
TEST_F(HelpersInProgram, ShotsOnTheDisplay)
{
    const QString folder = qEnvironmentVariable("KIVORRA_HELPER_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by HelpersOnTheDisplay.TheHelperIsDrawnOverTheDimmedWindowOnAVirtualDisplay";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
    auto grab = [&] { return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()); };
    const QImage plain = grab().toImage();
    ASSERT_TRUE(plain.save(folder + QStringLiteral("/plain.png")));
    bool shot = false;
    QTimer::singleShot(0, [&] {
        PreferencesHelper* helper = shownHelper<PreferencesHelper>();
        ASSERT_NE(helper, nullptr);
        // The server shows the veil within a few turns of the loop; wait
        // for it rather than for a fixed time.
        QImage veiled = grab().toImage();
        for (int turn = 0; turn < 100 && veiled.pixel(2, 2) == plain.pixel(2, 2); ++turn) {
            QTest::qWait(100);
            veiled = grab().toImage();
        }
        QTest::qWait(200);
        shot = grab().save(folder + QStringLiteral("/helper.png"));
        const QRect card(helper->content()->mapTo(&gui, QPoint(0, 0)), helper->content()->size());
        QFile geometry(folder + QStringLiteral("/card.txt"));
        if (geometry.open(QIODevice::WriteOnly))
            geometry.write(QStringLiteral("%1 %2 %3 %4\n").arg(card.x()).arg(card.y()).arg(card.width())
                               .arg(card.height()).toLatin1());
        helper->cancelButton()->click();
    });
    PellinApp::preferencesAction->trigger();
    EXPECT_TRUE(shot);
}

TEST(HelpersOnTheDisplay, TheHelperIsDrawnOverTheDimmedWindowOnAVirtualDisplay)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir shots;
    QProcess child;
    QProcessEnvironment environment = TestSupport::childTestEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KIVORRA_HELPER_SHOTS"), shots.path());
    // The X client libraries leave allocations behind at exit; leaks are
    // looked for offscreen.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HelpersInProgram.ShotsOnTheDisplay"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(child.waitForFinished(180000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    const QImage plain = QImage(shots.file(QStringLiteral("plain.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage helper = QImage(shots.file(QStringLiteral("helper.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(helper.size(), plain.size());
    QFile geometry(shots.file(QStringLiteral("card.txt")));
    ASSERT_TRUE(geometry.open(QIODevice::ReadOnly));
    const QList<QByteArray> parts = geometry.readLine().trimmed().split(' ');
    ASSERT_EQ(parts.size(), 4);
    const QRect card(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    ASSERT_TRUE(plain.rect().contains(card));
    EXPECT_GT(card.left(), 0);
    // Outside the card the window shows through the veil, darker than before.
    int darker = 0;
    int samples = 0;
    for (int y = 5; y < plain.height(); y += 37)
        for (int x = 5; x < plain.width(); x += 41) {
            if (card.adjusted(-2, -2, 2, 2).contains(x, y))
                continue;
            ++samples;
            if (helper.pixelColor(x, y).lightness() < plain.pixelColor(x, y).lightness())
                ++darker;
        }
    ASSERT_GT(samples, 0);
    EXPECT_GT(darker, samples * 9 / 10);
    // The card itself is painted: it differs from the veiled window there.
    int changed = 0;
    for (int y = card.top() + 2; y < card.bottom(); y += 7)
        for (int x = card.left() + 2; x < card.right(); x += 7)
            changed += helper.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changed, 10);
}

} // namespace HelpersInProgramTestFile
