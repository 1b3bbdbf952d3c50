// The patch page in the running application: the real engine and main
// window (offscreen, and once on a virtual display for its picture), a
// project with DMX, sACN, Art-Net and DVI universes and a 16-channel model.
// Fixtures are painted onto the grid through the fixture library's cards and
// the real mouse, dragged with synthetic drag events (QDrag cannot run
// offscreen: the drag runner delivers them), undone with the tool bar's
// Undo and unpatched with Delete.

#include "appengine/app/application_translator.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "application/engine_news.h"
#include "application/modal_helper_run.h"
#include "application/patch_project.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "archive/database.h"
#include "commands/create_group_command.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/patch_fixtures_command.h"
#include "commands/unpatch_question.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/helper_info_page.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/output/kinet_power_supply.h"
#include "models/fixture_model_model.h"
#include "models/plan_item_visibility_mask_model.h"
#include "models/universe_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "operations/fixture_creation.h"
#include "operations/universe_operations.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "plan/fixture_painter.h"
#include "style/abstract_vesko_item_delegate.h"
#include "style/card_style.h"
#include "style/checked_item_delegate.h"
#include "style/drag_runner.h"
#include "style/fixture_model_key_mime_data.h"
#include "style/patch_records_mime_data.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_tab_widget.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "text_utils/text_utils.h"
#include "widgets/browser.h"
#include "widgets/fixture_library/fixture_library_proxy_model.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/patch/patch_address_field.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_usage_widget.h"
#include "widgets/patch/patch_view_drag_handler.h"
#include "widgets/patch/patch_view_new_fixture_painter.h"
#include "widgets/patch/patch_view_renderer.h"
#include "widgets/patch/patch_view_selection_handler.h"
#include "widgets/patch_widget.h"
#include "widgets/plan_filter_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/state_tool_bar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cmath>

namespace PatchViewInProgramTestFile {

class PatchViewInProgram : public AppTest::PatchProject
{
protected:
    bool showsWindow() const override { return true; }

    // As the program does, the engine's after-commit step runs after every
    // commit: the patch cache announces its changes and the grid follows
    // before a command's completion selects what it patched.
    void SetUp() override
    {
        PatchProject::SetUp();
        if (HasFatalFailure())
            return;
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
        dialogs = &ShellTest::app().script();
    }

    // The answers to the boxes the view opens (none scripted: closed, as Cancel).
    ShellTest::ScriptedDialogs* dialogs = nullptr;

    void addContent() override
    {
        PatchProject::addContent();
        Archive::EditContext edit(open->db());
        stripModel = put(FixtureModel::_getArrayId(), strip(QStringLiteral("Strip 16"), stripKey(), 16));
        put(FixtureModel::_getArrayId(), strip(QStringLiteral("Strip 2"), FixtureModelKey(12, 38, 1), 2));
        put(FixtureModel::_getArrayId(), strip(QStringLiteral("Empty"), emptyKey(), 0));
        dali = put(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dali, 0)));
        nodePort = put(Universe::_getArrayId(),
                       std::make_shared<Universe>(1, Universe::Address(OutputProtocol::JdzSdi, 0)));
        edit.commit();
    }

    static const FixtureModelKey& stripKey()
    {
        static const FixtureModelKey key(12, 37, 1);
        return key;
    }
    static const FixtureModelKey& emptyKey()
    {
        static const FixtureModelKey key(12, 39, 1);
        return key;
    }
    static std::shared_ptr<FixtureModel> strip(const QString& name, const FixtureModelKey& key, std::uint32_t channels)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = key;
        model->getSpec().name = name;
        FixtureModelElement element;
        element.elementIndex = 0;
        PatchPointData block;
        block.patchPoint = 0;
        block.channelCount = channels;
        element.patchPoints.push_back(block);
        model->addElement(element);
        return model;
    }

    PatchWidget& page() const { return *engine->gui().selectionContext()->pages().patch; }
    PatchView& view() const { return *page().view(); }
    const PatchModel& model() const { return engine->patchModel(); }
    QWidget* grid() const { return view().viewport(); }

    // Shows the Patch tab and the universe, as choosing it in the list does.
    void showUniverse(std::uint32_t universe)
    {
        // The panel below the plan opened to a working height, as a user drags it.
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
        QCoreApplication::processEvents();
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
        engine->services().selectionManager().selectUniverse(universe, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    // The browser shown, as its menu entry shows it, on its Fixtures tile.
    void showBrowserFixtures()
    {
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        QCoreApplication::processEvents();
        Browser& browser = *engine->gui().browser();
        browser.tileAction(Browser::Fixtures)->trigger();
        ASSERT_TRUE(browser.view(Browser::Fixtures)->isVisible());
    }
    // A click on the fixture's card in the browser's list.
    void clickCardOf(std::uint32_t fixture)
    {
        QListView* list = engine->gui().browser()->view(Browser::Fixtures);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex card = list->model()->index(row, 0);
            if (card.data(ArchiveObjectModel::ObjectIdRole).toUInt() == fixture) {
                list->scrollTo(card);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(card).center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no card for fixture " << fixture;
    }
    // A click on the universe's card in the page's list.
    void clickUniverseCard(std::uint32_t universe)
    {
        PatchUniverseListView& list = *page().universeList();
        const QModelIndex card = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(universe));
        ASSERT_TRUE(card.isValid());
        list.scrollTo(card);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(card).center());
        settle();
    }
    // A click on a tab below the plan.
    void clickContextTab(int tab)
    {
        QTabBar& bar = *engine->gui().selectionContext()->tabWidget()->tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
        settle();
    }
    // The centre of a channel's cell in viewport coordinates.
    QPoint cell(int channel) const
    {
        return view().grid().cellRect(channel).center() - view().scrollContext().scrollOffset;
    }
    // A pointer move over the grid as the window system delivers it.
    void move(const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), grid()->mapToGlobal(QPointF(pos)), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(grid(), &event);
    }
    // Draws the grid as a paint event does.
    void paintGrid()
    {
        QPixmap target(grid()->size());
        grid()->render(&target);
    }
    void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    // The entries as "first+count" (addresses from 1).
    std::vector<std::string> entries() const
    {
        std::vector<std::string> texts;
        for (const PatchModel::Patch& entry : model().entries())
            texts.push_back(std::to_string(entry.startAddress + 1) + "+" + std::to_string(entry.channelCount));
        return texts;
    }
    FixtureLibraryWidget& library() const { return *engine->gui().painterPanel()->fixtureLibrary(); }
    QModelIndex card(const QString& name) const
    {
        const QAbstractItemModel& rows = *library().view()->model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.index(row, 0).data().toString() == name)
                return rows.index(row, 0);
        return {};
    }
    void clickCard(const QString& name)
    {
        FixtureLibraryView& list = *library().view();
        const QModelIndex index = card(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        list.itemClicked(index);
        QCoreApplication::processEvents();
    }
    bool cardDrawnSelected(const QString& name) const
    {
        QStyleOptionViewItem option;
        option.initFrom(library().view());
        const QModelIndex index = card(name);
        auto* delegate = static_cast<QStyledItemDelegate*>(library().view()->itemDelegate());
        struct Peek : QStyledItemDelegate
        {
            using QStyledItemDelegate::initStyleOption;
        };
        static_cast<Peek*>(delegate)->initStyleOption(&option, index);
        return option.state & QStyle::State_Selected;
    }

    // Drags the selected entries of the grid from one channel to another,
    // delivering the drag events the platform would.
    Qt::DropAction dragSelection(int from, int to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Qt::DropAction done = Qt::IgnoreAction;
        DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
            QDragEnterEvent enter(cell(from), actions, drag.mimeData(), Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(grid(), &enter);
            QDragMoveEvent move(cell(to), actions, drag.mimeData(), Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(grid(), &move);
            if (!move.isAccepted()) {
                // A drag that ends over a view that refused it leaves that view.
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(grid(), &leave);
                return Qt::IgnoreAction;
            }
            QDropEvent drop(QPointF(cell(to)), move.dropAction(), drag.mimeData(), Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(grid(), &drop);
            done = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
            return done;
        });
        QTest::mousePress(grid(), Qt::LeftButton, {}, cell(from));
        move(cell(from) + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(from) + QPoint(QApplication::startDragDistance() + 2, 0));
        settle();
        return done;
    }

    // Paints two strips from channel index 0 with the real pointer.
    void paintTwoStrips()
    {
        clickCard(QStringLiteral("Strip 16"));
        ASSERT_EQ(view().currentHandler(), &view().newFixturePainter());
        move(cell(0));
        ASSERT_TRUE(view().newFixturePainter().isActive());
        QTest::mousePress(grid(), Qt::LeftButton, {}, cell(0));
        move(cell(20), Qt::LeftButton);
        EXPECT_EQ(view().newFixturePainter().end(), 32u);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(20));
        settle();
        engine->fixturePainter().endPolicy();
        QCoreApplication::processEvents();
    }

    std::uint32_t stripModel = 0;
    std::uint32_t dali = 0;
    // A node port of 1536 channels on controller 1, which has no limit.
    std::uint32_t nodePort = 0;
};

TEST_F(PatchViewInProgram, FixturesArePaintedDraggedUndoneAndUnpatchedOnThePatchPage)
{
    showUniverse(dmx);
    ASSERT_EQ(model().universeId(), std::int32_t(dmx));
    EXPECT_TRUE(view().isVisible());
    EXPECT_GE(view().grid().columns, 1);
    paintTwoStrips();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Patch Fixtures"));
    // The records just patched are the view's selection.
    EXPECT_EQ(view().selectionHandler().selectedCount(), 2u);
    EXPECT_EQ(view().currentHandler(), &view().selectionHandler());

    // One block, selected alone, dragged by 20 channels onto the other: the
    // view asks first; closed without Replace, nothing changes.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    const int before = stack().count();
    EXPECT_EQ(dragSelection(2, 22), Qt::MoveAction);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, QStringLiteral("Replace patched fixtures?"));
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("unpatches")))
        << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    EXPECT_EQ(stack().count(), before);
    // Replace: the first strip now starts at 21; the second, which it
    // overlaps, is unpatched in the same step.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    dialogs->choices.push_back(0);
    EXPECT_EQ(dragSelection(2, 22), Qt::MoveAction);
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"21+16"}));
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(view().selectionHandler().selectedCount(), 1u);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Patch Fixtures"));

    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));

    // Delete unpatches the selection in one step.
    view().selectAllAction()->trigger();
    ASSERT_EQ(view().selectionHandler().selectedCount(), 2u);
    const int steps = stack().index();
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Delete);
    settle();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(stack().index(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Unpatch Fixtures"));
    // Nothing selected: Delete pushes nothing.
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(stack().index(), steps + 1);
}

// The grid's trash button: with nothing selected on the grid it is
// disabled and its tip says why and what to do, so a click that does
// nothing is not left unexplained; with a fixture selected a click on it
// unpatches that fixture in one step, which Undo gives back.
TEST_F(PatchViewInProgram, TheTrashButtonSaysWhyItIsDisabledAndUnpatchesTheSelection)
{
    showUniverse(dmx);
    paintTwoStrips();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    auto* trash = qobject_cast<QToolButton*>(page().rightToolBar()->widgetForAction(view().unpatchAction()));
    ASSERT_NE(trash, nullptr);
    ASSERT_TRUE(trash->isVisible());
    // A free cell clicked: nothing is selected on the grid.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(40));
    settle();
    ASSERT_EQ(view().selectionHandler().selectedCount(), 0u);
    EXPECT_FALSE(trash->isEnabled());
    EXPECT_TRUE(trash->toolTip().contains(QStringLiteral("Nothing to unpatch: no fixture is selected on the grid.")))
        << trash->toolTip().toStdString();
    const int steps = stack().index();
    QTest::mouseClick(trash, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    EXPECT_EQ(stack().index(), steps);

    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    settle();
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    EXPECT_TRUE(trash->isEnabled());
    EXPECT_TRUE(trash->toolTip().contains(QStringLiteral("Unpatch the selected fixtures")))
        << trash->toolTip().toStdString();
    QTest::mouseClick(trash, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"17+16"}));
    EXPECT_EQ(stack().index(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Unpatch Fixtures"));
    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
}

// A click on the disabled trash button is answered where it was made: the
// tip says why nothing was unpatched and what to do, at once, not only for
// a pointer left resting on the button.
TEST_F(PatchViewInProgram, AClickOnTheDisabledTrashButtonSaysWhy)
{
    showUniverse(dmx);
    paintTwoStrips();
    auto* trash = qobject_cast<QToolButton*>(page().rightToolBar()->widgetForAction(view().unpatchAction()));
    ASSERT_NE(trash, nullptr);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(40));
    settle();
    ASSERT_FALSE(trash->isEnabled());
    QToolTip::hideText();
    ASSERT_FALSE(QToolTip::isVisible());
    QTest::mouseClick(trash, Qt::LeftButton);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Nothing to unpatch: no fixture is selected on the grid.")))
        << QToolTip::text().toStdString();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));

    // Enabled, a click unpatches and says nothing of the kind.
    QToolTip::hideText();
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    settle();
    ASSERT_TRUE(trash->isEnabled());
    QTest::mouseClick(trash, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"17+16"}));
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("Nothing to unpatch")));
}

