// The project features panel and its dialog on a project activated by the
// real engine: the panel's rows follow what the catalogue offers, showing
// stored states reports nothing, a feature in use cannot be switched off, the
// "Active" mark follows the project's needs as they change, and the dialog
// opened from its launch action applies a choice at once as one "Edit
// Features" step the rest of the window follows.

#include "application/activated_project.h"
#include "application/picture_run.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/project_features/gui_feature_helper.h"
#include "helpers/project_features/gui_features_helper_page.h"
#include "model/core/gui_features.h"
#include "pellin_core/diagnostics.h"
#include "style/vesko_message_overlay_dialog.h"
#include "widgets/browser.h"
#include "widgets/project/abstract_gui_features_widget_builder.h"
#include "widgets/project/abstract_gui_features_widget_config.h"
#include "widgets/project/feature_control.h"
#include "widgets/project/gui_feature_catalogue.h"
#include "widgets/project/gui_features_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GuiFeaturesTestFile {

// The print sink is a plain function pointer and cannot carry state, so the captured lines are
// kept in a global.
std::vector<std::string> g_printed;
void capture(const char* text)
{
    // The text is copied into a string, so it stays valid after the caller's buffer is gone.
    g_printed.emplace_back(text);
}

// A small panel in place of the full one: one feature with Auto, one without, and a repeated title
// and feature to show which entry the lookups return.
class TestBuilder : public AbstractGuiFeaturesWidgetBuilder
{
public:
    using AbstractGuiFeaturesWidgetBuilder::AbstractGuiFeaturesWidgetBuilder;
    // The order of the calls decides the grid rows, which the first test counts on when it expects
    // feature 5 in row 4.
    void build() override
    {
        addCategory(0);
        addFeature(5);  // DALI, with Auto
        addCategory(4);
        addFeature(42); // Tags, without
        addCategory(0); // a second title; the first stays recorded
        addFeature(5);
    }
    QFont categoryFont() const override { return QFont(); }
};

// Lets a test steer the panel's decisions through public fields, which are read whenever the panel
// asks and so can be changed after it is built.
class TestConfig : public AbstractGuiFeaturesWidgetConfig
{
public:
    std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> createBuilder() override
    {
        // The builder works on the panel, so widget() must already be set when this is called.
        return std::make_unique<TestBuilder>(widget());
    }
    void afterBuild() override { ++built; }
    bool showActive(GuiFeature feature) const override { return feature != hiddenMark; }
    bool canDisable(GuiFeature feature) const override { return feature != keptOn; }
    int built = 0;
    // The default -1 matches none of the panel's features, so no mark is hidden and no feature is
    // kept on until a test says so.
    GuiFeature hiddenMark = -1;
    GuiFeature keptOn = -1;
};

class GuiFeaturesPanel : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    // Reads the same object, id 2, that setStored writes, so the tests see the project's state and
    // not the panel's.
    static Archive::ConstObjectPtr<GuiFeatures> stored() { return Archive::findObject<GuiFeatures>(2); }
    // Writes the state as a project edit, without the dialog, and then lets queued reactions run
    // so that the checks after it see their result.
    void setStored(GuiFeature feature, GuiFeatures::State state)
    {
        edit([&] { Archive::editObject<GuiFeatures>(2)->setState(feature, state); });
        QCoreApplication::processEvents();
    }
    // The panel takes ownership of the configuration; the reference hands the test a plain pointer
    // to it, valid only as long as the panel lives.
    std::unique_ptr<GuiFeaturesWidget> makePanel(TestConfig*& config)
    {
        auto owned = std::make_unique<TestConfig>();
        // The pointer has to be taken before the move, which leaves the unique_ptr empty.
        config = owned.get();
        return std::make_unique<GuiFeaturesWidget>(engine->services().guiFeaturesManager(), std::move(owned));
    }
};

// Keeps the order of the segments, so a position in this list is also the index for clickSegment
// and currentIndex.
QStringList segmentTexts(const FeatureControl& control)
{
    QStringList texts;
    for (const auto& segment : control.segments())
        texts << segment.text;
    return texts;
}

