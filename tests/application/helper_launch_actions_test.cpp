// The table of helper launch actions in the running application: the real
// engine, main window and features manager, offscreen, with a new project
// activated and the engine's change handlers following every commit. One
// table gives each row's text, description, icon, dialog and scene-tagging
// context; each action is found where the window puts it, triggered, and the
// right dialog is seen running modally and closed again by a single-shot
// driver. The project's features hide and show the rows they govern, and
// the Control tab's buttons with them.

#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_scene_command.h"
#include "helpers/help_center.h"
#include "helpers/help_center/help_article_page.h"
#include "helpers/help_center/help_center_helper.h"
#include "helpers/help_center/help_center_home_page.h"
#include "helpers/help_center/walkthroughs_helper.h"
#include "helpers/help_center/walkthroughs_page.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "helpers/project_features/gui_feature_helper.h"
#include "helpers/project_features/gui_features_helper_page.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "style/action_text.h"
#include "style/card_button.h"
#include "style/icons.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/temp_dir.h"
#include "widgets/project/feature_control.h"
#include "widgets/project/gui_features_widget.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QIcon>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QLabel>
#include <QImage>
#include <QMenu>
#include <QPolygonF>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace HelperLaunchActionsTestFile {

// Opens the application's helper dialogs through the same actions and buttons a user has, and
// checks what appears, where it is offered and when it is hidden. An action that opens a modal
// dialog does not return until the dialog closes, so whatever a test does inside one is put on a
// timer before the trigger, and flags set there prove that it ran. Tests change features through
// the fixture, which commits the edit and drains the event queue before anything is checked. The
// drawing test at the end works in two processes: the child grabs the screen and writes files, and
// the parent reads them back.
template <class Dialog>
Dialog* shownDialog()
{
    // The order of allWidgets() is undefined, so the result is unambiguous only while at most one
    // widget of the type is visible.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

using Launch = HelperLaunchActions;
constexpr std::uint32_t NoParentSpace = 0xFFFFFFFFu;

struct Row
{
    // Passed as it is to action(), trigger() and the static lookups; the position in the array is
    // not used for that.
    int index;
    const char* text;
    const char* description;
    // An empty string also means that the row must have a null icon.
    const char* icon;
    // Compared with the class name the dialog's meta-object reports, so renaming a helper class
    // means changing it here too.
    const char* helper;
    // -2 marks a row that opens no tagging dialog. It cannot be -1, because row 11 does open one
    // with -1 as its context.
    int context;
};

// Rows 9 to 11 agree in every column except the context, so only that value tells their dialogs
// apart.
const Row rows[] = {
    {0, "Configure...", "Modify canvas properties and settings", "settings", "ConfigureCanvasHelper", -2},
    {1, "Configure fixture library...", "Add or remove fixture types used in the project",
     "configure_fixture_models", "FixtureModelHelper", -2},
    {2, "", "", "", "GuiFeatureHelper", -2},
    {3, "Configure Interactions...",
     "Manage controller responses to inputs and messages with other hardware and systems", "configure_interactions",
     "ConfigureInteractionBindingsHelper", -2},
    {4, "Configure outputs", "Select which lighting protocols to output", "settings", "ConfigureOutputsHelper", -2},
    {5, "Configure Tags...", "Add and modify tags to initiate lighting changes", "configure_tags",
     "ConfigureTagsHelper", -2},
    {6, "Edit Project Properties...", "", "", "ProjectPropertiesHelper", -2},
    {7, "Configure Schedule...", "Set the project schedule in a calendar view", "configure_schedule",
     "ScheduleHelper", -2},
    {8, "Set Location...", "Set the installation location used to calculate local time, sunrise and sunset",
     "set_location", "SetLocationHelper", -2},
    {9, "Tag Scenes...", "Apply tags to scenes", "tag", "SceneTaggingHelper", 48},
    {10, "Tag Scenes...", "Apply tags to scenes", "tag", "SceneTaggingHelper", 45},
    {11, "Tag Scenes...", "Apply tags to scenes", "tag", "SceneTaggingHelper", -1},
    {12, "Configure Integration...", "", "", "ConfigureIntegrationsHelper", -2},
};

class HelperLaunchInProgram : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        // The features dialog's shortcut is the developer's.
        fixture.options.developerMode = true;
        // Runs after the option is set, so that developer mode is already on when the base class
        // does its set-up.
        ActivatedProject::SetUp();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    HelperLaunchActions& launch() const { return engine->helperLaunchActions(); }
    QAction* action(int index) const { return launch().action(index); }
    // Commits a feature state as a project edit, as opposed to telling the features manager
    // directly, so the tests also cover the path from a commit to the actions' visibility.
    void setFeature(GuiFeature feature, GuiFeatures::State state)
    {
        // Object 2 is the same GuiFeatures object that a later test reads back to see what the
        // features helper stored.
        edit([&] { Archive::editObject<GuiFeatures>(2)->setState(feature, state); });
        // Reactions to the commit may be queued; without this a caller could read visibility from
        // before the change.
        QCoreApplication::processEvents();
    }
    // Turns on what the governed rows depend on: Tags for rows 5, 9, 10 and 11, Scheduling for 7
    // and 8, Interactions for 3. Tests that trigger or locate those rows call it first.
    void enableGovernedFeatures()
    {
        for (GuiFeature feature : {GuiFeatureIds::Tags, GuiFeatureIds::Scheduling, GuiFeatureIds::Interactions})
            setFeature(feature, GuiFeatures::Enabled);
    }
    // Makes a space and then a static scene in it, since the scene's location names a space, and
    // returns the scene's id for use with selectScene().
    std::uint32_t createScene()
    {
        std::uint32_t space = 0;
        // The room is a 4000 by 3000 rectangle from the origin, so the scene placed at (40, 60)
        // below lies inside it.
        edit([&] { space = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 3000)), NoParentSpace); });
        auto command = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{space, QPointF(40, 60)}, 0,
                                                            engine->services().commandServices());
        // The raw pointer is taken before the push because push() is handed the owning pointer
        // itself. The id is read through it only after the push, once the command has been carried
        // out.
        CreateSceneCommand* kept = command.get();
        EXPECT_TRUE(engine->services().undoFramework().push(command));
        QCoreApplication::processEvents();
        return kept->sceneId();
    }
    // Replaces the whole selection. With `on` false the set stays empty, and ClearAndSelect with
    // an empty set simply deselects every scene; the id is then not used.
    void selectScene(std::uint32_t id, bool on)
    {
        // Sized by the manager's capacity for scenes, one bit per id, so an id has to be below
        // that capacity.
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Scenes));
        if (on)
            set.set(id);
        engine->services().selectionManager().selectScenes(set, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    // Matches by the identity of the default action, not by name or text, which the three
    // tag-scenes rows share. Null when no card carries the action.
    CardButton* controlButton(QAction* target) const
    {
        for (CardButton* card : engine->gui().findChildren<CardButton*>())
            if (card->defaultAction() == target)
                return card;
        return nullptr;
    }
    QToolButton* toolButton(QAction* target) const
    {
        // Cards turn up among the tool buttons as well, so they are left out; otherwise a button
        // on the Control tab would count as one on a panel tool bar.
        for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
            if (button->defaultAction() == target && !qobject_cast<CardButton*>(button))
                return button;
        return nullptr;
    }
    // Where the window offers the row's action; empty when it is nowhere.
    QString placeOf(int index) const
    {
        // The first match wins, so the order of the checks is part of the answer. ConfigureOutputs
        // is both in the main menu and on a tool button, and is reported as "main menu" because
        // the menu is asked first.
        QAction* target = action(index);
        VeskoGui& gui = engine->gui();
        if (gui.workspaceToolBar()->actions().contains(target))
            return QStringLiteral("workspace tool bar");
        // The two property rows are settled by asking their model for its action. If that is a
        // different action the place is empty at once, and the later checks are not tried.
        if (index == Launch::TagScenesOfScene)
            return engine->scenePropertyModel().action(ScenePropertyModel::TagAction) == target
                       ? QStringLiteral("scene properties")
                       : QString();
        if (index == Launch::TagScenesOfSpace)
            return engine->spacePropertyModel().action(SpacePropertyModel::TagScenesAction) == target
                       ? QStringLiteral("space properties")
                       : QString();
        if (controlButton(target))
            return QStringLiteral("Control tab");
        if (gui.mainMenu()->actions().contains(target))
            return QStringLiteral("main menu");
        if (toolButton(target))
            return QStringLiteral("panel tool bar");
        // Asked last, so this answer means that the window holds the action but none of the
        // visible places above offers it, as with row 2.
        if (gui.actions().contains(target))
            return QStringLiteral("window shortcut");
        return QString();
    }
    // Triggers the row and reports the dialog that ran: its class, whether it
    // was modal, and the tagging context; the driver closes it.
    struct Opened
    {
        QString helper;
        bool modal = false;
        // Keeps -2 unless the dialog turns out to be a SceneTaggingHelper, matching the table's
        // mark for the other rows.
        int context = -2;
        bool closed = false;
        // A modal window other than the helper, seen while waiting for it.
        QString other;
        // Set when closing the dialog raised a question that had to be answered first.
        bool asked = false;
    };
    Opened trigger(int index)
    {
        // The lambda below writes into this object by reference while the trigger is still
        // blocked, so it has to outlive the driver's last tick.
        Opened opened;
        // Polls until the dialog shows, so that a question it asks on the
        // way (a message over the window) is seen and recorded too.
        QTimer driver;
        int ticks = 0;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            // The limit is 250 ticks of 20 ms, about five seconds. After that every visible
            // top-level dialog is rejected so that the blocked trigger can return, and the
            // caller's checks fail instead of the run hanging.
            if (++ticks > 250) {
                driver.stop();
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                        dialog->done(QDialog::Rejected);
                return;
            }
            HelperWidget* helper = nullptr;
            // There is no break, so with several visible helpers the last one found is used.
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* shown = qobject_cast<HelperWidget*>(widget); shown && shown->isVisible())
                    helper = shown;
            // Nothing to close yet. The class of whatever modal window is in the way is noted,
            // which the table test prints when the expected helper never came, and the next tick
            // looks again.
            if (!helper) {
                if (QWidget* other = QApplication::activeModalWidget())
                    opened.other = QString::fromLatin1(other->metaObject()->className());
                return;
            }
            // Filled in once, on the first tick that sees the helper. Later ticks only work on
            // closing it and leave the record as it was at opening.
            if (opened.helper.isEmpty()) {
                opened.helper = QString::fromLatin1(helper->metaObject()->className());
                opened.modal = helper->isModal();
                if (auto* tagging = qobject_cast<SceneTaggingHelper*>(helper))
                    opened.context = tagging->context();
            }
            // Asked whether to discard what the dialog set up: discard.
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* question = qobject_cast<VeskoMessageOverlayDialog*>(widget); question && question->isVisible()) {
                    // The helper is still visible behind its question, so this has to come before
                    // reject(), which would otherwise be called again with the question open. For
                    // example, one tick records the helper and rejects it, a later one clicks
                    // "Discard".
                    opened.asked = true;
                    for (QPushButton* choice : question->findChildren<QPushButton*>())
                        if (choice->text() == QLatin1String("Discard"))
                            choice->click();
                    return;
                }
            helper->reject();
        });
        driver.start();
        action(index)->trigger();
        driver.stop();
        QCoreApplication::processEvents();
        // Looked up after the events have run, so a helper that hides itself through a queued
        // event still counts as closed.
        opened.closed = shownDialog<HelperWidget>() == nullptr;
        return opened;
    }
};

