// "Configure Device Interface" in the running application: the real engine
// and main window offscreen, the engine's theme library given two test
// themes. Two touch stations selected on the station page of the properties
// panel open the helper from its "Configure..." action; the second theme
// and a default skin chosen, Finish writes both stations in one undo step.
// A touch panel placed with the station painter opens the helper on a new
// station, which Cancel removes. The theme and skin pages are grabbed from a
// virtual X display to see them drawn.

#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/helper_from_card.h"
#include "application/picture_run.h"
#include "application/touch_station_helper_theme.h"
#include "commands/create_station_command.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/configure_fixture_pages_page.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "helpers/configure_touch_station/fixture_page_model.h"
#include "helpers/configure_touch_station/fixture_page_property_model.h"
#include "helpers/configure_touch_station/fixture_page_property_widget.h"
#include "helpers/configure_touch_station/preview_station_widget.h"
#include "helpers/configure_touch_station/project_page_card_delegate.h"
#include "helpers/configure_touch_station/project_page_templates_model.h"
#include "helpers/configure_touch_station/rename_project_pages_page.h"
#include "helpers/configure_touch_station/select_default_page_widget.h"
#include "helpers/configure_touch_station/select_project_pages_page.h"
#include "helpers/configure_touch_station/select_theme_page.h"
#include "helpers/configure_touch_station/set_skin_main_page.h"
#include "helpers/configure_touch_station/station_settings_page.h"
#include "helpers/configure_touch_station/tag_set_view_widget.h"
#include "helpers/configure_touch_station/tag_settings_page.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/configure_touch_station/touch_station_access_code_widget.h"
#include "helpers/configure_touch_station/welcome_options_page.h"
#include "helpers/configure_touch_station/welcome_zone_edit_widget.h"
#include "model/core/tag_set.h"
#include "model/stations/touch_station.h"
#include "operations/station_operations.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "plan/station_painter.h"
#include "property_models/station_property_model.h"
#include "style/card_button.h"
#include "style/switch_control.h"
#include "support/scoped_env.h"
#include "touch/image_cache.h"
#include "touch/project_image_provider.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"
#include "touch/touch_project_data.h"
#include "touch/touch_project_data_builder.h"
#include "widgets/device_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/station_property_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace TouchStationHelperInProgramTestFile {

using AppTest::GalleryTheme;
using AppTest::LobbyTheme;
// Both station() and the station painter are given this key, so created and placed stations are of
// one model.
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