TEST_F(GuiFeaturesPanel, RowsOfferTheCatalogueStatesAndShowingStatesEmitsNothing)
{
    TestConfig* config = nullptr;
    std::unique_ptr<GuiFeaturesWidget> panel = makePanel(config);
    EXPECT_EQ(config->built, 1);
    EXPECT_EQ(config->widget(), panel.get());
    ASSERT_NE(panel->control(5), nullptr);
    ASSERT_NE(panel->control(42), nullptr);
    // Feature 7 was never added by the builder, so the lookup returns null instead of creating a
    // row.
    EXPECT_EQ(panel->control(7), nullptr);
    // The index of a state depends on the feature: Enabled is 2 here but 1 for feature 42, which
    // has no Auto segment.
    EXPECT_EQ(segmentTexts(*panel->control(5)), QStringList({"Disabled", "Auto", "Enabled"}));
    EXPECT_EQ(segmentTexts(*panel->control(42)), QStringList({"Disabled", "Enabled"}));
    // Three texts, three titles (one repeated), three feature rows (one repeated).
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    ASSERT_NE(grid, nullptr);
    // The last row takes the spare height, which keeps the rows above it together at the top.
    EXPECT_EQ(grid->rowStretch(grid->rowCount() - 1), 1);
    EXPECT_EQ(grid->columnStretch(AbstractGuiFeaturesWidgetBuilder::ActiveColumn), 1);
    EXPECT_EQ(panel->findChildren<FeatureControl*>().size(), 3);
    // The first row of a repeated feature is the one the panel keeps.
    const int firstRowOf5 = grid->indexOf(panel->control(5));
    int row = -1, column = -1, span = 0, columns = 0;
    grid->getItemPosition(firstRowOf5, &row, &column, &span, &columns);
    EXPECT_EQ(row, 4); // three texts, a title, then the row

    // The spy exists before the stored states change, so a signal sent while merely showing them
    // would be counted.
    QSignalSpy reported(panel.get(), &GuiFeaturesWidget::featureStateChanged);
    setStored(5, GuiFeatures::Enabled);
    setStored(42, GuiFeatures::Enabled);
    // Showing a stored state must stay silent: a signal would look like a choice made by the user.
    panel->updateStates(*stored());
    EXPECT_EQ(panel->control(5)->currentIndex(), 2);
    EXPECT_EQ(panel->control(42)->currentIndex(), 1);
    EXPECT_EQ(reported.count(), 0);

    // The user's choice is reported with the feature and the segment's state.
    panel->control(5)->clickSegment(1);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.at(0).at(0).value<GuiFeature>(), 5);
    EXPECT_EQ(reported.at(0).at(1).value<GuiFeatures::State>(), GuiFeatures::Auto);
    panel->control(42)->clickSegment(0);
    ASSERT_EQ(reported.count(), 2);
    EXPECT_EQ(reported.at(1).at(1).value<GuiFeatures::State>(), GuiFeatures::Disabled);
}

TEST_F(GuiFeaturesPanel, AStoredAutoWithoutAnAutoSegmentShowsDisabledAndIsReported)
{
    FeatureControl tags(42);
    // The list is global and may hold lines from another test, so it is emptied before the count
    // matters.
    g_printed.clear();
    // The call returns the sink in use before, which is put back ahead of the fatal assertion
    // below, so a failure cannot leave the capture installed.
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&capture);
    tags.setState(GuiFeatures::Enabled);
    EXPECT_EQ(tags.currentIndex(), 1);
    EXPECT_TRUE(g_printed.empty());
    // Feature 42 has no segment for Auto, so the control falls back to index 0 and prints one
    // logic error instead of keeping Enabled.
    tags.setState(GuiFeatures::Auto);
    Pellin::setDebugPrintSink(previous);
    EXPECT_EQ(tags.currentIndex(), 0);
    // This must be fatal, since the next check reads the first element.
    ASSERT_EQ(g_printed.size(), 1u);
    EXPECT_NE(g_printed[0].find("Logic error: '!m_hasAuto && (state == GuiFeatures::Auto)' is TRUE"),
              std::string::npos);
}