TEST_F(HelperLaunchInProgram, EveryRowOfTheTableHasItsTextsIconDialogAndContext)
{
    // A row whose feature is off is hidden, and the loop triggers every row, so all three features
    // are turned on first.
    enableGovernedFeatures();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(Launch::text(row.index), QString::fromUtf8(row.text));
        EXPECT_EQ(Launch::description(row.index), QString::fromUtf8(row.description));
        EXPECT_EQ(Launch::iconName(row.index), QString::fromUtf8(row.icon));
        // The comparison is true for an empty icon name. Row 0 has "settings", so its icon must
        // not be null; rows 2, 6 and 12 have "", so theirs must be.
        EXPECT_EQ(Launch::icon(row.index).isNull(), *row.icon == '\0');
        EXPECT_EQ(Launch::sceneTaggingContext(row.index), row.context);
        QAction* target = action(row.index);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(target->icon().isNull(), *row.icon == '\0');
        // A text ending in "..." is also the icon text.
        if (target->text().endsWith(QLatin1String("...")))
            EXPECT_EQ(target->iconText(), target->text());
        // The shortcut comes from the action itself, so a row that has one, such as row 2, is
        // expected to show it in its tool tip.
        EXPECT_EQ(target->toolTip(),
                  toolTipWithShortcut(QString::fromUtf8(row.text), target->shortcut(), QString::fromUtf8(row.description)));
        EXPECT_TRUE(launch().hasLauncher(row.index)) << "no dead action";

        const Opened opened = trigger(row.index);
        EXPECT_EQ(opened.helper, QString::fromLatin1(row.helper)) << opened.other.toStdString();
        EXPECT_TRUE(opened.modal);
        EXPECT_TRUE(opened.closed);
        // Here the dialog's own context is checked, while the check further up covers only the
        // table's value. Both are needed to show that the launcher passes the value on.
        if (QString::fromLatin1(row.helper) == QLatin1String("SceneTaggingHelper"))
            EXPECT_EQ(opened.context, row.context);
    }
    // The three tag-scenes rows share everything but the context.
    for (int index : {10, 11}) {
        EXPECT_EQ(action(index)->text(), action(9)->text());
        EXPECT_EQ(action(index)->toolTip(), action(9)->toolTip());
        EXPECT_EQ(Launch::iconName(index), Launch::iconName(9));
    }
    // Only the canvas row loads the "_disabled" form as well: the outputs
    // row, with the same key, greys its normal form instead.
    const QImage plainDisabled = Icons::loadIcon(QStringLiteral("settings")).pixmap(16, QIcon::Disabled).toImage();
    // Rows 0 and 4 have the same icon name, so iconName() cannot show this difference; only the
    // rendered disabled pixels can.
    EXPECT_NE(Launch::icon(0).pixmap(16, QIcon::Disabled).toImage(), plainDisabled);
    EXPECT_EQ(Launch::icon(4).pixmap(16, QIcon::Disabled).toImage(), plainDisabled);
}

