// The first hour of a new user, in the program as it ships (started as
// main() starts it, see shipped_program_app.cpp): the window at the size of
// a first start, New Project whole and offering the shipped fixture types,
// the working areas open, and what the Add pop-over offers placed with a
// click on the plan. The tests run in order and share the one program.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/builder_wait.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/station_simulation_window.h"
#include "archive/typed_access.h"
#include "cloud/online_cloud_provider_library.h"
#include "helpers/generic_fixture_models_view.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "helpers/new_project/new_project_helper.h"
#include "helpers/search_fixture_models_widget.h"
#include "helpers/select_fixture_models_page.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/input/search_field.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "program_as_shipped/shipped_program_steps.h"
#include "style/card_button.h"
#include "style/vesko_length_strategy.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_tab_widget.h"
#include "support/wait_until.h"
#include "touch/theme_library.h"
#include "widgets/browser.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/station_library/station_library_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace FirstHourTestFile {

using namespace ShippedProgram;

// The names of the rows below the parent, and of their children.
std::set<QString> rowNames(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    std::set<QString> names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        names.insert(index.data().toString());
        for (const QString& child : rowNames(model, index))
            names.insert(child);
    }
    return names;
}

bool containsAll(const std::set<QString>& names, const std::vector<QString>& wanted)
{
    for (const QString& name : wanted)
        if (!names.count(name))
            return false;
    return true;
}

// Clicks the segmented control until the segment is the current one (its
// segments are as wide as their texts, so the click walks along it).
bool chooseSegment(SegmentedControl& control, int segment)
{
    for (int x = 2; x < control.width() && control.currentIndex() != segment; x += 6)
        if (x * control.count() / control.width() == segment)
            QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(x, control.height() / 2));
    return control.currentIndex() == segment;
}

QToolButton* toolBarButton(const QToolBar* bar, QAction* action)
{
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

const std::vector<QString> shippedGenericTypes{QStringLiteral("Dimmer"), QStringLiteral("RGB"), QStringLiteral("RGBW")};

TEST(ProgramAsShipped, OpensOnTheLandingPageAtTheFirstStartSize)
{
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window() && window()->isVisible() && window()->currentPage() == VeskoGui::LandingPageIndex; },
        StartTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // Found by the program on a screen larger than a first start needs.
    EXPECT_EQ(window()->size(), QSize(1024, 768));
    EXPECT_TRUE(window()->screen()->availableGeometry().contains(window()->frameGeometry()));
    // A reader hears every control of the page by its name, the list of
    // recent projects too, empty at a first start.
    EXPECT_EQ(unnamedControls(*window()), std::vector<std::string>());
}

