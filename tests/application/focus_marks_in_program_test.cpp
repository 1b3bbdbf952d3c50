// Where the focus rests shows it in the running application, in the light
// theme and in the dark one: on a browser list with no rows (no row to mark,
// so the list marks itself), on a value shown read-only in a frameless field,
// on a tool button under the pointer (filled for the hover, the ring must
// stand out from the fill), and on whatever holds the focus once a helper
// closed over a control that is gone meanwhile (the focus goes to the plan,
// not to nothing). The mark is
// measured as the focus walk measures it: enough pixels changed by 3:1.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_news.h"
#include "application/focus_walk.h"
#include "application/keyboard_workspace.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "style/vesko_app_theme.h"
#include "widgets/browser.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace FocusMarksInProgramTestFile {

class FocusMarksInProgram : public AppTest::ShownWorkspace
{
protected:
    void SetUp() override
    {
        ShownWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        settle();
    }
    // The focus on `control`, then one Tab: the stop it leaves, measured.
    AppTest::FocusWalk::Stop markOn(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_TRUE(control->hasFocus());
        AppTest::FocusWalk walk([this] { settle(); });
        walk.walk(1);
        EXPECT_EQ(walk.stops.size(), 1u);
        return walk.stops.empty() ? AppTest::FocusWalk::Stop{} : walk.stops.front();
    }
    void useTheme(const QString& theme)
    {
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
        settle();
    }
};

TEST_F(FocusMarksInProgram, AnEmptyBrowserListShowsTheFocusInBothThemes)
{
    Browser* browser = engine->gui().browser();
    browser->tileAction(Browser::Media)->trigger();
    settle();
    QListView* list = browser->view(Browser::Media);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->model()->rowCount(), 0);
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        useTheme(theme);
        const AppTest::FocusWalk::Stop stop = markOn(list);
        EXPECT_GE(stop.changed, stop.needed) << theme.toStdString();
    }
}

TEST_F(FocusMarksInProgram, AReadOnlyValueWithoutAFrameShowsTheFocusInBothThemes)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* value = new QLineEdit(QStringLiteral("Kivorra Control 12"), &window);
    value->setReadOnly(true);
    value->setFrame(false);
    layout->addWidget(value);
    layout->addWidget(new QPushButton(QStringLiteral("Close"), &window));
    window.resize(300, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        useTheme(theme);
        const AppTest::FocusWalk::Stop stop = markOn(value);
        EXPECT_GE(stop.changed, stop.needed) << theme.toStdString();
    }
}

TEST_F(FocusMarksInProgram, AToolButtonUnderThePointerShowsTheFocusInBothThemes)
{
    auto* button = engine->gui().workspaceToolBar()->findChild<QToolButton*>(QStringLiteral("mainMenuButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // The pointer comes to rest on the button, as a user's hand leaves it.
    QTest::mouseMove(button, button->rect().center());
    settle();
    ASSERT_TRUE(button->underMouse());
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        useTheme(theme);
        ASSERT_TRUE(button->underMouse()) << theme.toStdString();
        const AppTest::FocusWalk::Stop stop = markOn(button);
        EXPECT_GE(stop.changed, stop.needed) << theme.toStdString();
    }
}

TEST_F(FocusMarksInProgram, AfterAHelperClosesOverAControlNowHiddenThePlanHasTheFocus)
{
    // The helpers' show and hide news reach the engine, as in the program.
    AppTest::EngineNews news(*engine);
    Browser* browser = engine->gui().browser();
    QListView* list = browser->view(Browser::Fixtures);
    list->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(list->hasFocus());
    {
        HelperWidget helper(&engine->gui());
        helper.addPage(1, new HelperPage(helper));
        helper.show();
        settle();
        // The control the focus came from goes while the helper is open.
        browser->hide();
        helper.hide();
        settle();
    }
    settle();
    EXPECT_TRUE(plan()->hasFocus()) << AppTest::FocusWalk::describe(QApplication::focusWidget()).toStdString();
    browser->show();
    settle();
}

} // namespace FocusMarksInProgramTestFile
