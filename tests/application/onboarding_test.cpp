/*
 * Checks how a new user is led through the application: the tour, the walkthroughs on offer, the
 * suggestion cards of the home page, the support buttons and the tool tip bubble. Most tests open
 * a real main window through Window, call newProject(), change the project by committed edits or
 * by posted events, and then read the library models, the executor or the widgets. Whatever is
 * posted takes effect in settle(), so state that depends on events is read after it. The seen
 * flags live in settings that outlast a single test, so tests mark the tour seen before opening a
 * project, or put the flag back when they end. The sort model, support button and bubble tests
 * need no engine and build their objects directly.
 */
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/program_suggestions.h"
#include "appengine/guidance/suggestion.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/walkthrough/program_walkthroughs.h"
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_sort_filter_model.h"
#include "appengine/walkthrough/walkthrough_step.h"
#include "appengine/walkthrough/walkthrough_steps.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/recording_desktop_opener.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_model.h"
#include "models/suggestion_sort_model.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/shell_test_app.h"
#include "pellin_widgets/state_action.h"
#include "widgets/home_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/vesko_plan_view.h"
#include "widgets/walkthrough_overlay.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace OnboardingTestFile {

// Runs the event loop by hand until queued work has had its turn. Handling one event can post
// another, so a single pass could return too early; three passes cover short chains. Deferred
// deletes are sent by name because processEvents() does not deliver those of deleteLater() calls
// made outside a running event loop.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The main window shown, its engine hooked to the shell, no project yet.
struct Window
{
    // The layout has to exist before the shell is hooked to the engine and the window is shown.
    Window()
        : engine(fixture.make())
        , gui(engine.gui())
        , shell(ShellTest::app())
    {
        gui.createLayout();
        AppTest::hookShellToEngine(shell, engine);
        gui.resize(1200, 760);
        gui.show();
        // Kept in a field for the test to assert on, since a constructor cannot use the ASSERT
        // macros, which return from the function.
        exposed = QTest::qWaitForWindowExposed(&gui);
    }
    // Runs while all members still exist: the executor stops first so that no walkthrough is
    // running while its project closes, and settle() clears what closing has posted before the
    // window hides.
    ~Window()
    {
        engine.walkthroughExecutor().stop();
        closeProject();
        settle();
        gui.hide();
    }
    // Returns false with no handlers attached if the shell made no project. Otherwise the handlers
    // are attached to the database that is current now, so this has to follow shell.newProject().
    // If the tour is not yet marked seen, it is running when this returns.
    bool newProject()
    {
        if (!shell.newProject())
            return false;
        handlers.attach(&engine, Archive::getCurrentDatabase());
        gui.showWorkspace();
        settle();
        return true;
    }
    // Also runs with no project open, as the destructor calls it in every case, even after a test
    // has closed its project itself.
    void closeProject()
    {
        // The answer is scripted before closing, so that a question about unsaved changes is
        // answered without a user. Assigning the list drops answers left from before.
        shell.script().answers = {QMessageBox::Discard};
        // The handlers let go of the database before the shell closes it.
        handlers.clear();
        shell.closeProject();
        settle();
    }
    // Gives the row in the library itself, not in the sorted view of the home page, where the same
    // suggestion can stand elsewhere. Returns -1 if no row carries the id, so callers assert on it
    // before using it as a row.
    int rowOf(const QUuid& suggestion) const
    {
        SuggestionLibrary& library = engine.suggestionLibrary();
        for (int row = 0; row < library.rowCount(); ++row)
            if (library.index(row).data(SuggestionLibrary::UuidRole).toUuid() == suggestion)
                return row;
        return -1;
    }
    // One entry per walkthrough in row order, read from the item flags as a view would read them.
    // With no rows the result is empty, so comparing it with eight times false also checks the
    // number of rows.
    std::vector<bool> availability() const
    {
        std::vector<bool> available;
        WalkthroughLibrary& library = engine.walkthroughLibrary();
        for (int row = 0; row < library.rowCount(); ++row)
            available.push_back(library.flags(library.index(row)).testFlag(Qt::ItemIsEnabled));
        return available;
    }

