// Keys pressed while a helper opens or closes, in the running program's main
// window with a fixture placed and selected on the plan and the plan holding
// the keyboard: each key is queued before the helper shows (posted to the
// window, which hands it to whatever holds the focus when it comes, as a
// keyboard's key is; and posted to the plan itself, where the focus stood
// when it was pressed), and again to the window while the helper's Cancel
// is being handled. Whatever the key, the helper opens on its first page or at most
// one page on (none skipped), and no key meant for the helper reaches the
// plan behind it: the fixture stays placed where it was, nothing is added,
// and the project's undo history is as before.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/context_tabs.h"
#include "application/helper_from_card.h"
#include "application/keyboard_workspace.h"
#include "application/modal_helper_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture_instance.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/popover/popover.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/controller_property_model.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace KeysWhileAHelperOpensOrClosesInProgramTestFile {

const FixtureModelKey BoxKey = AppTest::KeyboardWorkspace::boxKey();

// Where a queued key is posted.
enum class Route { ToTheWindow, ToThePlan };

struct QueuedKey
{
    Qt::Key key;
    QString text;
    const char* name;
    // Return and Escape may end a helper they reach: its Finish with nothing
    // changed, or its Cancel.
    bool mayClose;
};

// To the window the keys a helper takes; to the plan the ones the plan
// acts on (Delete takes the fixture off, the arrows move it, Insert opens
// Add, Return places).
const std::vector<QueuedKey>& queuedKeys(Route route)
{
    static const std::vector<QueuedKey> toTheWindow{
        {Qt::Key_Return, QStringLiteral("\r"), "Return", true},
        {Qt::Key_Escape, QString(QChar(27)), "Escape", true},
        {Qt::Key_Tab, QStringLiteral("\t"), "Tab", false},
        {Qt::Key_A, QStringLiteral("a"), "a", false},
    };
    static const std::vector<QueuedKey> toThePlan{
        {Qt::Key_Delete, QString(), "Delete", false},
        {Qt::Key_Right, QString(), "Right", false},
        {Qt::Key_Insert, QString(), "Insert", false},
        {Qt::Key_Return, QStringLiteral("\r"), "Return", false},
    };
    return route == Route::ToTheWindow ? toTheWindow : toThePlan;
}

struct HelperCase
{
    const char* name;
    std::function<QAction*(VeskoAppEngine&)> action;
};

// The patch page's Discover on the project's DALI universe, a controller
// assigned (one is needed before the helper opens).
QAction* daliDiscovery(VeskoAppEngine& engine)
{
    std::optional<std::uint32_t> dali;
    auto each = Archive::ObjectIterator<Universe>::begin();
    while (each.next())
        if (each->getAddress().getProtocol() == OutputProtocol::Dali)
            dali = std::uint32_t(each.getObjectId());
    if (!dali) {
        ADD_FAILURE() << "the new project has no DALI universe";
        return nullptr;
    }
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        auto controller = Archive::editObject<Controller>(0);
        if (!controller)
            return nullptr;
        controller->setModelType(Controller::ModelKvq);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
    }
    engine.onArchiveEdit();
    AppTest::showContextTab(engine.gui(), AppTest::PatchTab);
    engine.services().selectionManager().selectUniverse(*dali, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    return engine.gui().selectionContext()->pages().patch->discoverAction();
}

const std::vector<HelperCase>& helperCases()
{
    static const std::vector<HelperCase> cases{
        {"Configure outputs",
         [](VeskoAppEngine& engine) {
             return engine.helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
         }},
        {"Preferences", [](VeskoAppEngine&) { return PellinApp::preferencesAction; }},
        {"Change controller",
         [](VeskoAppEngine& engine) {
             return engine.controllerPropertyModel().action(ControllerPropertyModel::ChangeControllerAction);
         }},
        {"Discover DALI Ballasts", daliDiscovery},
    };
    return cases;
}

