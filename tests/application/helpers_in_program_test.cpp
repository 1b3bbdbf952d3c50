// The helpers the user reaches from the main window's menu, run in the real
// main window over an activated project: Preferences opens as an overlay
// veiling the window, applies its values on Finish only, and the project
// edits made while it is open become exactly one undo step (none when it is
// cancelled). The modal run is driven by single-shot timers and real keys.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "helpers/about/about_helper.h"
#include "helpers/helper_widget.h"
#include "helpers/preferences/preferences_helper.h"
#include "model/core/group.h"
#include "operations/group_operations.h"
#include "pellin_widgets/app/pellin_app.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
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
        fadeTime = engine->preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong();
    }
    void TearDown() override
    {
        engine->preferences().setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(fadeTime)));
        engine->undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }
    void commit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(open->db());
        work();
        transaction.commit();
    }
    QString groupName() const { return Archive::findObject<Group>(Archive::ObjectId(group))->getUserName(); }
    QUndoStack& appStack() { return *engine->undoFramework().baseStack(); }

    // The menu entry the user picks.
    QAction* menuAction(QAction* wanted)
    {
        QMenu* menu = engine->gui().mainMenu();
        return menu && menu->actions().contains(wanted) ? wanted : nullptr;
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
            EXPECT_EQ(engine->undoFramework().activeStack(), &helper->undoManager()->stack());
            veiled = engine->gui().grab().toImage().pixelColor(2, 2);
            helper->fadeTimeBox()->setValue(newFadeTime);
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
    EXPECT_EQ(engine->preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong(), 1250);
    ASSERT_EQ(appStack().count(), steps + 1);
    EXPECT_EQ(appStack().text(steps), "Preferences");
    EXPECT_EQ(engine->undoFramework().activeStack(), &appStack());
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
    runPreferences(1750, QStringLiteral("Dropped"),
                   [](PreferencesHelper& helper) { QTest::keyClick(&helper, Qt::Key_Escape); });
    EXPECT_EQ(engine->preferences().value(VeskoPreferences::DefaultFadeTime).toLongLong(), fadeTime);
    EXPECT_EQ(appStack().count(), steps);
    EXPECT_EQ(groupName(), "Before");
    EXPECT_EQ(engine->undoFramework().activeStack(), &appStack());
}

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
        // The window's close is held back and cancels the helper instead.
        closedWhileOpen = engine->gui().close();
    });
    action->trigger();
    EXPECT_EQ(closeText, "Close");
    EXPECT_FALSE(closedWhileOpen);
    EXPECT_EQ(shownHelper<AboutHelper>(), nullptr);
    EXPECT_TRUE(engine->gui().isVisible());
}

} // namespace HelpersInProgramTestFile