    // Declared first because engine, gui and the constructor body all draw on it. Members go in
    // reverse order, so handlers is destroyed before the fixture.
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine;
    VeskoGui& gui;
    ShellTest::TestApp& shell;
    AppTest::ChangeHandlerHookup handlers;
    bool exposed = false;
};

// Adds the object in an edit of its own and returns the id it was given, which removeObject()
// takes later. The libraries follow the commit directly: tests read the new availability or state
// right after this call, without settle().
Archive::ObjectId addObject(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object)
{
    Archive::EditContext edit(0);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(array, id, Archive::PointerBase(object));
    edit.commit();
    return id;
}

// Takes the object back out in a second, separate edit. The id has to be one that is still in the
// array.
void removeObject(Archive::ArrayId array, Archive::ObjectId id)
{
    Archive::EditContext edit(0);
    Archive::removeObject(array, Archive::get(array, id));
    edit.commit();
}

// The tests of this process start as a user who has seen the tour; a test
// that resets the seen flags leaves them so again, whatever its outcome.
struct TourSeenAgainAfterwards
{
    // Refers to settings owned by the window's engine, so the guard has to be declared after the
    // Window: it is then destroyed first, while the settings still exist.
    VersionedSettings& settings;
    // A destructor runs on a failed ASSERT too, which leaves the test early by a return.
    ~TourSeenAgainAfterwards() { markWalkthroughSeen(settings, ProgramWalkthroughs::guiTour()); }
};

// The tour is marked seen as it starts, not as it ends: the flag is checked while the executor
// still runs. That is why stopping after the second step is enough to keep it from starting with
// the next project.
TEST(Onboarding, TheTourStartsOnTheFirstActivationOnlyAndDrawsItsBubble)
{
    Window window;
    ASSERT_TRUE(window.exposed);
    const TourSeenAgainAfterwards restore{window.engine.walkthroughSettings()};
    // Has to come before newProject(), which is where the flag decides whether the tour starts.
    resetWalkthroughsSeen(window.engine.walkthroughSettings());
    ASSERT_TRUE(window.newProject());
    WalkthroughExecutor& executor = window.engine.walkthroughExecutor();
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->title(), "Tour the UI");
    EXPECT_TRUE(executor.sequence()->isNavigable());
    EXPECT_TRUE(isWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour()));
    WalkthroughOverlay* overlay = window.gui.walkthroughOverlay();
    EXPECT_TRUE(overlay->isVisible());
    // A null highlight would mean that the overlay is shown without pointing at a widget.
    EXPECT_FALSE(overlay->highlight().isNull());
    EXPECT_EQ(executor.text(), "Canvas");
    executor.next();
    EXPECT_EQ(executor.text(), "Browser");
    executor.stop();
    EXPECT_FALSE(overlay->isVisible());
    window.closeProject();

    ASSERT_TRUE(window.newProject());
    EXPECT_FALSE(executor.isRunning());
}

TEST(Onboarding, WalkthroughsAreAvailableOnlyInTheSelectStateOfAnOpenProject)
{
    Window window;
    // Without this the tour could start with the new project, and the last check, that no
    // walkthrough runs, would fail for the wrong reason.
    markWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
    // The rows are there even with no project; being unavailable shows in their flags, not in
    // their number.
    EXPECT_EQ(window.engine.walkthroughLibrary().rowCount(), 8);
    EXPECT_EQ(window.availability(), std::vector<bool>(8, false));
    ASSERT_TRUE(window.newProject());
    WalkthroughLibrary& library = window.engine.walkthroughLibrary();
    EXPECT_TRUE(library.isAvailable(ProgramWalkthroughs::addSpace()));
    EXPECT_FALSE(library.isAvailable(ProgramWalkthroughs::addFixture()));

    QSignalSpy changed(&library, &QAbstractItemModel::dataChanged);
    // The fixture walkthrough needs a fixture type in the project, and a new project has none.
    // Adding a FixtureModel to array 34 makes it available, and removing that object takes this
    // back.
    const Archive::ObjectId model = addObject(34, std::make_shared<FixtureModel>());
    EXPECT_TRUE(library.isAvailable(ProgramWalkthroughs::addFixture()));
    EXPECT_GE(changed.count(), 1);
    removeObject(34, model);
    EXPECT_FALSE(library.isAvailable(ProgramWalkthroughs::addFixture()));

    // Painting a space leaves the selection mode: nothing may start.
    ASSERT_NE(window.gui.painterPanel(), nullptr);
    QAction* paintSpace = window.gui.painterPanel()->spacePainterAction();
    ASSERT_NE(paintSpace, nullptr);
    paintSpace->trigger();
    settle();
    EXPECT_EQ(window.availability(), std::vector<bool>(8, false));
    // The event is made with new because postEvent() takes ownership and deletes it after
    // delivery. The walkthrough asked for was available before painting began, so the mode alone
    // is what holds it back.
    QCoreApplication::postEvent(&window.engine, new StartWalkthroughEvent(ProgramWalkthroughs::addSpace()));
    settle();
    EXPECT_FALSE(window.engine.walkthroughExecutor().isRunning());
}