// The list of remote-site portals is asked for after the window shows, not
// while it is being built; it is still asked for at every start.
TEST(ProgramAsShipped, AsksForTheListOfRemotePortalsOnceTheWindowShows)
{
    ASSERT_TRUE(TestSupport::waitUntil([] { return window() && window()->isVisible(); }, StartTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    EXPECT_TRUE(
        TestSupport::waitUntil([] { return engine().cloudProviderLibrary().downloadStarted(); }, StepTimeoutMs));
}

// Every text the window shows or tells a reader, hidden pages' too: each
// widget's and action's texts and tool tips, by class and object name.
std::vector<std::string> windowTexts(QWidget& shown)
{
    std::vector<std::string> texts;
    const auto add = [&](const QObject& owner, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts.push_back(QStringLiteral("%1 %2 %3: %4")
                                .arg(QString::fromLatin1(owner.metaObject()->className()), owner.objectName(),
                                     QString::fromLatin1(what), text)
                                .toStdString());
    };
    QList<QWidget*> widgets = shown.findChildren<QWidget*>();
    widgets.prepend(&shown);
    for (const QWidget* widget : widgets) {
        add(*widget, "title", widget->windowTitle());
        add(*widget, "tip", widget->toolTip());
        add(*widget, "name", widget->accessibleName());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(*label, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(*button, "text", button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            add(*field, "placeholder", field->placeholderText());
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int index = 0; index < combo->count(); ++index)
                add(*combo, "item", combo->itemText(index));
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int index = 0; index < tabs->count(); ++index)
                add(*tabs, "tab", tabs->tabText(index));
    }
    for (const QAction* action : shown.findChildren<QAction*>()) {
        add(*action, "text", action->text());
        add(*action, "tip", action->toolTip());
    }
    return texts;
}

// The translators are installed before the window's layout is built, and
// the window fills its texts once: every text is in the program's language
// as it first paints, and a language change then (the same language again)
// finds none to mend.
TEST(ProgramAsShipped, TheFirstPaintShowsEveryTextInTheProgramsLanguage)
{
    ASSERT_TRUE(TestSupport::waitUntil([] { return window() && window()->isVisible(); }, StartTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // The program's own catalogue (British English on a machine that asks
    // for no language) is in use.
    ASSERT_EQ(QCoreApplication::translate("Pellin::LengthUnit", "Meters"), QStringLiteral("Metres"));
    const std::vector<std::string> painted = windowTexts(*window());
    ASSERT_FALSE(painted.empty());
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window(), &languageChange);
    QCoreApplication::processEvents();
    EXPECT_EQ(windowTexts(*window()), painted);
}

TEST(ProgramAsShipped, NewProjectIsWholeOnEveryPageAndOffersTheShippedFixtureTypes)
{
    // The first test of a run on a smaller screen, which starts here.
    ASSERT_TRUE(TestSupport::waitUntil([] { return window() && window()->isVisible(); }, StartTimeoutMs));
    auto* card = window()->findChild<CardButton*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    whileHelperShown([](HelperWidget& helper) {
        auto* newProject = qobject_cast<NewProjectHelper*>(&helper);
        ASSERT_NE(newProject, nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Atrium"));
        int pages = 0;
        bool sawFixtures = false;
        for (;;) {
            settle();
            ++pages;
            EXPECT_EQ(outside(helper, *window()), std::vector<std::string>()) << "page " << pages;
            EXPECT_EQ(unmarkedFocusStops(helper), std::vector<std::string>()) << "page " << pages;
            for (const QPushButton* button : {helper.cancelButton(), helper.finishButton()})
                EXPECT_TRUE(button->isVisibleTo(window())) << button->objectName().toStdString();
            auto* fixtures = helper.findChild<SelectFixtureModelsPage*>();
            if (fixtures && fixtures->isVisible() && !sawFixtures) {
                sawFixtures = true;
                ASSERT_TRUE(chooseSegment(*fixtures->segments(), SelectFixtureModelsPage::GenericSegment));
                settle();
                QListView* generic = fixtures->genericView()->list();
                EXPECT_TRUE(containsAll(rowNames(*generic->model(), generic->rootIndex()), shippedGenericTypes));
                ASSERT_TRUE(chooseSegment(*fixtures->segments(), SelectFixtureModelsPage::SearchSegment));
                settle();
                // The search field and the tree of types are named for a reader.
                EXPECT_EQ(unnamedControls(helper), std::vector<std::string>());
                QLineEdit* field = fixtures->searchView()->searchField();
                QTest::mouseClick(field, Qt::LeftButton);
                QTest::keyClicks(field, QStringLiteral("Lumo"));
                settle();
                QTreeView* tree = fixtures->searchView()->tree();
                const std::set<QString> found = rowNames(*tree->model());
                EXPECT_TRUE(found.count(QStringLiteral("Lumo Par 4ch")));
                EXPECT_FALSE(found.count(QStringLiteral("Orbit Spot")));
                // Chosen for the project, beside the generic types a first
                // start offers.
                const QModelIndexList par =
                    tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Lumo Par 4ch"), 1,
                                         Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(par.size(), 1);
                tree->expand(par[0].parent());
                tree->scrollTo(par[0]);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(par[0]).center());
                settle();
                EXPECT_EQ(par[0].data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
                // The type clicked is the tree's current row: a reader hears
                // it focused only while the tree has the focus, not while
                // the search field beside it has (both were).
                QTest::mouseClick(field, Qt::LeftButton);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), field);
                std::vector<std::string> focused = focusedObjects();
                EXPECT_EQ(focused.size(), 1u) << ::testing::PrintToString(focused);
                EXPECT_EQ(std::count_if(focused.begin(), focused.end(),
                                        [](const std::string& object) {
                                            return object.find("Lumo Par 4ch") != std::string::npos;
                                        }),
                          0)
                    << ::testing::PrintToString(focused);
                tree->setFocus(Qt::TabFocusReason);
                settle();
                focused = focusedObjects();
                ASSERT_EQ(focused.size(), 1u) << ::testing::PrintToString(focused);
                EXPECT_NE(focused.front().find("\"Lumo Par 4ch\""), std::string::npos) << focused.front();
            }
            if (!helper.nextButton()->isVisibleTo(window()) || !helper.nextButton()->isEnabled() || pages > 12)
                break;
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        }
        EXPECT_TRUE(sawFixtures);
        EXPECT_GE(pages, 3);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil(
        [] { return window()->currentPage() == VeskoGui::WorkspacePageIndex && engine().isProjectActive(); },
        StepTimeoutMs));
    settle();
}

TEST(ProgramAsShipped, TheWorkspaceShowsTheContextTabsAndEachTabsCards)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    SelectionContextWidget* panel = window()->selectionContext();
    ASSERT_TRUE(panel->isVisible());
    QTabBar* bar = panel->tabWidget()->tabBar();
    ASSERT_TRUE(bar->isVisible());
    auto onScreen = [](const QWidget* widget) {
        return QRect(widget->mapTo(window(), QPoint(0, 0)), widget->size()) & window()->rect();
    };
    EXPECT_EQ(onScreen(bar).height(), bar->height());
    ASSERT_GE(bar->count(), 4);
    for (int tab = 0; tab < bar->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
        const QWidget* page = panel->tabWidget()->currentWidget();
        ASSERT_NE(page, nullptr) << tab;
        EXPECT_GE(onScreen(page).height(), page->minimumSizeHint().height()) << "tab " << tab;
    }
}

// Each card of the Control tab below the plan opens its helper, whole on
// every page.
TEST(ProgramAsShipped, EachControlCardOpensAHelperThatFitsTheWindow)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    SelectionContextWidget* panel = window()->selectionContext();
    QTabBar* bar = panel->tabWidget()->tabBar();
    int control = -1;
    for (int tab = 0; tab < bar->count(); ++tab)
        if (bar->tabText(tab).remove(QLatin1Char('&')) == QStringLiteral("Control"))
            control = tab;
    ASSERT_GE(control, 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(control).center());
    settle();
    int cards = 0;
    for (CardButton* card : panel->tabWidget()->currentWidget()->findChildren<CardButton*>()) {
        if (!card->isVisibleTo(window()) || !card->defaultAction())
            continue;
        ++cards;
        const std::string name = card->defaultAction()->text().toStdString();
        EXPECT_TRUE(card->isEnabled()) << name;
        // Wide enough for its title and summary: nothing elided.
        EXPECT_GE(card->width(), card->sizeHint().width()) << name;
        EXPECT_TRUE(walkHelperOpenedBy(name, [card] { QTest::mouseClick(card, Qt::LeftButton); })) << name;
    }
    EXPECT_EQ(cards, 5);
}

// The main menu's and the tool bar's helpers fit the window as well.
TEST(ProgramAsShipped, TheHelpersOfTheMainMenuAndTheToolBarFitTheWindow)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    HelperLaunchActions& launch = engine().helperLaunchActions();
    std::vector<QAction*> entries;
    for (int helper : {HelperLaunchActions::ConfigureFixtureModels, HelperLaunchActions::ConfigureOutputs,
                       HelperLaunchActions::EditProjectProperties, HelperLaunchActions::ConfigureIntegrations})
        entries.push_back(launch.action(helper));
    entries.push_back(PellinApp::preferencesAction);
    for (QAction* entry : entries) {
        ASSERT_TRUE(window()->mainMenu()->actions().contains(entry)) << entry->text().toStdString();
        EXPECT_TRUE(walkHelperOpenedBy(entry->text().toStdString(), [entry] { chooseFromMainMenu(entry); }))
            << entry->text().toStdString();
    }
    for (QAction* entry : {PellinApp::aboutAction, engine().helpCenter().action()}) {
        ASSERT_TRUE(window()->helpMenu()->actions().contains(entry)) << entry->text().toStdString();
        EXPECT_TRUE(walkHelperOpenedBy(entry->text().toStdString(),
                                       [entry] { chooseFromMainMenu(entry, window()->helpMenu()); }))
            << entry->text().toStdString();
    }
    // The Patch tab's button of Configure Outputs.
    SelectionContextWidget* panel = window()->selectionContext();
    QTabBar* bar = panel->tabWidget()->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        if (bar->tabText(tab).remove(QLatin1Char('&')) == QStringLiteral("Patch"))
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    settle();
    QAction* outputs = launch.action(HelperLaunchActions::ConfigureOutputs);
    QToolButton* outputsButton = nullptr;
    for (QToolButton* button : panel->tabWidget()->currentWidget()->findChildren<QToolButton*>())
        if (button->defaultAction() == outputs && button->isVisibleTo(window()))
            outputsButton = button;
    ASSERT_NE(outputsButton, nullptr);
    EXPECT_TRUE(walkHelperOpenedBy(outputs->text().toStdString(),
                                   [outputsButton] { QTest::mouseClick(outputsButton, Qt::LeftButton); }));
    QAction* configure = launch.action(HelperLaunchActions::ConfigureCanvas);
    QToolButton* button = toolBarButton(window()->workspaceToolBar(), configure);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(walkHelperOpenedBy("Configure...", [button] { QTest::mouseClick(button, Qt::LeftButton); }));
}