// Drives the helper with clicks and keys in the engine's main window. The steps are queued with a
// zero timer before the click that opens the helper, so they run from the event loop while it is
// open, and the archive is checked once the click has returned. A fatal assertion inside such a
// lambda leaves the lambda alone; the `ran` flag, set there and checked outside, tells whether the
// helper was met at all.
class TouchHelperInProgram : public AppTest::FixtureCommandsProject
{
protected:
    // The tests wait for the window's exposure and click at positions in it, so it has to be
    // shown.
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->gui().showWorkspace();
        // Widgets take the keyboard focus in an active window; the access code and the combo boxes
        // are typed into later.
        QApplication::setActiveWindow(&engine->gui());
        const QDir root(themeFolder.path());
        Touch::ThemeLibrary& library = engine->touchThemeLibrary();
        ASSERT_TRUE(library.loadThemeFolder(AppTest::writeTouchTheme(root, QStringLiteral("Lobby"), LobbyTheme, Qt::red)));
        ASSERT_TRUE(
            library.loadThemeFolder(AppTest::writeTouchTheme(root, QStringLiteral("Gallery"), GalleryTheme, Qt::blue)));
        // The themes went into the library after the engine had started, so the model is emptied
        // and filled again from the library before a helper reads it.
        engine->themeLibraryModel().clear();
        engine->themeLibraryModel().populate(library);
        // A space inside the hall, so that the stations' page tree has two spaces.
        edit([&] { nook = TarnelOperations::createSpace(QPointF(250, 150), QPolygonF(QRectF(0, 0, 80, 80)), hall); });
        QApplication::processEvents();
    }
    // Created as the station painter creates one, with its remote device.
    std::uint32_t station(std::uint32_t number)
    {
        // The number sets just the place: station 1 stands at x 40 and station 2 at x 80, both at
        // y 40 in the hall, so they do not cover each other.
        StationCreationContext creation;
        creation.models = &engine->stationModelLibrary();
        auto command = std::make_unique<CreateStationCommand>(
            Touch5, SpaceLocation{hall, QPointF(40.0 * number, 40)}, services(), creation);
        // Taken before the move empties `command`. Reading the id afterwards relies on the pushed
        // command staying alive on the stack.
        CreateStationCommand* creating = command.get();
        EXPECT_TRUE(push(std::move(command)));
        QApplication::processEvents();
        return creating->stationId();
    }
    static ConfigureTouchStationHelper* shownHelper()
    {
        // Looks through all widgets and not just the top-level ones, so a helper embedded in
        // another window is found too. A hidden one is passed over: null means that no helper is
        // showing, which the tests check after Finish and Cancel.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureTouchStationHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Selects the stations; the station page's "Configure..." button.
    QToolButton* configureStations(std::initializer_list<std::uint32_t> ids)
    {
        // Room for ids from 0 to 99.
        Pellin::Bitvector stations(100);
        for (const std::uint32_t id : ids)
            stations.set(id);
        // Replaces an earlier selection, so the helper is opened on exactly the stations given.
        engine->services().selectionManager().selectStations(stations, SelectionManager::ClearAndSelect);
        // Lets the properties panel follow the selection first; configureButton() expects its
        // device page to be the current one.
        QApplication::processEvents();
        return configureButton();
    }
    // Opens the helper from the station page's "Configure..." on the stations
    // and runs `drive` in it once it shows; a helper a failed step left open
    // is closed unasked, so that the test ends.
    void driveHelper(std::initializer_list<std::uint32_t> ids,
                     const std::function<void(ConfigureTouchStationHelper&)>& drive)
    {
        QToolButton* configure = configureStations(ids);
        ASSERT_NE(configure, nullptr);
        bool ran = false;
        // Queued before the click below, since the helper is already closed again when that click
        // is over.
        QTimer::singleShot(0, [&] {
            ConfigureTouchStationHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            // Runs on each way out of the lambda, also when an assertion has ended `drive` early.
            // The qualified QDialog::reject goes past the helper's own, so no question is left
            // waiting for an answer.
            const auto closeLeftOpen = qScopeGuard([helper] {
                if (helper->isVisible())
                    helper->QDialog::reject();
            });
            drive(*helper);
        });
        configure->click();
        QApplication::processEvents();
        // Still false when no helper showed, because the lambda then ended at its own assertion.
        ASSERT_TRUE(ran);
    }
    QToolButton* configureButton()
    {
        // This function returns a value, where the ASSERT macros cannot be used: a wrong page is
        // recorded as a failed expectation and the callers check the button for null.
        PropertiesPanel& panel = *engine->gui().propertiesPanel();
        EXPECT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
        return panel.devices()->stations()->button(StationPropertyModel::EditInterfaceAction);
    }
    // Steps the theme carousel to the theme.
    static void stepToTheme(ConfigureTouchStationHelper& helper, const QUuid& theme)
    {
        // Clicks Next until the carousel's current theme has the key, three times at most, so a
        // missing theme does not hang the test. Nothing is reported here when the theme is not
        // reached; that shows in what the caller checks afterwards.
        PreviewStationWidget& carousel = *helper.selectThemePage()->carousel();
        for (int i = 0; i < 3 && carousel.currentIndex().data(ThemeLibraryModel::ThemeKeyRole).toUuid() != theme; ++i)
            QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
    }

    // Ctrl-clicks the rows of the keys in the fixture page tree.
    static void selectRows(ConfigureFixturePagesPage& page, std::initializer_list<Touch::FixturePageKey> keys)
    {
        QTreeView& tree = *page.tree();
        for (const Touch::FixturePageKey& key : keys) {
            // The row is found by its key, so the order of the tree does not matter. It has to lie
            // in an expanded branch, since visualRect() is empty for a hidden row and the click
            // would miss it.
            const QModelIndex index = page.pageModel()->indexOfKey(key);
            EXPECT_TRUE(index.isValid()) << key.id;
            // With Ctrl the click adds the row to the selection; a plain click would leave just
            // the last row selected.
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier, tree.visualRect(index).center());
        }
    }
    // Clicks the card of the project page in the project page list.
    static void clickCard(SelectProjectPagesPage& page, Touch::PageTemplateType type)
    {
        QListView& list = *page.list();
        // The list is searched through its own model, whose rows need not match those of
        // templates(). The source index serves just to get the role value that the shown row must
        // carry too.
        const QModelIndex source = page.templates().indexOfType(type);
        QModelIndex shown;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            if (list.model()->index(row, 0).data(ProjectPageTemplatesModel::TypeRole) == source.data(ProjectPageTemplatesModel::TypeRole))
                shown = list.model()->index(row, 0);
        ASSERT_TRUE(shown.isValid()) << int(type);
        const QRect card = list.visualRect(shown);
        // Lands 30 pixels inside the left edge at half height, away from the settings button that
        // clickSettings() looks for from the right. On a card from x 20 to 320 the click goes to x
        // 50. A second click on the same card switches its page off again.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
    }
    // Clicks the settings button on the card of the project page.
    static void clickSettings(SelectProjectPagesPage& page, Touch::PageTemplateType type)
    {
        // The settings button is painted by the delegate and is no widget, so there is none to
        // click directly. The delegate is asked for the card as laid out in the row's rectangle,
        // and the card is then probed for the button's place.
        QListView& list = *page.list();
        auto* delegate = qobject_cast<ProjectPageCardDelegate*>(list.itemDelegate());
        ASSERT_NE(delegate, nullptr);
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QModelIndex index = list.model()->index(row, 0);
            if (index.data(ProjectPageTemplatesModel::TypeRole).value<Touch::PageTemplateType>() != type)
                continue;
            QStyleOptionViewItem option;
            // The card is laid out from this option, so it takes the viewport's style and the
            // row's real rectangle; with another rectangle the probed positions would not match
            // the list.
            option.initFrom(list.viewport());
            option.rect = list.visualRect(index);
            const CardStyle card = delegate->cardForIndex(option, index);
            // Goes from right to left at half height until a point hits action 0, which is the
            // button's right edge. The click goes 4 pixels further in: with a button from x 280 to
            // 304 the first hit is 304 and the click lands at 300.
            for (int x = option.rect.right(); x >= option.rect.left(); --x)
                if (cardActionAt(card, QPointF(x, option.rect.center().y())).id == 0) {
                    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(x - 4, option.rect.center().y()));
                    // Left at once, as the click takes the helper to another page and the list
                    // needs no more probing.
                    return;
                }
        }
        // Reached when the list has no card of the type, or its card shows no action 0 at half
        // height.
        ADD_FAILURE() << "no settings button for page type " << int(type);
    }
    static void clickBox(ConfigureFixturePagesPage& page, Touch::PageTemplateType type)
    {
        QCheckBox* box = page.propertyWidget()->box(FixturePagePropertyModel::propertyId(type));
        // Null when the panel has no switch for the type.
        ASSERT_NE(box, nullptr);
        // A check box reacts on its indicator and text and not on empty space to their right, so
        // the click goes 6 pixels from the left edge and not to the centre of a wide box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // A member, so that the theme files stay on disk as long as the test runs.
    TestSupport::TempDir themeFolder;
    std::uint32_t nook = 0;
};

