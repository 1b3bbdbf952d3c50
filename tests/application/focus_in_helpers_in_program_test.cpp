// The keyboard focus on the landing page and in every helper the main menu
// opens, in the running application: the real engine, main window and shell
// with a new project, each helper opened from its menu entry as the user
// opens it, in the light theme and in the dark one. The helper opens on its
// first page's first control; Tab, pressed where the focus is, goes round
// every control of the page and comes back, and every control it reaches
// shows that it has the focus.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/focus_walk.h"
#include "application/helper_window_project.h"
#include "application/modal_helper_run.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "helpers/landing/landing_widget.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/shell_test_app.h"
#include "pellin_widgets/window_utilities.h"
#include "style/vesko_app_theme.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace FocusInHelpersInProgramTestFile {

// Made when asked: the theme names are another file's statics.
std::vector<QString> themes()
{
    return {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName};
}

void expectTabShowsTheFocusRound(const std::string& where)
{
    AppTest::FocusWalk walk([] { QCoreApplication::processEvents(); });
    walk.walk(300);
    EXPECT_TRUE(walk.stuck.isEmpty()) << where << ": Tab stayed on " << walk.stuck.join(", ").toStdString();
    EXPECT_TRUE(walk.cameRound) << where << ": Tab did not come round";
    EXPECT_FALSE(walk.stops.empty()) << where;
    EXPECT_TRUE(walk.unmarked().isEmpty()) << where << ": no focus shown on " << walk.unmarked().join(", ").toStdString();
}

TEST(FocusOnTheLandingPage, EveryTabStopShowsTheFocusInBothThemes)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    gui.resize(1100, 760);
    gui.show();
    QApplication::setActiveWindow(&gui);
    ASSERT_EQ(gui.currentPage(), VeskoGui::LandingPageIndex);
    auto* landing = gui.findChild<LandingWidget*>(QStringLiteral("landingWidget"));
    ASSERT_NE(landing, nullptr);
    for (const QString& theme : themes()) {
        engine.services().preferences().setValue(VeskoPreferences::Theme, theme);
        QCoreApplication::processEvents();
        QWidget* first = firstTabFocusControl(landing);
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        expectTabShowsTheFocusRound("landing page, " + theme.toStdString());
    }
}

class FocusInHelpersInProgram : public AppTest::ActiveHelperWindowProject
{
protected:
    // The main menu's entries that open a helper, by the name the menu shows.
    std::vector<QAction*> helperEntries() const
    {
        HelperLaunchActions& launch = engine->helperLaunchActions();
        return {launch.action(HelperLaunchActions::ConfigureFixtureModels),
                launch.action(HelperLaunchActions::ConfigureOutputs),
                launch.action(HelperLaunchActions::EditProjectProperties),
                launch.action(HelperLaunchActions::ConfigureIntegrations),
                PellinApp::preferencesAction,
                engine->helpCenter().action(),
                PellinApp::aboutAction};
    }
    bool inMainMenu(QAction* action) const
    {
        for (const QMenu* menu : engine->gui().mainMenu()->findChildren<QMenu*>())
            if (menu->actions().contains(action))
                return true;
        return engine->gui().mainMenu()->actions().contains(action);
    }

};

TEST_F(FocusInHelpersInProgram, EveryHelperOfTheMainMenuOpensOnAControlAndShowsTheFocusOnEveryTabStop)
{
    for (const QString& theme : themes()) {
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
        QCoreApplication::processEvents();
        for (QAction* entry : helperEntries()) {
            ASSERT_NE(entry, nullptr);
            ASSERT_TRUE(inMainMenu(entry)) << entry->text().toStdString();
            ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
            const std::string where = entry->text().remove(QLatin1Char('&')).toStdString() + ", " + theme.toStdString();
            AppTest::runModalHelper<HelperWidget>(*entry, [&](HelperWidget& helper) {
                QCoreApplication::processEvents();
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr) << where << ": the focus is lost";
                EXPECT_TRUE(helper.isAncestorOf(focus)) << where << ": the focus is on "
                                                        << AppTest::FocusWalk::describe(focus).toStdString();
                HelperPage* page = helper.getCurrentPage();
                if (page && firstTabFocusControl(page))
                    EXPECT_TRUE(page == focus || page->isAncestorOf(focus))
                        << where << ": the focus is on " << AppTest::FocusWalk::describe(focus).toStdString()
                        << ", not on " << AppTest::FocusWalk::describe(firstTabFocusControl(page)).toStdString();
                expectTabShowsTheFocusRound(where);
            });
        }
    }
}

} // namespace FocusInHelpersInProgramTestFile
