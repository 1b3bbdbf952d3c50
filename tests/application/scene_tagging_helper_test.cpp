// The scene-tagging helper on a real activated project (the engine's scene,
// space and tag models, selection and undo framework), run modally as the
// program runs it and driven by single-shot timers: where it opens, what its
// lists hold, when Commit is offered, what Cancel asks, that several toggles
// finish as one undo step, and the explanation without tags.

#include "application/activated_project.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/toggle_tag_command.h"
#include "appengine/services/undo_framework.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/scene_tagging/scene_tagging_error_page.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_page.h"
#include "helpers/scene_tagging/scene_tagging_widget.h"
#include "model/core/space.h"
#include "model/core/space_location.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "models/scene_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "models/tagging_tag_set_model.h"
#include "operations/space_operations.h"
#include "scheduling/scoped_default_locale.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "widgets/tagging_edit_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace SceneTaggingHelperTestFile {

// Each test makes its content through edit(), sets the engine's selection, then passes its checks
// as a callback to runHelper(), which runs them inside the open dialog. What the helper leaves in
// the project is judged afterwards by the step count of stack().
class SceneTaggingHelperTest : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    bool showsWindow() const override { return true; }

    SceneTaggingServices services()
    {
        return {engine->services().undoFramework(), engine->services().selectionManager(), &engine->tagModel(),
                &engine->sceneModel(), &engine->spaceModel()};
    }
    // Tests read the count before and after the helper runs; the difference is the number of undo
    // steps it left behind.
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // The id is assigned inside the edit and carried out by reference. In an empty project the
    // first space made gets id 0, the top-level space itself.
    std::uint32_t makeSpace()
    {
        std::uint32_t id = 0;
        edit([&] {
            id = TarnelOperations::createSpace(QPointF(), QPolygonF(QRectF(0, 0, 10, 10)), Space::TopLevelSpaceId);
        });
        return id;
    }
    std::uint32_t makeScene(std::uint32_t spaceId)
    {
        std::uint32_t id = 0;
        edit([&] { id = VeskoOperations::createStaticKindScene(SpaceLocation{spaceId, QPointF()}, 0); });
        // Work the edit has queued runs here, before a test reads the models or opens the helper.
        QCoreApplication::processEvents();
        return id;
    }
    std::uint32_t makeTagSet()
    {
        std::optional<std::uint32_t> id;
        edit([&] {
            id = VeskoOperations::createTagSet(TagSet::Custom, {});
            // The set is enabled within the same edit that creates it, so it is never committed in
            // a disabled state.
            Archive::editObject<TagSet>(*id)->setEnabled(true);
        });
        QCoreApplication::processEvents();
        return id.value_or(0);
    }
    // The tests select scenes under array 48 and spaces under 45, so both are emptied.
    void clearSelection()
    {
        engine->services().selectionManager().clearSelection(48);
        engine->services().selectionManager().clearSelection(45);
    }
    // Starting from an empty selection keeps the ids of an earlier case out of the next one; the
    // ids given are then added one at a time.
    void select(std::uint32_t array, const std::vector<std::uint32_t>& ids)
    {
        clearSelection();
        for (const std::uint32_t id : ids)
            engine->services().selectionManager().select(array, id, SelectionManager::Select);
    }
    // Clicks the button of that text on the shown message overlays; their texts.
    static QStringList answerOverlays(const QString& button)
    {
        // Texts are gathered before any button is clicked, as a click may close the overlay. With
        // no overlay visible the list stays empty and nothing is clicked, so a late call does no
        // harm.
        QStringList texts;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible()) {
                for (const QLabel* label : overlay->findChildren<QLabel*>())
                    if (!label->text().isEmpty())
                        texts << label->text();
                // The match is on the exact button text; if no button carries it, the overlay
                // stays open.
                for (QAbstractButton* candidate : overlay->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
            }
        return texts;
    }
    // exec() blocks until the dialog closes, so the work is queued on a zero timer and runs inside
    // the dialog's own event loop. A failed ASSERT in the work leaves only that callback, and the
    // clean-up after it still closes the helper, so a failing test does not hang in exec().
    void runHelper(int context, const std::function<void(SceneTaggingHelper&)>& work)
    {
        SceneTaggingHelper helper(context, services());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            work(helper);
            if (helper.isVisible()) {
                // The answer is queued ahead of reject(), which may stop in a question about
                // unsaved changes and return only once that is answered.
                QTimer::singleShot(0, [] { answerOverlays(QStringLiteral("Discard")); });
                helper.reject();
            }
        });
        helper.exec();
        // Fails if exec() came back before the timer fired, in which case none of the work's
        // checks would have run.
        EXPECT_TRUE(ran);
        QCoreApplication::processEvents();
    }
    // Toggles the first tag offered on the scenes chosen for tagging.
    void toggleFirstTag(SceneTaggingHelper& helper)
    {
        // Row 0 of the first set is taken each time, so repeated calls toggle the same tag.
        // Without a tag the ASSERT returns before anything is pushed.
        Tagging::TagSetModel& sets = helper.engine().tagSets();
        const QModelIndex set = sets.model()->index(0, 0);
        const QModelIndex tag = sets.model()->index(0, 0, set);
        ASSERT_TRUE(tag.isValid());
        const auto tagId = std::uint32_t(tag.data(256).toUInt());
        // The scenes come from the helper's own cache, not from the selection manager, so the
        // command acts on what the helper holds as chosen.
        Pellin::Bitvector scenes = helper.engine().cache().selection();
        auto command = std::make_unique<ToggleTagCommand>(48, scenes, tagId, engine->services().commandServices());
        engine->services().undoFramework().push(command);
    }

    // Button and message texts are compared literally, so the language is fixed. As a member it is
    // in place before SetUp() runs and lasts until after TearDown().
    ScopedDefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