TEST_F(TouchHelperInProgram, TwoSelectedStationsTakeTheChosenThemeAndSkinInOneStep)
{
    // Mouse events are sent by position, so the window must be on the display before the first
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    const std::uint32_t b = station(2);
    QToolButton* configure = configureStations({a, b});
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(configure->isEnabled()) << engine->services().selectionManager().selection(50).count();
    // Read after both stations are made, so that their creation is not counted among the helper's
    // steps.
    const int steps = engine->services().undoFramework().baseStack()->count();
    bool ran = false;
    // Has to be queued before the click on "Configure...": the steps run while that helper is
    // open.
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_EQ(helper->title(), QStringLiteral("Configure Device Interface"));
        // On existing stations the helper starts at the fixture pages, with the theme page one
        // step back. A newly placed station starts at the theme page instead.
        EXPECT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        stepToTheme(*helper, GalleryTheme);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        AvailableSkinsWidget& skins = *helper->setSkinMainPage()->skins();
        // Four clicks at most, so a theme without skin 1 does not hang the test; the default skin
        // read back from the stations shows whether it was reached.
        for (int i = 0; i < 4 && skins.currentSkinId() != 1; ++i)
            QTest::mouseClick(skins.carousel()->nextButton(), Qt::LeftButton);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // pages
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // project pages
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // settings
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::StationSettingsPageId);
        // Delete in a text field edits the text, never the selected devices.
        QLineEdit* code = helper->accessCode();
        helper->accessCodeRequired()->setChecked(true);
        code->setFocus();
        // Traced through: 12345 is typed, Backspace leaves 1234, and Home with Delete takes the 1,
        // so 234 remains with the cursor in front. The 9 typed next goes to the start and gives
        // the 9234 expected on both stations.
        QTest::keyClicks(code, QStringLiteral("12345"));
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClick(code, Qt::Key_Home);
        QTest::keyClick(code, Qt::Key_Delete);
        EXPECT_EQ(code->text(), QStringLiteral("234"));
        QTest::keyClicks(code, QStringLiteral("9"));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    configure->click();
    QApplication::processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(shownHelper(), nullptr);
    // Both stations are looked up again by id, so the values come from what Finish wrote and not
    // from the helper's widgets.
    for (std::uint32_t id : {a, b}) {
        const auto touch = Archive::findObject<TouchStation>(id);
        ASSERT_TRUE(touch) << "the Delete key deleted no device";
        EXPECT_EQ(touch->getTheme(), (TouchStation::ThemeReference{GalleryTheme, 3})) << id;
        EXPECT_EQ(touch->getDefaultSkin(), 1) << id;
        EXPECT_TRUE(touch->getAccessCodeRequired()) << id;
        EXPECT_EQ(touch->getAccessCode(), QStringLiteral("9234")) << id;
    }
    // Theme, skin and access code on two stations come to one step: with 2 steps before the run
    // there are 3 after it.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1) << "one undo step";
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Configure Device Interface"));
    engine->services().undoFramework().undoAction()->trigger();
    // Undone, the first station no longer has the chosen theme. Checking for "not Gallery" is
    // enough, as no station had that theme before the run.
    EXPECT_NE(Archive::findObject<TouchStation>(a)->getTheme().first, GalleryTheme);
}

// Two rows of the page tree are switched together and two stations are configured together, so two
// clicks on switches end as eight entries: two stations, two spaces each, two pages per space.
TEST_F(TouchHelperInProgram, PagesChosenAndRenamedAreWrittenToBothStationsInOneStep)
{
    using Type = Touch::PageTemplateType;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    const std::uint32_t b = station(2);
    QToolButton* configure = configureStations({a, b});
    ASSERT_NE(configure, nullptr);
    const int steps = engine->services().undoFramework().baseStack()->count();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        ConfigureFixturePagesPage& page = *helper->configureFixturePagesPage();
        ASSERT_EQ(helper->getCurrentPage(), &page);
        EXPECT_FALSE(page.propertyWidget()->isVisible()) << "nothing selected";
        // Both rows stay selected while the switches are clicked, so each switch acts on the hall
        // and on the space inside it.
        selectRows(page, {{0, hall}, {0, nook}});
        ASSERT_TRUE(page.propertyWidget()->isVisible());
        // The order of these two clicks is the order expected of the written entries: Scene Recall
        // first, Colour Override second.
        clickBox(page, Type::SceneRecall);
        clickBox(page, Type::ColourOverride);
        EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Enable page"))
            << "the application's undo acts on the step's switches";
        // Takes back the last switch inside the open helper. The base stack still ends just one
        // step higher after Finish, so these inner steps do not stay on it.
        engine->services().undoFramework().undoAction()->trigger();
        EXPECT_EQ(page.propertyWidget()->box(FixturePagePropertyModel::propertyId(Type::ColourOverride))->checkState(),
                  Qt::Unchecked);
        // Without the redo the spaces would be left with Scene Recall alone and the entry count of
        // two below would fail.
        engine->services().undoFramework().redoAction()->trigger();
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // project pages
        SelectProjectPagesPage& project = *helper->selectProjectPagesPage();
        ASSERT_EQ(helper->getCurrentPage(), &project);
        clickCard(project, Type::Tags);
        clickCard(project, Type::Welcome);
        clickCard(project, Type::Schedule);
        clickCard(project, Type::Schedule);
        // Clicked twice, Schedule is off again, which shows that a card works as a switch.
        EXPECT_FALSE(project.templates().isChecked(Type::Schedule));
        QTest::mouseClick(project.renameButton(), Qt::LeftButton);
        RenameProjectPagesPage& rename = *helper->renameProjectPagesPage();
        ASSERT_EQ(helper->getCurrentPage(), &rename);
        // The name read back is exactly "Moods", so the field must be empty or wholly selected
        // when the keys arrive.
        QTest::keyClicks(rename.field(Type::Tags), QStringLiteral("Moods"));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton); // "Commit"
        // On a subpage the finish button commits that page and leads back to the project pages.
        // The helper itself stays open until the same button is clicked on the settings page.
        ASSERT_EQ(helper->getCurrentPage(), &project);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // settings
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::StationSettingsPageId);
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    configure->click();
    QApplication::processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(shownHelper(), nullptr);
    for (const std::uint32_t id : {a, b}) {
        const auto touch = Archive::findObject<TouchStation>(id);
        ASSERT_TRUE(touch);
        ASSERT_FALSE(touch->getPageSets().empty()) << id;
        const PageSet::FixturePages& pages = touch->getPageSets()[0].fixturePages;
        // The size is checked first, so at() below finds its two keys: it throws on a missing one.
        // The keys hold the space ids, so the order of the spaces plays no part.
        ASSERT_EQ(pages.size(), 2u) << id;
        for (const std::uint32_t spaceId : {hall, nook}) {
            const auto& entries = pages.at(Touch::FixturePageKey{0, spaceId});
            ASSERT_EQ(entries.size(), 2u) << id << " " << spaceId;
            EXPECT_EQ(entries[0].type, Type::SceneRecall);
            EXPECT_EQ(entries[1].type, Type::ColourOverride);
        }
        const auto& projectPages = touch->getPageSets()[0].projectPages;
        // Of the cards clicked, Tags alone is expected among the written pages. Schedule went on
        // and off again, and Welcome, clicked once, must not be among them.
        ASSERT_EQ(projectPages.size(), 1u) << id;
        EXPECT_EQ(projectPages[0].type, Type::Tags);
        EXPECT_EQ(touch->getProjectPageNames().at(Type::Tags), QStringLiteral("Moods")) << id;
    }
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1) << "one undo step";
    engine->services().undoFramework().undoAction()->trigger();
    // Both forms count as the state before the run: no page set at all, or a first set without
    // fixture pages. The emptiness test stands first, so [0] is not read from an empty list.
    EXPECT_TRUE(Archive::findObject<TouchStation>(a)->getPageSets().empty()
                || Archive::findObject<TouchStation>(a)->getPageSets()[0].fixturePages.empty());
}