TEST_F(HelperLaunchInProgram, AnIndexOutsideTheTableGivesNothing)
{
    // The table runs from 0 to 12, so -1 and 13 are the nearest indexes outside it on either side,
    // and 1000 is far beyond.
    for (int index : {-1, 13, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(action(index), nullptr);
        EXPECT_TRUE(Launch::text(index).isEmpty());
        EXPECT_TRUE(Launch::description(index).isEmpty());
        EXPECT_TRUE(Launch::icon(index).isNull());
        EXPECT_EQ(Launch::sceneTaggingContext(index), Launch::NoTaggingContext);
        EXPECT_FALSE(launch().hasLauncher(index));
        // The launcher reports a failure if it is ever run, and the call itself has to cope with
        // an index that has no row.
        launch().setLauncher(index, [] { ADD_FAILURE() << "a launcher outside the table was kept"; });
    }
}

TEST_F(HelperLaunchInProgram, EachActionIsFoundWhereTheWindowPutsIt)
{
    enableGovernedFeatures();
    // Ordered by row index, one entry for each of the 13 rows. The loop runs to HelperCount and
    // indexes this array, so a new row needs its place added here.
    const QString expected[] = {
        "workspace tool bar", "main menu", "window shortcut", "Control tab", "main menu", "Control tab", "main menu",
        "Control tab",        "Control tab", "scene properties", "space properties", "Control tab", "main menu"};
    for (int index = 0; index < Launch::HelperCount; ++index)
        EXPECT_EQ(placeOf(index), expected[index]) << index;
    // Beside the main menu, the painter panel and the patch panel use theirs.
    EXPECT_NE(toolButton(action(Launch::ConfigureOutputs)), nullptr);
    // Row 2 has no text and no button, so this shortcut is how it is reached. With WindowShortcut
    // it responds while the main window is active.
    EXPECT_EQ(action(Launch::ConfigureGuiFeatures)->shortcut(),
              QKeySequence(Qt::ALT | Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    EXPECT_EQ(action(Launch::ConfigureGuiFeatures)->shortcutContext(), Qt::WindowShortcut);
    // Another test finds two of these cards by the same object names, so the names are fixed as
    // well as the actions.
    for (const char* name : {"configureTagsButton", "tagScenesButton", "scheduleButton"}) {
        auto* card = engine->gui().findChild<CardButton*>(QString::fromLatin1(name));
        ASSERT_NE(card, nullptr) << name;
    }
    // The main window shows the project-only rows while a project is open.
    for (int index : {Launch::EditProjectProperties, Launch::ConfigureIntegrations})
        EXPECT_TRUE(action(index)->isVisible()) << index;
}

TEST_F(HelperLaunchInProgram, FeaturesHideAndShowTheRowsTheyGovern)
{
    enableGovernedFeatures();
    const std::uint32_t scene = createScene();
    // Row 9 needs both the Tags feature and a selected scene. Selecting one first means that its
    // disappearance below can only come from the feature.
    selectScene(scene, true);
    ASSERT_TRUE(action(Launch::TagScenesOfScene)->isVisible());
    const auto visible = [this](std::initializer_list<int> indexes) {
        QList<bool> shown;
        for (int index : indexes)
            shown << action(index)->isVisible();
        return shown;
    };
    // These rows belong to none of the three features. Their state is recorded here instead of
    // assumed, and has to be the same after all the switching.
    const QList<bool> untouched = visible({0, 1, 2, 4, 6, 12});

    setFeature(GuiFeatureIds::Tags, GuiFeatures::Disabled);
    EXPECT_EQ(visible({5, 9, 10, 11}), QList<bool>({false, false, false, false}));
    EXPECT_EQ(visible({3, 7, 8}), QList<bool>({true, true, true}));
    // Back on: 5 and 11 at once; 9 waits for the scene properties to show it.
    selectScene(scene, false);
    // The scene was deselected before the feature comes back, so the checks can tell rows that
    // return with the feature alone from those that also wait for their property model.
    setFeature(GuiFeatureIds::Tags, GuiFeatures::Enabled);
    EXPECT_EQ(visible({5, 11}), QList<bool>({true, true}));
    EXPECT_EQ(visible({9, 10}), QList<bool>({false, false}));
    // The feature is already on here, so it is the selection that brings row 9 back.
    selectScene(scene, true);
    EXPECT_TRUE(action(Launch::TagScenesOfScene)->isVisible());

    setFeature(GuiFeatureIds::Scheduling, GuiFeatures::Disabled);
    EXPECT_EQ(visible({7, 8}), QList<bool>({false, false}));
    EXPECT_TRUE(action(Launch::ConfigureTags)->isVisible());
    setFeature(GuiFeatureIds::Scheduling, GuiFeatures::Enabled);
    EXPECT_EQ(visible({7, 8}), QList<bool>({true, true}));

    setFeature(GuiFeatureIds::Interactions, GuiFeatures::Disabled);
    EXPECT_FALSE(action(Launch::ConfigureInteractions)->isVisible());
    EXPECT_TRUE(action(Launch::ConfigureSchedule)->isVisible());
    setFeature(GuiFeatureIds::Interactions, GuiFeatures::Enabled);
    EXPECT_TRUE(action(Launch::ConfigureInteractions)->isVisible());

    EXPECT_EQ(visible({0, 1, 2, 4, 6, 12}), untouched);
}

TEST_F(HelperLaunchInProgram, VisibilityIsNotWorkedOutAtConstruction)
{
    setFeature(GuiFeatureIds::Tags, GuiFeatures::Disabled);
    setFeature(GuiFeatureIds::Scheduling, GuiFeatures::Disabled);
    ASSERT_TRUE(engine->services().guiFeaturesManager().isFeatureDisabled(GuiFeatureIds::Tags));
    // A second set of actions on the same manager, built while two features are already off. It
    // shows what the constructor does by itself, apart from the engine's own set, which has
    // followed the changes.
    HelperLaunchActions fresh(engine->services().guiFeaturesManager());
    // Rows 6 and 12 start hidden; all others start visible, even those whose feature is off at
    // this moment.
    for (int index = 0; index < Launch::HelperCount; ++index)
        EXPECT_EQ(fresh.action(index)->isVisible(), index != 6 && index != 12) << index;
    // The next report of a watched feature applies the rule.
    setFeature(GuiFeatureIds::Interactions, GuiFeatures::Disabled);
    // Only Interactions changed, yet the rows of Tags and Scheduling are hidden too: one report
    // makes the object work out the rule for all watched features, not just the one reported.
    EXPECT_FALSE(fresh.action(Launch::ConfigureTags)->isVisible());
    EXPECT_FALSE(fresh.action(Launch::ConfigureSchedule)->isVisible());
    EXPECT_FALSE(fresh.action(Launch::ConfigureInteractions)->isVisible());
}

TEST_F(HelperLaunchInProgram, TagsSwitchedOffInTheFeaturesHelperHideTheControlTabButtons)
{
    enableGovernedFeatures();
    auto* tags = engine->gui().findChild<CardButton*>(QStringLiteral("configureTagsButton"));
    auto* tagScenes = engine->gui().findChild<CardButton*>(QStringLiteral("tagScenesButton"));
    ASSERT_NE(tags, nullptr);
    ASSERT_NE(tagScenes, nullptr);
    // Visibility is asked relative to this page, which isVisibleTo() answers whether or not the
    // Control tab is the one being shown.
    QWidget* page = tags->parentWidget();
    ASSERT_TRUE(tags->isVisibleTo(page));
    ASSERT_TRUE(tagScenes->isVisibleTo(page));
    bool hiddenAtOnce = false;
    bool ran = false;
    // Queued before the trigger so that it runs in the dialog's own event loop. A failed ASSERT
    // leaves only the lambda, not the test, which is why `ran` is checked afterwards.
    QTimer::singleShot(0, [&] {
        auto* helper = shownDialog<GuiFeatureHelper>();
        ASSERT_NE(helper, nullptr);
        auto* panel = helper->findChild<GuiFeaturesWidget*>(QStringLiteral("guiFeaturesWidget"));
        ASSERT_NE(panel, nullptr);
        ran = true;
        // Segment 0 is the disabled state, as the stored value at the end of the test confirms.
        panel->control(GuiFeatureIds::Tags)->clickSegment(0);
        QCoreApplication::processEvents();
        // Taken before the finish button is clicked, so it shows that the switch works at once.
        // The checks after the trigger then show that finishing keeps it.
        hiddenAtOnce = !tags->isVisibleTo(page) && !tagScenes->isVisibleTo(page)
                       && !action(Launch::TagScenesOfScene)->isVisible()
                       && !action(Launch::TagScenesOfSpace)->isVisible();
        helper->finishButton()->click();
    });
    // As the developer's shortcut does.
    action(Launch::ConfigureGuiFeatures)->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_FALSE(tags->isVisibleTo(page));
    EXPECT_EQ(Archive::findObject<GuiFeatures>(2)->getState(GuiFeatureIds::Tags), GuiFeatures::Disabled);
}

TEST_F(HelperLaunchInProgram, TheHomePagesWalkthroughsButtonStartsTheChosenWalkthroughAfterTheDialogCloses)
{
    auto* button = engine->gui().findChild<QPushButton*>(QStringLiteral("walkthroughsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    WalkthroughLibrary& library = engine->walkthroughLibrary();
    QString chosen;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownDialog<WalkthroughsHelper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        QListView* list = helper->walkthroughsPage()->list();
        EXPECT_EQ(list->model()->rowCount(), library.rowCount());
        // Takes the first enabled row and stops there, because `chosen` is no longer empty.
        // Disabled rows are walkthroughs that cannot start at present.
        for (int row = 0; row < list->model()->rowCount() && chosen.isEmpty(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (!(index.flags() & Qt::ItemIsEnabled))
                continue;
            chosen = index.data().toString();
            // An item view gets its mouse events on the viewport, and visualRect() is in viewport
            // coordinates, so the click has to go there and not to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        }
        // A chosen walkthrough closes the dialog by itself. With none to choose it has to be
        // rejected here, or the click that opened it would never return.
        if (chosen.isEmpty())
            helper->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(ran);
    ASSERT_FALSE(chosen.isEmpty()) << "no walkthrough could start";
    EXPECT_EQ(shownDialog<WalkthroughsHelper>(), nullptr);
    // The start follows the closing of the dialog, so pending events are run before the executor
    // is asked.
    QCoreApplication::processEvents();
    WalkthroughExecutor& executor = engine->walkthroughExecutor();
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->title(), chosen);
    // Ends the walkthrough so that it is not still running when the fixture is torn down.
    executor.stop();
    QCoreApplication::processEvents();
}

TEST_F(HelperLaunchInProgram, TheHelpMenuOpensTheHelpCentreOnTheProgramsOwnArticles)
{
    HelpCenter& help = engine->helpCenter();
    ASSERT_TRUE(help.isAvailable());
    auto* menu = engine->gui().mainMenu()->findChild<QMenu*>(QStringLiteral("helpMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().contains(help.action()));
    const QUrl home = help.homePageUrl();
    const QUrl article = help.helpFileUrl(QStringLiteral("getting_started.htm"));
    bool ran = false;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* helper = shownDialog<HelpCenterHelper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_TRUE(helper->isModal());
        EXPECT_EQ(helper->getCurrentPage(), helper->homePage());
        EXPECT_TRUE(helper->homePage()->mailLabel()->text().contains(QStringLiteral("mailto:")));
        QTest::mouseClick(helper->homePage()->documentationButton(), Qt::LeftButton);
        QTextBrowser* browser = helper->articlePage()->browser();
        // The file names are collected in the order visited and compared as one list after the
        // dialog closes: Default.htm, getting_started.htm, then Default.htm again.
        seen << browser->source().fileName();
        // The home page's first article, as the user follows its link.
        emit browser->anchorClicked(QUrl(QStringLiteral("getting_started.htm")));
        seen << browser->source().fileName();
        // The link was relative, so this shows that it was resolved to the same address
        // helpFileUrl() gives.
        EXPECT_EQ(browser->source(), article);
        EXPECT_FALSE(browser->toPlainText().isEmpty());
        // Back first undoes the step between articles. Only the second click, with no earlier
        // article left, leaves the article page for the home page.
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        seen << browser->source().fileName();
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        EXPECT_EQ(helper->getCurrentPage(), helper->homePage());
        // The help key inside the dialog opens no second help centre.
        help.showHelp();
        // That the same helper still reacts after showHelp() shows that the call returned and left
        // this dialog in charge.
        QTest::mouseClick(helper->homePage()->walkthroughsButton(), Qt::LeftButton);
        EXPECT_EQ(helper->getCurrentPage(), helper->walkthroughsPage());
        EXPECT_EQ(helper->walkthroughsPage()->list()->model()->rowCount(), engine->walkthroughLibrary().rowCount());
        helper->finishButton()->click();
    });
    help.action()->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen, QStringList({"Default.htm", "getting_started.htm", "Default.htm"}));
    EXPECT_EQ(shownDialog<HelpCenterHelper>(), nullptr);
    EXPECT_FALSE(help.isOpen());
    EXPECT_EQ(home.fileName(), "Default.htm");
}

// Run in a child process on a virtual display by the test below: the help
// centre on an article and the features helper, each grabbed over the
// window, with where their pages lie.
TEST_F(HelperLaunchInProgram, GrabbedFromTheScreen)
{
    // A path prefix, not a directory: "places", "help.png" and "features.png" are appended to it
    // directly, and the parent test reads the same names.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_HELPERS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by HelperLaunchPicture.TheHelpCentreAndTheFeaturesHelperAreDrawn";
    VeskoGui& gui = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // Saves a picture of the window's area and appends the page's rectangle to the places file.
    // Both are measured from the window's top left corner, so a page at (100, 50) in the window is
    // at (100, 50) in the picture.
    const auto grab = [&](const QString& name, QWidget* page) {
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        const QRect shown(page->mapTo(&gui, QPoint(0, 0)), page->size());
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(shown.x()).arg(shown.y()).arg(shown.width())
                         .arg(shown.height()).toLatin1());
        // Window 0 stands for the whole screen, so the dialog lying over the main window is in the
        // picture too.
        return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(prefix + name);
    };
    bool article = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownDialog<HelpCenterHelper>();
        ASSERT_NE(helper, nullptr);
        helper->showDocumentation();
        emit helper->articlePage()->browser()->anchorClicked(QUrl(QStringLiteral("getting_started.htm")));
        // The grab happens only if the article was reached; otherwise no line is written and the
        // parent's count of places fails as well.
        article = helper->articlePage()->source().fileName() == QLatin1String("getting_started.htm")
                  && grab(QStringLiteral("help.png"), helper->articlePage()->browser());
        helper->finishButton()->click();
    });
    engine->helpCenter().action()->trigger();
    EXPECT_TRUE(article);

    bool features = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownDialog<GuiFeatureHelper>();
        ASSERT_NE(helper, nullptr);
        features = grab(QStringLiteral("features.png"), helper->featuresPage()->featuresWidget());
        helper->finishButton()->click();
    });
    action(Launch::ConfigureGuiFeatures)->trigger();
    EXPECT_TRUE(features);
}