// A new project names no unit; its canvas properties say so, as the New
// Project helper does, not a blank nor a unit the project does not have.
TEST(ProgramAsShipped, TheCanvasPropertiesOfANewProjectShowTheUnitItNames)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    const auto* units = window()->findChild<QComboBox*>(QStringLiteral("canvasUnits"));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(engine().services().lengthStrategy()->getUnit(), Pellin::LengthUnit::Centimeters);
    EXPECT_EQ(units->currentText(), QStringLiteral("None"));
}

// What the workspace shows lies inside the window at its first-start size:
// the tool bar, the plan, the browser, the properties panel and the context
// area; the window itself has not grown past it.
// Every control of the workspace a reader of the screen reaches says what
// it is: a field its label, a button its action.
TEST(ProgramAsShipped, TheWorkspacesControlsAreNamedForAReaderOfTheScreen)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    settle();
    EXPECT_EQ(unnamedControls(*window()), std::vector<std::string>());
    // Each tab below the plan, its lists of cards too.
    QTabBar* bar = window()->selectionContext()->tabWidget()->tabBar();
    const int shown = bar->currentIndex();
    for (int tab = 0; tab < bar->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
        EXPECT_EQ(unnamedControls(*window()), std::vector<std::string>()) << bar->tabText(tab).toStdString();
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(shown).center());
    settle();
}