TEST_F(SceneTaggingHelperTest, OpensOnTheSelectionsSpaceAndListsNoOffScenes)
{
    makeSpace(); // the top-level space (0) of the empty project
    const std::uint32_t hall = makeSpace();
    const std::uint32_t foyer = makeSpace();
    const std::uint32_t inHall = makeScene(hall);
    const std::uint32_t inFoyer = makeScene(foyer);
    makeTagSet();
    struct Case
    {
        const char* name;
        int context;
        std::uint32_t array;
        std::vector<std::uint32_t> selected;
        // Signed and wider than an id, so that -1 can stand for no single space without clashing
        // with a real id.
        std::int64_t space;
    };
    // Two scenes in different spaces, or two selected spaces, give -1. A single scene leads to the
    // space it lies in, even when the context passed is -1.
    const Case cases[] = {
        {"scenes of two spaces", 48, 48, {inHall, inFoyer}, -1},
        {"one scene", -1, 48, {inHall}, std::int64_t(hall)},
        {"one space", 45, 45, {foyer}, std::int64_t(foyer)},
        {"two spaces", 45, 45, {hall, foyer}, -1},
    };
    for (const Case& c : cases) {
        select(c.array, c.selected);
        SceneTaggingHelperEngine helperEngine(c.context, services());
        EXPECT_EQ(helperEngine.model().space(), c.space) << c.name;
    }

    // The last case left two spaces selected; the dialog is to open with nothing selected.
    clearSelection();
    runHelper(-1, [&](SceneTaggingHelper& helper) {
        EXPECT_EQ(helper.windowTitle(), QStringLiteral("Tag Scenes"));
        ASSERT_NE(helper.taggingPage(), nullptr);
        SceneTaggingWidget* widget = helper.taggingPage()->widget();
        QComboBox* spaces = widget->spaceBox();
        // Hall, foyer and the closing "All" row make at least three.
        ASSERT_GE(spaces->count(), 3);
        EXPECT_EQ(spaces->itemText(spaces->count() - 1), QStringLiteral("All"));
        EXPECT_EQ(spaces->currentIndex(), spaces->count() - 1);
        const QAbstractItemModel* list = widget->sceneView()->model();
        std::set<std::uint32_t> listed;
        for (int row = 0; row < list->rowCount(); ++row) {
            const auto id = list->index(row, 0).data(257).toUInt();
            listed.insert(id);
            const auto scene = Archive::findObject<Scene>(id);
            ASSERT_TRUE(scene);
            EXPECT_NE(int(scene->getType()), 3);
        }
        // Scenes of both spaces are listed under "All", which gives the later check for the
        // foyer's scene its meaning.
        EXPECT_TRUE(listed.count(inHall) && listed.count(inFoyer));
        // Choosing a space narrows the list to its scenes.
        for (int row = 0; row < spaces->count(); ++row)
            if (spaces->itemData(row, 257).toUInt() == hall)
                emit spaces->activated(row);
        // The signal is emitted by hand because Qt sends activated() only for a user's choice, not
        // when the index is set from code.
        EXPECT_EQ(helper.engine().model().space(), std::int64_t(hall));
        for (int row = 0; row < list->rowCount(); ++row)
            EXPECT_NE(list->index(row, 0).data(257).toUInt(), inFoyer);
    });
}