// What a listener reads as each row of the walkthroughs and of the
// suggestions is told as changed, in the order told.
struct ToldRows
{
    // One dataChanged signal: its first and last row, both included, and the value read for the
    // first row.
    struct Told
    {
        int first = -1;
        int last = -1;
        QVariant value;
    };

    // Calls read inside the signal, so each value is what a listener sees at that moment and not
    // what the row has become by the end of the test. Signals sent before construction are missed,
    // which lets a test open its project first and record only what follows.
    ToldRows(QAbstractItemModel& model, std::function<QVariant(int row)> read)
    {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [this, read](const QModelIndex& first, const QModelIndex& last) {
                             told.push_back({first.row(), last.row(), read(first.row())});
                         });
    }
    // Finds the signals whose range covers the row: one for rows 2 to 5 counts for row 3. Its
    // value is still that of row 2, so it speaks for the row asked about only if the range starts
    // there.
    std::vector<Told> ofRow(int row) const
    {
        std::vector<Told> found;
        for (const Told& one : told)
            if (one.first <= row && row <= one.last)
                found.push_back(one);
        return found;
    }

    // The receiver of the connection. The connected function uses this object, and the connection
    // ends when the context is destroyed with it.
    QObject context;
    std::vector<Told> told;
};

// Returns -1 if no row carries the id. The row is looked up by id so that the tests do not depend
// on the order of the library.
int walkthroughRow(WalkthroughLibrary& library, const QUuid& walkthrough)
{
    for (int row = 0; row < library.rowCount(); ++row)
        if (library.index(row).data(WalkthroughLibrary::UuidRole).toUuid() == walkthrough)
            return row;
    return -1;
}

// Switches the fixture painter on and off, which leaves the select state and returns to it, and
// counts the signals for one walkthrough and for the card that offers it.
TEST(Onboarding, LeavingAndReenteringTheSelectionModeTellsEachWalkthroughAndCardOnceWithItsNewState)
{
    Window window;
    markWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
    ASSERT_TRUE(window.newProject());
    WalkthroughLibrary& walkthroughs = window.engine.walkthroughLibrary();
    SuggestionLibrary& suggestions = window.engine.suggestionLibrary();
    const int spaceWalkthrough = walkthroughRow(walkthroughs, ProgramWalkthroughs::addSpace());
    const int spaceCard = window.rowOf(ProgramSuggestions::addSpace());
    ASSERT_GE(spaceWalkthrough, 0);
    ASSERT_GE(spaceCard, 0);
    ASSERT_TRUE(walkthroughs.isAvailable(ProgramWalkthroughs::addSpace()));
    const ToldRows toldWalkthroughs(walkthroughs, [&walkthroughs](int row) {
        return QVariant(walkthroughs.flags(walkthroughs.index(row)).testFlag(Qt::ItemIsEnabled));
    });
    // A card's WalkthroughRole holds the id of the walkthrough it can start now, and a null id
    // while that walkthrough is unavailable.
    const ToldRows toldCards(suggestions, [&suggestions](int row) {
        return suggestions.index(row).data(SuggestionLibrary::WalkthroughRole);
    });

    VeskoStateMachine& modes = window.engine.services().stateMachine();
    modes.postEvent(new ActivateFixturePainterEvent);
    settle();
    // Confirms that the mode was really left; otherwise the counts below would say nothing about
    // the change.
    ASSERT_FALSE(modes.selectState()->active());
    modes.postEvent(new DeactivateFixturePainterEvent);
    settle();
    ASSERT_TRUE(modes.selectState()->active());

    // Told as it went and as it came back, each time with what it is then.
    const std::vector<ToldRows::Told> walkthrough = toldWalkthroughs.ofRow(spaceWalkthrough);
    // One signal for leaving and one for returning. More than two would mean that the row was told
    // without a change or told twice for one.
    ASSERT_EQ(walkthrough.size(), 2u);
    EXPECT_EQ(walkthrough[0].value, QVariant(false));
    EXPECT_EQ(walkthrough[1].value, QVariant(true));
    const std::vector<ToldRows::Told> card = toldCards.ofRow(spaceCard);
    ASSERT_EQ(card.size(), 2u);
    EXPECT_EQ(card[0].value.toUuid(), QUuid());
    EXPECT_EQ(card[1].value.toUuid(), ProgramWalkthroughs::addSpace());
    // One card at a time, and only the cards that offer a walkthrough.
    for (const ToldRows::Told& told : toldCards.told) {
        EXPECT_EQ(told.first, told.last);
        EXPECT_FALSE(suggestions.suggestionAt(told.first)->walkthroughId().isNull());
    }
}

