// Each widget of the running program gets the interface of ours its kind
// has, whatever order the factories were written in: the main window, the
// plan, the patch grid, the calendar's views, cards, grouped lists, tabs,
// segmented controls, trees, lists, fields and buttons, walked over the
// whole window as the program shows it, and in a helper dialog.

#include "appengine/app/vesko_accessible_factories.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/gui/main_window_accessible.h"
#include "appengine/gui/vesko_gui.h"
#include "application/activated_project.h"
#include "application/modal_helper_run.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/accessibility/accessible_factories.h"
#include "pellin_widgets/accessibility/button_accessible.h"
#include "pellin_widgets/accessibility/elided_label_accessible.h"
#include "pellin_widgets/accessibility/focus_holder_accessible.h"
#include "pellin_widgets/accessibility/grouping_list_view_accessible.h"
#include "pellin_widgets/accessibility/item_list_accessible.h"
#include "pellin_widgets/accessibility/item_table_accessible.h"
#include "pellin_widgets/accessibility/line_edit_accessible.h"
#include "pellin_widgets/accessibility/menu_accessible.h"
#include "pellin_widgets/accessibility/segmented_control_accessible.h"
#include "pellin_widgets/accessibility/spin_box_accessible.h"
#include "pellin_widgets/accessibility/tab_bar_accessible.h"
#include "pellin_widgets/accessibility/window_accessible.h"
#include "pellin_widgets/shell_test_app.h"
#include "schedule_views/calendar/page_view_accessible.h"
#include "style/card_button_accessible.h"
#include "widgets/patch/patch_view_accessible.h"
#include "widgets/schedule_view_accessible.h"
#include "widgets/vesko_plan_view_accessible.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace InterfaceOfEachViewTestFile {

// A kind of widget, by the most particular class it is of, and the
// interface a reader finds for it.
struct Kind
{
    std::vector<const char*> classes;
    const std::type_info& heardThrough;
    const char* name;
};

// Most particular first: a widget is of the first kind whose class it is of.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {{"VeskoGui"}, typeid(MainWindowAccessible), "main window"},
        {{"VeskoPlanView"}, typeid(VeskoPlanViewAccessible), "plan"},
        {{"PatchView"}, typeid(PatchViewAccessible), "patch grid"},
        {{"VeskoScheduleColumnView", "VeskoScheduleGridView"}, typeid(ScheduleViewAccessible), "schedule view"},
        {{"Scheduling::Calendar::PageView"}, typeid(PageViewAccessible), "calendar page"},
        {{"CardButton"}, typeid(CardButtonAccessible), "card"},
        {{"GroupingListView"}, typeid(GroupingListViewAccessible), "grouped list"},
        {{"SegmentedControl"}, typeid(SegmentedControlAccessible), "segmented control"},
        {{"ElidedLabel"}, typeid(ElidedLabelAccessible), "shortened label"},
        {{"QTabBar"}, typeid(TabBarAccessible), "tab bar"},
        {{"QMenuBar", "QMenu"}, typeid(MenuAccessible), "menu"},
        {{"QTreeView", "QTableView"}, typeid(ItemTableAccessible), "tree or table"},
        {{"QListView"}, typeid(ItemListAccessible), "list"},
        {{"QAbstractSpinBox"}, typeid(SpinBoxAccessible), "spin box"},
        {{"QLineEdit"}, typeid(LineEditAccessible), "field"},
        {{"QAbstractButton"}, typeid(ButtonAccessible), "button"},
        {{"QStackedWidget"}, typeid(FocusHolderAccessible), "stack of pages"},
        {{"QDialog"}, typeid(WindowAccessible), "dialog"},
    };
    return all;
}

const Kind* kindOf(const QWidget& widget)
{
    // A spin box's own field is heard through the spin box alone.
    if (qobject_cast<const QLineEdit*>(&widget) && qobject_cast<const QAbstractSpinBox*>(widget.parentWidget()))
        return nullptr;
    for (const Kind& kind : kinds())
        for (const char* name : kind.classes)
            if (widget.inherits(name))
                return &kind;
    return nullptr;
}

class InterfaceOfEachView : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        // As the program installs them at its start, before the window is made.
        AccessibleFactories::install(AccessibleFactories::framework());
        AccessibleFactories::install(VeskoAccessibleFactories::application());
        ActivatedProject::SetUp();
    }

    // Walks the widget and every widget below it; the kinds met, by name.
    std::map<std::string, int> walk(QWidget& top)
    {
        std::map<std::string, int> met;
        QList<QWidget*> widgets = top.findChildren<QWidget*>();
        widgets.prepend(&top);
        for (QWidget* widget : widgets) {
            const Kind* kind = kindOf(*widget);
            if (!kind)
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            if (!face) {
                ADD_FAILURE() << widget->metaObject()->className() << " has no interface";
                continue;
            }
            EXPECT_TRUE(typeid(*face) == kind->heardThrough)
                << widget->metaObject()->className() << " " << widget->objectName().toStdString() << " heard as "
                << typeid(*face).name() << ", not as a " << kind->name;
            ++met[kind->name];
        }
        return met;
    }
};

TEST_F(InterfaceOfEachView, EveryWidgetOfTheMainWindowGetsTheInterfaceOfItsKind)
{
    VeskoGui& window = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::map<std::string, int> met = walk(window);
    for (const char* shown : {"main window", "plan", "patch grid", "card", "grouped list", "tab bar", "list", "menu",
                              "shortened label", "field", "spin box", "button", "stack of pages"})
        EXPECT_GT(met.count(shown), 0u) << "no " << shown << " met in the window";
}

// The new project's helper, as the program runs it.
TEST_F(InterfaceOfEachView, EveryWidgetOfAHelperGetsTheInterfaceOfItsKind)
{
    std::map<std::string, int> met;
    AppTest::runModalHelperFrom<HelperWidget>(
        [this] { EXPECT_EQ(VeskoLifeCycle::runNewProjectHelper(ShellTest::app(), *engine), nullptr); },
        [&](HelperWidget& helper) { met = walk(helper); });
    for (const char* shown : {"dialog", "segmented control", "tree or table", "card", "field", "button"})
        EXPECT_GT(met.count(shown), 0u) << "no " << shown << " met in the helper";
}

// The schedule's helper, whose calendar holds the schedule's views.
TEST_F(InterfaceOfEachView, EveryWidgetOfTheSchedulesHelperGetsTheInterfaceOfItsKind)
{
    QAction* open = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureSchedule);
    ASSERT_NE(open, nullptr);
    std::map<std::string, int> met;
    AppTest::runModalHelperFrom<HelperWidget>([open] { open->trigger(); },
                                              [&](HelperWidget& helper) { met = walk(helper); });
    for (const char* shown : {"schedule view", "calendar page", "segmented control", "tree or table", "dialog"})
        EXPECT_GT(met.count(shown), 0u) << "no " << shown << " met in the helper";
}

} // namespace InterfaceOfEachViewTestFile