TEST_F(TouchHelperInProgram, APlacedStationOpensTheHelperAndCancelRemovesIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanView* view = engine->gui().planView();
    ASSERT_NE(view, nullptr);
    engine->stationPainter().chooseStationModel(Touch5);
    // The state machine takes its events later, so they are worked off here; otherwise the mouse
    // could reach the view before placing has begun.
    flushStateMachineEvents(&engine->services().stateMachine());
    // A point of the plan turned into viewport pixels, so the click meets the same place whatever
    // the view's zoom and scrolling.
    const QPoint target = view->mapFromScene(QPointF(300, 200));
    QTest::mouseMove(view->viewport(), target);
    // Read before the placing click, since placing followed by Cancel must leave the count as it
    // was.
    const int steps = engine->services().undoFramework().baseStack()->count();
    // Wider than an id and signed, so -1 can stand for "no helper was met" beside the whole range
    // of 32-bit ids.
    std::int64_t created = -1;
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        // Kept for the checks after the run, when the helper is closed.
        created = helper->createdStation();
        EXPECT_TRUE(Archive::findObject<TouchStation>(std::uint32_t(created))) << "exists while the helper runs";
        EXPECT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        // The station placed goes with the run: asked first.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(discard.asked, QStringList{QStringLiteral("Discard all changes made?")});
    });
    // This click places the station and so opens the helper; the steps queued above then run in
    // it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    QApplication::processEvents();
    ASSERT_GE(created, 0);
    EXPECT_FALSE(Archive::findObject<TouchStation>(std::uint32_t(created))) << "cancelled";
    // Cancel leaves no step for the placing either, so there is nothing that a redo could bring
    // the removed station back from.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
    // An empty key ends the placing, and the flush lets the state machine leave it before the next
    // use of the view.
    engine->stationPainter().setStationModelKey(QUuid());
    flushStateMachineEvents(&engine->services().stateMachine());
}

// On existing stations the helper holds its edits off every undo stack until
// Finish: each way out asks about them once ("Discard all changes made?"),
// and Discard leaves the stations as they were. With nothing edited, Cancel
// closes without asking.
TEST_F(TouchHelperInProgram, EveryWayOutOfAnEditOfExistingStationsAsksAndDiscardKeepsThem)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    const TouchStation::ThemeReference theme = Archive::findObject<TouchStation>(a)->getTheme();
    // Had the station the Gallery theme already, choosing it below would be no edit and the helper
    // would have nothing to ask about.
    ASSERT_NE(theme.first, GalleryTheme);
    enum class Way { Cancel, Escape, HelperClose, MainWindowClose, UneditedCancel };
    const struct
    {
        Way way;
        const char* name;
    } ways[] = {{Way::Cancel, "Cancel"},
                {Way::Escape, "Escape"},
                {Way::HelperClose, "the helper's close"},
                {Way::MainWindowClose, "the main window's close"},
                {Way::UneditedCancel, "Cancel with nothing edited"}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        QToolButton* configure = configureStations({a});
        ASSERT_NE(configure, nullptr);
        // Taken anew for each way, so a step left by one way is reported under its own name.
        const int steps = engine->services().undoFramework().baseStack()->count();
        // Made anew in each round, so `asked` starts empty and holds the questions of this way
        // alone. It stays in place until the checks after the click.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ConfigureTouchStationHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            // The edit is a change of theme, one step back from where the helper opens. The last
            // way skips it and so has nothing to discard.
            if (w.way != Way::UneditedCancel) {
                QTest::mouseClick(helper->backButton(), Qt::LeftButton);
                ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
                stepToTheme(*helper, GalleryTheme);
                // stepToTheme() does not report a missed theme; without this check a way could
                // seem to close unasked just because nothing was edited.
                ASSERT_EQ(helper->themeCoordinator()->themeId(), GalleryTheme);
            }
            // Six tries at most, so a helper that does not close ends in the failure below and not
            // in a hang. The question may still be asked just once over all the tries, since
            // `asked` is compared as a whole.
            for (int i = 0; i < 6 && helper->isVisible(); ++i) {
                switch (w.way) {
                case Way::Cancel:
                case Way::UneditedCancel:
                    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
                    break;
                case Way::Escape:
                    // Escape goes to the widget with the focus, as from a real keyboard, and to
                    // the helper itself when no widget has it.
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : helper, Qt::Key_Escape);
                    break;
                case Way::HelperClose:
                    helper->close();
                    break;
                case Way::MainWindowClose:
                    // close() answers false because the helper still holds the window at that
                    // moment. The window is gone once the helper has been left, as checked after
                    // the run.
                    EXPECT_FALSE(engine->gui().close());
                    break;
                }
                QApplication::processEvents();
            }
            // Recorded as a failure and closed unasked, so that the click which opened the helper
            // can return and the next way can run.
            if (helper->isVisible()) {
                ADD_FAILURE() << "the helper stayed open";
                helper->QDialog::reject();
            }
        });
        configure->click();
        QApplication::processEvents();
        ASSERT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
        // Exactly one question on the edited ways and none on the last: a second asking would make
        // the list longer and fail here too.
        EXPECT_EQ(discard.asked, w.way == Way::UneditedCancel
                                     ? QStringList()
                                     : QStringList{QStringLiteral("Discard all changes made?")});
        EXPECT_EQ(Archive::findObject<TouchStation>(a)->getTheme(), theme);
        EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
        if (w.way == Way::MainWindowClose) {
            // Left, the helper no longer holds the window: its close went on.
            EXPECT_FALSE(engine->gui().isVisible());
            // The next way selects and clicks in this window again, so it has to be back on the
            // display first.
            engine->gui().show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        }
    }
}