// The label beside the universe counts the channels controller 0 drives
// (64 at most here): it follows a patch, the undo of a drag, and an unpatch.
TEST_F(PatchViewInProgram, TheUsageLabelFollowsPatchingUndoAndUnpatching)
{
    showUniverse(dmx);
    const auto* label = engine->gui().findChild<QLabel*>(QStringLiteral("patchUsageLabel"));
    ASSERT_NE(label, nullptr);
    // The universe shown beside the controller's total: a count over all its
    // universes never stands alone beside one universe's name.
    // (The test runs without the English plural forms: the texts are the
    // label's own, their English forms are checked with the translator.)
    const auto shown = [](int universe, int controller) {
        return PatchUsageWidget::headerText(PatchUsageWidget::universeText(universe, 512),
                                            PatchUsageWidget::usageText(controller, 64));
    };
    EXPECT_EQ(label->text(), shown(0, 0));
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("over all its universes"))) << label->toolTip().toStdString();
    paintTwoStrips();
    settle();
    EXPECT_EQ(label->text(), shown(32, 32));
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    dialogs->choices.push_back(0);
    EXPECT_EQ(dragSelection(2, 22), Qt::MoveAction);
    settle();
    EXPECT_EQ(label->text(), shown(16, 16)) << "the overlapped strip is unpatched";
    engine->services().undoFramework().undoAction()->trigger();
    settle();
    EXPECT_EQ(label->text(), shown(32, 32));

    // Another universe of the controller: its own count, the same total.
    showUniverse(sacn);
    EXPECT_EQ(label->text(), shown(0, 32));
    showUniverse(dmx);
    view().selectAllAction()->trigger();
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Delete);
    settle();
    ASSERT_TRUE(entries().empty());
    EXPECT_EQ(label->text(), shown(0, 0));
}

// A type painted over patched fixtures asks before it unpatches them:
// closed, nothing is made or unpatched; Replace makes the new fixture and
// unpatches the one it overlaps in one step.
TEST_F(PatchViewInProgram, ATypePaintedOverPatchedFixturesAsksBeforeUnpatchingThem)
{
    showUniverse(dmx);
    paintTwoStrips();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    const std::size_t fixtures = fixtureIds().size();
    const int steps = stack().count();
    const auto paintOneAt = [&](int channel) {
        clickCard(QStringLiteral("Strip 16"));
        move(cell(channel));
        QTest::mousePress(grid(), Qt::LeftButton, {}, cell(channel));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(channel));
        settle();
        engine->fixturePainter().endPolicy();
        QCoreApplication::processEvents();
    };
    paintOneAt(40);
    EXPECT_EQ(dialogs->messages.size(), 0u) << "free addresses: no question";
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16", "41+16"}));
    paintOneAt(8);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains(TextUtils::fixtureName(fixtureIds().front(), true)));
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16", "41+16"}));
    EXPECT_EQ(fixtureIds().size(), fixtures + 1);
    EXPECT_EQ(stack().count(), steps + 1);
    dialogs->choices.push_back(0);
    paintOneAt(8);
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(stack().count(), steps + 2);
    EXPECT_EQ(entries(), (std::vector<std::string>{"9+16", "41+16"}));
}

TEST_F(PatchViewInProgram, ACopyDragKeepsTheSourceAndControlCopiesToo)
{
    showUniverse(artNet);
    ASSERT_NE(createAndPatch(stripKey(), 1, artNet, 1), nullptr) << messages.shown.size();
    settle();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16"}));
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(0));
    EXPECT_EQ(dragSelection(0, 40, Qt::ControlModifier), Qt::CopyAction);
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "41+16"}));
    // The copy is what is selected afterwards.
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    EXPECT_TRUE(view().selectionHandler().isSelected(1));
}

TEST_F(PatchViewInProgram, StretchingFarBelowTheGridStopsAtTheLastChannel)
{
    showUniverse(artNet);
    clickCard(QStringLiteral("Strip 16"));
    move(cell(496));
    PatchView::NewFixturePainter& painter = view().newFixturePainter();
    ASSERT_TRUE(painter.isActive());
    // The last strip that fits: index 505 gives [496, 512).
    move(cell(505));
    EXPECT_EQ(painter.start(), 496u);
    EXPECT_EQ(painter.end(), 512u);
    move(cell(10));
    QTest::mousePress(grid(), Qt::LeftButton, {}, cell(10));
    move(cell(40), Qt::LeftButton);
    EXPECT_EQ(painter.end(), 42u);
    move(cell(5), Qt::LeftButton);
    EXPECT_EQ(painter.end(), 26u);
    move(QPoint(cell(10).x(), grid()->height() + 100000), Qt::LeftButton);
    EXPECT_EQ(painter.state(), PatchView::NewFixturePainter::Stretching);
    EXPECT_LE(painter.end(), 512u);
    EXPECT_EQ((painter.end() - painter.start()) % 16, 0u);
    // Escape cancels: the release creates nothing.
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_EQ(painter.state(), PatchView::NewFixturePainter::Cancelled);
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(10));
    settle();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(painter.state(), PatchView::NewFixturePainter::Following);
    engine->fixturePainter().endPolicy();
}

TEST_F(PatchViewInProgram, ATypeDropPatchesAtTheDropCellAndBadDropsChangeNothing)
{
    showUniverse(artNet);
    const int steps = stack().count();
    const auto drop = [&](QMimeData* data, int channel) {
        QDragEnterEvent enter(cell(channel), Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &enter);
        QDragMoveEvent move(cell(channel), Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &move);
        QDropEvent dropped(QPointF(cell(channel)), Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &dropped);
        settle();
        return dropped.isAccepted();
    };
    // Foreign data: refused.
    QMimeData foreign;
    foreign.setText(QStringLiteral("1,2,3"));
    EXPECT_FALSE(drop(&foreign, 5));
    // A type of no channels never previews.
    engine->fixturePainter().dragModel(emptyKey(), nullptr);
    engine->fixturePainter().startPlacingModel(emptyKey());
    FixtureModelKeyMimeData empty(emptyKey());
    EXPECT_FALSE(drop(&empty, 5));
    EXPECT_EQ(stack().count(), steps);
    // A real type drops where the pointer is.
    engine->fixturePainter().startPlacingModel(stripKey());
    FixtureModelKeyMimeData type(stripKey());
    EXPECT_TRUE(drop(&type, 100));
    EXPECT_EQ(entries(), (std::vector<std::string>{"101+16"}));
    engine->fixturePainter().endPolicy();
    // More dragged patch than the universe holds: refused without change.
    QCoreApplication::processEvents();
    const int after = stack().count();
    PatchRecordsMimeData huge(Pellin::makeBitvector(4000, 3999), 0);
    EXPECT_FALSE(drop(&huge, 5));
    EXPECT_EQ(stack().count(), after);
    EXPECT_EQ(entries(), (std::vector<std::string>{"101+16"}));
}

// The channel grid behind the entries is drawn when the view is painted,
// not while the page is hidden (the window starts without it), and drawn
// again for a universe of another size.
TEST_F(PatchViewInProgram, TheChannelGridIsDrawnWhenTheViewIsFirstPainted)
{
    ASSERT_FALSE(grid()->isVisible());
    EXPECT_TRUE(view().renderer().background().isNull());
    const auto drawnHeight = [this] {
        const QPixmap& background = view().renderer().background();
        return int(std::lround(background.height() / background.devicePixelRatio()));
    };
    showUniverse(dali);
    paintGrid();
    ASSERT_FALSE(view().renderer().background().isNull());
    EXPECT_EQ(drawnHeight(), view().grid().totalHeight);
    const int daliHeight = view().grid().totalHeight;
    showUniverse(artNet);
    paintGrid();
    EXPECT_GT(view().grid().totalHeight, daliHeight);
    EXPECT_EQ(drawnHeight(), view().grid().totalHeight);
}

TEST_F(PatchViewInProgram, TheGridFollowsTheUniverseKindAndCutsEntriesAtRowEnds)
{
    showUniverse(dali);
    EXPECT_EQ(view().grid().channelCount, 64);
    EXPECT_TRUE(page().discoverAction()->isVisible());
    EXPECT_TRUE(page().discoverAction()->toolTip().contains(QStringLiteral("Discover fixtures using DALI discovery")));
    showUniverse(dvi);
    EXPECT_FALSE(page().discoverAction()->isVisible());
    showUniverse(artNet);
    EXPECT_EQ(view().grid().channelCount, 512);
    EXPECT_TRUE(page().discoverAction()->isVisible());
    EXPECT_TRUE(page().discoverAction()->toolTip().contains(QStringLiteral("Discover fixtures using RDM")));

    // A viewport narrower than a cell still has one column.
    PatchView::Geometry geometry;
    geometry.setColumns(0);
    EXPECT_EQ(geometry.columns, 1);
    geometry.setColumns(10);
    geometry.setChannelCount(512);
    EXPECT_EQ(geometry.cellWidth, 58);
    EXPECT_EQ(geometry.cellHeight, 44);
    EXPECT_EQ(geometry.totalWidth, 580);
    EXPECT_EQ(geometry.totalHeight, 2288);

    // Segments: six channels from index 8 at ten columns; a one-channel entry.
    // A second grid over the same model, 600 pixels wide: ten columns.
    PatchView narrow(view().services());
    narrow.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    narrow.setAttribute(Qt::WA_DontShowOnScreen);
    narrow.resize(600, 400);
    narrow.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(narrow.grid().columns, 10);
    PatchModel::Patch six = PatchModel::Patch::empty(6);
    six.startAddress = 8;
    const auto cut = narrow.renderer().segments(six);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].flags, unsigned(PatchView::FirstSegment));
    EXPECT_EQ(cut[0].rect, QRectF(8 * 58, 0, 2 * 58, 44));
    EXPECT_EQ(cut[1].flags, unsigned(PatchView::LastSegment));
    EXPECT_EQ(cut[1].rect, QRectF(0, 44, 4 * 58, 44));
    PatchModel::Patch one = PatchModel::Patch::empty(1);
    one.startAddress = 3;
    const auto single = narrow.renderer().segments(one);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].flags, unsigned(PatchView::FirstSegment | PatchView::LastSegment));
    EXPECT_EQ(single[0].rect.width(), 58.0);
    // Beyond the channel count an entry is cut off, never overrunning the caches.
    PatchModel::Patch beyond = PatchModel::Patch::empty(40);
    beyond.startAddress = 500;
    const auto clipped = narrow.renderer().segments(beyond);
    ASSERT_FALSE(clipped.empty());
    EXPECT_LE(clipped.back().rect.right(), 58.0 * 10);
    PatchModel::Patch outside = PatchModel::Patch::empty(4);
    outside.startAddress = 600;
    EXPECT_TRUE(narrow.renderer().segments(outside).empty());
    narrow.hide();

    // Caches are built on first paint and kept until the patch changes.
    createAndPatch(stripKey(), 2, artNet, 9);
    settle();
    paintGrid();
    const int built = view().renderer().buildCount();
    EXPECT_GE(built, 2);
    paintGrid();
    paintGrid();
    EXPECT_EQ(view().renderer().buildCount(), built);
    // A patch change clears them: each segment is built once again, and only once.
    createAndPatch(stripKey(), 1, artNet, 200);
    settle();
    paintGrid();
    int segments = 0;
    for (const PatchModel::Patch& entry : model().entries())
        segments += int(view().renderer().segments(entry).size());
    EXPECT_EQ(view().renderer().buildCount(), segments);
    paintGrid();
    EXPECT_EQ(view().renderer().buildCount(), segments);
    EXPECT_EQ(view().renderer().cacheSize(), 512u);
}