TEST_F(GuiFeaturesPanel, InUseFeaturesKeepTheirDisabledSegmentGreyAndActiveMarksFollowTheProject)
{
    TestConfig* config = nullptr;
    std::unique_ptr<GuiFeaturesWidget> panel = makePanel(config);
    setStored(5, GuiFeatures::Auto);
    panel->updateStates(*stored());
    // With Auto stored and nothing in the project needing the feature, it may be switched off and
    // carries no mark.
    EXPECT_TRUE(panel->control(5)->segments()[0].enabled);
    // The panel itself is never shown, so isVisible would be false either way; isVisibleTo tells
    // whether the label would show inside the panel.
    EXPECT_FALSE(panel->activeLabel(5)->isVisibleTo(panel.get()));

    // The project comes to need DALI: the mark shows without a touch.
    edit([] { UsageTracker::addSupportedGuiFeature(5); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->activeLabel(5)->isVisibleTo(panel.get()));
    // Being needed is not the same as being in use: support alone shows the mark but leaves
    // Disabled on offer.
    EXPECT_TRUE(panel->control(5)->segments()[0].enabled);

    // In use: Disabled is greyed, the other states stay offered.
    edit([] { UsageTracker::addGuiFeatureUse(5); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->control(5)->segments()[0].enabled);
    EXPECT_TRUE(panel->control(5)->segments()[1].enabled);
    EXPECT_TRUE(panel->control(5)->segments()[2].enabled);

    // The configuration decides for unused features and hides marks.
    edit([] { UsageTracker::removeGuiFeatureUse(5); });
    // Feature 42 is unused but kept on, so its Disabled segment turns grey. Feature 5 is still
    // supported from above, so its mark would show if the configuration did not hide it.
    config->keptOn = 42;
    config->hiddenMark = 5;
    // The fields are not observed; the panel asks the configuration again when it updates.
    panel->updateStates(*stored());
    EXPECT_TRUE(panel->control(5)->segments()[0].enabled);
    EXPECT_FALSE(panel->control(42)->segments()[0].enabled);
    EXPECT_FALSE(panel->activeLabel(5)->isVisibleTo(panel.get()));
}

TEST_F(GuiFeaturesPanel, TextsFollowTheCatalogueAndTheEdition)
{
    TestConfig* config = nullptr;
    std::unique_ptr<GuiFeaturesWidget> panel = makePanel(config);
    panel->retranslate();
    EXPECT_EQ(panel->descriptionLabel(0)->text(), "Enable the project features that you need.");
    EXPECT_TRUE(panel->descriptionLabel(1)->wordWrap());
    EXPECT_EQ(panel->categoryLabel(0)->text(), "Protocols");
    EXPECT_EQ(panel->categoryLabel(4)->text(), "Tags");
    EXPECT_EQ(panel->nameLabel(5)->text(), "DALI");
    EXPECT_EQ(panel->nameLabel(5)->toolTip().toStdString(),
              "Configure DALI interfaces and ballasts, program and recall scenes, receive DALI triggers, and "
              "schedule ballast tests");
    EXPECT_EQ(panel->activeLabel(42)->text(), "Active");
    EXPECT_EQ(panel->nameLabel(5)->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    struct Case
    {
        GuiFeature feature;
        bool hasAuto;
        bool nameEmpty;
    };
    // The list includes ids at and beyond the ends of the catalogue. An id without an entry still
    // answers with Auto and a name that is not empty, for example "Unknown" for 52, so a row never
    // lacks its caption.
    for (const Case& c : {Case{0, true, false}, Case{14, false, false}, Case{16, true, false},
                          Case{35, false, false}, Case{38, true, false}, Case{51, true, false},
                          Case{52, true, false}, Case{-1, true, false}}) {
        EXPECT_EQ(GuiFeatureCatalogue::hasAuto(c.feature), c.hasAuto) << c.feature;
        EXPECT_FALSE(GuiFeatureCatalogue::name(c.feature).isEmpty()) << c.feature;
    }
    EXPECT_EQ(GuiFeatureCatalogue::name(52), "Unknown");
    EXPECT_TRUE(GuiFeatureCatalogue::description(52).isEmpty());
    // These descriptions are filled in at run time, so no placeholder may be left in the text.
    EXPECT_FALSE(GuiFeatureCatalogue::description(51).contains("%1"));
    EXPECT_FALSE(GuiFeatureCatalogue::description(22).contains("%"));
    // The titles run from category 0 to 4, so 5 is the first without one and gives an empty text
    // instead of failing.
    EXPECT_TRUE(GuiFeatureCatalogue::categoryTitle(5).isEmpty());
}

// Runs the same project with its window, so the dialog is opened by its real launch action and the
// rest of the program can be watched while it is open.
class GuiFeaturesInProgram : public GuiFeaturesPanel
{
protected:
    bool showsWindow() const override { return true; }
    // The launch action does not hand out the dialog, so it is searched among all widgets. The
    // visibility check passes over one that is closed but not yet deleted.
    static GuiFeatureHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<GuiFeatureHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Runs work inside the open dialog. trigger() returns only after the dialog has closed, so the
    // work is queued first and runs in the dialog's own event loop. It must close the dialog
    // itself, or the call would not return.
    void runHelper(const std::function<void(GuiFeatureHelper&, GuiFeaturesWidget&)>& work)
    {
        QAction* launch = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureGuiFeatures);
        ASSERT_TRUE(launch->isEnabled());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            GuiFeatureHelper* helper = shownHelper();
            // A fatal assertion in here leaves just the lambda; the flag set below is how the
            // outer function learns that the work was reached.
            ASSERT_NE(helper, nullptr);
            auto* panel = helper->findChild<GuiFeaturesWidget*>(QStringLiteral("guiFeaturesWidget"));
            ASSERT_NE(panel, nullptr);
            ran = true;
            work(*helper, *panel);
        });
        launch->trigger();
        // Catches a dialog that never opened or lacked its panel, in which case the checks inside
        // work would have been skipped silently.
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }
};