TEST(HelperLaunchPicture, TheHelpCentreAndTheFeaturesHelperAreDrawn)
{
    // The variable being set means that this process is already the child, which must not start
    // another display and another run.
    if (!qEnvironmentVariable("KIVORRA_TEST_HELPERS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // Has to live until the pictures have been read below, since the child writes into it.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("helpers-"));
    // The child test is selected by its name as text, so renaming the fixture or the test means
    // changing this string too.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_HELPERS_PICTURE"), prefix,
                                            QStringLiteral("HelperLaunchInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One line for each grab, in the order they were made: the help centre first, then the
    // features helper. The loop below pairs them with the pictures by position.
    ASSERT_EQ(places.size(), 2u);
    int index = 0;
    for (const char* name : {"help.png", "features.png"}) {
        SCOPED_TRACE(name);
        const QImage picture(prefix + QString::fromLatin1(name));
        ASSERT_FALSE(picture.isNull());
        // Clipped to the picture, so that a page reaching past the window's edge is judged only by
        // the part that was grabbed; one lying wholly outside fails the next check.
        const QRect page = places[std::size_t(index++)].intersected(picture.rect());
        ASSERT_FALSE(page.isEmpty());
        // Headings, text, links and controls: many colours, not a blank card.
        EXPECT_GT(TestSupport::colourCount(picture, page), 8);
    }
}

} // namespace HelperLaunchActionsTestFile