TEST_F(PatchViewInProgram, ClicksSelectOnReleaseAndTheToolTipNamesTheFixture)
{
    showUniverse(artNet);
    createAndPatch(stripKey(), 3, artNet, 1);
    settle();
    view().selectAllAction()->trigger();
    ASSERT_EQ(view().selectionHandler().selectedCount(), 3u);
    // A plain press on one of three selected: nothing yet, only that one on release.
    QTest::mousePress(grid(), Qt::LeftButton, {}, cell(20));
    EXPECT_EQ(view().selectionHandler().selectedCount(), 3u);
    EXPECT_TRUE(view().selectionHandler().deferredPending());
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(20));
    EXPECT_EQ(view().selectionHandler().selectedCount(), 1u);
    EXPECT_TRUE(view().selectionHandler().isSelected(1));
    const Pellin::Bitvector& fixtures = engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures);
    EXPECT_EQ(fixtures.count(), 1u);
    // Control-click adds; Shift-click selects the range from the anchor.
    QTest::mouseClick(grid(), Qt::LeftButton, Qt::ControlModifier, cell(40));
    EXPECT_EQ(view().selectionHandler().selectedCount(), 2u);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(0));
    QTest::mouseClick(grid(), Qt::LeftButton, Qt::ShiftModifier, cell(33));
    EXPECT_EQ(view().selectionHandler().selectedCount(), 3u);
    EXPECT_TRUE(view().unpatchAction()->isEnabled());

    paintGrid();
    QHelpEvent tip(QEvent::ToolTip, cell(18), grid()->mapToGlobal(cell(18)));
    QCoreApplication::sendEvent(grid(), &tip);
    const QString text = QToolTip::text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Address: 17\nName: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nType: Strip 16"))) << text.toStdString();
    QToolTip::hideText();
}

TEST_F(PatchViewInProgram, TheLibraryCardsSortNaturallyAndArmThePainter)
{
    PainterWidget& painter = *engine->gui().painterPanel();
    painter.showPage(PainterWidget::FixturesPage);
    FixtureLibraryWidget& panel = library();
    EXPECT_EQ(panel.objectName(), QStringLiteral("fixtureLibraryWidget"));
    EXPECT_EQ(panel.currentPage(), FixtureLibraryWidget::ListPage);
    QStringList names;
    for (int row = 0; row < panel.view()->model()->rowCount(); ++row)
        names << panel.view()->model()->index(row, 0).data().toString();
    EXPECT_LT(names.indexOf(QStringLiteral("Strip 2")), names.indexOf(QStringLiteral("Strip 16")));

    FixturePainter& fixtures = engine->fixturePainter();
    clickCard(QStringLiteral("Strip 16"));
    ASSERT_NE(fixtures.fixtureModelKey(), nullptr);
    EXPECT_TRUE(cardDrawnSelected(QStringLiteral("Strip 16")));
    clickCard(QStringLiteral("Strip 2"));
    EXPECT_FALSE(cardDrawnSelected(QStringLiteral("Strip 16")));
    EXPECT_TRUE(cardDrawnSelected(QStringLiteral("Strip 2")));
    clickCard(QStringLiteral("Strip 2"));
    EXPECT_EQ(fixtures.fixtureModelKey(), nullptr);
    EXPECT_FALSE(cardDrawnSelected(QStringLiteral("Strip 2")));
    // Finished from elsewhere (the plan): no card drawn selected.
    clickCard(QStringLiteral("Strip 16"));
    fixtures.endPolicy();
    EXPECT_FALSE(cardDrawnSelected(QStringLiteral("Strip 16")));
}

TEST(PatchUsageText, UsesThePluralFormsAndOnlyTheUsedCountWithoutALimit)
{
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&translator);
    const struct Removed
    {
        QTranslator& translator;
        ~Removed() { QCoreApplication::removeTranslator(&translator); }
    } removed{translator};
    EXPECT_EQ(PatchUsageWidget::usageText(384, 512), QStringLiteral("Used 384 of 512 channels (75%)"));
    EXPECT_EQ(PatchUsageWidget::usageText(1, 3), QStringLiteral("Used 1 of 3 channels (33%)"));
    EXPECT_EQ(PatchUsageWidget::usageText(12, 0), QStringLiteral("Used 12 channels"));
    EXPECT_EQ(PatchUsageWidget::usageText(1, 0), QStringLiteral("Used 1 channel"));
    EXPECT_EQ(PatchUsageWidget::headerText(PatchUsageWidget::universeText(12, 512),
                                           PatchUsageWidget::usageText(656, 512)),
              QStringLiteral("12 of 512 channels on this universe · Controller: Used 656 of 512 channels (128%)"));
    EXPECT_EQ(PatchUsageWidget::universeText(0, 1), QStringLiteral("0 of 1 channel on this universe"));
    // DALI in addresses, apart from the channels.
    EXPECT_EQ(PatchUsageWidget::busText(12, 64), QStringLiteral("12 of 64 addresses on this bus"));
    EXPECT_EQ(PatchUsageWidget::daliText(64, 1), QStringLiteral("DALI: 64 of 64 addresses on 1 bus"));
    EXPECT_EQ(PatchUsageWidget::withDali(PatchUsageWidget::usageText(0, 512), PatchUsageWidget::daliText(128, 2)),
              QStringLiteral("Used 0 of 512 channels (0%) · DALI: 128 of 128 addresses on 2 buses"));
}

// A controller without a unit has no channel limit of its own yet: the label
// says while patching that the unit's limit will apply, and no more once a
// unit is assigned with its capacity.
TEST_F(PatchViewInProgram, WithoutAUnitTheUsageLabelSaysTheUnitsLimitWillApply)
{
    const auto setController = [&](const QString& serial, std::uint32_t capacity) {
        Archive::EditContext edit(open->db());
        Archive::ObjectPtr<Controller> controller = Archive::editObject<Controller>(0);
        ASSERT_TRUE(controller);
        controller->setSerialNumber(0, serial);
        controller->setPatchCapacity(capacity);
        edit.commit();
        settle();
    };
    setController(QString(), 0);
    showUniverse(dmx);
    const auto* label = engine->gui().findChild<QLabel*>(QStringLiteral("patchUsageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QStringLiteral("the limit is the controller unit's, once one is assigned")))
        << label->text().toStdString();
    setController(QStringLiteral("AB123"), 512);
    EXPECT_FALSE(label->text().contains(QStringLiteral("once one is assigned"))) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QStringLiteral("of 512"))) << label->text().toStdString();
}

TEST_F(PatchViewInProgram, DiscoveryOnADaliUniverseTurnsHighlightingOffFirst)
{
    showUniverse(dali);
    PatchWidget& panel = page();
    // Without an assigned unit (controller 0 has no serial number) the
    // assign helper opens on its welcome page; cancelled, nothing runs.
    bool helperShown = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        AssignControllerHelper* helper = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<AssignControllerHelper*>(widget); shown && shown->isVisible())
                helper = shown;
        if (!helper)
            return;
        helperShown = helper->getCurrentPage() == static_cast<HelperPage*>(helper->welcomePage());
        helper->reject();
    });
    EXPECT_FALSE(panel.ensureControllerAssigned());
    EXPECT_TRUE(helperShown);
    {
        Archive::EditContext edit(open->db());
        Archive::ObjectPtr<Controller> controller = Archive::editObject<Controller>(0);
        ASSERT_TRUE(controller);
        controller->setSerialNumber(0, QStringLiteral("AB123"));
        edit.commit();
    }
    EXPECT_TRUE(panel.ensureControllerAssigned());

    // A page whose discovery and highlighting are this test's: the DALI
    // discovery runs with highlighting already off.
    QAction highlight;
    highlight.setCheckable(true);
    highlight.setChecked(true);
    std::vector<std::pair<std::int32_t, bool>> runs;
    PatchWidget::Parts parts{view().services(), engine->universeNameCache(), engine->patchUsage(),
                             engine->universeProxyModel(), nullptr, nullptr, {}, {}, {}};
    parts.highlight = &highlight;
    parts.discoverDali = [&](std::int32_t universe) { runs.emplace_back(universe, highlight.isChecked()); };
    parts.discoverRdm = [&](std::int32_t universe) { runs.emplace_back(-universe - 1, highlight.isChecked()); };
    PatchWidget own(parts);
    EXPECT_TRUE(own.discoverAction()->isVisible());
    EXPECT_EQ(own.discoverAction()->text(), QStringLiteral("Discover..."));
    own.discoverAction()->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, std::int32_t(dali));
    EXPECT_FALSE(runs[0].second);
    // A DMX universe goes to the RDM discovery.
    showUniverse(dmx);
    own.discoverAction()->trigger();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].first, -std::int32_t(dmx) - 1);
}

TEST_F(PatchViewInProgram, WithoutControllerZeroNothingIsAssigned)
{
    showUniverse(dali);
    {
        Archive::EditContext edit(open->db());
        Archive::removeObject(Controller::_getArrayId(), Archive::getMod(Controller::_getArrayId(), 0));
        edit.commit();
    }
    ASSERT_FALSE(Archive::findObject<Controller>(0));
    bool offered = false;
    PatchWidget::Parts parts{view().services(), engine->universeNameCache(), engine->patchUsage(),
                             engine->universeProxyModel(), nullptr, nullptr, {}, {}, {}};
    parts.assignController = [&](const QString& title, const QString& text) {
        offered = true;
        EXPECT_TRUE(title.startsWith(QStringLiteral("There is no "))) << title.toStdString();
        EXPECT_EQ(text, QStringLiteral("Discovery requires a Kivorra Control.")) << text.toStdString();
    };
    bool ran = false;
    parts.discoverDali = [&](std::int32_t) { ran = true; };
    PatchWidget own(parts);
    own.discoverAction()->trigger();
    EXPECT_TRUE(offered);
    EXPECT_FALSE(ran);
}

