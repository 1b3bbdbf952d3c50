// Tab and Shift+Tab walked through the first page of every helper the main
// menu and the controller's tools open in the running application, each
// opened from its entry as the user opens it: every control a user works on
// the page and its buttons is reached, the walk comes round inside the
// helper (the workspace behind is disabled while a helper shows, as the
// program does on the helper's show event; the keys never leave the helper
// for it), no control keeps the key, and Shift+Tab passes the same stops in
// the opposite order.

#include "appengine/gui/vesko_gui.h"
#include "application/focus_walk.h"
#include "application/keyboard_workspace.h"
#include "application/modal_helper_run.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "helpers/hide_helper_event.h"
#include "helpers/show_helper_event.h"
#include "property_models/controller_property_model.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace FocusChainOfHelpersTestFile {

// The program's answer to a helper's show and hide: the workspace behind it
// takes no input meanwhile.
class WorkspaceVeil : public QObject
{
public:
    explicit WorkspaceVeil(VeskoGui& gui)
        : m_gui(gui)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == ShowHelperEvent::type())
            m_gui.disableWorkspace();
        else if (watched == QCoreApplication::instance() && event->type() == HideHelperEvent::type())
            m_gui.enableWorkspace();
        return false;
    }

private:
    VeskoGui& m_gui;
};

// An entry of the main menu or a controller tool, by the text it shows, and
// the page walked: the first, or the one Return opens on the control
// `tabs` Tab presses from where the helper starts (a menu page's card);
// `address` then adds an address on that page (Find a device) by keys.
struct Entry
{
    const char* name;
    const char* text;
    bool controllerTool = false;
    int action = 0;
    int tabs = -1;
    bool address = false;
};

class FocusChainOfHelpers : public AppTest::ShownWorkspace, public ::testing::WithParamInterface<Entry>
{
protected:
    void SetUp() override
    {
        ShownWorkspace::SetUp();
        if (!HasFatalFailure())
            m_veil = std::make_unique<WorkspaceVeil>(engine->gui());
    }
    void TearDown() override
    {
        m_veil.reset();
        ShownWorkspace::TearDown();
    }
    QAction* entry(const Entry& wanted)
    {
        if (wanted.controllerTool)
            return engine->controllerPropertyModel().action(ControllerPropertyModel::Action(wanted.action));
        QMenu* menu = engine->gui().mainMenu();
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text().remove(QLatin1Char('&')) == QLatin1String(wanted.text))
                return action;
        for (QAction* action : menu->actions())
            if (action->menu())
                for (QAction* inner : action->menu()->actions())
                    if (inner->text().remove(QLatin1Char('&')) == QLatin1String(wanted.text))
                        return inner;
        return nullptr;
    }
    static QStringList names(const AppTest::FocusWalk& walk)
    {
        QStringList found;
        for (const auto& stop : walk.stops)
            found << stop.name;
        return found;
    }

    std::unique_ptr<WorkspaceVeil> m_veil;
};

TEST_P(FocusChainOfHelpers, TabReachesEveryControlOfTheFirstPageAndStaysInTheHelper)
{
    QAction* action = entry(GetParam());
    ASSERT_NE(action, nullptr) << GetParam().name;
    ASSERT_TRUE(action->isEnabled()) << GetParam().name;
    AppTest::runModalHelperFrom<HelperWidget>(
        [action] { action->trigger(); },
        [&](HelperWidget& helper) {
            settle();
            if (GetParam().tabs >= 0) {
                HelperPage* menuPage = helper.getCurrentPage();
                for (int i = 0; i < GetParam().tabs; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    settle();
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                settle();
                ASSERT_NE(helper.getCurrentPage(), menuPage) << "Return opened no page";
            }
            if (GetParam().address) {
                // The find page starts on its "+": Return, the address, Return.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                settle();
                ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("127.0.0.1:9"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                settle();
            }
            ASSERT_TRUE(helper.isAncestorOf(QApplication::focusWidget()))
                << "the helper opens with the focus: "
                << AppTest::FocusWalk::describe(QApplication::focusWidget()).toStdString();
            AppTest::FocusWalk walk([this] { settle(); });
            walk.emptyListsAreControls = false;
            QWidget* first = QApplication::focusWidget();
            walk.walk(80);
            // A page with one control (Cancel, say) keeps the focus there: that
            // is the whole ring, no trap.
            if (walk.stops.empty() && walk.unreached(helper) == QStringList{AppTest::FocusWalk::describe(first)})
                return;
            EXPECT_TRUE(walk.stuck.isEmpty()) << walk.stuck.join(", ").toStdString();
            EXPECT_TRUE(walk.cameRound) << names(walk).join(", ").toStdString();
            for (const auto& stop : walk.stops)
                EXPECT_TRUE(stop.widget && helper.isAncestorOf(stop.widget))
                    << "Tab left the helper for " << stop.name.toStdString();
            EXPECT_TRUE(walk.unreached(helper).isEmpty())
                << "never reached: " << walk.unreached(helper).join(", ").toStdString();
            AppTest::FocusWalk back([this] { settle(); });
            back.walk(80, true);
            EXPECT_TRUE(back.cameRound) << names(back).join(", ").toStdString();
            // The same stops, the other way round.
            QStringList forwards = names(walk), backwards = names(back);
            ASSERT_EQ(forwards.size(), backwards.size())
                << forwards.join(", ").toStdString() << " | " << backwards.join(", ").toStdString();
            if (!forwards.isEmpty()) {
                std::reverse(backwards.begin(), backwards.end());
                // Backwards begins where forwards began: the first stop moves to the end.
                backwards.prepend(backwards.takeLast());
                EXPECT_EQ(forwards, backwards);
            }
        });
}

constexpr int Change = ControllerPropertyModel::ChangeControllerAction;

INSTANTIATE_TEST_SUITE_P(
    MainMenuAndControllerTools, FocusChainOfHelpers,
    ::testing::Values(Entry{"FixtureLibrary", "Configure fixture library..."}, Entry{"Outputs", "Configure outputs"},
                      Entry{"OutputsFirstProtocol", "Configure outputs", false, 0, 0},
                      Entry{"OutputsSecondProtocol", "Configure outputs", false, 0, 1},
                      Entry{"OutputsThirdProtocol", "Configure outputs", false, 0, 2},
                      Entry{"OutputsFourthProtocol", "Configure outputs", false, 0, 3},
                      Entry{"ProjectProperties", "Edit Project Properties..."},
                      Entry{"Integrations", "Configure Integration..."}, Entry{"Preferences", "Preferences..."},
                      Entry{"UploadProject", "Upload project..."}, Entry{"ChangeController", "", true, Change}),
    [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

} // namespace FocusChainOfHelpersTestFile
