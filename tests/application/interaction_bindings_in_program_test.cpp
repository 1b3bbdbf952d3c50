// "Configure Interactions..." in the running application: the real engine and
// main window, offscreen, over a project with controller 0, two spaces with a
// scene each and a tag set. The Control tab's Interactions card opens the
// helper; a binding from the controller's push button to a space's active
// scene with an Advance transform is made through the pages' real widgets,
// Finish leaves it in the project as one undo step named after the helper,
// and undo takes it away again. On a virtual X display the list page and the
// summary page are grabbed and must show their cards.

#include "application/context_tabs.h"
#include "application/interaction_bindings_project.h"
#include "application/picture_run.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/helper_undo_manager.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "style/card_button.h"
#include "style/object_view_widget.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace InteractionBindingsInProgramTestFile {

// Drives the helper through synthetic mouse and key events on its real widgets and reads the
// outcome back from committed objects and the base undo stack. runHelper opens and closes the
// helper, the click functions each act on one widget or row, and makeAdvanceBinding strings them
// together. The space ids come from the base fixture's SetUp, so the row predicates compare
// against `spaces` and not against titles.
class InteractionBindingsInProgram : public AppTest::InteractionBindingsProject
{
protected:
    // runHelper asserts that the toolbar button is visible before clicking it, and a child of a
    // hidden window never is, so the main window has to be shown.
    bool showsWindow() const override { return true; }

