// A fixture card of the browser dragged onto the patch grid in the running
// application (offscreen: the drag runner delivers the platform's drag
// events to the grid), as a user walks it: three fixtures of one type, the
// Art-Net universe shown with the grid's hint over it, a rename typed into
// the properties panel's Name field and left there with the field focused,
// then another fixture's card pressed, the pointer moved onto channel 1 and
// let go. A quick hand, or a busy moment after the press, gives the list a
// single move from the card to the grid: the drag starts from that one move,
// and the rename the press ended is kept.

#include "appengine/services/vesko_preferences.h"
#include "application/patch_project.h"
#include "commands/operations/fixture_creation_operations.h"
#include "operations/fixture_creation.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/popover_widget_action.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/fixture_painter.h"
#include "style/card_button.h"
#include "style/drag_runner.h"
#include "style/fixture_id_mime_data.h"
#include "style/vesko_tab_widget.h"
#include "widgets/browser.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/selection_context_widget.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace CardDragOntoPatchInProgramTestFile {

class CardDragOntoPatchInProgram : public AppTest::PatchProject
{
protected:
    bool showsWindow() const override { return true; }

    // As the program does, the engine's after-commit step runs after every
    // commit, so that the browser, the panel and the grid follow each edit.
    void SetUp() override
    {
        PatchProject::SetUp();
        if (HasFatalFailure())
            return;
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
        dialogs = &ShellTest::app().script();
        makeThreeBars();
        if (HasFatalFailure())
            return;
        showPatchPageOf(artNet);
        if (HasFatalFailure())
            return;
        showBrowserFixtures();
    }

    // Three bars (12 channels at one patch point) placed in the room, patched nowhere.
    void makeThreeBars()
    {
        TarnelOperations::FixtureSettings settings;
        ASSERT_TRUE(VeskoOperations::prepareFixtureCreation(barKey(), settings));
        settings.userNumber = UsageTracker::peekUserNumber(Fixture::_getArrayId());
        TarnelOperations::FixtureInstanceSettings place;
        place.spaceId = room;
        edit([&](TimelineBuilder::Operations& operations) {
            const auto made = TarnelOperations::createFixtures({QPoint(150, 150), QPoint(250, 150), QPoint(350, 150)},
                                                               settings, place, {}, operations);
            for (const auto& entry : made.fixtures)
                bars.push_back(entry.fixtureId);
        });
        settle();
        ASSERT_EQ(bars.size(), 3u);
        std::sort(bars.begin(), bars.end());
    }