TEST_F(GuiFeaturesInProgram, AChoiceAppliesAtOnceAndFinishKeepsItAsOneStep)
{
    setStored(42, GuiFeatures::Disabled);
    ASSERT_TRUE(engine->services().guiFeaturesManager().isFeatureDisabled(42));
    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    // Taken after the starting state is stored, so the difference counts what the dialog adds.
    const int steps = stack.count();
    // Results are noted while the dialog is open and checked after it has closed, because the
    // point is what holds before Finish.
    bool followedAtOnce = false;
    QStringList titles;
    runHelper([&](GuiFeatureHelper& helper, GuiFeaturesWidget& panel) {
        EXPECT_EQ(helper.title(), "Configure Project Features");
        for (std::uint8_t category : {0, 1, 2, 3, 4})
            titles << panel.categoryLabel(category)->text();
        for (GuiFeature feature : {5, 41, 42, 43, 44, 45, 46})
            EXPECT_NE(panel.control(feature), nullptr) << feature;
        // Feature 42 has two segments, so the real mouse click below, at three quarters of the
        // width, lands on the second one, Enabled.
        EXPECT_EQ(panel.control(42)->currentIndex(), 0);
        // The user enables Tags: the project and the window follow before Finish.
        QTest::mouseClick(panel.control(42), Qt::LeftButton, {},
                          QPoint(panel.control(42)->width() * 3 / 4, panel.control(42)->height() / 2));
        QCoreApplication::processEvents();
        // Two places have to follow: the stored object and the manager the rest of the window
        // asks.
        followedAtOnce = stored()->getState(42) == GuiFeatures::Enabled
                         && !engine->services().guiFeaturesManager().isFeatureDisabled(42);
        EXPECT_EQ(panel.control(42)->currentIndex(), 1);
        helper.finishButton()->click();
    });
    EXPECT_TRUE(followedAtOnce);
    EXPECT_EQ(titles, QStringList({"Protocols", "Trigger", "Devices", "Editors", "Tags"}));
    EXPECT_EQ(stored()->getState(42), GuiFeatures::Enabled);
    // Fatal, because the next line reads the newest step at index count - 1.
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), "Edit Features");
    // Undoing the single step must reach the manager as well, not just the stored state.
    stack.undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(stored()->getState(42), GuiFeatures::Disabled);
    EXPECT_TRUE(engine->services().guiFeaturesManager().isFeatureDisabled(42));
}

TEST_F(GuiFeaturesInProgram, SwitchingStationsOffHidesTheBrowsersDevicesButtonAtOnce)
{
    // Feature 41 must be on at the start, or the button would be hidden anyway and the test would
    // prove nothing.
    setStored(41, GuiFeatures::Enabled);
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->tileAction(Browser::Devices)->isVisible());
    bool hiddenAtOnce = false;
    runHelper([&](GuiFeatureHelper& helper, GuiFeaturesWidget& panel) {
        panel.control(41)->clickSegment(0);
        QCoreApplication::processEvents();
        // Read before Finish is clicked, so it shows that the browser follows the choice and not
        // the closing of the dialog.
        hiddenAtOnce = !browser->tileAction(Browser::Devices)->isVisible();
        helper.finishButton()->click();
    });
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_EQ(stored()->getState(41), GuiFeatures::Disabled);
    // The button has to return through the undo alone, with no dialog open.
    engine->services().undoFramework().baseStack()->undo();
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser->tileAction(Browser::Devices)->isVisible());
}