    // Searches all widgets of the application, so the helper is found whatever its parent is.
    // Hidden helpers are skipped, which lets the same function answer with null once the helper
    // has closed.
    static ConfigureInteractionBindingsHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureInteractionBindingsHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Clicks the Control tab's "Configure Interactions..." and runs `work`
    // inside the helper it opens.
    void runHelper(const std::function<void(ConfigureInteractionBindingsHelper&)>& work)
    {
        // The button sits on the Control tab, so that tab has to be in front before isVisible()
        // can hold.
        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("configureInteractionsButton"));
        // A failed ASSERT leaves runHelper only, not the test: `work` is then not run and the test
        // goes on after the call.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), "Configure Interactions...");
        // Set inside the timer callback, so a click that opens nothing cannot pass unnoticed: the
        // callback finds no helper, returns at its ASSERT, and the expectation after the click
        // fails.
        bool ran = false;
        // Queued before the click because the click is expected to return only when the helper has
        // closed. The zero timer fires in the event loop that runs meanwhile, with the helper
        // already visible; the same code placed after mouseClick would come too late.
        QTimer::singleShot(0, [&] {
            ConfigureInteractionBindingsHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
            // Closes whatever `work` left open, since the click does not return while the helper
            // is up. One Cancel may only step back a page, so it is pressed up to six times with
            // events handled in between; the bound keeps a helper that will not close from looping
            // here for ever.
            for (int i = 0; i < 6 && helper->isVisible(); ++i) {
                helper->cancelButton()->click();
                QCoreApplication::processEvents();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }
    // A null widget, such as a failed cast in toolButton, fails here instead of crashing. The
    // click lands 30 pixels from the left edge at mid height, so at (30, 30) on a card 60 high.
    // Events are handled before returning, so that a page change is complete when the caller asks
    // for the current page.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(30, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    // Walks the rows below the view's root index, so it serves a list that shows one branch of a
    // tree as well as a flat one. The first row that `wanted` accepts is clicked; reaching the end
    // without one is recorded as a failure.
    static void clickRow(QListView& list, const std::function<bool(const QModelIndex&)>& wanted)
    {
        for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
            const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
            if (wanted(index)) {
                // visualRect() is in viewport coordinates, so the row is scrolled into view first;
                // otherwise its centre could lie outside the viewport and the click would miss it.
                list.scrollTo(index);
                // Item views take their mouse input on the viewport, not on the surrounding frame,
                // so the event is sent there.
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no such row in " << list.objectName().toStdString();
    }
    // Compares the whole display text, so a partial title finds nothing, and of two rows with the
    // same title the upper one is clicked.
    static void clickText(QListView& list, const QString& text)
    {
        clickRow(list, [&](const QModelIndex& index) { return index.data().toString() == text; });
    }
    // Goes from the action to the button the toolbar made for it, so that a test presses the real
    // button instead of triggering the action. An action that is not on the toolbar gives null,
    // which click() reports.
    static QToolButton* toolButton(ObjectViewWidget& view, int action)
    {
        return qobject_cast<QToolButton*>(view.toolBar()->widgetForAction(view.action(action)));
    }
    // The bindings of the project.
    static std::vector<Archive::ConstObjectPtr<InteractionBinding>> bindings()
    {
        std::vector<Archive::ConstObjectPtr<InteractionBinding>> found;
        // Probes ids 0 to 999 one by one, so the result is in ascending id order and a binding
        // with a higher id would not be counted.
        for (std::uint32_t id = 0; id < 1000; ++id)
            if (auto binding = Archive::findCommittedObject<InteractionBinding>(id))
                found.push_back(binding);
        return found;
    }

    // The pages' clicks from the list to a push button to active scene binding
    // with an Advance transform, ending on the summary.
    void makeAdvanceBinding(ConfigureInteractionBindingsHelper& helper)
    {
        click(toolButton(*helper.listPage()->objectView(), ObjectViewWidget::AddAction));
        // Each page check guards the clicks after it. It leaves only this function when it fails,
        // so the calling test still runs its own checks.
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        click(helper.summaryPage()->sourceCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        // Push Button leads straight back to the summary, while Active Scene below goes through
        // the provider page, where one of the spaces has to be picked.
        clickText(*helper.propertyPage()->view(), QStringLiteral("Push Button"));
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // Input and output share one property page; the card that was clicked decides which end of
        // the binding the next choice fills.
        click(helper.summaryPage()->sinkCard());
        clickText(*helper.propertyPage()->view(), QStringLiteral("Active Scene"));
        ASSERT_EQ(helper.getCurrentPage(), helper.providerPage());
        // The row is recognised by the space id in the second half of the pair under Qt::UserRole,
        // so the match does not depend on how the space is titled.
        clickRow(*helper.providerPage()->view(), [&](const QModelIndex& index) {
            return index.data(Qt::UserRole).value<InteractionPropertyProvider>().second == spaces[0];
        });
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        click(helper.summaryPage()->transformCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.transformPage());
        clickText(*helper.transformPage()->view(), QStringLiteral("Advance"));
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
        // On the transform's own page Finish accepts the options and returns to the summary. It
        // does not create the binding yet; that takes another press there.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
    }
};

// Finish is pressed three times with a different effect on each page: it accepts the transform,
// creates the binding inside the helper, and then hands the result to the project. The counts of
// the two undo stacks show at which press the project itself changes.
TEST_F(InteractionBindingsInProgram, APushButtonAdvancesTheScenesOfASpaceAfterOneUndoStep)
{
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    // Taken before the helper opens, because the fixture's setup may already have pushed steps;
    // later counts are compared with this base and not with zero.
    const int steps = project.count();
    ASSERT_TRUE(bindings().empty());
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        EXPECT_EQ(helper.title(), "Configure Interactions");
        ASSERT_EQ(helper.getCurrentPage(), helper.listPage());
        makeAdvanceBinding(helper);
        EXPECT_EQ(helper.summaryPage()->transformCard()->text(), "Advance");
        EXPECT_EQ(helper.finishButton()->text(), "Create interaction");
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.listPage());
        EXPECT_EQ(helper.listPage()->objectView()->view()->model()->rowCount(), 1);
        // At this point the new binding is one step on the helper's own stack while the project's
        // stack is still at `steps`. The project gets its step from the next Finish.
        EXPECT_EQ(helper.undoManager()->stack().count(), 1);
        EXPECT_EQ(project.count(), steps);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    ASSERT_EQ(project.count(), steps + 1);
    // text() counts from zero, so the newest entry has the old count as its index: with 3 steps
    // before and 4 after, it is text(3).
    EXPECT_EQ(project.text(steps), "Configure Interactions");
    auto made = bindings();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getSource(), pushButton());
    EXPECT_EQ(made[0]->getSink(), activeScene(0));
    // The cast gives null both for a missing transform and for one of another kind, so either
    // fails here.
    EXPECT_TRUE(std::dynamic_pointer_cast<const SceneAdvanceTransformDefinition>(made[0]->getTransform()));
    EXPECT_EQ(made[0]->validate(), 0u);
    // One undo has to take the whole binding away and one redo has to bring it back with the same
    // output. The bindings are looked up afresh each time, because `made` still holds the object
    // from before the undo.
    project.undo();
    EXPECT_TRUE(bindings().empty());
    project.redo();
    ASSERT_EQ(bindings().size(), 1u);
    EXPECT_EQ(bindings()[0]->getSink(), activeScene(0));
}

// The cards of the input type, the output type, the space and the option are
// taken by keys as by a click: each list page holds the focus as it opens,
// the arrows go to the card, and Return, Space, keypad Enter or Right open
// the next step. The binding made is the one the clicks make.
TEST_F(InteractionBindingsInProgram, TheListPagesCardsAreTakenByReturnSpaceEnterOrRight)
{
    // Home and Down to the wanted card of the page shown, on the widget the
    // program gave the focus, then the key that takes it.
    const auto take = [](QListView& list, const std::function<bool(const QModelIndex&)>& wanted, Qt::Key key,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus may arrive only after more events, so it is polled for up to ten seconds. The
        // test does not call setFocus() itself, as that would hide a page that opens without
        // focusing its list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &list; }, 10000))
            << "the list holds the focus as its page opens";
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Home);
        // Down is pressed at most as often as there are rows, so an unreachable card fails the
        // assertion below instead of looping for ever. With the wanted card in row 3, Home goes to
        // row 0 and three presses reach it.
        for (int press = 0; press < list.model()->rowCount(list.rootIndex()) && !wanted(list.currentIndex()); ++press)
            QTest::keyClick(focused, Qt::Key_Down);
        ASSERT_TRUE(wanted(list.currentIndex()));
        // The modifiers are there for the keypad: Qt reports its Enter key with KeypadModifier,
        // which tells it from the main keyboard.
        QTest::keyClick(focused, key, modifiers);
        QCoreApplication::processEvents();
    };
    // The predicate keeps its own copy of the name, so it does not depend on how long the argument
    // lives.
    const auto text = [](const QString& name) {
        return [name](const QModelIndex& index) { return index.data().toString() == name; };
    };
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        click(toolButton(*helper.listPage()->objectView(), ObjectViewWidget::AddAction));
        click(helper.summaryPage()->sourceCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        take(*helper.propertyPage()->view(), text(QStringLiteral("Push Button")), Qt::Key_Return);
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        click(helper.summaryPage()->sinkCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        // This is the same property page as for the input, opened a second time, so it has to take
        // the focus again and not just on first use.
        take(*helper.propertyPage()->view(), text(QStringLiteral("Active Scene")), Qt::Key_Space);
        ASSERT_EQ(helper.getCurrentPage(), helper.providerPage());
        take(
            *helper.providerPage()->view(),
            [&](const QModelIndex& index) {
                return index.data(Qt::UserRole).value<InteractionPropertyProvider>().second == spaces[0];
            },
            Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        click(helper.summaryPage()->transformCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.transformPage());
        take(*helper.transformPage()->view(), text(QStringLiteral("Advance")), Qt::Key_Right);
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
        // Three presses of Finish follow: the first accepts the transform, the second creates the
        // binding, the third ends the helper from its list page.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // A click on a disabled button does nothing, so this is asserted first; otherwise the
        // fault would show only later, as a missing binding.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    auto made = bindings();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getSource(), pushButton());
    EXPECT_EQ(made[0]->getSink(), activeScene(0));
    EXPECT_TRUE(std::dynamic_pointer_cast<const SceneAdvanceTransformDefinition>(made[0]->getTransform()));
}

// While the binding cannot be made, its disabled Finish says why in plain
// words, for each way a chosen pair falls short; a valid pair says nothing.
TEST_F(InteractionBindingsInProgram, ADisabledCreateSaysWhatIsMissing)
{
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        click(toolButton(*helper.listPage()->objectView(), ObjectViewWidget::AddAction));
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // Fetched once and followed through the whole test: the same label has to change its text
        // and visibility as the choices and pages change.
        QLabel* reason = helper.incompleteReasonLabel();
        ASSERT_NE(reason, nullptr);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_TRUE(reason->isVisible());
        EXPECT_EQ(reason->text(), "Choose an input and an output.");

        // Picks a property that belongs to a space for one end: the card, the property, then the
        // provider row with the id spaces[space]. It expects the provider page to open, which is
        // why Push Button is chosen without it further down.
        const auto chooseSpace = [&](bool source, const QString& property, std::size_t space) {
            click(source ? helper.summaryPage()->sourceCard() : helper.summaryPage()->sinkCard());
            clickText(*helper.propertyPage()->view(), property);
            ASSERT_EQ(helper.getCurrentPage(), helper.providerPage());
            clickRow(*helper.providerPage()->view(), [&](const QModelIndex& index) {
                return index.data(Qt::UserRole).value<InteractionPropertyProvider>().second == spaces[space];
            });
            ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        };
        chooseSpace(true, QStringLiteral("Active Scene"), 0);
        EXPECT_EQ(reason->text(), "Choose an output.");
        // Kept because the expected sentence quotes it. It stays right for all the cases below, as
        // they change only the output.
        const QString first = helper.summaryPage()->sourceCard()->text();
        EXPECT_TRUE(first.startsWith("Active Scene")) << "the reason names the input by its card";

        // `source` picks the end that is changed. `said` is either the full sentence or a pattern
        // with %1 for the input card's text and %2 for the output card's.
        struct Case
        {
            bool source;
            QString property;
            std::size_t space;
            QString said;
        };
        // Left as a pattern because the output card's text is known only once the case has made
        // its choice.
        const QString otherSpace = QStringLiteral("Each space has its own scenes, so %1 can never set %2. Choose an "
                                                  "output in the same space as the input.");
        // The cases share one helper, so each replaces the output of the one before while the
        // input stays the active scene of space 0. They pair it with the scene of space 1, then
        // with itself, then with an output that takes a level instead of a scene.
        const std::vector<Case> cases = {
            {false, QStringLiteral("Active Scene"), 1, otherSpace},
            {false, QStringLiteral("Active Scene"), 0,
             QStringLiteral("The input and the output are the same: choose another output.")},
            {false, QStringLiteral("Intensity Master"), 0,
             QStringLiteral("Choose an output that takes Scene, or an input that gives Level.")},
        };
        for (const Case& test : cases) {
            chooseSpace(test.source, test.property, test.space);
            // The two-argument arg() fills both markers in one pass, so a percent sign in the
            // first card's text cannot be taken for the second marker.
            const QString said = test.said.contains(QLatin1String("%2"))
                                     ? test.said.arg(first, helper.summaryPage()->sinkCard()->text())
                                     : test.said;
            EXPECT_FALSE(helper.finishButton()->isEnabled()) << test.property.toStdString();
            EXPECT_TRUE(reason->isVisible()) << test.property.toStdString();
            EXPECT_EQ(reason->text(), said) << test.property.toStdString();
        }

        // A push button to a space's scene needs a transform chosen first;
        // with one the pair is whole and nothing more is said.
        click(helper.summaryPage()->sourceCard());
        // Push Button returns to the summary without a provider page. Until chooseSpace replaces
        // it, the output is still the Intensity Master of the last case.
        clickText(*helper.propertyPage()->view(), QStringLiteral("Push Button"));
        chooseSpace(false, QStringLiteral("Active Scene"), 0);
        EXPECT_EQ(reason->text(), "On/Off cannot set Scene directly: choose how with the card above.");
        click(helper.summaryPage()->transformCard());
        clickText(*helper.transformPage()->view(), QStringLiteral("Advance"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_FALSE(reason->isVisible());
        // Created and kept: nothing is left to ask about when the helper closes.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.listPage());
        // The list page has no half-made binding, so the label must not linger there with text
        // from the summary.
        EXPECT_FALSE(reason->isVisible());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
}

// Run on a virtual display by the test below: the list page with a working
// and a broken binding, and the summary page of a new binding, grabbed from
// the screen.
TEST_F(InteractionBindingsInProgram, PagesGrabbedFromTheScreen)
{
    // The variable does two jobs: it marks the picture run and carries the path prefix for the
    // files written here. In an ordinary run it is empty and the test skips itself.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_INTERACTIONS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by InteractionBindingsPicture.TheListAndSummaryPagesShowTheirCards";
    // Both bindings are committed before the helper opens, so its list starts with a complete row
    // and one whose output is a default-constructed key. The second is the row whose red frame the
    // picture test counts.
    addBinding(pushButton(), activeScene(1));
    addBinding(digitalInput(0), InteractionPropertyKey());
    // The grab takes the screen, so whatever lies beyond its edge is lost; the top left corner
    // leaves the window the most room.
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // Becomes true once the work has gone past both grabs. It stays false when the helper did not
    // open or the places file could not be written.
    bool shot = false;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        // Gets one line per grab, in the order of the calls: x, y, width and height in global
        // coordinates. A part of 640 by 300 at (20, 120) gives "20 120 640 300". The picture test
        // matches lines to pictures by this order.
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        const auto grab = [&](QWidget* part, const char* name) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(part->window()));
            // An exposed window need not have finished painting, so half a second is left for its
            // contents to reach the screen.
            QTest::qWait(500);
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            // Window id 0 stands for the whole screen, so the picture is in screen coordinates and
            // `area` fits it without conversion.
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_FALSE(picture.isNull());
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32)
                            .save(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        };
        // The viewport holds the cards without the toolbar, so the colours counted later come from
        // the list itself.
        grab(helper.listPage()->objectView()->view()->viewport(), "list");
        makeAdvanceBinding(helper);
        grab(helper.summaryPage(), "summary");
        shot = true;
        // The summary still holds an unfinished binding, and nobody is there to answer a question
        // about it. This handler discards the working binding and goes back to the list itself,
        // which leaves the second Cancel below to act on the list page.
        helper.summaryPage()->setCancelHandler([&helper] {
            helper.editor().reset();
            helper.goBackToPage(ConfigureInteractionBindingsHelper::BindingsList);
            return false;
        });
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        helper.cancelButton()->click();
    });
    EXPECT_TRUE(shot);
}

// The outer half of a pair: it starts a virtual display, has PagesGrabbedFromTheScreen run on it
// with the variable set, and judges the files left behind. A plain TEST is enough, since this half
// needs no project or engine of its own.
TEST(InteractionBindingsPicture, TheListAndSummaryPagesShowTheirCards)
{
    // Ends the recursion: in the picture run the variable is set, so this test does not start a
    // further display and run.
    if (!qEnvironmentVariable("KIVORRA_TEST_INTERACTIONS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    // The start of each file name, so the run leaves files such as interactions-list.png and
    // interactions-places in the temporary directory.
    const QString prefix = pictures.file(QStringLiteral("interactions-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_INTERACTIONS_PICTURE"), prefix,
                                            QStringLiteral("InteractionBindingsInProgram.PagesGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    // Has to keep the order of the grab calls, because places[0] is used for the first name and
    // places[1] for the second.
    const std::array<const char*, 2> names{"list", "summary"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QImage picture(prefix + QString::fromLatin1(names[i]) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i];
        // Cuts off what reached beyond the screen, so no pixel outside the picture is read. What
        // remains must still be more than 200 by 100 pixels.
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 200) << names[i];
        ASSERT_GT(area.height(), 100) << names[i];
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
    }
    // The broken binding's frame in the error colour (#d62e2e) on the list.
    const QImage list(prefix + QStringLiteral("list.png"));
    const QRect area = places[0].intersected(list.rect());
    int red = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour(list.pixel(x, y));
            // Tests a range and not one exact value, since smoothed edges blend the colour with
            // its surroundings. #d62e2e is 214, 46, 46 and counts; a pale mix such as 230, 150,
            // 150 does not.
            red += colour.red() > 200 && colour.green() < 90 && colour.blue() < 90 ? 1 : 0;
        }
    EXPECT_GT(red, 40) << "the broken binding's red frame";
}

} // namespace InteractionBindingsInProgramTestFile