// Wherever the focus is in the workspace (a tab bar, a field inside a row
// or a page that hands the focus on, a list), one object tells a reader it
// has it: the focused control, or the tab the focused bar shows.
TEST(ProgramAsShipped, OneObjectOfTheWorkspaceReportsTheFocus)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    settle();
    int checked = 0;
    for (QWidget* widget : window()->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window()) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        widget->setFocus(Qt::TabFocusReason);
        settle();
        if (QApplication::focusWidget() != widget)
            continue;
        ++checked;
        const std::vector<std::string> focused = focusedObjects();
        EXPECT_EQ(focused.size(), 1u) << where(widget) << ": " << ::testing::PrintToString(focused);
    }
    EXPECT_GT(checked, 20);
}

// With the main menu open, and its Help menu opened from it by the keys,
// one object at most tells a reader it has the focus: the entry the keys
// are on. The field that had the focus as the menu opened kept saying so
// (Qt keeps the focus there while a menu is open), and so did the entry the
// submenu hangs from. Once the menus close, the field has it again.
TEST(ProgramAsShipped, AnOpenMenuAndItsSubmenuLeaveOneFocusedObject)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    QApplication::setActiveWindow(window());
    settle();
    QLineEdit* field = nullptr;
    for (QLineEdit* edit : window()->findChildren<QLineEdit*>())
        if (!field && edit->isVisibleTo(window()) && edit->isEnabled() && (edit->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())
            && !qobject_cast<QComboBox*>(edit->parentWidget()))
            field = edit;
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(focusedObjects().size(), 1u);
    auto* button = window()->workspaceToolBar()->findChild<QToolButton*>(QStringLiteral("mainMenuButton"));
    ASSERT_NE(button, nullptr);
    QMenu* help = window()->helpMenu();
    ASSERT_NE(help, nullptr);
    std::vector<std::string> asOpened, onAnEntry, inTheSubmenu;
    bool reachedHelp = false;
    QTimer::singleShot(0, [&] {
        QMenu* menu = window()->mainMenu();
        if (!TestSupport::waitUntil([&] { return menu->isVisible(); }, StepTimeoutMs))
            return;
        asOpened = focusedObjects();
        QTest::keyClick(menu, Qt::Key_Down);
        settle();
        onAnEntry = focusedObjects();
        for (int step = 0; step < menu->actions().size() && menu->activeAction() != help->menuAction(); ++step) {
            QTest::keyClick(menu, Qt::Key_Down);
            settle();
        }
        reachedHelp = menu->activeAction() == help->menuAction();
        QTest::keyClick(menu, Qt::Key_Right);
        if (TestSupport::waitUntil([&] { return help->isVisible() && help->activeAction(); }, StepTimeoutMs)) {
            settle();
            inTheSubmenu = focusedObjects();
            QTest::keyClick(help, Qt::Key_Escape);
            settle();
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    const auto mentionsTheField = [&](const std::vector<std::string>& focused) {
        return std::any_of(focused.begin(), focused.end(), [&](const std::string& object) {
            return object.find(field->metaObject()->className()) != std::string::npos;
        });
    };
    EXPECT_LE(asOpened.size(), 1u) << ::testing::PrintToString(asOpened);
    EXPECT_FALSE(mentionsTheField(asOpened)) << ::testing::PrintToString(asOpened);
    ASSERT_EQ(onAnEntry.size(), 1u) << ::testing::PrintToString(onAnEntry);
    EXPECT_EQ(onAnEntry.front().rfind("item ", 0), 0u) << onAnEntry.front();
    ASSERT_TRUE(reachedHelp);
    ASSERT_EQ(inTheSubmenu.size(), 1u) << ::testing::PrintToString(inTheSubmenu);
    EXPECT_EQ(inTheSubmenu.front().rfind("item ", 0), 0u) << inTheSubmenu.front();
    EXPECT_EQ(inTheSubmenu.front().find("\"Help\""), std::string::npos) << inTheSubmenu.front();
    const std::vector<std::string> closed = focusedObjects();
    ASSERT_EQ(closed.size(), 1u) << ::testing::PrintToString(closed);
    EXPECT_TRUE(mentionsTheField(closed)) << closed.front();
}

// Every control of the workspace that Tab stops at shows when it has the
// focus.
TEST(ProgramAsShipped, EveryControlOfTheWorkspaceTabStopsAtShowsItsFocus)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    // The window manager's part: the window is the active one.
    QApplication::setActiveWindow(window());
    settle();
    int checked = 0;
    EXPECT_EQ(unmarkedFocusStops(*window(), &checked), std::vector<std::string>());
    EXPECT_GT(checked, 20);
}

TEST(ProgramAsShipped, TheWorkspaceFitsTheWindow)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    settle();
    EXPECT_EQ(window()->size(), QSize(1024, 768));
    std::vector<std::string> found;
    for (const char* panel : {"propertiesPanel", "contextPanel"})
        if (const auto* widget = window()->findChild<QWidget*>(QLatin1String(panel)))
            for (const std::string& name : outside(*widget, *window()))
                found.push_back(name);
    for (QWidget* part : {static_cast<QWidget*>(window()->workspaceToolBar()),
                          static_cast<QWidget*>(window()->browser()), static_cast<QWidget*>(window()->planView())}) {
        const QRect placed(part->mapTo(window(), QPoint(0, 0)), part->size());
        if (!window()->rect().contains(placed))
            found.push_back(std::string(part->metaObject()->className()) + " reaches past the window: "
                            + std::to_string(placed.left()) + " to " + std::to_string(placed.right()));
    }
    EXPECT_EQ(found, std::vector<std::string>());
    // Every tile of the browser is shown: it gave way no further than them.
    const QToolBar* tiles = window()->browser()->toolBar();
    EXPECT_GE(tiles->width(), tiles->sizeHint().width());
}