    // The panel below the plan opened to a working height, as a user drags
    // it, its Patch tab clicked and the universe's card clicked.
    void showPatchPageOf(std::uint32_t universe)
    {
        QWidget* panel = engine->gui().selectionContext();
        for (QWidget* parent = panel->parentWidget(); parent; panel = parent, parent = parent->parentWidget()) {
            if (auto* splitter = qobject_cast<QSplitter*>(parent)) {
                QList<int> sizes = splitter->sizes();
                const int index = splitter->indexOf(panel);
                if (index > 0 && sizes[index] < 400) {
                    sizes[index - 1] -= 400 - sizes[index];
                    sizes[index] = 400;
                    splitter->setSizes(sizes);
                }
                break;
            }
        }
        settle();
        VeskoTabWidget& tabs = *engine->gui().selectionContext()->tabWidget();
        QTabBar& bar = *tabs.tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tabs.indexOf(&page())).center());
        settle();
        ASSERT_EQ(tabs.currentWidget(), &page());
        PatchUniverseListView& list = *page().universeList();
        const QModelIndex card = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(universe));
        ASSERT_TRUE(card.isValid());
        list.scrollTo(card);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(card).center());
        settle();
        ASSERT_EQ(engine->patchModel().universeId(), std::int32_t(universe));
    }

    // The browser shown, as its menu entry shows it, on its Fixtures tile.
    void showBrowserFixtures()
    {
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        settle();
        Browser& browser = *engine->gui().browser();
        browser.tileAction(Browser::Fixtures)->trigger();
        settle();
        ASSERT_TRUE(list()->isVisible());
    }

    PatchWidget& page() const { return *engine->gui().selectionContext()->pages().patch; }
    PatchView& view() const { return *page().view(); }
    QWidget* grid() const { return view().viewport(); }
    QListView* list() const { return engine->gui().browser()->view(Browser::Fixtures); }
    FixturePropertyWidget* fixtureView() const
    {
        return engine->gui().propertiesPanel()->findChild<FixturePropertyWidget*>();
    }

    QModelIndex cardOf(std::uint32_t fixture) const
    {
        const QAbstractItemModel& rows = *list()->model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt() == fixture)
                return rows.index(row, 0);
        return {};
    }
    QPoint onCard(std::uint32_t fixture) const
    {
        const QModelIndex card = cardOf(fixture);
        EXPECT_TRUE(card.isValid()) << "no card for fixture " << fixture;
        list()->scrollTo(card);
        return list()->visualRect(card).center();
    }
    void clickCardOf(std::uint32_t fixture)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, onCard(fixture));
        settle();
    }
    // A click into the panel's Name field, Ctrl+A and the text typed, with
    // Return or without it (the field keeps the focus).
    void typeName(const QString& name, bool pressReturn)
    {
        FixturePropertyWidget* panel = fixtureView();
        ASSERT_NE(panel, nullptr);
        QLineEdit* field = panel->nameEdit();
        ASSERT_TRUE(field->isVisible());
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, name);
        if (pressReturn)
            QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    // The centre of a channel's cell in grid coordinates.
    QPoint cell(int channel) const
    {
        return view().grid().cellRect(channel).center() - view().scrollContext().scrollOffset;
    }

    // The card pressed, the pointer moved in the given steps (list
    // coordinates, the button held) and let go at the last; a drag that
    // starts is delivered onto the channel as the platform delivers it.
    // How many drags started.
    int dragCard(std::uint32_t fixture, int channel, const std::vector<QPoint>& steps)
    {
        return dragFrom(*list(), onCard(fixture), channel, steps);
    }
    int dragFrom(QListView& from, const QPoint& pressed, int channel, const std::vector<QPoint>& steps)
    {
        int started = 0;
        DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
            ++started;
            draggedOne = qobject_cast<const FixtureIdMimeData*>(drag.mimeData()) != nullptr;
            QDragEnterEvent enter(cell(channel), actions, drag.mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(grid(), &enter);
            QDragMoveEvent move(cell(channel), actions, drag.mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(grid(), &move);
            if (!move.isAccepted()) {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(grid(), &leave);
                return Qt::IgnoreAction;
            }
            QDropEvent drop(QPointF(cell(channel)), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(grid(), &drop);
            return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
        });
        QTest::mousePress(from.viewport(), Qt::LeftButton, {}, pressed);
        for (const QPoint& at : steps) {
            QMouseEvent moved(QEvent::MouseMove, QPointF(at), from.viewport()->mapToGlobal(QPointF(at)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(from.viewport(), &moved);
        }
        QTest::mouseRelease(from.viewport(), Qt::LeftButton, {}, steps.back());
        settle();
        return started;
    }
    // Channel's cell in a list's coordinates: where the pointer is over it.
    QPoint overChannel(int channel, const QListView* from = nullptr) const
    {
        return (from ? from : list())->viewport()->mapFromGlobal(grid()->mapToGlobal(cell(channel)));
    }

    // The fixture's patch on the shown universe as "address+width" (from 1).
    std::vector<std::string> patchHere(std::uint32_t fixture) const
    {
        std::vector<std::string> texts;
        const std::string prefix = std::to_string(artNet) + ":";
        for (const std::string& text : patchOf(fixture))
            if (text.rfind(prefix, 0) == 0)
                texts.push_back(text.substr(prefix.size()));
        return texts;
    }
    // A bar's patch from the address (from 1): its four elements of 3 channels one after the other.
    static std::vector<std::string> barAt(int address)
    {
        std::vector<std::string> texts;
        for (int element = 0; element < 4; ++element)
            texts.push_back(std::to_string(address + 3 * element) + "+3");
        return texts;
    }
    void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }

    // The fixture library's list, as the tool bar's Add... and the
    // pop-over's Fixtures card show it.
    FixtureLibraryView* openFixtureLibrary()
    {
        QToolButton* add = workspaceButton(engine->gui().addItemsAction());
        EXPECT_NE(add, nullptr);
        if (!add)
            return nullptr;
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        PainterWidget& panel = *engine->gui().painterPanel();
        EXPECT_TRUE(panel.isVisible());
        if (panel.currentPage() != PainterWidget::FixturesPage) {
            if (panel.currentPage() != PainterWidget::ButtonsPage)
                QTest::mouseClick(panel.card(panel.action("backAction")), Qt::LeftButton);
            settle();
            CardButton* fixtures = panel.card(panel.action("fixturesAction"));
            EXPECT_TRUE(fixtures && fixtures->isVisible());
            if (!fixtures)
                return nullptr;
            QTest::mouseClick(fixtures, Qt::LeftButton);
            settle();
        }
        FixtureLibraryView* types = panel.fixtureLibrary()->view();
        EXPECT_TRUE(types->isVisible());
        return types;
    }
    static QModelIndex typeCard(const QListView& types, const QString& name)
    {
        for (int row = 0; row < types.model()->rowCount(); ++row)
            if (types.model()->index(row, 0).data().toString() == name)
                return types.model()->index(row, 0);
        return {};
    }

    ShellTest::ScriptedDialogs* dialogs = nullptr;
    std::vector<std::uint32_t> bars;
    bool draggedOne = false;
};

// The user's walk: the first card, never selected, dragged in one move onto
// channel 1 while the second fixture's rename waits in the focused field.
TEST_F(CardDragOntoPatchInProgram, ACardMovedOntoTheGridInOneMovePatchesAtTheFirstDragAndKeepsTheRename)
{
    clickCardOf(bars[0]);
    typeName(QStringLiteral("Foyer Wash A"), true);
    clickCardOf(bars[1]);
    typeName(QStringLiteral("Foyer Wash B"), false);
    ASSERT_TRUE(fixtureView()->nameEdit()->hasFocus());
    ASSERT_FALSE(list()->selectionModel()->isSelected(cardOf(bars[0])));
    ASSERT_FALSE(view().hint().isEmpty()) << "the grid's words stand over it";

    EXPECT_EQ(dragCard(bars[0], 0, {overChannel(0)}), 1) << "the drag starts from the one move";
    EXPECT_TRUE(draggedOne);
    EXPECT_EQ(patchHere(bars[0]), barAt(1));
    EXPECT_TRUE(dialogs->informed.empty() && dialogs->messages.empty()) << "patched: nothing to say";
    // The press ended the rename: it is the fixture's name and its card's.
    EXPECT_EQ(Archive::findCommittedObject<Fixture>(Archive::ObjectId(bars[1]))->getUserName(),
              QStringLiteral("Foyer Wash B"));
    EXPECT_TRUE(cardOf(bars[1]).data().toString().endsWith(QStringLiteral("Foyer Wash B")))
        << cardOf(bars[1]).data().toString().toStdString();
    EXPECT_TRUE(cardOf(bars[0]).data().toString().endsWith(QStringLiteral("Foyer Wash A")));

    // The next cards each patch at their first drag, after the one before.
    EXPECT_EQ(dragCard(bars[1], 12, {overChannel(12)}), 1);
    EXPECT_EQ(patchHere(bars[1]), barAt(13));
    EXPECT_EQ(dragCard(bars[2], 24, {onCard(bars[2]) + QPoint(2, 0), overChannel(24)}), 1)
        << "a move short of the drag distance first, then over the grid";
    EXPECT_EQ(patchHere(bars[2]), barAt(25));
}

// A press and a move short of the drag distance is no drag: let go, the
// card is only selected, as a click selects it.
TEST_F(CardDragOntoPatchInProgram, AMoveShortOfTheDragDistanceStartsNoDrag)
{
    const QPoint from = onCard(bars[2]);
    const QPoint near = from + QPoint(QApplication::startDragDistance() - 1, 0);
    EXPECT_EQ(dragCard(bars[2], 0, {near}), 0);
    EXPECT_TRUE(patchOf(bars[2]).empty());
    EXPECT_TRUE(list()->selectionModel()->isSelected(cardOf(bars[2])));
}

// A fixture type's card of the library, dragged in one move onto channel
// 1, makes a fixture of that type patched there at the first drag.
TEST_F(CardDragOntoPatchInProgram, ALibraryTypeMovedOntoTheGridInOneMoveIsPatchedAtTheFirstDrag)
{
    FixtureLibraryView* types = openFixtureLibrary();
    ASSERT_NE(types, nullptr);
    const QModelIndex bar = typeCard(*types, QStringLiteral("Bar"));
    ASSERT_TRUE(bar.isValid());
    const std::vector<std::uint32_t> before = fixtureIds();
    const QPoint pressed = types->visualRect(bar).center();
    EXPECT_EQ(dragFrom(*types, pressed, 0, {overChannel(0, types)}), 1) << "the drag starts from the one move";
    engine->fixturePainter().endPolicy();
    settle();
    std::vector<std::uint32_t> made;
    for (const std::uint32_t id : fixtureIds())
        if (std::find(before.begin(), before.end(), id) == before.end())
            made.push_back(id);
    ASSERT_EQ(made.size(), 1u) << "one fixture made";
    EXPECT_EQ(patchHere(made.front()), barAt(1));
}

} // namespace CardDragOntoPatchInProgramTestFile