// The file dialog answers with a picture the test wrote (is cancelled
// without one) and keeps where each time it was opened.
class PictureDialogs : public ShellTest::ScriptedDialogs
{
public:
    std::optional<QString> choosePath(QWidget*, const PathRequest& request) override
    {
        // Noted before the answer is looked at, so a cancelled opening is recorded too.
        folders.push_back(request.folder);
        // The second arm is spelled out as an optional because std::nullopt and a QString have no
        // common type in a conditional expression.
        return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
    }
    // The path given back each time; left or made empty, the next opening is cancelled.
    QString answer;
    QStringList folders;
};

TEST_F(TouchHelperInProgram, SettingsTagSetsAndWelcomeZonesAreWrittenToBothStationsAtFinish)
{
    using Type = Touch::PageTemplateType;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // Two tag sets, both visible at first. In the helper `floors` is switched off and `lobby` left
    // alone, so a change to the wrong set shows as well as a missing one.
    std::uint32_t lobby = 0;
    std::uint32_t floors = 0;
    edit([&] {
        lobby = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
        floors = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
    });
    QApplication::processEvents();
    // Given to the stations beforehand, so the run starts with Tags and Welcome as project pages
    // and changes just their settings.
    PageSet pages;
    // Both spaces carry Scene Recall, which matters for the default page chosen further on: two
    // spaces could be the one it stands for.
    pages.fixturePages[{0, hall}] = {{Type::SceneRecall, 0}};
    pages.fixturePages[{0, nook}] = {{Type::SceneRecall, 0}};
    pages.projectPages = {{Type::Tags, 0}, {Type::Welcome, 0}};
    const std::uint32_t a = station(1);
    const std::uint32_t b = station(2);
    // Room for ids from 0 to 39; both tag set ids have to lie below that.
    Pellin::Bitvector shown(40);
    shown.set(lobby);
    shown.set(floors);
    edit([&] {
        for (const std::uint32_t id : {a, b}) {
            auto touch = Archive::editObject<TouchStation>(id);
            touch->setPageSets({pages});
            touch->setVisibleTagSets(shown);
        }
    });
    TestSupport::TempDir pictures;
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // The suffix tells QImage to write a PNG. The folder lives to the end of the test, so the file
    // is still there when Finish reads it.
    const QString picture = pictures.file(QStringLiteral("entrance.png"));
    ASSERT_TRUE(image.save(picture));
    auto dialogs = std::make_unique<PictureDialogs>();
    // Set before the move below, after which the application owns the dialogs.
    dialogs->answer = picture;
    ShellTest::app().setDialogService(std::move(dialogs));
    QToolButton* configure = configureStations({a, b});
    ASSERT_NE(configure, nullptr);
    // Counted after the tag sets, the stations and their page sets have been made, so just the
    // helper's own step is left to count.
    const int steps = engine->services().undoFramework().baseStack()->count();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // project pages
        SelectProjectPagesPage& project = *helper->selectProjectPagesPage();
        ASSERT_EQ(helper->getCurrentPage(), &project);

        clickSettings(project, Type::Tags);
        TagSettingsPage& tags = *helper->tagSettingsPage();
        ASSERT_EQ(helper->getCurrentPage(), &tags);
        QListView& list = *tags.tagSetView()->list();
        ASSERT_EQ(list.model()->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = list.model()->index(row, 0);
            // The row is known by the set id under UserRole, so the test does not rely on the
            // order of the list. One click turns the visible set off.
            if (index.data(Qt::UserRole).toUInt() == floors)
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        }
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton); // "Commit"
        ASSERT_EQ(helper->getCurrentPage(), &project);

        clickSettings(project, Type::Welcome);
        WelcomeOptionsPage& welcome = *helper->welcomeOptionsPage();
        ASSERT_EQ(helper->getCurrentPage(), &welcome);
        // Zones are counted from 0, so this is the second one; the checks after the run look at
        // index 1 as well.
        WelcomeZoneEditWidget& zoneB = *welcome.zone(1);
        QComboBox& mode = *zoneB.modeBox();
        // findText() gives -1 for a text that is not there, which would leave the box without a
        // choice, and the zone's mode checked after the run would then be wrong.
        mode.setCurrentIndex(mode.findText(QStringLiteral("Image")));
        QTest::mouseClick(zoneB.filePath()->lineEdit(), Qt::LeftButton);
        // Browsing goes through the dialog service set above, so the picture's path comes back
        // without a dialog on the screen.
        zoneB.filePath()->browseAction()->trigger();
        EXPECT_EQ(zoneB.filePath()->filePath(), picture);
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton); // "Commit"
        ASSERT_EQ(helper->getCurrentPage(), &project);

        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // settings
        StationSettingsPage& settings = *helper->stationSettingsPage();
        ASSERT_EQ(helper->getCurrentPage(), &settings);
        QComboBox& defaultPage = *settings.defaultPage()->templateBox();
        // Names the kind of page alone. Which space it belongs to is left to the helper and
        // checked after the run.
        defaultPage.setCurrentIndex(defaultPage.findText(QStringLiteral("Scene Recall")));
        QTest::mouseClick(helper->accessCodeRequired(), Qt::LeftButton);
        QTest::keyClicks(helper->accessCode(), QStringLiteral("2468"));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    configure->click();
    QApplication::processEvents();
    ShellTest::app().script();
    ASSERT_TRUE(ran);
    EXPECT_EQ(shownHelper(), nullptr);
    for (const std::uint32_t id : {a, b}) {
        SCOPED_TRACE(id);
        const auto touch = Archive::findObject<TouchStation>(id);
        ASSERT_TRUE(touch);
        EXPECT_TRUE(touch->getAccessCodeRequired());
        EXPECT_EQ(touch->getAccessCode(), QStringLiteral("2468"));
        // The click in the tag list took `floors` out and left `lobby` visible.
        EXPECT_TRUE(Pellin::safeBitvectorTest(touch->getVisibleTagSets(), lobby));
        EXPECT_FALSE(Pellin::safeBitvectorTest(touch->getVisibleTagSets(), floors));
        ASSERT_FALSE(touch->getPageSets().empty());
        const PageSet& written = touch->getPageSets()[0];
        EXPECT_EQ(written.pageIdentifier.templateType, Type::SceneRecall);
        ASSERT_TRUE(written.pageIdentifier.object.has_value());
        // Scene Recall is on in two spaces and none was picked, so the page of the space with the
        // lower id is expected: of ids 3 and 5 it would be 3.
        EXPECT_EQ(written.pageIdentifier.object->id, std::min(hall, nook));
        EXPECT_EQ(written.welcomePage.zones[1].mode, Touch::WelcomePageZoneMode::Image);
        EXPECT_EQ(written.welcomePage.zones[1].value.toString(), picture);
        // The resource has the zone's number: the picture was set in zone 1 and its resource is
        // looked up under 1.
        EXPECT_FALSE(touch->getResourceId(1).isNull()) << "the picture is a resource of the station";
    }
    // Two committed subpages and the settings page, on two stations, still make a single step.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1) << "one undo step";
}