// A larger window widens the plan by all it adds: the browser and the
// properties panel keep their widths until the user drags the divider.
TEST(ProgramAsShipped, AWiderWindowWidensThePlan)
{
    ASSERT_EQ(window()->currentPage(), VeskoGui::WorkspacePageIndex);
    settle();
    QWidget* properties = window()->findChild<QWidget*>(QStringLiteral("propertiesPanel"));
    ASSERT_NE(properties, nullptr);
    const int plan = window()->planView()->width();
    const int browser = window()->browser()->width();
    const int panel = properties->width();
    window()->resize(1500, 900);
    settle();
    EXPECT_EQ(window()->browser()->width(), browser);
    EXPECT_EQ(window()->planView()->width(), plan + 476);
    EXPECT_EQ(properties->width(), panel);
    window()->resize(1024, 768);
    settle();
    EXPECT_EQ(window()->planView()->width(), plan);
    EXPECT_EQ(window()->browser()->width(), browser);
}

class AddPopover : public ::testing::Test
{
protected:
    PainterWidget& panel() { return *window()->painterPanel(); }
    void openAdd()
    {
        QToolButton* add = toolBarButton(window()->workspaceToolBar(), window()->addItemsAction());
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([add] { return add->isEnabled(); }, StepTimeoutMs));
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        ASSERT_TRUE(panel().isVisible());
        if (panel().currentPage() != PainterWidget::ButtonsPage)
            clickCard("backAction");
    }
    void clickCard(const char* action)
    {
        CardButton* card = panel().card(panel().action(action));
        ASSERT_NE(card, nullptr) << action;
        QTest::mouseClick(card, Qt::LeftButton);
        settle();
    }
    void clickRow(QAbstractItemView* view, const QModelIndex& index)
    {
        ASSERT_TRUE(index.isValid());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        settle();
    }
    // The row of the list with the text; invalid when none has it.
    static QModelIndex rowNamed(const QAbstractItemView* view, const QString& text)
    {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == text)
                return model->index(row, 0);
        return {};
    }
    // A click on the plan at an offset from its centre, where the pointer
    // went first as a user's does.
    void clickPlanAt(QPoint offset)
    {
        Popover::closeAll();
        QApplication::setActiveWindow(window());
        settle();
        QWidget* viewport = window()->planView()->viewport();
        const QPoint point = viewport->rect().center() + offset;
        QTest::mouseMove(viewport, point + QPoint(-10, -10));
        QTest::mouseMove(viewport, point);
        settle();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        settle();
    }
    // Back to selecting, with the Escape key as a user leaves a mode.
    void leaveMode()
    {
        for (int i = 0; i < 3 && !engine().services().stateMachine().state(QStringLiteral("Select"))->active(); ++i) {
            QTest::keyClick(window(), Qt::Key_Escape);
            settle();
        }
        EXPECT_TRUE(engine().services().stateMachine().state(QStringLiteral("Select"))->active());
    }
    // A click on the plan, where the pointer went first as a user's does;
    // the steps handle the helper the click opens.
    void clickPlan(const std::function<void(HelperWidget&)>& helperSteps)
    {
        Popover::closeAll();
        QApplication::setActiveWindow(window());
        settle();
        QWidget* viewport = window()->planView()->viewport();
        const QPoint centre = viewport->rect().center();
        QTest::mouseMove(viewport, centre + QPoint(-10, -10));
        QTest::mouseMove(viewport, centre);
        settle();
        whileHelperShown(helperSteps);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
        settle();
    }
};