// Run in a child process on a virtual display: the patch page with two
// painted strips, and where the grid lies.
TEST_F(PatchViewInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PATCH_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PatchViewPicture.TheGridAndTheLibraryAreDrawn";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    showUniverse(dmx);
    paintTwoStrips();
    PainterWidget& painter = *gui.painterPanel();
    painter.showPage(PainterWidget::FixturesPage);
    painter.show();
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
    EXPECT_TRUE(screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(prefix + "window.png"));
    const QRect panel(painter.mapToGlobal(QPoint(0, 0)), painter.size());
    EXPECT_TRUE(screen->grabWindow(0, panel.x(), panel.y(), panel.width(), panel.height()).save(prefix + "library.png"));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const QRect shown(grid()->mapTo(&gui, QPoint(0, 0)), grid()->size());
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).toLatin1());
    const QRect first(grid()->mapTo(&gui, view().grid().cellRect(0).topLeft()), QSize(view().grid().cellWidth * 2, view().grid().cellHeight));
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(first.x()).arg(first.y()).arg(first.width()).arg(first.height()).toLatin1());
}

TEST(PatchViewPicture, TheGridAndTheLibraryAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PATCH_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("patch-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PATCH_PICTURE"), prefix,
                                            QStringLiteral("PatchViewInProgram.GrabbedFromTheScreen")));
    const QImage window(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(window.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const QRect grid = places[0].intersected(window.rect());
    ASSERT_FALSE(grid.isEmpty());
    // Cells, numbers and bars: many colours, not a blank area.
    EXPECT_GT(TestSupport::colourCount(window, grid), 8);
    const QRect entry = places[1].intersected(window.rect());
    ASSERT_FALSE(entry.isEmpty());
    // The painted entry (highlighted, it was just patched) over the first cells.
    EXPECT_GT(TestSupport::colourCount(window, entry), 4);
    const QImage library(prefix + QStringLiteral("library.png"));
    ASSERT_FALSE(library.isNull());
    EXPECT_GT(TestSupport::colourCount(library, library.rect()), 4);
}

} // namespace PatchViewInProgramTestFile

namespace PlanFilterTestFile {

// The plan's filter without a project: five rows, exactly as tall as they
// are, none of which can be toggled; a theme change loads the check marks
// again and keeps the list as it is.
TEST(PlanFilter, FitsItsFiveRowsRefusesDisabledRowsAndFollowsTheTheme)
{
    // The theme's icons, as the application finds them.
    const QStringList paths = QDir::searchPaths(QStringLiteral("lmri"));
    if (paths.isEmpty())
        QDir::setSearchPaths(QStringLiteral("lmri"), {QStringLiteral(":/")});
    const struct Restored
    {
        QStringList paths;
        ~Restored() { QDir::setSearchPaths(QStringLiteral("lmri"), paths); }
    } restored{paths};
    PlanItemVisibilityMasks masks;
    PlanFilterWidget filter(masks);
    filter.setAttribute(Qt::WA_DontShowOnScreen);
    filter.show();
    QCoreApplication::processEvents();
    ShrinkWrappedListView& list = *filter.list();
    ASSERT_EQ(list.model()->rowCount(), 5);
    int rows = 0;
    for (int row = 0; row < 5; ++row)
        rows += list.sizeHintForRow(row);
    EXPECT_EQ(list.height(), rows);
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    const QStringList texts{"Fixtures", "Devices", "Scenes", "Spaces", "Background"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(list.model()->index(row, 0).data().toString(), texts[row]);

    const QModelIndex spaces = list.model()->index(PlanFilterWidget::rowOf(45), 0);
    EXPECT_FALSE(spaces.flags() & Qt::ItemIsEnabled);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(spaces).center());
    EXPECT_EQ(spaces.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(masks.isShown(45));

    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    const qint64 before = filter.delegate()->checkIcon.cacheKey();
    // As a switch of theme does: the other theme's folder first, then the
    // style changes.
    const QString dark = QStringLiteral(":/") + VeskoAppTheme::darkThemeName;
    const QString other = QDir::searchPaths(QStringLiteral("lmri")).value(0) == dark
                              ? QStringLiteral(":/") + VeskoAppTheme::lightThemeName
                              : dark;
    QDir::setSearchPaths(QStringLiteral("lmri"), {other, QStringLiteral(":/")});
    QEvent style(QEvent::StyleChange);
    QCoreApplication::sendEvent(&filter, &style);
    EXPECT_NE(filter.delegate()->checkIcon.cacheKey(), before);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(list.model(), filter.model());
}

} // namespace PlanFilterTestFile

namespace PatchViewInProgramTestFile {

TEST_F(PatchViewInProgram, HoldingADraggedTypeOverAUniverseSwitchesToIt)
{
    showUniverse(dmx);
    PatchUniverseListView& list = *page().universeList();
    const QModelIndex shown = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(dmx));
    ASSERT_TRUE(list.selectionModel()->isSelected(shown));
    const QModelIndex other = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(artNet));
    ASSERT_TRUE(other.isValid());
    FixtureModelKeyMimeData type(stripKey());
    const QPoint at = list.visualRect(other).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &type, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &type, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &move);
    EXPECT_TRUE(list.hoverTimer().isActive());
    // Leaving earlier changes nothing.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(list.viewport(), &leave);
    EXPECT_FALSE(list.hoverTimer().isActive());
    EXPECT_FALSE(list.dragIndex().isValid());
    EXPECT_EQ(model().universeId(), std::int32_t(dmx));
    // Held: the universe is shown when the timer runs out.
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QCoreApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(list.hoverTimer().interval(), 250);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model().universeId() == std::int32_t(artNet); }, 10000));
    EXPECT_TRUE(list.selectionModel()->isSelected(other));
    QCoreApplication::sendEvent(list.viewport(), &leave);
    // Choosing a row selects its universe in the application.
    list.selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    EXPECT_EQ(model().universeId(), std::int32_t(dmx));
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// A card dragged for less than half a second leaves the painter armed with
// its type, as a click does; a longer drag ends with no card selected. The
// drag's clock is the test's.
TEST_F(PatchViewInProgram, AShortCardDragStaysArmedALongOneEnds)
{
    std::int64_t now = 0;
    std::int64_t step = 0;
    DragRunner::Scope scope([](QDrag&, Qt::DropActions) { return Qt::IgnoreAction; },
                            [&] {
                                const std::int64_t at = now;
                                now += step;
                                return at;
                            });
    FixtureLibraryView& list = *library().view();
    step = 400000;
    list.startDragOf(card(QStringLiteral("Strip 16")));
    ASSERT_NE(engine->fixturePainter().fixtureModelKey(), nullptr);
    EXPECT_TRUE(cardDrawnSelected(QStringLiteral("Strip 16")));
    step = 600000;
    list.startDragOf(card(QStringLiteral("Strip 16")));
    EXPECT_EQ(engine->fixturePainter().fixtureModelKey(), nullptr);
    EXPECT_FALSE(cardDrawnSelected(QStringLiteral("Strip 16")));
}

} // namespace PatchViewInProgramTestFile

// The library page switches to its message when the last type goes and back
// when one comes.
TEST(FixtureLibraryPanel, ShowsItsMessageWithoutTypes)
{
    QStandardItemModel types;
    FixturePainter painter;
    FixtureLibraryWidget panel(types, painter);
    EXPECT_EQ(panel.currentPage(), FixtureLibraryWidget::EmptyPage);
    EXPECT_EQ(panel.emptyLabel()->text(), QStringLiteral("The fixture library is empty."));
    EXPECT_FALSE(panel.emptyLabel()->isEnabled());
    types.appendRow(new QStandardItem(QStringLiteral("Fixture 10")));
    EXPECT_EQ(panel.currentPage(), FixtureLibraryWidget::ListPage);
    types.appendRow(new QStandardItem(QStringLiteral("Fixture 2")));
    EXPECT_EQ(panel.view()->model()->index(0, 0).data().toString(), QStringLiteral("Fixture 2"));
    types.removeRows(0, 2);
    EXPECT_EQ(panel.currentPage(), FixtureLibraryWidget::EmptyPage);
}

namespace PatchViewInProgramTestFile {

// Existing fixtures dropped from elsewhere (as the browser drags its
// selection) land where the pointer is and replace what they overlap; more
// of them than the universe holds are refused without a change.
TEST_F(PatchViewInProgram, ExistingFixturesDropAtThePointerAndTooManyAreRefused)
{
    showUniverse(artNet);
    ASSERT_NE(createAndPatch(stripKey(), 32, artNet, 1), nullptr);
    ASSERT_NE(createAndPatch(stripKey(), 1, sacn, 1), nullptr);
    settle();
    ASSERT_EQ(entries().size(), 32u);
    const std::vector<std::uint32_t> all = fixtureIds();
    ASSERT_EQ(all.size(), 33u);
    std::uint32_t onSacn = 0;
    for (const std::uint32_t id : all)
        if (patchOf(id).front().rfind(std::to_string(sacn) + ":", 0) == 0)
            onSacn = id;

    bool accepted = false;
    QString refusal;
    QImage shown;
    DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
        QDragEnterEvent enter(cell(100), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &enter);
        QDragMoveEvent move(cell(100), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &move);
        refusal = view().dropRefusal();
        shown = grid()->grab().toImage();
        QDropEvent drop(QPointF(cell(100)), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &drop);
        accepted = move.isAccepted() && drop.isAccepted();
        return accepted ? Qt::CopyAction : Qt::IgnoreAction;
    });
    QObject source;
    const auto drag = [&](const std::vector<std::uint32_t>& fixtures) {
        Pellin::Bitvector ids(2000);
        for (const std::uint32_t id : fixtures)
            ids.set(id);
        engine->services().selectionManager().selectFixtures(ids, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
        engine->fixturePainter().dragSelectedFixtures(&source);
        settle();
    };

    // 33 strips of 16 channels: 528 of 512. The dimmed grid says why.
    const int steps = stack().count();
    drag(all);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(entries().size(), 32u);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("These fixtures need 528 channel"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral(", more than the 512 of this universe. "))) << refusal.toStdString();
    // How to patch them all: 32 strips fit a universe.
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("Up to 32 of them fit here: drop them in parts, a universe at a time.")))
        << refusal.toStdString();
    // Drawn on the tip colour at the top of the grid, which the grid alone does not use.
    const QRgb tip = view().palette().color(QPalette::ToolTipBase).rgb();
    const auto tipPixels = [tip](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height() / 3; ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (tip & 0xFFFFFF) ? 1 : 0;
        return count;
    };
    EXPECT_GT(tipPixels(shown), 500);
    EXPECT_EQ(tipPixels(grid()->grab().toImage()), 0);
    EXPECT_TRUE(view().dropRefusal().isEmpty()) << "no painter after the drag";

    // One strip dropped on index 100 covers 100-115 and, once the user
    // chose Replace, unpatches the two it overlaps, named in the question.
    const PatchModel::Patch* first = model().entryAtChannel(96);
    const PatchModel::Patch* second = model().entryAtChannel(112);
    ASSERT_TRUE(first && second);
    const QString firstName = TextUtils::fixtureName(std::uint32_t(first->fixtureId), true);
    const QString secondName = TextUtils::fixtureName(std::uint32_t(second->fixtureId), true);
    dialogs->choices.push_back(0);
    drag({onSacn});
    EXPECT_TRUE(accepted);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    const QString asked = dialogs->messages[0].text;
    EXPECT_TRUE(asked.startsWith(QStringLiteral("These addresses are in use: patching here unpatches 2 fixture")))
        << asked.toStdString();
    EXPECT_TRUE(asked.endsWith(QStringLiteral(": %1, %2.").arg(firstName, secondName))) << asked.toStdString();
    EXPECT_EQ(stack().count(), steps + 1);
    const std::vector<std::string> now = entries();
    EXPECT_EQ(now.size(), 31u);
    EXPECT_NE(std::find(now.begin(), now.end(), "101+16"), now.end());
    EXPECT_EQ(std::find(now.begin(), now.end(), "97+16"), now.end());
    EXPECT_EQ(std::find(now.begin(), now.end(), "113+16"), now.end());
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    const PatchModel::Patch* dropped = model().entryAtChannel(100);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->fixtureId, std::int32_t(onSacn));
    EXPECT_TRUE(view().selectionHandler().isSelected(std::uint32_t(dropped->index)));
}