// Follows one row through three edits. The first fixture type turns it from false to true and
// gives one signal; adding a second and removing it again leaves one type in place, so the count
// stays at 1.
TEST(Onboarding, AWalkthroughRowIsToldOnlyWhenItsAvailabilityChanges)
{
    Window window;
    markWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
    ASSERT_TRUE(window.newProject());
    WalkthroughLibrary& walkthroughs = window.engine.walkthroughLibrary();
    const int fixtureWalkthrough = walkthroughRow(walkthroughs, ProgramWalkthroughs::addFixture());
    ASSERT_GE(fixtureWalkthrough, 0);
    const ToldRows told(walkthroughs, [&walkthroughs](int row) {
        return QVariant(walkthroughs.flags(walkthroughs.index(row)).testFlag(Qt::ItemIsEnabled));
    });
    addObject(34, std::make_shared<FixtureModel>());
    ASSERT_EQ(told.ofRow(fixtureWalkthrough).size(), 1u);
    EXPECT_EQ(told.ofRow(fixtureWalkthrough)[0].value, QVariant(true));
    // A second fixture type leaves it available: nothing to tell.
    const Archive::ObjectId second = addObject(34, std::make_shared<FixtureModel>());
    EXPECT_EQ(told.ofRow(fixtureWalkthrough).size(), 1u);
    removeObject(34, second);
    EXPECT_EQ(told.ofRow(fixtureWalkthrough).size(), 1u);
    EXPECT_TRUE(walkthroughs.isAvailable(ProgramWalkthroughs::addFixture()));
}