TEST_F(AddPopover, OffersTheGenericTypesAndTheTypeChosenInNewProject)
{
    openAdd();
    clickCard("fixturesAction");
    FixtureLibraryWidget* library = panel().fixtureLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->isVisible());
    EXPECT_FALSE(library->emptyLabel()->isVisible());
    std::vector<QString> offered = shippedGenericTypes;
    offered.push_back(QStringLiteral("Lumo Par 4ch"));
    EXPECT_TRUE(containsAll(rowNames(*library->view()->model()), offered));
    Popover::closeAll();
}

// Each kind of scene the Add popover lists goes on the plan with a click.
TEST_F(AddPopover, EachSceneKindIsPlacedWithAClickOnThePlan)
{
    int offset = -60;
    for (const QString& kind : {QStringLiteral("Static Scene"), QStringLiteral("Dynamic Scene"), QStringLiteral("Timeline")}) {
        openAdd();
        clickCard("scenesAction");
        ASSERT_NE(panel().sceneLibrary(), nullptr);
        QAbstractItemView* kinds = panel().sceneLibrary()->view();
        const QModelIndex row = rowNamed(kinds, kind);
        ASSERT_TRUE(row.isValid()) << kind.toStdString();
        const std::size_t before = countOf<Scene>();
        clickRow(kinds, row);
        clickPlanAt(QPoint(offset, 40));
        offset += 60;
        EXPECT_EQ(countOf<Scene>(), before + 1) << kind.toStdString();
        leaveMode();
    }
}

// A fixture of a shipped type goes on the plan with a click.
TEST_F(AddPopover, AGenericFixtureIsPlacedWithAClickOnThePlan)
{
    openAdd();
    clickCard("fixturesAction");
    FixtureLibraryWidget* library = panel().fixtureLibrary();
    ASSERT_NE(library, nullptr);
    FixtureLibraryView* tree = library->view();
    const QModelIndexList dimmer = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                        QStringLiteral("Dimmer"), 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(dimmer.size(), 1);
    const std::size_t before = countOf<FixtureInstance>();
    clickRow(tree, dimmer.first());
    clickPlanAt(QPoint(40, -60));
    EXPECT_EQ(countOf<FixtureInstance>(), before + 1);
    leaveMode();
}

// An empty group is made from the Groups page.
TEST_F(AddPopover, AnEmptyGroupIsMadeFromTheGroupsPage)
{
    openAdd();
    clickCard("groupsAction");
    const std::size_t before = countOf<Group>();
    CardButton* make = nullptr;
    for (CardButton* card : panel().pages()->currentWidget()->findChildren<CardButton*>())
        if (card->defaultAction() && card->defaultAction()->text().contains(QStringLiteral("empty group"), Qt::CaseInsensitive))
            make = card;
    ASSERT_NE(make, nullptr);
    ASSERT_TRUE(make->isEnabled());
    QTest::mouseClick(make, Qt::LeftButton);
    settle();
    EXPECT_EQ(countOf<Group>(), before + 1);
    Popover::closeAll();
    leaveMode();
}