// The patch page opened with a fixture chosen in the browser: the grid shows
// the fixture's universe with its channels marked and in view, so that its
// address is read without scrolling grids. While the page shows, a choice
// leaves the grid where it is (the fixture may be dragged to it).
TEST_F(PatchViewInProgram, OpenedWithAFixtureChosenThePageShowsItsUniverseAndMarksIt)
{
    ASSERT_NE(createAndPatch(stripKey(), 1, dmx, 1), nullptr);
    // Patched near the end of the sACN universe, below the grid's first rows.
    ASSERT_NE(createAndPatch(stripKey(), 1, sacn, 481), nullptr);
    settle();
    std::uint32_t onSacn = 0;
    std::uint32_t onDmx = 0;
    for (const std::uint32_t id : fixtureIds())
        (patchOf(id).front().rfind(std::to_string(sacn) + ":", 0) == 0 ? onSacn : onDmx) = id;
    showUniverse(dmx);
    ASSERT_EQ(model().universeId(), std::int32_t(dmx));

    showBrowserFixtures();
    // Chosen while the page shows: the grid stays.
    clickCardOf(onSacn);
    EXPECT_EQ(model().universeId(), std::int32_t(dmx));

    // Another page in front, then the Patch tab clicked.
    VeskoTabWidget& tabs = *engine->gui().selectionContext()->tabWidget();
    QTabBar& bar = *tabs.tabBar();
    const int patchTab = bar.currentIndex();
    const int otherTab = patchTab == 0 ? 1 : 0;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(otherTab).center());
    settle();
    ASSERT_FALSE(page().isVisible());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(patchTab).center());
    settle();
    ASSERT_TRUE(page().isVisible());
    EXPECT_EQ(model().universeId(), std::int32_t(sacn));
    const PatchModel::Patch* entry = model().entryAtChannel(480);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->fixtureId, std::int32_t(onSacn));
    EXPECT_TRUE(view().selectionHandler().isSelected(std::uint32_t(entry->index)));
    EXPECT_TRUE(QRect(view().scrollContext().scrollOffset, grid()->size()).contains(view().grid().cellRect(480)))
        << "the marked channels are in view";
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onSacn))
        << "the fixture stays selected";

    // The other fixture, and the page opened again: back to its universe.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(otherTab).center());
    settle();
    clickCardOf(onDmx);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(patchTab).center());
    settle();
    EXPECT_EQ(model().universeId(), std::int32_t(dmx));
    EXPECT_EQ(view().selectionHandler().selectedCount(), 1u);
}

// A universe the user chose in the page's list, with a fixture of another
// universe selected, is the one the page shows again after a visit to the
// Network tab; a fixture chosen meanwhile still turns the page to its own.
TEST_F(PatchViewInProgram, AUniverseChosenInTheListStaysAfterAVisitToAnotherTab)
{
    ASSERT_NE(createAndPatch(stripKey(), 1, dmx, 1), nullptr);
    ASSERT_NE(createAndPatch(stripKey(), 1, sacn, 17), nullptr);
    settle();
    std::uint32_t onSacn = 0;
    std::uint32_t onDmx = 0;
    for (const std::uint32_t id : fixtureIds())
        (patchOf(id).front().rfind(std::to_string(sacn) + ":", 0) == 0 ? onSacn : onDmx) = id;
    showUniverse(dmx);
    showBrowserFixtures();
    const int patchTab = engine->gui().selectionContext()->tabWidget()->tabBar()->currentIndex();
    const int networkTab = 3;
    ASSERT_NE(patchTab, networkTab);

    // The fixture chosen elsewhere: the page opens on its universe.
    clickContextTab(networkTab);
    clickCardOf(onSacn);
    clickContextTab(patchTab);
    ASSERT_TRUE(page().isVisible());
    ASSERT_EQ(model().universeId(), std::int32_t(sacn));

    // Another universe chosen in the list, the Network tab visited and left.
    clickUniverseCard(artNet);
    ASSERT_EQ(model().universeId(), std::int32_t(artNet));
    clickContextTab(networkTab);
    ASSERT_FALSE(page().isVisible());
    clickContextTab(patchTab);
    ASSERT_TRUE(page().isVisible());
    EXPECT_EQ(model().universeId(), std::int32_t(artNet)) << "the page stays on the universe the user chose";
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onSacn));

    // Another fixture chosen while the page is away: the page turns to it.
    clickContextTab(networkTab);
    clickCardOf(onDmx);
    clickContextTab(patchTab);
    EXPECT_EQ(model().universeId(), std::int32_t(dmx));
}

// Every universe's card in the page's list shows its whole text, the
// longest Art-Net address too, in the smallest window the program is used
// in: "127/15/15 (32767)", never "0/0...(1)".
TEST_F(PatchViewInProgram, TheUniverseCardsShowTheirWholeTexts)
{
    {
        Archive::EditContext edit(open->db());
        put(Universe::_getArrayId(), std::make_shared<Universe>(1, Universe::Address(OutputProtocol::ArtNet, 0x7FFF)));
        edit.commit();
    }
    settle();
    engine->gui().resize(1024, 768);
    showUniverse(artNet);
    settle();
    auto* list = page().findChild<PatchUniverseListView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const auto* delegate = qobject_cast<const AbstractVeskoItemDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStringList titles;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualRect(index);
        // Drawn as a grouped card, indented under its owner's title.
        option.state |= QStyle::State_Sibling;
        const CardStyle card = delegate->cardForIndex(option, index);
        const int room = int(card.rect.width() - cardTextLeft(card) - cardRightReserve(card));
        EXPECT_EQ(QFontMetrics(card.titleFont).elidedText(card.title, card.elideMode, room), card.title)
            << card.title.toStdString() << " in " << room << " px";
        titles << card.title;
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("127/15/15 (32767)"))) << titles.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("1/2/3 (291)")));
    EXPECT_GE(view().width(), 4 * view().grid().cellWidth) << "the grid keeps its room";
}

// The owners' titles over the cards stand whole too, wider than the cards
// under them: a KiNET supply's "1: Accent Compact" was cut to "1:" in the
// smallest window.
TEST_F(PatchViewInProgram, TheOwnersTitlesOverTheCardsStandWhole)
{
    std::uint32_t kinet = 0;
    {
        Archive::EditContext edit(open->db());
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setUserName(QStringLiteral("Accent Compact over the north wall of the lobby"));
        supply->setIpAddress(0x7F000001);
        const std::uint32_t supplyId = put(KinetPowerSupply::_getArrayId(), supply);
        kinet = put(Universe::_getArrayId(),
                    std::make_shared<Universe>(1, Universe::Address(OutputProtocol::Kinet, supplyId, 1)));
        edit.commit();
    }
    settle();
    engine->gui().resize(1024, 768);
    showUniverse(kinet);
    settle();
    auto* list = page().findChild<PatchUniverseListView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList titles;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString title = list->model()->index(row, 0).data(PatchUniverseListView::GroupRole).toString();
        const QString drawn = QFontMetrics(list->font()).elidedText(title, Qt::ElideRight, list->viewport()->width());
        EXPECT_EQ(drawn, title) << "in " << list->viewport()->width() << " px";
        titles << title;
    }
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QString& title) {
        return title.endsWith(QStringLiteral(": Accent Compact over the north wall of the lobby (KiNET 127.0.0.1)"));
    })) << titles.join(QLatin1Char(',')).toStdString();
    EXPECT_GE(view().width(), 4 * view().grid().cellWidth) << "the grid keeps its room";
}

// A KiNET supply's title over its ports names the output: its number, its
// name or (without one) its type, the protocol and its address, or in words
// that it has none. A supply renamed or given another address retitles its
// group at once.
TEST_F(PatchViewInProgram, AKinetSupplysTitleNamesTheSupplyTheProtocolAndItsAddress)
{
    struct Case
    {
        QString name;
        std::uint32_t address;
        QString title;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Stair"), 0x7F000005, QStringLiteral(": Stair (KiNET 127.0.0.5)")},
        {QString(), 0x7F000006, QStringLiteral(": Accent Compact (KiNET 127.0.0.6)")},
        {QString(), 0, QStringLiteral(": Accent Compact (KiNET, no IP address)")},
    };
    std::vector<std::uint32_t> supplies;
    std::uint32_t firstPort = 0;
    {
        Archive::EditContext edit(open->db());
        for (const Case& c : cases) {
            TarnelOperations::KinetPowerSupplySpec spec;
            spec.modelName = QStringLiteral("Accent Compact");
            spec.portCount = 1;
            spec.userName = c.name;
            spec.ipAddress = c.address;
            supplies.push_back(TarnelOperations::createKinetPowerSupply(spec, 0));
            const std::uint32_t port =
                TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Kinet, supplies.back(), 0));
            if (firstPort == 0)
                firstPort = port;
        }
        edit.commit();
    }
    settle();
    showUniverse(firstPort);
    settle();
    auto* list = page().findChild<PatchUniverseListView*>();
    ASSERT_NE(list, nullptr);
    const auto titleOf = [&](std::uint32_t supply) {
        const QString number = QString::number(Archive::findObject<KinetPowerSupply>(supply)->getUserNumber());
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QString title = list->model()->index(row, 0).data(PatchUniverseListView::GroupRole).toString();
            if (title.startsWith(number + QLatin1Char(':')))
                return title;
        }
        return QString();
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString number = QString::number(Archive::findObject<KinetPowerSupply>(supplies[i])->getUserNumber());
        EXPECT_EQ(titleOf(supplies[i]), number + cases[i].title);
    }

    QSignalSpy retitled(list->model(), &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(open->db());
        auto supply = Archive::editObject<KinetPowerSupply>(Archive::ObjectId(supplies[2]));
        supply->setUserName(QStringLiteral("Lobby"));
        supply->setIpAddress(0x7F000007);
        edit.commit();
    }
    ASSERT_TRUE(retitled.wait(2000)) << "the list repaints the retitled group";
    const QString number = QString::number(Archive::findObject<KinetPowerSupply>(supplies[2])->getUserNumber());
    EXPECT_EQ(titleOf(supplies[2]), number + QStringLiteral(": Lobby (KiNET 127.0.0.7)"));
}