TEST_F(SceneTaggingHelperTest, CommitFollowsTogglesAndFinishingIsOneStep)
{
    const std::uint32_t hall = makeSpace();
    const std::uint32_t first = makeScene(hall);
    const std::uint32_t second = makeScene(hall);
    makeTagSet();
    select(48, {first, second});
    // Counted after the set-up edits, so only steps from the helper add to it.
    const int steps = stack().count();
    // The flags start at the opposite of what is expected, so a callback that stops early cannot
    // pass.
    bool commitBefore = true;
    bool commitAfter = false;
    QStringList asked;
    bool stayed = false;
    runHelper(48, [&](SceneTaggingHelper& helper) {
        ASSERT_NE(helper.taggingPage(), nullptr);
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        EXPECT_TRUE(helper.engine().cache().isObjectSelected(std::int32_t(first)));
        commitBefore = helper.finishButton()->isEnabled();
        toggleFirstTag(helper);
        QCoreApplication::processEvents();
        commitAfter = helper.finishButton()->isEnabled();
        // Cancel asks; keeping the changes leaves the helper open.
        QTimer::singleShot(0, [&] { asked = answerOverlays(QStringLiteral("Cancel")); });
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        stayed = helper.isVisible();
        // With the toggle before Cancel this makes three: on, off, on. The scenes end up tagged,
        // so there is a real change to commit.
        toggleFirstTag(helper);
        toggleFirstTag(helper);
        QCoreApplication::processEvents();
        helper.finishButton()->click();
    });
    EXPECT_FALSE(commitBefore);
    EXPECT_TRUE(commitAfter);
    EXPECT_TRUE(asked.contains(QStringLiteral("Discard all changes made?"))) << asked.join('|').toStdString();
    EXPECT_TRUE(stayed);
    // Three commands were pushed, yet if the stack held 4 steps before, it must now hold 5, not 7.
    EXPECT_EQ(stack().count(), steps + 1);
}

TEST_F(SceneTaggingHelperTest, WithoutTagsItExplains)
{
    // No tag set is made here, which is what brings up the error page in place of the tagging
    // page.
    makeScene(makeSpace());
    runHelper(-1, [&](SceneTaggingHelper& helper) {
        EXPECT_EQ(helper.taggingPage(), nullptr);
        ASSERT_NE(helper.errorPage(), nullptr);
        EXPECT_EQ(helper.errorPage()->header()->titleLabel()->text(), QStringLiteral("Scene tagging is not available."));
        EXPECT_EQ(helper.errorPage()->header()->subtitleLabel()->text(), QStringLiteral("There are no tags in the project."));
        // The same button reads "Commit" on the tagging page.
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Close"));
        helper.finishButton()->click();
    });
}

// Escape where the keyboard stands in the helper.
void pressEscape(SceneTaggingHelper& helper)
{
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget only if it lies inside the helper; with no focus, or
    // focus elsewhere, the helper gets it directly.
    QTest::keyClick(focus && helper.isAncestorOf(focus) ? focus : &helper, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

TEST_F(SceneTaggingHelperTest, EscapeClosesTheExplanationAsItsCloseButtonDoes)
{
    makeScene(makeSpace());
    const int steps = stack().count();
    bool closed = false;
    runHelper(-1, [&](SceneTaggingHelper& helper) {
        ASSERT_NE(helper.errorPage(), nullptr);
        pressEscape(helper);
        // Read inside the callback, because runHelper() rejects a helper that is still visible and
        // it would look closed afterwards in either case.
        closed = !helper.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(SceneTaggingHelperTest, EscapeOnTheTaggingPageCancelsAsInOtherHelpers)
{
    const std::uint32_t hall = makeSpace();
    const std::uint32_t scene = makeScene(hall);
    makeTagSet();
    select(48, {scene});
    const int steps = stack().count();
    bool closed = false;
    runHelper(48, [&](SceneTaggingHelper& helper) {
        ASSERT_NE(helper.taggingPage(), nullptr);
        // Nothing has been toggled, so there are no changes to ask about and one key press has to
        // be enough.
        pressEscape(helper);
        closed = !helper.isVisible();
    });
    EXPECT_TRUE(closed);
    // Opening the tagging page and leaving it again must not add an undo step.
    EXPECT_EQ(stack().count(), steps);
}

} // namespace SceneTaggingHelperTestFile