// A space is drawn on the plan with the Space card: a drag from corner to
// corner.
TEST_F(AddPopover, ASpaceIsDrawnWithADragOnThePlan)
{
    openAdd();
    QToolButton* space = panel().spacePainterButton();
    ASSERT_NE(space, nullptr);
    const std::size_t before = countOf<Space>();
    QTest::mouseClick(space, Qt::LeftButton);
    settle();
    Popover::closeAll();
    settle();
    QWidget* viewport = window()->planView()->viewport();
    const QPoint from = viewport->rect().center() + QPoint(-80, -50);
    const QPoint to = viewport->rect().center() + QPoint(-20, 10);
    QTest::mouseMove(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 6);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    settle();
    EXPECT_EQ(countOf<Space>(), before + 1);
    leaveMode();
}

// The properties of the space just drawn offer its colour as swatches only:
// a reader hears each row of the open Colour box named by its colour, and
// the closed box described by the colour it shows once another is chosen by
// keys (it had said nothing of either).
TEST_F(AddPopover, TheColoursOfTheSpaceDrawnAreNamedForAReaderOfTheScreen)
{
    QApplication::setActiveWindow(window());
    settle();
    QComboBox* box = nullptr;
    for (QComboBox* shown : window()->findChildren<QComboBox*>(QStringLiteral("spaceColour")))
        if (!box && shown->isVisible() && shown->isEnabled())
            box = shown;
    ASSERT_NE(box, nullptr);
    const std::vector<std::string> names = {"Red",  "Orange", "Yellow",    "Light green", "Green",
                                            "Teal", "Blue",   "Dark blue", "Purple",      "Magenta"};
    ASSERT_EQ(box->count(), int(names.size()));
    // The colour the new space was given, told as the box shows it.
    ASSERT_GE(box->currentIndex(), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description).toStdString(),
              names[std::size_t(box->currentIndex())]);
    box->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView* rows = box->view();
    ASSERT_TRUE(TestSupport::waitUntil([rows] { return rows->isVisible(); }, StepTimeoutMs));
    settle();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box)->child(0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), box->count());
    for (int row = 0; row < box->count(); ++row) {
        QAccessibleInterface* item = list->child(row);
        ASSERT_NE(item, nullptr) << row;
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), names[std::size_t(row)]) << row;
        EXPECT_EQ(box->model()->index(row, 0).data(Qt::ToolTipRole).toString().toStdString(), names[std::size_t(row)]);
    }
    QTest::keyClick(rows, Qt::Key_Escape);
    ASSERT_TRUE(TestSupport::waitUntil([rows] { return !rows->isVisible(); }, StepTimeoutMs));
    // Down from the colour the box shows (Up from the last), then back.
    const int first = box->currentIndex();
    ASSERT_GE(first, 0);
    const Qt::Key away = first + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up;
    QTest::keyClick(box, away);
    settle();
    const int chosen = box->currentIndex();
    ASSERT_NE(chosen, first);
    QAccessibleInterface* closed = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(closed->text(QAccessible::Description).toStdString(), names[std::size_t(chosen)]);
    EXPECT_EQ(closed->text(QAccessible::Name), QStringLiteral("Colour"));
    QTest::keyClick(box, away == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down);
    settle();
    EXPECT_EQ(box->currentIndex(), first);
    EXPECT_EQ(closed->text(QAccessible::Description).toStdString(), names[std::size_t(first)]);
}