// A welcome picture chosen in the helper is the project's own: saved, the
// picture's file moved away and the project opened again with another home
// (as on a colleague's computer), the preview still draws the picture from
// the project, and the Welcome options show it by its name, not by a path on
// the first computer; a change to the other zone keeps the picture.
TEST_F(TouchHelperInProgram, AWelcomePictureTravelsWithTheProjectAndIsShownByItsName)
{
    using Type = Touch::PageTemplateType;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    PageSet pages;
    // One space with one page and Welcome as the project page is all that the run needs: the card
    // with its settings button, and a page set to build the preview from.
    pages.fixturePages[{0, hall}] = {{Type::SceneRecall, 0}};
    pages.projectPages = {{Type::Welcome, 0}};
    edit([&] { Archive::editObject<TouchStation>(a)->setPageSets({pages}); });
    TestSupport::TempDir pictures;
    // One plain colour over the whole picture; PNG keeps it exactly, so the pixels drawn at the
    // end can be compared for equality.
    const QColor colour(20, 140, 90);
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(colour);
    const QString picture = pictures.file(QStringLiteral("entrance.png"));
    ASSERT_TRUE(image.save(picture));
    auto dialogs = std::make_unique<PictureDialogs>();
    dialogs->answer = picture;
    // Taken before the move, as the application owns the dialogs from then on. Through it the
    // second run changes the answer and reads the folders.
    PictureDialogs& fileDialog = *dialogs;
    ShellTest::app().setDialogService(std::move(dialogs));

    // Opens the helper on the Welcome options, runs `drive` there, commits and finishes.
    const auto onWelcome = [&](const std::function<void(WelcomeOptionsPage&)>& drive) {
        // Used twice, before and after the project is opened again, so both runs take the same
        // path: fixture pages, project pages, Welcome options, commit, settings, Finish.
        driveHelper({a}, [&](ConfigureTouchStationHelper& helper) {
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton); // project pages
            SelectProjectPagesPage& project = *helper.selectProjectPagesPage();
            ASSERT_EQ(helper.getCurrentPage(), &project);
            clickSettings(project, Type::Welcome);
            WelcomeOptionsPage& welcome = *helper.welcomeOptionsPage();
            ASSERT_EQ(helper.getCurrentPage(), &welcome);
            drive(welcome);
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // "Commit"
            ASSERT_EQ(helper.getCurrentPage(), &project);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton); // settings
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        EXPECT_EQ(shownHelper(), nullptr);
    };
    // The mode chosen from the keyboard, as a user types its first letter.
    const auto chooseMode = [](WelcomeZoneEditWidget& zone, const QString& letter, const QString& mode) {
        QComboBox& box = *zone.modeBox();
        // Keys reach the box by name, but the focus is given too, as it would be when a user types
        // there.
        box.setFocus();
        // A typed letter moves a combo box to the next entry that starts with it, so repeated keys
        // go through the entries sharing that letter. As many tries as there are entries are
        // enough to meet each of them once.
        for (int i = 0; i < box.count() && box.currentText() != mode; ++i)
            QTest::keyClicks(&box, letter);
        EXPECT_EQ(box.currentText(), mode);
    };

    onWelcome([&](WelcomeOptionsPage& welcome) {
        WelcomeZoneEditWidget& zoneA = *welcome.zone(0);
        chooseMode(zoneA, QStringLiteral("I"), QStringLiteral("Image"));
        zoneA.filePath()->browseAction()->trigger();
        EXPECT_EQ(zoneA.filePath()->filePath(), picture);
    });
    // Kept to be compared twice: after the project is opened again and after the second run. The
    // same id both times means that the picture was neither lost nor replaced.
    const QUuid held = Archive::findObject<TouchStation>(a)->getResourceId(0);
    ASSERT_FALSE(held.isNull()) << "the picture is a resource of the station";

    // Another computer: the picture's file is not where it was, the home is new.
    TestSupport::TempDir elsewhere;
    TestSupport::TempDir home;
    // Declared after `home`, so the variables are given back before that folder is removed.
    std::vector<std::unique_ptr<TestSupport::ScopedEnv>> otherHome;
    saveCloseAndReopen([&] {
        // Moved and not copied, so nothing is left at the path the user once chose and a preview
        // reading from there would find no file.
        ASSERT_TRUE(QFile::rename(picture, elsewhere.file(QStringLiteral("entrance.png"))));
        // With these emptied the base folders are taken from HOME, which is then pointed at the
        // new folder. Left as they were, they would still lead to the first home.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            otherHome.push_back(std::make_unique<TestSupport::ScopedEnv>(name, QByteArray()));
        otherHome.push_back(std::make_unique<TestSupport::ScopedEnv>("HOME", home.path().toUtf8()));
    });
    ASSERT_FALSE(QFile::exists(picture));
    ASSERT_TRUE(Archive::findObject<TouchStation>(a));
    EXPECT_EQ(Archive::findObject<TouchStation>(a)->getResourceId(0), held);

    onWelcome([&](WelcomeOptionsPage& welcome) {
        WelcomeZoneEditWidget& zoneA = *welcome.zone(0);
        EXPECT_EQ(zoneA.modeBox()->currentText(), QStringLiteral("Image"));
        // The bare file name: neither the path on the first computer nor the id under which the
        // project holds the picture.
        EXPECT_EQ(zoneA.filePath()->lineEdit()->text(), QStringLiteral("entrance.png"));
        EXPECT_FALSE(zoneA.imageError()->isVisible()) << zoneA.imageError()->text().toStdString();
        // Browsing for another picture starts in the pictures folder of this
        // home; cancelled, the picture stays.
        fileDialog.answer.clear();
        // Holds the folder of the first run's browsing, so it is emptied for the comparison to
        // cover this one opening.
        fileDialog.folders.clear();
        zoneA.filePath()->browseAction()->trigger();
        // Asked for now, with HOME already changed, so the expected folder is that of the new
        // home. value(0) gives an empty string where no pictures folder is known.
        EXPECT_EQ(fileDialog.folders,
                  QStringList{QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0)});
        EXPECT_EQ(zoneA.filePath()->lineEdit()->text(), QStringLiteral("entrance.png"));
        WelcomeZoneEditWidget& zoneB = *welcome.zone(1);
        // This edit makes Finish write the Welcome page again while zone A is left alone, so a
        // write that dropped untouched pictures would show.
        chooseMode(zoneB, QStringLiteral("T"), QStringLiteral("Text"));
    });
    const auto touch = Archive::findObject<TouchStation>(a);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->getResourceId(0), held) << "the picture stays the station's";
    ASSERT_FALSE(touch->getPageSets().empty());
    const Touch::WelcomePageSettings& written = touch->getPageSets()[0].welcomePage;
    EXPECT_EQ(written.zones[0].mode, Touch::WelcomePageZoneMode::Image);
    // Just checked for being set: the first computer's path would be no use here, and whether the
    // value leads to the picture is tested below.
    EXPECT_FALSE(written.zones[0].value.toString().isEmpty());
    EXPECT_EQ(written.zones[1].mode, Touch::WelcomePageZoneMode::Text);

    // The preview's picture, asked for as the theme asks for it.
    const std::unique_ptr<Touch::ProjectData> data = Touch::buildTouchProjectData(a);
    ASSERT_FALSE(data->pages.empty());
    // The value is a URL whose scheme names an image provider, with the provider's name as its
    // host and the picture's id as its path.
    const QUrl url(data->pages[0].welcomePage.zones[0].value.toString());
    ASSERT_EQ(url.scheme(), QStringLiteral("image"));
    ASSERT_EQ(url.host(), QStringLiteral("projectimages"));
    auto cache = std::make_shared<Touch::ImageCache>();
    // The cache is filled with the bytes carried in the project data and not from a file, so a
    // picture the provider finds can come from the project alone.
    for (const auto& [uuid, bytes] : data->images)
        cache->store(uuid, Touch::ImageCache::decode(bytes));
    Touch::ProjectImageProvider provider(cache);
    QSize size;
    // The path begins with a slash that is no part of the id, so "/abc" is asked for as "abc". The
    // invalid size at the end asks for the picture unscaled.
    const QImage shown = provider.requestImage(url.path().mid(1), &size, QSize());
    ASSERT_EQ(shown.size(), image.size()) << url.toString().toStdString();
    // Centre and corner of a picture of 120 x 80: both have the one colour, so it is drawn over
    // its whole area.
    EXPECT_EQ(shown.pixelColor(60, 40).rgb(), colour.rgb());
    EXPECT_EQ(shown.pixelColor(0, 0).rgb(), colour.rgb());

    // Closed while its working folder in the other home is still there.
    ShellTest::app().script();
    // Drops the second run's step first, so the project is closed with an empty undo stack.
    engine->services().undoFramework().baseStack()->clear();
    open.reset();
}