// How to patch is said on the grid: over a universe with nothing patched,
// and after a click on a free channel, which by its rule only clears the
// selection. A click on a patched channel selects the fixture there.
TEST_F(PatchViewInProgram, TheGridSaysHowToPatchWhereAClickCannot)
{
    showUniverse(dmx);
    settle();
    ASSERT_TRUE(model().entries().empty());
    const auto foot = [this] {
        const QImage image = grid()->grab().toImage();
        return image.copy(0, image.height() * 3 / 4, image.width(), image.height() - image.height() * 3 / 4);
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    };
    const QString words = view().hint();
    EXPECT_TRUE(words.contains(QStringLiteral("drag fixture cards from the browser"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("double-click the group's card"))) << words.toStdString();
    const QImage withWords = foot();

    ASSERT_NE(createAndPatch(stripKey(), 2, dmx, 1), nullptr);
    settle();
    EXPECT_TRUE(view().hint().isEmpty()) << "a patched universe needs no words";
    EXPECT_GT(differing(withWords, foot()), 500) << "they were drawn at the grid's foot";

    // A click on the second strip selects its fixture, here and everywhere.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(20));
    settle();
    const PatchModel::Patch* second = model().entryAtChannel(20);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(view().selectionHandler().isSelected(std::uint32_t(second->index)));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, std::uint32_t(second->fixtureId)));
    EXPECT_TRUE(view().hint().isEmpty());
    // The foot as the focused grid draws it (its focus frame runs along it).
    const QImage plain = foot();

    // A click on a free channel clears the selection and says how to patch.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(100));
    settle();
    EXPECT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 0u);
    EXPECT_EQ(view().hint(), words);
    EXPECT_GT(differing(plain, foot()), 500) << "the words at the grid's foot";
    // Gone once the pointer leaves the grid.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(grid(), &leave);
    EXPECT_TRUE(view().hint().isEmpty());
    EXPECT_EQ(differing(plain, foot()), 0);
}

// A helper over the window (Configure Outputs from its action) sets the
// workspace aside: the grid's words over an empty universe go while it is
// open (they were drawn round the helper's card, as if over it) and come
// back once it is closed.
TEST_F(PatchViewInProgram, TheGridsWordsGoWhileAHelperIsOverTheWindow)
{
    showUniverse(dmx);
    settle();
    ASSERT_TRUE(model().entries().empty());
    const QString words = view().hint();
    ASSERT_FALSE(words.isEmpty());
    // The helper's showing reaches the window as the program hands it on.
    AppTest::EngineNews news(*engine);
    QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
    ASSERT_NE(configure, nullptr);
    bool shown = false;
    AppTest::runModalHelperFrom<HelperWidget>([configure] { configure->trigger(); }, [&](HelperWidget&) {
        shown = true;
        EXPECT_TRUE(view().hint().isEmpty()) << "the words stayed under the helper";
    });
    EXPECT_TRUE(shown);
    settle();
    EXPECT_EQ(view().hint(), words) << "the words came back with the helper gone";
}

// The hint's box covers no channel: over an empty universe in the page's
// default size, the grid scrolled to its end by the wheel shows its last
// row whole above the box, and a click on the box picks no channel.
TEST_F(PatchViewInProgram, TheHintLeavesTheLastRowUncovered)
{
    showUniverse(dmx);
    settle();
    ASSERT_TRUE(model().entries().empty());
    ASSERT_FALSE(view().hint().isEmpty());
    QScrollBar* rows = view().verticalScrollBar();
    ASSERT_GT(rows->maximum(), 0) << "the grid is taller than the page";
    const QPoint middle = grid()->rect().center();
    for (int turn = 0; turn < 50 && rows->value() < rows->maximum(); ++turn) {
        QWheelEvent wheel(middle, grid()->mapToGlobal(middle), QPoint(), QPoint(0, -1200), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid(), &wheel);
        settle();
    }
    ASSERT_EQ(rows->value(), rows->maximum());
    ASSERT_FALSE(view().hint().isEmpty());

    // Every cell of the last row as the grid's own picture of the cells
    // has it: nothing lies over it.
    const QImage shown = grid()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage cells = view().renderer().background().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.devicePixelRatio(), cells.devicePixelRatio());
    const int last = view().grid().channelCount - 1;
    const QPoint offset = view().scrollContext().scrollOffset;
    int compared = 0;
    int covered = 0;
    for (int channel = last - view().grid().columns + 1; channel <= last; ++channel) {
        const QRect rect = view().grid().cellRect(channel);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (!cells.rect().contains(x, y) || qAlpha(cells.pixel(x, y)) != 255)
                    continue;
                const QPoint at = QPoint(x, y) - offset;
                ++compared;
                covered += !shown.rect().contains(at) || shown.pixel(at) != cells.pixel(x, y) ? 1 : 0;
            }
    }
    ASSERT_GT(compared, 100);
    EXPECT_EQ(covered, 0) << "of " << compared << " pixels of the last row";
    const QPoint onBox(grid()->width() / 2, grid()->height() - Pellin::dpiScaledInt(20));
    EXPECT_EQ(view().channelAt(onBox), -1) << "no channel lies under the hint";
}

// The way the grid's words give for a group: its card double-clicked in the
// browser selects its fixtures, the fixtures list comes up with them in
// view, and one of their cards dragged onto a channel patches them all
// there, one after the other.
TEST_F(PatchViewInProgram, AGroupsFixturesArePatchedInOrderByTheWayTheGridSays)
{
    // Three strips placed in the room, patched nowhere yet.
    TarnelOperations::FixtureSettings settings;
    ASSERT_TRUE(VeskoOperations::prepareFixtureCreation(stripKey(), settings));
    settings.userNumber = UsageTracker::peekUserNumber(Fixture::_getArrayId());
    TarnelOperations::FixtureInstanceSettings place;
    place.spaceId = room;
    std::vector<std::uint32_t> strips;
    edit([&](TimelineBuilder::Operations& operations) {
        const auto made = TarnelOperations::createFixtures({QPoint(150, 150), QPoint(250, 150), QPoint(350, 150)},
                                                           settings, place, {}, operations);
        for (const auto& entry : made.fixtures)
            strips.push_back(entry.fixtureId);
    });
    settle();
    ASSERT_EQ(strips.size(), 3u);
    Pellin::Bitvector members(2000);
    for (const std::uint32_t id : strips)
        members.set(id);
    auto group = std::make_unique<CreateGroupCommand>(members, *services);
    CreateGroupCommand* made = group.get();
    ASSERT_TRUE(push(group.release()));
    const std::uint32_t groupId = made->groupId();
    ASSERT_NE(groupId, NoId);
    settle();
    showUniverse(dmx);

    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    QCoreApplication::processEvents();
    Browser& browser = *engine->gui().browser();
    browser.tileAction(Browser::Spaces)->trigger();
    settle();
    QListView* spaces = browser.view(Browser::Spaces);
    QModelIndex groupCard;
    for (int row = 0; row < spaces->model()->rowCount(); ++row) {
        const QModelIndex card = spaces->model()->index(row, 0);
        if (card.data(256).toUInt() == 5 && card.data(ArchiveObjectModel::ObjectIdRole).toUInt() == groupId)
            groupCard = card;
    }
    ASSERT_TRUE(groupCard.isValid());
    spaces->scrollTo(groupCard);
    const QPoint onGroup = spaces->visualRect(groupCard).center();
    QTest::mouseClick(spaces->viewport(), Qt::LeftButton, {}, onGroup);
    QTest::mouseDClick(spaces->viewport(), Qt::LeftButton, {}, onGroup);
    settle();
    EXPECT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 3u);
    ASSERT_EQ(browser.currentTile(), Browser::Fixtures);
    QListView* list = browser.view(Browser::Fixtures);
    QModelIndex firstCard;
    for (int row = 0; row < list->model()->rowCount() && !firstCard.isValid(); ++row)
        if (list->selectionModel()->isRowSelected(row, QModelIndex()))
            firstCard = list->model()->index(row, 0);
    ASSERT_TRUE(firstCard.isValid());
    ASSERT_TRUE(list->viewport()->rect().intersects(list->visualRect(firstCard))) << "in view";

    // Dragged from the list onto channel index 9, dropped there.
    bool accepted = false;
    DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
        QDragEnterEvent enter(cell(9), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &enter);
        QDragMoveEvent move(cell(9), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &move);
        QDropEvent drop(QPointF(cell(9)), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &drop);
        accepted = move.isAccepted() && drop.isAccepted();
        return accepted ? Qt::CopyAction : Qt::IgnoreAction;
    });
    const QPoint from = list->visualRect(firstCard).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    // The list arms its drag on the first move and starts it past the start distance.
    for (const int step : {2, QApplication::startDragDistance() + 4}) {
        const QPointF at(from + QPoint(0, step));
        QMouseEvent moved(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &moved);
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from);
    settle();
    EXPECT_TRUE(accepted);
    std::sort(strips.begin(), strips.end());
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < strips.size(); ++i)
        expected.push_back(std::to_string(dmx) + ":" + std::to_string(10 + 16 * i) + "+16");
    std::vector<std::string> onDmx;
    for (const std::uint32_t id : strips)
        for (const std::string& text : patchOf(id))
            if (text.rfind(std::to_string(dmx) + ":", 0) == 0)
                onDmx.push_back(text);
    EXPECT_EQ(onDmx, expected);
}

// A fixture that is no DALI type dropped on the DALI universe: the grid says
// why while the drag is over it, and once dropped the words are told in a box.
// While a type that is not DALI is being placed the DALI universe is greyed
// in the list: a click on it takes nothing and says in a tip why it is
// greyed and what to do instead.
TEST_F(PatchViewInProgram, AClickOnAGreyedUniverseSaysWhyAndWhatToDo)
{
    showUniverse(dmx);
    engine->gui().painterPanel()->showPage(PainterWidget::FixturesPage);
    clickCard(QStringLiteral("Strip 16"));
    ASSERT_NE(engine->fixturePainter().fixtureModelKey(), nullptr);
    settle();
    PatchUniverseListView& list = *page().universeList();
    const QModelIndex card = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(dali));
    ASSERT_TRUE(card.isValid());
    ASSERT_FALSE(card.flags() & Qt::ItemIsEnabled) << "greyed while the strip is placed";
    list.scrollTo(card);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(card).center());
    settle();
    const QString why = QStringLiteral("%1 is greyed: a DALI universe takes DALI fixture types only. Place these "
                                       "fixtures on another universe, or choose a DALI type in the fixture library.")
                            .arg(card.data().toString());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), why);
    EXPECT_EQ(card.data(Qt::ToolTipRole).toString(), why);
    EXPECT_EQ(model().universeId(), std::int32_t(dmx)) << "the greyed universe is not shown";
    // An enabled card says nothing of the kind and is shown.
    QToolTip::hideText();
    clickUniverseCard(artNet);
    EXPECT_EQ(model().universeId(), std::int32_t(artNet));
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("greyed")));
    engine->fixturePainter().endPolicy();
    settle();
    EXPECT_TRUE(card.flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(card.data(Qt::ToolTipRole).toString().contains(QStringLiteral("greyed")));
}

TEST_F(PatchViewInProgram, ADropTheDaliUniverseCannotTakeSaysWhy)
{
    ASSERT_NE(createAndPatch(stripKey(), 1, artNet, 1), nullptr);
    settle();
    const std::vector<std::uint32_t> all = fixtureIds();
    ASSERT_EQ(all.size(), 1u);
    showUniverse(dali);
    ASSERT_EQ(model().universeId(), std::int32_t(dali));

    bool accepted = false;
    QString refusal;
    DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
        QDragEnterEvent enter(cell(3), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &enter);
        QDragMoveEvent move(cell(3), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &move);
        refusal = view().dropRefusal();
        // The platform delivers the release only where the move was taken.
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(cell(3)), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &drop);
        accepted = drop.isAccepted();
        return accepted ? Qt::CopyAction : Qt::IgnoreAction;
    });
    Pellin::Bitvector ids(2000);
    ids.set(all.front());
    engine->services().selectionManager().selectFixtures(ids, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    QObject source;
    const int steps = stack().count();
    engine->fixturePainter().dragSelectedFixtures(&source);
    settle();
    const QString why =
        QStringLiteral("These fixtures cannot be patched to a DALI universe: it takes DALI fixture types only.");
    EXPECT_EQ(refusal, why);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(stack().count(), steps);
    EXPECT_TRUE(model().entries().empty());
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Not patched"));
    EXPECT_EQ(dialogs->informed[0].text, why);
}