TEST_F(GuiFeaturesInProgram, CancelPutsTheStatesBack)
{
    setStored(44, GuiFeatures::Enabled);
    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    const int steps = stack.count();
    runHelper([&](GuiFeatureHelper& helper, GuiFeaturesWidget& panel) {
        panel.control(44)->clickSegment(0);
        QCoreApplication::processEvents();
        // The change is already in the project at this point, so Cancel has something to take
        // back.
        EXPECT_EQ(stored()->getState(44), GuiFeatures::Disabled);
        // Closing without Finish reverts the change without asking.
        int asked = 0;
        // Queued before the click, because a question would block inside it. If one did appear,
        // this would count it and press Discard so that the test could go on and fail on the
        // count.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* question = qobject_cast<VeskoMessageOverlayDialog*>(widget); question && question->isVisible()) {
                    ++asked;
                    for (QPushButton* button : question->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("Discard"))
                            button->click();
                }
        });
        // The button is hidden in this dialog, but click() works on a button that is not visible.
        helper.cancelButton()->click();
        EXPECT_EQ(asked, 0);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(stored()->getState(44), GuiFeatures::Enabled);
    // The change was applied and taken back, and neither may leave a step behind.
    EXPECT_EQ(stack.count(), steps);
}

TEST_F(GuiFeaturesInProgram, TheDialogOffersAutoOnlyForDaliAndTheSameStatePushesNothing)
{
    // The feature starts switched on so that choosing Enabled again later is no change.
    setStored(42, GuiFeatures::Enabled);
    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    const int steps = stack.count();
    // The texts are copied out because the panel belongs to the dialog, and they are compared
    // after it has closed.
    QMap<int, QStringList> offered;
    QMap<int, QString> names;
    runHelper([&](GuiFeatureHelper& helper, GuiFeaturesWidget& panel) {
        EXPECT_EQ(helper.windowTitle(), "Configure Project Features");
        EXPECT_FALSE(helper.cancelButton()->isVisible());
        EXPECT_TRUE(helper.finishButton()->isVisible());
        for (GuiFeature feature : {5, 41, 42, 43, 46, 44, 45}) {
            offered[feature] = segmentTexts(*panel.control(feature));
            // Each name is its control's caption (with the letter Alt takes there).
            names[feature] = QString(panel.nameLabel(feature)->text()).remove(QLatin1Char('&'));
            // The buddy link makes Alt with the marked letter move the focus from the label to its
            // control.
            EXPECT_EQ(panel.nameLabel(feature)->buddy(), panel.control(feature)) << feature;
        }
        // Tags is already on: choosing it again records nothing.
        panel.control(42)->clickSegment(panel.control(42)->currentIndex());
        QCoreApplication::processEvents();
        helper.finishButton()->click();
    });
    EXPECT_EQ(offered[5], QStringList({"Disabled", "Auto", "Enabled"}));
    for (int feature : {41, 42, 43, 46, 44, 45})
        EXPECT_EQ(offered[feature], QStringList({"Disabled", "Enabled"})) << feature;
    EXPECT_EQ(names[5], "DALI");
    EXPECT_EQ(names[41], "Stations");
    EXPECT_EQ(names[42], "Tags");
    EXPECT_EQ(names[43], "Scheduling");
    EXPECT_EQ(names[46], "Interactions");
    EXPECT_EQ(names[44], "Dynamic scene");
    EXPECT_EQ(names[45], "Timeline scene");
    EXPECT_EQ(stack.count(), steps) << "Finish after no change leaves no step";
}

TEST_F(GuiFeaturesInProgram, TagsOffHidesTheTagActionsAtOnceAndClosingWithoutFinishBringsThemBack)
{
    setStored(42, GuiFeatures::Enabled);
    HelperLaunchActions& launch = engine->helperLaunchActions();
    // Both actions must be visible first, or finding them hidden later would say nothing about the
    // dialog.
    ASSERT_TRUE(launch.action(HelperLaunchActions::ConfigureTags)->isVisible());
    ASSERT_TRUE(launch.action(HelperLaunchActions::TagScenes)->isVisible());
    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    const int steps = stack.count();
    QList<bool> whileOpen;
    runHelper([&](GuiFeatureHelper& helper, GuiFeaturesWidget& panel) {
        panel.control(42)->clickSegment(0);
        QCoreApplication::processEvents();
        // Looks at four launch actions by their index while the dialog is open, before anything is
        // confirmed.
        for (int index : {5, 9, 10, 11})
            whileOpen << launch.action(index)->isVisible();
        // The window's close request counts as Cancel.
        helper.close();
    });
    EXPECT_EQ(whileOpen, QList<bool>({false, false, false, false}));
    QCoreApplication::processEvents();
    // The state is read after pending events have run, so the actions had the chance to follow the
    // stored state back.
    EXPECT_EQ(stored()->getState(42), GuiFeatures::Enabled);
    EXPECT_TRUE(launch.action(HelperLaunchActions::ConfigureTags)->isVisible());
    EXPECT_TRUE(launch.action(HelperLaunchActions::TagScenes)->isVisible());
    EXPECT_EQ(stack.count(), steps);
}

} // namespace GuiFeaturesTestFile