// Started by the picture test below on a virtual display: the helper's theme
// page and skin page grabbed from the screen, with the carousel's place.
TEST_F(TouchHelperInProgram, PagesGrabbedFromTheScreen)
{
    // The variable does two jobs: set, it tells that this is the picture run, and its value is the
    // start of the paths the pictures are saved under.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_TOUCH_HELPER_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TouchHelperPicture.TheThemeSkinAndFixturePagesAreDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    driveHelper({a}, [&](ConfigureTouchStationHelper& shown) {
        ConfigureTouchStationHelper* helper = &shown;
        const auto grab = [&](const QString& name, QWidget& shown) {
            // Gives the page time to be laid out and painted before it is read from the screen.
            QTest::qWait(1200);
            // The whole main window is taken from the screen, so the picture shows what was really
            // drawn there; the part that matters is told by the place file.
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
            EXPECT_TRUE(!picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name));
            // In the main window's coordinates, which are the picture's pixels at a scale of 1.
            const QRect place(shown.mapTo(&engine->gui(), QPoint(0, 0)), shown.size());
            QFile places(prefix + name + QStringLiteral(".place"));
            EXPECT_TRUE(places.open(QIODevice::WriteOnly));
            // One row of four numbers, left, top, width and height, such as "12 80 640 400"; the
            // picture test reads it back as one rectangle.
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(place.x())
                             .arg(place.y())
                             .arg(place.width())
                             .arg(place.height())
                             .toLatin1());
        };
        ConfigureFixturePagesPage& pages = *helper->configureFixturePagesPage();
        // Selected rows bring up the panel of switches, so the picture shows the tree, the
        // selection and the check boxes together.
        selectRows(pages, {{0, hall}, {0, nook}});
        clickBox(pages, Touch::PageTemplateType::ColourOverride);
        grab(QStringLiteral("pages.png"), pages);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        grab(QStringLiteral("project.png"), *helper->selectProjectPagesPage()->list());
        // The first Back leads to the fixture pages and the second to the theme page, from where
        // Next goes on to the skins.
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        // The Lobby theme's picture was written in red, and the picture test counts red pixels in
        // both the theme and the skin page.
        stepToTheme(*helper, LobbyTheme);
        grab(QStringLiteral("theme.png"), *helper->selectThemePage()->carousel());
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        AvailableSkinsWidget& skins = *helper->setSkinMainPage()->skins();
        for (int i = 0; i < 4 && skins.currentSkinId() != 1; ++i)
            QTest::mouseClick(skins.carousel()->nextButton(), Qt::LeftButton);
        grab(QStringLiteral("skin.png"), skins);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // pages
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // project pages
        clickSettings(*helper->selectProjectPagesPage(), Touch::PageTemplateType::Welcome);
        grab(QStringLiteral("welcome.png"), *helper->welcomeOptionsPage());
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton); // back to the project pages
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);   // settings
        QTest::mouseClick(helper->accessCodeRequired(), Qt::LeftButton);
        // Two digits, where the other tests finish with four, so that the field shows its error
        // for the last two pictures.
        QTest::keyClicks(helper->accessCode(), QStringLiteral("12"));
        grab(QStringLiteral("settings.png"), *helper->stationSettingsPage());
        grab(QStringLiteral("code.png"), *helper->stationSettingsPage()->accessCode()->errorLabel());
        // Edited: Cancel asks before it drops the edits.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
}