// A node port switched from 1536 to 512 channels keeps a patch beyond its
// end: the grid cuts that entry off, and a dragged block wider than the
// universe has nowhere to land, so the drag is refused.
TEST_F(PatchViewInProgram, ABlockWiderThanTheUniverseIsNotDragged)
{
    showUniverse(nodePort);
    ASSERT_EQ(view().grid().channelCount, 1536);
    ASSERT_NE(createAndPatch(stripKey(), 1, nodePort, 1), nullptr);
    ASSERT_NE(createAndPatch(stripKey(), 1, nodePort, 1001), nullptr);
    settle();
    {
        Archive::EditContext edit(open->db());
        Archive::ObjectPtr<Universe> port = Archive::editObject<Universe>(Archive::ObjectId(nodePort));
        ASSERT_TRUE(port);
        port->setProtocol(OutputProtocol::JdzDmx);
        edit.commit();
    }
    settle();
    showUniverse(artNet);
    showUniverse(nodePort);
    ASSERT_EQ(view().grid().channelCount, 512);
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "1001+16"}));
    paintGrid();

    view().selectAllAction()->trigger();
    ASSERT_EQ(view().selectionHandler().selectedCount(), 2u);
    const int steps = stack().count();
    EXPECT_EQ(dragSelection(2, 30), Qt::IgnoreAction);
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "1001+16"}));
    EXPECT_EQ(view().currentHandler(), &view().selectionHandler());
}

// The selection the grid publishes holds the highest fixture id the project
// can have (its fixture array holds 2000).
TEST_F(PatchViewInProgram, TheHighestFixtureIdIsSelected)
{
    {
        Archive::EditContext edit(open->db());
        Archive::ObjectId id = 1999;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(std::make_shared<Fixture>()));
        ASSERT_EQ(id, 1999u);
        Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(id);
        ASSERT_TRUE(fixture);
        ASSERT_TRUE(fixture->initialiseFromModel(Archive::ObjectId(stripModel)));
        UsageTracker::addUsage(FixtureModel::_getArrayId(), stripModel, Fixture::_getArrayId(), 1999);
        edit.commit();
    }
    PatchRecordContainer records;
    PatchHelpers::addFixtureChannels(records, 1999, 0, std::int32_t(artNet), 40);
    ASSERT_TRUE(push(new PatchFixturesCommand(records, {}, *services, engine->patchCache(), messages, {})));
    settle();
    showUniverse(artNet);
    ASSERT_EQ(entries(), (std::vector<std::string>{"41+16"}));

    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(45));
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    const Pellin::Bitvector& fixtures = engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures);
    EXPECT_TRUE(Pellin::safeBitvectorTest(fixtures, 1999u));
    EXPECT_EQ(fixtures.count(), 1u);
}

// Only the first segment of an entry carries its labels.
TEST_F(PatchViewInProgram, OnlyTheFirstSegmentIsLabelled)
{
    showUniverse(artNet);
    ASSERT_NE(createAndPatch(stripKey(), 2, artNet, 9), nullptr);
    settle();
    // A grid over the same model, ten columns wide: both strips run on into a second row.
    PatchView narrow(view().services());
    narrow.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    narrow.setAttribute(Qt::WA_DontShowOnScreen);
    narrow.resize(600, 400);
    narrow.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(narrow.grid().columns, 10);
    QPixmap target(narrow.viewport()->size());
    narrow.viewport()->render(&target);
    ASSERT_EQ(model().entries().size(), 2u);
    for (const PatchModel::Patch& entry : model().entries()) {
        const auto segments = narrow.renderer().segments(entry);
        ASSERT_GE(segments.size(), 2u);
        for (const auto& segment : segments) {
            const QString label = narrow.renderer().cachedAddressLabel(segment.firstChannel);
            if (segment.flags & PatchView::FirstSegment)
                EXPECT_EQ(label, QString::number(entry.startAddress + 1));
            else
                EXPECT_TRUE(label.isEmpty()) << label.toStdString();
        }
    }
    narrow.hide();
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// From the keyboard: an address typed in the page's field patches the
// selected strip there or says why not, the grid's cell cursor patches at
// its cell with Return, and Delete with nothing selected unpatches the entry
// under the cursor; each patch one undo step.
TEST_F(PatchViewInProgram, TheKeysPatchAtATypedAddressOrTheCellAndSayWhyNot)
{
    showUniverse(artNet);
    ASSERT_NE(createAndPatch(stripKey(), 2, artNet, 1), nullptr);
    ASSERT_NE(createAndPatch(stripKey(), 1, sacn, 1), nullptr);
    settle();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    std::uint32_t onSacn = 0;
    for (const std::uint32_t id : fixtureIds())
        if (patchOf(id).front().rfind(std::to_string(sacn) + ":", 0) == 0)
            onSacn = id;
    PatchAddressField& field = *page().addressField();
    const auto typeAddress = [&](const QString& text) {
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, text);
        QTest::keyClick(&field, Qt::Key_Return);
        settle();
    };
    const auto select = [&](std::optional<std::uint32_t> fixture) {
        Pellin::Bitvector ids(2000);
        if (fixture)
            ids.set(*fixture);
        engine->services().selectionManager().selectFixtures(ids, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    };

    struct Case
    {
        const char* typed;
        bool selected;
        const char* told;
    };
    const Case refused[] = {
        {"0", true, "Address 0 is not on this universe: its addresses are 1 to 512."},
        {"513", true, "Address 513 is not on this universe: its addresses are 1 to 512."},
        {"500", true,
         "From address 500 these fixtures would need channels up to 515, past the last channel of this universe, "
         "512. The last address they can start at is 497."},
        // Taken: the question is asked, closed as Cancel.
        {"10", true, "These addresses are in use: patching here unpatches 2 fixture"},
        {"100", false,
         "Select the fixtures to patch first, in the browser or on the plan, then press Return on "
         "the channel they start at."},
    };
    const int steps = stack().count();
    for (const Case& c : refused) {
        select(c.selected ? std::optional<std::uint32_t>(onSacn) : std::nullopt);
        dialogs->messages.clear();
        dialogs->informed.clear();
        typeAddress(QString::fromLatin1(c.typed));
        // A refusal is told under "Not patched"; a taken address is a question.
        ASSERT_EQ(dialogs->messages.size() + dialogs->informed.size(), 1u) << c.typed;
        const QString told = dialogs->informed.empty() ? dialogs->messages[0].text : dialogs->informed[0].text;
        EXPECT_TRUE(told.startsWith(QLatin1String(c.told))) << c.typed << ": " << told.toStdString();
        if (!dialogs->informed.empty())
            EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Not patched")) << c.typed;
        EXPECT_EQ(stack().count(), steps) << c.typed;
        EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"})) << c.typed;
        // A refusal keeps the typing for mending, and so does the question
        // cancelled.
        EXPECT_EQ(field.text(), QLatin1String(c.typed)) << c.typed;
    }

    // The taken address again, answered Replace: patched there over the two
    // strips it overlaps, in one step, and only then the field emptied.
    select(onSacn);
    dialogs->messages.clear();
    dialogs->choices.push_back(0);
    typeAddress(QStringLiteral("10"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"10+16"}));
    EXPECT_TRUE(field.text().isEmpty());
    stack().undo();
    settle();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));

    // The last address the strip fits from: patched there, the field emptied.
    select(onSacn);
    typeAddress(QStringLiteral("497"));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16", "497+16"}));
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(view().cellCursor().channel(), 496);

    // The cell cursor: Home, Ctrl+Home to the first channel, Right to 40, Return.
    view().setFocus();
    select(onSacn);
    QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(view().cellCursor().channel(), 40);
    QTest::keyClick(&view(), Qt::Key_Return);
    settle();
    // As a drop of the fixture there: patched at 41 as well.
    EXPECT_EQ(stack().count(), steps + 2);
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16", "41+16", "497+16"}));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Patch Fixtures"));

    // Delete with nothing selected: the entry under the cursor, Fixture 2's.
    select(std::nullopt);
    QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "41+16", "497+16"}));
    stack().undo();
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16", "41+16", "497+16"}));
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// The universe list by keys in the smallest window, where only a few cards
// fit: the arrows, Home, End, the page keys and typed text move the focus
// mark and scroll to it, and only Return or Space shows the focused
// universe. A held arrow at the end, or a name no universe has, leaves the
// focus and the universe shown as they were.
TEST_F(PatchViewInProgram, TheUniverseListMovesByKeysAndReturnOrSpaceShowsTheFocusedUniverse)
{
    {
        Archive::EditContext edit(open->db());
        for (std::uint16_t number = 10; number < 16; ++number)
            put(Universe::_getArrayId(),
                std::make_shared<Universe>(1, Universe::Address(OutputProtocol::ArtNet, number)));
        edit.commit();
    }
    settle();
    engine->gui().resize(1024, 768);
    showUniverse(dmx);
    settle();
    PatchUniverseListView& list = *page().universeList();
    ASSERT_TRUE(list.isVisible());
    const QAbstractItemModel& rows = *list.model();
    const int count = rows.rowCount();
    ASSERT_GT(count * list.visualRect(rows.index(0, 0)).height(), list.viewport()->height())
        << "the cards do not all fit";
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    const QModelIndex shown = ArchiveObjectModel::indexOfObject(&rows, Archive::ObjectId(dmx));
    ASSERT_EQ(list.currentIndex(), shown) << "the focus starts on the universe shown";
    const auto inView = [&] { return list.viewport()->rect().contains(list.visualRect(list.currentIndex())); };

    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.currentIndex().row(), count - 1);
    EXPECT_TRUE(inView());
    for (int press = 0; press < 5; ++press)
        QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex().row(), count - 1) << "a held arrow stays on the last card";
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_TRUE(inView());
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentIndex().row(), 0);
    QTest::keyClick(&list, Qt::Key_PageDown);
    const int paged = list.currentIndex().row();
    EXPECT_GT(paged, 1);
    EXPECT_TRUE(inView());
    QTest::keyClick(&list, Qt::Key_PageUp);
    EXPECT_EQ(list.currentIndex().row(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex().row(), 2);
    EXPECT_EQ(model().universeId(), std::int32_t(dmx)) << "moving the focus shows no other universe";
    EXPECT_TRUE(list.selectionModel()->isSelected(shown));

    // Return shows the focused universe.
    const QModelIndex focused = list.currentIndex();
    QTest::keyClick(&list, Qt::Key_Return);
    settle();
    EXPECT_EQ(model().universeId(), std::int32_t(focused.data(PatchUniverseListView::UniverseIdRole).toUInt()));
    EXPECT_TRUE(list.selectionModel()->isSelected(focused));

    // Typed text finds a universe by its name and Space shows it; a name no
    // universe has moves nothing.
    const QModelIndex target = ArchiveObjectModel::indexOfObject(&rows, Archive::ObjectId(artNet));
    const QString name = target.data().toString().section(QLatin1Char(' '), 0, 0);
    ASSERT_FALSE(name.isEmpty());
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    QTest::keyClicks(&list, name);
    EXPECT_EQ(list.currentIndex(), target) << name.toStdString();
    QTest::keyClicks(&list, QStringLiteral("zq"));
    EXPECT_EQ(list.currentIndex(), target);
    QApplication::setKeyboardInputInterval(interval);
    EXPECT_NE(model().universeId(), std::int32_t(artNet));
    QTest::keyClick(&list, Qt::Key_Space);
    settle();
    EXPECT_EQ(model().universeId(), std::int32_t(artNet));
    EXPECT_TRUE(list.hasFocus());
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// At the smallest window the program is made for, twelve universes: the list
// fills the panel below the plan, and the panel's splitter handle dragged up
// (press, moves, release, as the pointer does it) gives the list the height
// gained, row for row; the height dragged is the one kept for the next run.
TEST_F(PatchViewInProgram, TheUniverseListShowsTheRowsAPanelDraggedTallerGivesIt)
{
    {
        Archive::EditContext edit(open->db());
        for (int i = 0; i < 8; ++i)
            put(Universe::_getArrayId(),
                std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Sacn, 10 + i)));
        edit.commit();
    }
    engine->onArchiveEdit();
    engine->gui().resize(1024, 768);
    QCoreApplication::processEvents();
    engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
    engine->services().selectionManager().selectUniverse(dmx, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    PatchUniverseListView& list = *page().universeList();
    ASSERT_GE(list.model()->rowCount(), 12);
    const auto shownRows = [&list] {
        int rows = 0;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            if (list.viewport()->rect().contains(list.visualRect(list.model()->index(row, 0))))
                ++rows;
        return rows;
    };
    const int rowHeight = list.visualRect(list.model()->index(0, 0)).height();
    ASSERT_GT(rowHeight, 0);
    const int before = shownRows();
    const int listBefore = list.viewport()->height();
    EXPECT_GE(before, 2);

    QSplitter* splitter = nullptr;
    for (QWidget* parent = engine->gui().selectionContext(); parent; parent = parent->parentWidget())
        if (auto* found = qobject_cast<QSplitter*>(parent); found && found->orientation() == Qt::Vertical)
            splitter = found;
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    ASSERT_TRUE(handle->isVisible());
    ASSERT_GT(handle->height(), 0);
    const int panelBefore = splitter->sizes().at(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    for (int step = 1; step <= 10; ++step) {
        const QPointF at(grip.x(), grip.y() - 16 * step);
        QMouseEvent moved(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &moved);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip - QPoint(0, 160));
    QCoreApplication::processEvents();

    const int panelAfter = splitter->sizes().at(1);
    EXPECT_GE(panelAfter - panelBefore, 150) << "the panel did not follow the drag";
    // Every pixel the panel gained goes to the list, and with it the rows.
    EXPECT_EQ(list.viewport()->height() - listBefore, panelAfter - panelBefore);
    EXPECT_GE(shownRows(), before + (panelAfter - panelBefore) / rowHeight - 1);
    // Still more rows than fit: the list scrolls the rest, from its first row.
    EXPECT_GT(list.contentSize().height(), list.viewport()->height());
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);

    // Kept: written when the window goes, read at the next start.
    VersionedSettings::instance().remove(QStringLiteral("Geometry/ContextTabSplitterHeight"));
    engine->gui().hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(VersionedSettings::instance().value(QStringLiteral("Geometry/ContextTabSplitterHeight")).toInt(),
              panelAfter);
    engine->gui().show();
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// Fixture cards of the grid dragged onto another universe (held over it in
// the list, which shows it, then dropped on its grid, as press, moves and
// release): the fixture moves there, its patch on the universe it left goes
// in the same step, and one Undo puts it back where it was.
TEST_F(PatchViewInProgram, AFixtureDraggedOntoAnotherUniverseMovesThereInOneStep)
{
    showUniverse(dmx);
    paintTwoStrips();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    PatchUniverseListView& list = *page().universeList();
    const QModelIndex other = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(artNet));
    ASSERT_TRUE(other.isValid());
    const int before = stack().count();
    bool shownThere = false;
    Qt::DropAction done = Qt::IgnoreAction;
    DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
        // Out of the grid, held over the other universe's card until it shows.
        QDragLeaveEvent leaveGrid;
        QCoreApplication::sendEvent(grid(), &leaveGrid);
        const QPoint at = list.visualRect(other).center();
        QDragEnterEvent enterList(at, actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enterList);
        QDragMoveEvent overList(at, actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &overList);
        shownThere = TestSupport::waitUntil([&] { return model().universeId() == std::int32_t(artNet); }, 10000);
        QDragLeaveEvent leaveList;
        QCoreApplication::sendEvent(list.viewport(), &leaveList);
        // Back on the grid, now the other universe's, and dropped at channel 5.
        QDragEnterEvent enter(cell(4), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &enter);
        QDragMoveEvent move(cell(4), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(grid(), &leave);
            return Qt::IgnoreAction;
        }
        QDropEvent drop(QPointF(cell(4)), move.dropAction(), drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid(), &drop);
        done = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        return done;
    });
    QTest::mousePress(grid(), Qt::LeftButton, {}, cell(2));
    move(cell(2) + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(2) + QPoint(QApplication::startDragDistance() + 2, 0));
    settle();
    ASSERT_TRUE(shownThere) << "held over its card, the other universe shows";
    EXPECT_EQ(done, Qt::MoveAction);
    EXPECT_EQ(model().universeId(), std::int32_t(artNet));
    EXPECT_EQ(entries(), (std::vector<std::string>{"3+16"})) << "grabbed by its third channel, dropped on the fifth";
    EXPECT_EQ(stack().count(), before + 1) << "one step";
    // The grid says what moved where, in the words the program names them by.
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(artNet));
    ASSERT_TRUE(universe);
    EXPECT_EQ(view().hint(), QStringLiteral("%1 moved to channel 3 of %2.")
                                 .arg(Commands::namedFixturesText({std::uint32_t(model().entries().front().fixtureId)}),
                                      UniverseModel::universeName(*universe)));
    showUniverse(dmx);
    EXPECT_EQ(view().hint(), QString()) << "another universe shown: the words of the move go";
    EXPECT_EQ(entries(), (std::vector<std::string>{"17+16"})) << "moved, not patched twice";

    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    showUniverse(artNet);
    EXPECT_TRUE(entries().empty());
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// The grid's words of a move answer that move only: an Undo clicked after
// it, or the moved fixture unpatched by the trash button, takes them away,
// so they never name a patch the grid no longer shows.
TEST_F(PatchViewInProgram, TheWordsOfAMoveGoAtTheNextStep)
{
    showUniverse(dmx);
    paintTwoStrips();
    ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    auto* trash = qobject_cast<QToolButton*>(page().rightToolBar()->widgetForAction(view().unpatchAction()));
    ASSERT_NE(trash, nullptr);
    const auto moveSecondStrip = [&] {
        QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(18));
        ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
        EXPECT_EQ(dragSelection(18, 40), Qt::MoveAction);
        settle();
        ASSERT_EQ(entries(), (std::vector<std::string>{"1+16", "39+16"}));
        ASSERT_TRUE(view().hint().contains(QStringLiteral("moved to channel 39 of"))) << view().hint().toStdString();
    };
    moveSecondStrip();
    if (HasFatalFailure())
        return;
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"}));
    EXPECT_EQ(view().hint(), QString()) << "undone, the move the words name is gone";

    moveSecondStrip();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(trash->isEnabled());
    QTest::mouseClick(trash, Qt::LeftButton);
    settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16"}));
    EXPECT_EQ(view().hint(), QString()) << "unpatched, the moved fixture is on no channel";
}