TEST(Onboarding, SuggestionsFollowTheProjectAndIgnoringOneHereIsOneUndoableEdit)
{
    Window window;
    markWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
    SuggestionLibrary& library = window.engine.suggestionLibrary();
    // Unlike the walkthroughs, suggestions have no rows at all until a project is open.
    EXPECT_EQ(library.rowCount(), 0);
    ASSERT_TRUE(window.newProject());
    ASSERT_EQ(library.rowCount(), 7);
    const int space = window.rowOf(ProgramSuggestions::addSpace());
    ASSERT_GE(space, 0);
    EXPECT_EQ(library.state(space), SuggestionState::Open); // only the first space
    // The new project already has one space and the card is still open, so this second one is what
    // turns it to done.
    auto second = std::make_shared<Space>();
    addObject(45, second);
    EXPECT_EQ(library.state(space), SuggestionState::Done);

    auto* home = window.gui.findChild<HomeWidget*>();
    ASSERT_NE(home, nullptr);
    QListView* view = home->suggestions()->view();
    QAbstractItemModel* sorted = view->model();
    // Row 0 of the sorted view is the first open suggestion, now that the space card is done and
    // sorted behind it.
    const QModelIndex fixture = sorted->index(0, 0);
    EXPECT_EQ(fixture.data().toString(), "Add a fixture");
    QUndoStack* stack = window.engine.services().undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    // Counted just before the menu is used, so that adding the space does not enter into the
    // result.
    const int steps = stack->count();
    home->suggestions()->showContextMenu(fixture, view->mapToGlobal(QPoint(10, 10)));
    QMenu* menu = home->suggestions()->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[1]->text(), "Ignore in this project");
    menu->actions()[1]->trigger();
    menu->close();
    settle();
    EXPECT_EQ(stack->count(), steps + 1);
    // Looked up anew because the index used for the menu belongs to the sorted view, not to the
    // library.
    const int fixtureRow = window.rowOf(ProgramSuggestions::addFixture());
    EXPECT_EQ(library.state(fixtureRow), SuggestionState::Ignored);
    // The sorted view: open, then done, then ignored, each in rebuild order.
    std::vector<int> states;
    // Compares the states as numbers, so it relies on the values of SuggestionState rising from
    // open over done to ignored.
    for (int row = 0; row < sorted->rowCount(); ++row)
        states.push_back(sorted->index(row, 0).data(SuggestionLibrary::StateRole).toInt());
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
    EXPECT_EQ(states.back(), int(SuggestionState::Ignored));
    stack->undo();
    EXPECT_EQ(library.state(fixtureRow), SuggestionState::Open);
}

// Sorts by state and keeps the source order among equals: b and d have state 0, c and f have 1, a
// and e have 3, which gives b, d, c, f, a, e. The order of the names alone would give a different
// result.
TEST(SuggestionSortModel, OpenThenDoneThenIgnoredEachInSourceOrder)
{
    QStandardItemModel source;
    for (const auto& [name, state] :
         std::vector<std::pair<const char*, int>>{{"a", 3}, {"b", 0}, {"c", 1}, {"d", 0}, {"e", 3}, {"f", 1}}) {
        auto* item = new QStandardItem(QString::fromLatin1(name));
        item->setData(state, SuggestionSortModel::StateRole);
        // The model takes ownership of the item.
        source.appendRow(item);
    }
    SuggestionSortModel sorted(&source);
    QStringList order;
    for (int row = 0; row < sorted.rowCount(); ++row)
        order << sorted.index(row, 0).data().toString();
    EXPECT_EQ(order, (QStringList{"b", "d", "c", "f", "a", "e"}));
    QStandardItemModel other;
    sorted.setSourceModel(&other); // the source stays
    EXPECT_EQ(sorted.sourceModel(), &source);
}

// The links given to the widget, and the row, column and text of each button they should produce.
struct GridCase
{
    SupportWidget::Links links;
    std::vector<std::tuple<int, int, QString>> cells;
};

// Buttons are placed by counting those present: number i, from 0, goes to row i / 2 and column i %
// 2. Without a mail address, Online Support becomes number 2 and moves from (1, 1) to (1, 0),
// leaving no gap.
TEST(SupportWidget, TheButtonsFillTwoColumnsRowByRowLeavingOutMissingLinks)
{
    const QUrl manual(QStringLiteral("https://manual.example.com/"));
    const QUrl support(QStringLiteral("https://support.example.com/"));
    const std::vector<GridCase> cases = {
        {{manual, QStringLiteral("help@example.com"), support},
         {{0, 0, "Walkthroughs"}, {0, 1, "Online Manual"}, {1, 0, "Send Feedback"}, {1, 1, "Online Support"}}},
        {{manual, QString(), support}, {{0, 0, "Walkthroughs"}, {0, 1, "Online Manual"}, {1, 0, "Online Support"}}},
        {{QUrl(), QStringLiteral("help@example.com"), support},
         {{0, 0, "Walkthroughs"}, {0, 1, "Send Feedback"}, {1, 0, "Online Support"}}},
        {{QUrl(), QString(), QUrl()}, {{0, 0, "Walkthroughs"}}},
    };
    for (const GridCase& test : cases) {
        SupportWidget widget(test.links, [] {});
        widget.ensurePolished();
        // The loop below looks only at the expected cells, so the count is what catches a button
        // too many.
        EXPECT_EQ(widget.grid()->count(), int(test.cells.size()));
        for (const auto& [row, column, text] : test.cells) {
            QLayoutItem* item = widget.grid()->itemAtPosition(row, column);
            ASSERT_NE(item, nullptr) << row << "," << column;
            auto* button = qobject_cast<QPushButton*>(item->widget());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), text);
        }
    }
    SupportWidget full(cases[0].links, [] {});
    // The list of link buttons leaves out Walkthroughs, so index 1 is Send Feedback. The plain
    // address has become a mailto link.
    EXPECT_EQ(full.urlButtons()[1]->url(), QUrl(QStringLiteral("mailto:help@example.com")));
}