TEST(TouchHelperPicture, TheThemeSkinAndFixturePagesAreDrawn)
{
    // The picture run has the variable set; without this check it could start a further run of
    // itself.
    if (!qEnvironmentVariable("KIVORRA_TEST_TOUCH_HELPER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    // Each picture's name is put straight after it: "theme.png" becomes "touch-theme.png", with
    // its rectangle in "touch-theme.png.place".
    const QString prefix = pictures.file(QStringLiteral("touch-"));
    // Runs the test above on the virtual display with the variable set to the prefix; it has to
    // succeed, or there are no pictures to look at.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_TOUCH_HELPER_PICTURE"), prefix,
                                            QStringLiteral("TouchHelperInProgram.PagesGrabbedFromTheScreen")));
    for (const QString& name : {QStringLiteral("theme.png"), QStringLiteral("skin.png")}) {
        const QImage picture(prefix + name);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        const std::vector<QRect> places = TestSupport::readPlaces(prefix + name + QStringLiteral(".place"));
        ASSERT_EQ(places.size(), 1u);
        // Cut to the picture, so that no pixel outside it is read.
        const QRect place = places[0].intersected(picture.rect());
        // A widget squeezed to almost nothing is caught here, before the colours are counted.
        ASSERT_GT(place.width(), 40) << name.toStdString();
        ASSERT_GT(place.height(), 40) << name.toStdString();
        // The preview's stripes and the arrows: many colours, and the
        // theme's red or blue preview among them.
        EXPECT_GE(TestSupport::colourCount(picture, place), 4) << name.toStdString();
        int tinted = 0;
        // Looks at every second pixel both ways, a quarter of the area, which is enough for a
        // coloured surface.
        for (int y = place.top(); y <= place.bottom(); y += 2)
            for (int x = place.left(); x <= place.right(); x += 2) {
                const QColor colour = picture.pixelColor(x, y);
                // Red has to be more than twice blue and twice green, by over 40. Pure red passes
                // with 255 against 40. White fails with 255 against 550, and a brown of 200, 90,
                // 60 fails on green with 200 against 220.
                tinted += colour.red() > 2 * colour.blue() + 40 && colour.red() > 2 * colour.green() + 40 ? 1 : 0;
            }
        // More than 50 hits at one pixel in four stand for some 200 red pixels, more than a stray
        // edge or icon would give.
        EXPECT_GT(tinted, 50) << name.toStdString() << ": the red preview is drawn";
    }
    // The page tree with its selected rows and the panel of page switches.
    const QImage pages(prefix + QStringLiteral("pages.png"));
    ASSERT_FALSE(pages.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("pages.png.place"));
    ASSERT_EQ(places.size(), 1u);
    const QRect place = places[0].intersected(pages.rect());
    ASSERT_GT(place.width(), 100);
    ASSERT_GT(place.height(), 100);
    // A blank or half-drawn page has just a few colours; text, selection and check boxes together
    // bring at least six.
    EXPECT_GE(TestSupport::colourCount(pages, place), 6) << "text, selection and check boxes drawn";
    // The project page cards with their check marks and descriptions.
    const QImage project(prefix + QStringLiteral("project.png"));
    ASSERT_FALSE(project.isNull());
    const std::vector<QRect> listPlaces = TestSupport::readPlaces(prefix + QStringLiteral("project.png.place"));
    ASSERT_EQ(listPlaces.size(), 1u);
    const QRect list = listPlaces[0].intersected(project.rect());
    // Height alone is checked: a list with no room for its cards would be too low.
    ASSERT_GT(list.height(), 60);
    EXPECT_GE(TestSupport::colourCount(project, list), 4) << "cards drawn";
    // The welcome zones' choices and the settings with the switch, the
    // code's field and its red error.
    for (const QString& name : {QStringLiteral("welcome.png"), QStringLiteral("settings.png")}) {
        const QImage shown(prefix + name);
        ASSERT_FALSE(shown.isNull()) << name.toStdString();
        const std::vector<QRect> pagePlaces = TestSupport::readPlaces(prefix + name + QStringLiteral(".place"));
        ASSERT_EQ(pagePlaces.size(), 1u);
        const QRect page = pagePlaces[0].intersected(shown.rect());
        // These are whole pages and not single widgets, so more than 100 pixels are asked for each
        // way.
        ASSERT_GT(page.width(), 100) << name.toStdString();
        ASSERT_GT(page.height(), 100) << name.toStdString();
        EXPECT_GE(TestSupport::colourCount(shown, page), 4) << name.toStdString() << ": texts and fields drawn";
    }
    // Again the whole main window; the place beside it covers the error label alone.
    const QImage code(prefix + QStringLiteral("code.png"));
    const std::vector<QRect> errorPlaces = TestSupport::readPlaces(prefix + QStringLiteral("code.png.place"));
    ASSERT_EQ(errorPlaces.size(), 1u);
    // Were the picture not read, this rectangle would be empty, no pixel would be counted and the
    // check at the end would fail.
    const QRect error = errorPlaces[0].intersected(code.rect());
    int red = 0;
    // Each pixel is looked at here, since the strokes of a small label are thin and every second
    // one could miss them.
    for (int y = error.top(); y <= error.bottom(); ++y)
        for (int x = error.left(); x <= error.right(); ++x) {
            const QColor colour = code.pixelColor(x, y);
            // Strong red with little green and blue: 200, 30, 30 counts, while white, grey, black
            // and the pale pink edges of smoothed letters, such as 227, 142, 142, do not.
            red += colour.red() > 150 && colour.green() < 120 && colour.blue() < 120 ? 1 : 0;
        }
    EXPECT_GT(red, 20) << "the access code's error is drawn in red";
}

} // namespace TouchStationHelperInProgramTestFile