// A card of the grid dragged over the universe list (press, moves past the
// drag distance): the mode's words say what a drop does there, a move of
// its patch, never that a drop adds a fixture or a clone on the plan.
TEST_F(PatchViewInProgram, AGridCardDraggedOverTheUniverseListSaysItsPatchMoves)
{
    showUniverse(dmx);
    paintTwoStrips();
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    PatchUniverseListView& list = *page().universeList();
    const QModelIndex other = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(artNet));
    ASSERT_TRUE(other.isValid());
    const VeskoStateText& words = engine->fixturePainter().stateText();
    QString title, tip;
    DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
        QDragLeaveEvent leaveGrid;
        QCoreApplication::sendEvent(grid(), &leaveGrid);
        const QPoint at = list.visualRect(other).center();
        QDragEnterEvent enterList(at, actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enterList);
        QDragMoveEvent overList(at, actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &overList);
        title = words.titleText();
        tip = words.tipText();
        QDragLeaveEvent leaveList;
        QCoreApplication::sendEvent(list.viewport(), &leaveList);
        return Qt::IgnoreAction;
    });
    QTest::mousePress(grid(), Qt::LeftButton, {}, cell(2));
    move(cell(2) + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(2) + QPoint(QApplication::startDragDistance() + 2, 0));
    settle();
    const QString name = TextUtils::fixtureName(std::uint32_t(model().entries().front().fixtureId));
    EXPECT_EQ(title, QStringLiteral("Moving the patch of %1").arg(name));
    EXPECT_EQ(tip, QStringLiteral("Drop on a channel to move it. Hold over a listed universe to show it. Press Escape "
                                  "to cancel."));
    EXPECT_EQ(entries(), (std::vector<std::string>{"1+16", "17+16"})) << "nothing dropped, nothing moved";
}

} // namespace PatchViewInProgramTestFile

namespace PatchViewInProgramTestFile {

// In the smallest window the program is made for, the words under the plan
// while a grid card is dragged over the universe list are read whole
// (nothing cut to "..."): where a drop moves the patch, how to reach
// another universe, and how to cancel.
TEST_F(PatchViewInProgram, TheWordsOfAGridCardsDragAreWholeAt1024By768)
{
    engine->gui().resize(1024, 768);
    settle();
    showUniverse(dmx);
    paintTwoStrips();
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(2));
    ASSERT_EQ(view().selectionHandler().selectedCount(), 1u);
    PatchUniverseListView& list = *page().universeList();
    const QModelIndex other = ArchiveObjectModel::indexOfObject(list.model(), Archive::ObjectId(artNet));
    ASSERT_TRUE(other.isValid());
    const ElidedLabel& tip = *engine->gui().stateToolBar()->tipLabel();
    QString shown, whole;
    bool visible = false, elided = true;
    int width = 0;
    DragRunner::Scope scope([&](QDrag& drag, Qt::DropActions actions) {
        QDragLeaveEvent leaveGrid;
        QCoreApplication::sendEvent(grid(), &leaveGrid);
        const QPoint at = list.visualRect(other).center();
        QDragEnterEvent enterList(at, actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enterList);
        QDragMoveEvent overList(at, actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &overList);
        QCoreApplication::processEvents();
        visible = tip.isVisible();
        elided = tip.isElided();
        shown = tip.elidedText();
        whole = tip.text();
        width = tip.width();
        QDragLeaveEvent leaveList;
        QCoreApplication::sendEvent(list.viewport(), &leaveList);
        return Qt::IgnoreAction;
    });
    QTest::mousePress(grid(), Qt::LeftButton, {}, cell(2));
    move(cell(2) + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, cell(2) + QPoint(QApplication::startDragDistance() + 2, 0));
    settle();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(whole.contains(QStringLiteral("Escape"))) << whole.toStdString();
    EXPECT_FALSE(elided) << "shown: " << shown.toStdString() << "\nwhole: " << whole.toStdString() << "\nwidth "
                         << width;
}

} // namespace PatchViewInProgramTestFile