TEST(SupportWidget, ALinkNoProgramCouldOpenSaysSoOverTheWindowWithItsAddress)
{
    // A desktop where no browser or mail program starts.
    AppTest::RecordingDesktopOpener desktop(false);
    const QUrl manual(QStringLiteral("https://manual.example.com/kivorra/"));
    QWidget window;
    // The window is the parent and deletes the widget, so the test must not.
    auto* widget = new SupportWidget({manual, QStringLiteral("help@example.com"), QUrl()}, [] {}, &window);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(widget->failureMessage(), nullptr);
    SupportWidget::UrlButton* online = widget->urlButtons().at(0);
    ASSERT_EQ(online->text(), QStringLiteral("Online Manual"));
    // Presses the button by keyboard here and by mouse further down, so both ways are covered.
    online->setFocus();
    QTest::keyClick(online, Qt::Key_Space);
    // The opener records the address even though it reports failure: it was tried exactly once
    // before the message appeared.
    EXPECT_EQ(desktop.opened, QList<QUrl>{manual});
    QMessageBox* said = widget->failureMessage();
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->isVisible());
    EXPECT_TRUE(said->text().contains(manual.toString())) << said->text().toStdString();
    // Mail says the address to write to, in a message of its own.
    QTest::mouseClick(widget->urlButtons().at(1), Qt::LeftButton);
    // Lets a message given up by the second click be deleted. The message is then fetched again,
    // as the earlier pointer may no longer be valid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(widget->failureMessage(), nullptr);
    EXPECT_TRUE(widget->failureMessage()->text().contains(QStringLiteral("help@example.com")));
    // The reader needs the bare address, without the scheme that the button's link carries.
    EXPECT_FALSE(widget->failureMessage()->text().contains(QStringLiteral("mailto")));
    widget->failureMessage()->close();
}

// Compares size hints, so the bubble is never shown. Each change is measured against the plain
// bubble: a description may add height only, a title width only.
TEST(WalkthroughToolTip, ALongTitleWidensTheBubbleAndALongDescriptionWraps)
{
    WalkthroughToolTip bubble;
    bubble.setTitle(QStringLiteral("Add a fixture"));
    bubble.setText(QStringLiteral("Click Fixtures."));
    bubble.setProgress(0, 5);
    const QSize plain = bubble.sizeHint();
    bubble.setDescription(QString(QStringLiteral("A rather long description of the step. ")).repeated(8));
    const QSize described = bubble.sizeHint();
    EXPECT_EQ(described.width(), plain.width()); // wraps, never widens
    EXPECT_GT(described.height(), plain.height());
    bubble.setDescription(QString());
    // Clearing the description has to bring back the exact first size; an empty line left in the
    // layout would show as extra height.
    EXPECT_EQ(bubble.sizeHint(), plain); // no height, no spacing
    bubble.setTitle(QString(QStringLiteral("A very long walkthrough title ")).repeated(4));
    EXPECT_GT(bubble.sizeHint().width(), plain.width());
    EXPECT_EQ(bubble.sizeHint().height(), plain.height());
}