// Each device model the Devices page lists goes on the plan with a click;
// a helper it opens is walked to its end.
TEST_F(AddPopover, EachDeviceModelIsPlacedWithAClickOnThePlan)
{
    openAdd();
    clickCard("devicesAction");
    QListView* models = panel().stationModelList();
    ASSERT_NE(models, nullptr);
    QStringList names;
    for (int row = 0; row < models->model()->rowCount(); ++row)
        names << models->model()->index(row, 0).data().toString();
    Popover::closeAll();
    settle();
    int offset = -90;
    for (const QString& name : names) {
        if (name == QStringLiteral("Touch 5"))
            continue; // its own test below
        openAdd();
        clickCard("devicesAction");
        const QModelIndex row = rowNamed(panel().stationModelList(), name);
        ASSERT_TRUE(row.isValid()) << name.toStdString();
        const std::size_t before = countOf<Station>();
        clickRow(panel().stationModelList(), row);
        Popover::closeAll();
        QApplication::setActiveWindow(window());
        settle();
        QWidget* viewport = window()->planView()->viewport();
        const QPoint point = viewport->rect().center() + QPoint(offset, 80);
        offset += 45;
        QTest::mouseMove(viewport, point + QPoint(-10, -10));
        QTest::mouseMove(viewport, point);
        settle();
        whileHelperShown([](HelperWidget& helper) {
            for (int page = 1; page <= 12; ++page) {
                settle();
                if (helper.finishButton()->isVisibleTo(&helper) && helper.finishButton()->isEnabled())
                    break;
                if (!helper.nextButton()->isVisibleTo(&helper) || !helper.nextButton()->isEnabled())
                    break;
                QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            }
            if (helper.finishButton()->isEnabled())
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        }, 3000);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        settle();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return countOf<Station>() == before + 1; }, StepTimeoutMs))
            << name.toStdString();
        leaveMode();
    }
}

TEST_F(AddPopover, ATouchPanelIsPlacedWithAClickOnThePlan)
{
    openAdd();
    clickCard("devicesAction");
    ASSERT_NE(panel().stationLibrary(), nullptr);
    QListView* models = panel().stationModelList();
    ASSERT_TRUE(models->isVisible());
    QModelIndex touch5;
    for (int row = 0; row < models->model()->rowCount(); ++row)
        if (models->model()->index(row, 0).data().toString() == QStringLiteral("Touch 5"))
            touch5 = models->model()->index(row, 0);
    ASSERT_TRUE(touch5.isValid());
    const std::size_t before = countOf<Station>();
    clickRow(models, touch5);
    // A touch panel placed alone opens the helper of its interface, which
    // offers the shipped themes; its choices are taken as they come.
    bool themeOffered = false;
    clickPlan([&](HelperWidget& helper) {
        themeOffered = engine().touchThemeLibrary().count() > 0;
        for (int page = 1; page <= 12; ++page) {
            settle();
            EXPECT_EQ(outside(helper, *window()), std::vector<std::string>()) << "page " << page;
            if (helper.finishButton()->isVisibleTo(&helper) && helper.finishButton()->isEnabled())
                break;
            ASSERT_TRUE(helper.nextButton()->isVisibleTo(&helper) && helper.nextButton()->isEnabled())
                << "page " << page << " offers neither Next nor Finish";
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        }
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(themeOffered);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return countOf<Station>() == before + 1; }, StepTimeoutMs));
    // The new station's properties, the panel's widest page, fit as well.
    settle();
    EXPECT_EQ(outside(*window()->findChild<QWidget*>(QStringLiteral("propertiesPanel")), *window()),
              std::vector<std::string>());
}

// The panel just placed, previewed with "Preview interface" on its
// properties: the preview opens at its device's size wholly on the screen
// (its frame inside the screen's free area), where it was placed for an
// empty window that then grew past the screen's right edge.
TEST_F(AddPopover, ATouchPanelsPreviewOpensWhollyOnTheScreen)
{
    QToolButton* preview = nullptr;
    for (QToolButton* button : window()->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->text() == QStringLiteral("Preview interface")
            && button->isVisible())
            preview = button;
    ASSERT_NE(preview, nullptr) << "no Preview interface on the panel's properties";
    ASSERT_TRUE(TestSupport::waitUntil([preview] { return preview->isEnabled(); }, StepTimeoutMs));
    QTest::mouseClick(preview, Qt::LeftButton);
    settle();
    StationSimulationManager& previews = engine().stationSimulationManager();
    StationSimulationWindow* shown = nullptr;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            for (QWidget* each : QApplication::topLevelWidgets())
                if (auto* station = qobject_cast<StationSimulationWindow*>(each); station && station->isVisible())
                    shown = station;
            return shown != nullptr;
        },
        StepTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    settle();
    const QRect free = shown->screen()->availableGeometry();
    const QRect frame = shown->frameGeometry();
    const auto said = [&] {
        return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x"
               + std::to_string(frame.height()) + " on " + std::to_string(free.width()) + "x"
               + std::to_string(free.height());
    };
    EXPECT_GT(frame.width(), 200) << "the device is shown at its size: " << said();
    EXPECT_TRUE(free.contains(frame)) << said();
    previews.closeAllWindows();
    settle();
    QTest::keyClick(window(), Qt::Key_Escape);
    settle();
}

} // namespace FirstHourTestFile