class KeysWhileAHelperOpensOrClosesInProgram : public AppTest::KeysOnThePlan
{
protected:
    void SetUp() override
    {
        KeysOnThePlan::SetUp();
        if (HasFatalFailure())
            return;
        box = addFixture(BoxKey, hall, {60, 60});
        settle();
        placed = instanceOf(box);
        ASSERT_NE(placed, NoId);
        engine->services().selectionManager().selectFixtureInstance(placed, VeskoSelectionManager::ClearAndSelect);
        settle();
    }
    QUndoStack& undo() const { return *engine->services().undoFramework().baseStack(); }
    static std::size_t placedCount()
    {
        std::size_t count = 0;
        auto it = Archive::ObjectIterator<FixtureInstance>::begin();
        while (it.next())
            ++count;
        return count;
    }
    QPointF placedAt() const
    {
        const auto found = instance(placed);
        return found ? engine->planScene().planPosition(found->getLocation()) : QPointF(-1, -1);
    }
    // The plan holding the keyboard, as the user left it before the helper.
    void focusThePlan()
    {
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), plan());
    }
    void post(Route route, const QueuedKey& key, QObject* plansReceiver)
    {
        QObject* receiver =
            route == Route::ToTheWindow ? static_cast<QObject*>(engine->gui().windowHandle()) : plansReceiver;
        ASSERT_NE(receiver, nullptr);
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key.key, Qt::NoModifier, key.text));
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key.key, Qt::NoModifier, key.text));
    }
    void expectTheProjectAsItWas(const std::string& where)
    {
        EXPECT_EQ(instanceOf(box), placed) << where << ": the fixture left the plan";
        EXPECT_EQ(placedCount(), placedBefore) << where;
        EXPECT_NEAR(placedAt().x(), at.x(), 1e-6) << where << ": the fixture moved";
        EXPECT_NEAR(placedAt().y(), at.y(), 1e-6) << where << ": the fixture moved";
        EXPECT_EQ(undo().index(), stepsBefore) << where << ": " << undo().undoText().toStdString();
        EXPECT_EQ(undo().count(), stepsBefore) << where;
        EXPECT_EQ(Popover::openCount(), 0) << where << ": a pop-over opened behind the helper";
    }
    // The helper's pages as it shows them once the queued key came: its
    // first page, or one page on by a Return on a focused Next.
    static void expectNoPageSkipped(HelperWidget& helper, const QSignalSpy& pages, const std::string& where)
    {
        EXPECT_LE(helper.pageHistory().size(), 2) << where;
        EXPECT_LE(pages.count(), 1) << where << ": the pages turned " << pages.count() << " times";
    }

    static constexpr int CancelsAtMost = 4;

    std::uint32_t box = 0;
    std::uint32_t placed = NoId;
    std::size_t placedBefore = 0;
    QPointF at;
    int stepsBefore = 0;
};

TEST_F(KeysWhileAHelperOpensOrClosesInProgram, NoKeyQueuedAsAHelperOpensOrClosesReachesThePlanOrSkipsAPage)
{
    placedBefore = placedCount();
    at = placedAt();
    stepsBefore = undo().count();
    for (const HelperCase& helperCase : helperCases()) {
        QAction* open = helperCase.action(*engine);
        ASSERT_NE(open, nullptr) << helperCase.name;
        ASSERT_TRUE(open->isEnabled()) << helperCase.name;
        // The fixture selected again where opening the helper's entry
        // showed another part of the project.
        engine->services().selectionManager().selectFixtureInstance(placed, VeskoSelectionManager::ClearAndSelect);
        settle();
        for (const Route route : {Route::ToTheWindow, Route::ToThePlan}) {
            for (const QueuedKey& key : queuedKeys(route)) {
                const std::string where = std::string(helperCase.name) + ", " + key.name
                                          + (route == Route::ToTheWindow ? " to the window" : " to the plan");
                ASSERT_NO_FATAL_FAILURE(focusThePlan()) << where;
                QWidget* plansReceiver = QApplication::focusWidget();
                bool shown = false;
                // Queued before the helper shows: the action's own handling
                // runs the helper's event loop, which delivers them.
                ASSERT_NO_FATAL_FAILURE(post(route, key, plansReceiver)) << where;
                QTimer poll;
                poll.setInterval(0);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    HelperWidget* helper = AppTest::shownWidget<HelperWidget>();
                    if (!helper)
                        return;
                    poll.stop();
                    shown = true;
                    QSignalSpy pages(helper, &HelperWidget::pageChanged);
                    for (int i = 0; i < 4; ++i)
                        QCoreApplication::processEvents();
                    expectNoPageSkipped(*helper, pages, where + ", opening");
                    expectTheProjectAsItWas(where + ", while the helper opens");
                    if (!helper->isVisible())
                        return;
                    // Queued again while its Cancel is being handled, for
                    // whatever holds the focus when it comes (one sent to
                    // the plan after the helper has gone is a key for it).
                    AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
                    post(Route::ToTheWindow, key, plansReceiver);
                    helper->reject();
                    for (int i = 0; i < 4; ++i)
                        QCoreApplication::processEvents();
                    // A page one on (a menu's card opened by Return) goes
                    // back a page on Cancel; Cancel again there closes.
                    for (int i = 0; i < CancelsAtMost && helper->isVisible(); ++i) {
                        helper->reject();
                        QCoreApplication::processEvents();
                    }
                    EXPECT_FALSE(helper->isVisible()) << where << ": Cancel left the helper open";
                });
                poll.start();
                open->trigger();
                poll.stop();
                EXPECT_EQ(AppTest::shownWidget<HelperWidget>(), nullptr) << where;
                // A helper ended by the queued key before it was seen shown.
                EXPECT_TRUE(shown || key.mayClose) << where << ": no helper shown";
                for (int i = 0; i < 4; ++i)
                    QCoreApplication::processEvents();
                settle();
                expectTheProjectAsItWas(where + ", after the helper closed");
                Popover::closeAll();
            }
        }
    }
}

} // namespace KeysWhileAHelperOpensOrClosesInProgramTestFile