TEST(WalkthroughSteps, DropsAnywhereButThePatchViewAreSwallowedAndEndTheWalkthrough)
{
    Window window;
    markWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
    ASSERT_TRUE(window.newProject());
    // Made without the executor, so the test passes the drops to eventHook() itself and listens to
    // the signals of the step.
    auto step = WalkthroughSteps::dropFixturesOnPatch(window.engine.walkthroughServices());
    ASSERT_NE(step->widget(), nullptr);
    QSignalSpy cancelled(step.get(), &WalkthroughStep::cancelled);
    QSignalSpy completed(step.get(), &WalkthroughStep::completed);
    QMimeData data;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The viewport is the widget of a scrolling view that receives its drops.
    QWidget* plan = window.gui.planView()->viewport();
    // True means that the event is swallowed and does not reach the plan. The step reports
    // cancelled and not completed.
    EXPECT_TRUE(step->eventHook(plan, &drop));
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(completed.count(), 0);
    // False lets the drop through to the step's own widget, which still has to handle it, and the
    // step counts as completed.
    EXPECT_FALSE(step->eventHook(step->widget(), &drop));
    EXPECT_EQ(completed.count(), 1);
}

// The step reports cancelled from the event loop and not while it is being made. Nobody can be
// connected to it during construction, so a signal sent then would be lost; the spy, connected
// afterwards, still gets it.
TEST(WalkthroughSteps, AStepWhoseWidgetIsMissingEndsTheWalkthroughOnceTheLoopIsBack)
{
    Window window;
    markWalkthroughSeen(window.engine.walkthroughSettings(), ProgramWalkthroughs::guiTour());
    // No project: no scene tagging helper, so nothing to point at.
    auto step = WalkthroughSteps::selectScene(window.engine.walkthroughServices());
    EXPECT_EQ(step->widget(), nullptr);
    QSignalSpy cancelled(step.get(), &WalkthroughStep::cancelled);
    EXPECT_EQ(cancelled.count(), 0);
    settle();
    EXPECT_EQ(cancelled.count(), 1);
}

// Enabled rows come before disabled ones, and within each group the numbers in titles count as
// numbers: Step 2 comes before Step 10, where comparing by character would put 1 before 2 and turn
// them round.
TEST(WalkthroughSortFilterModel, EnabledRowsComeFirstEachInNaturalOrderOfTheTitles)
{
    QStandardItemModel source;
    for (const auto& [title, enabled] : std::vector<std::pair<const char*, bool>>{{"Step 10", true},
                                                                                  {"Tour the UI", false},
                                                                                  {"Step 2", true},
                                                                                  {"Add a scene", false},
                                                                                  {"Add a fixture", true}}) {
        auto* item = new QStandardItem(QString::fromLatin1(title));
        // Sets the flags outright, so the enabled flag is the only difference between the two
        // kinds of row.
        item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::ItemNeverHasChildren);
        source.appendRow(item);
    }
    WalkthroughSortFilterModel sorted;
    sorted.setSourceModel(&source);
    QStringList order;
    for (int row = 0; row < sorted.rowCount(); ++row)
        order << sorted.index(row, 0).data().toString();
    EXPECT_EQ(order, (QStringList{"Add a fixture", "Step 2", "Step 10", "Add a scene", "Tour the UI"}));
}

TEST(Walkthroughs, ResettingTheSeenFlagsStartsTheTourAgainAndUnknownStartsAreIgnored)
{
    Window window;
    VersionedSettings& settings = window.engine.walkthroughSettings();
    const TourSeenAgainAfterwards restore{settings};
    markWalkthroughSeen(settings, ProgramWalkthroughs::guiTour());
    // Reads the stored key by its full spelling. Marking and asking could agree with each other
    // under a changed key, but flags already saved by users would then no longer be found.
    EXPECT_EQ(settings.value(QStringLiteral("Walkthrough/{9d1f2a2d-f578-429b-8c94-90e72396dbf6}/Seen")).toBool(), true);
    resetWalkthroughsSeen(settings);
    EXPECT_FALSE(isWalkthroughSeen(settings, ProgramWalkthroughs::guiTour()));
    // Not available without a project: neither started nor marked seen.
    window.engine.startWalkthrough(ProgramWalkthroughs::addSpace());
    // The executor is read without settle() because startWalkthrough() is called directly here,
    // not through a posted event.
    EXPECT_FALSE(window.engine.walkthroughExecutor().isRunning());
    EXPECT_FALSE(isWalkthroughSeen(settings, ProgramWalkthroughs::addSpace()));
}

} // namespace OnboardingTestFile
