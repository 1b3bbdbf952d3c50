#pragma once

// The tabs below the plan as a user chooses them: a click on the tab's
// place in the tab bar ("Home" 0, "Patch" 1, "Control" 2, "Network" 3), and
// the controller's card chosen on the Network tab.

#include "appengine/gui/vesko_gui.h"
#include "style/vesko_tab_widget.h"
#include "widgets/controller_property_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/selection_context_widget.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace AppTest {

enum ContextTab : int { HomeTab = 0, PatchTab = 1, ControlTab = 2, NetworkTab = 3 };

// The context area below the plan made tall enough for the tab's page, as a
// user drags the splitter, when the window left it less.
inline void makeRoomForContextTabs(VeskoGui& gui)
{
    QWidget* panel = gui.selectionContext();
    for (QSplitter* splitter : gui.findChildren<QSplitter*>()) {
        if (splitter->orientation() != Qt::Vertical || splitter->count() < 2 || !splitter->widget(1)->isAncestorOf(panel))
            continue;
        const int wanted = std::max(panel->sizeHint().height(), 200);
        const QList<int> sizes = splitter->sizes();
        if (sizes.size() == 2 && sizes[1] < wanted)
            splitter->setSizes({std::max(0, sizes[0] + sizes[1] - wanted), wanted});
    }
    QCoreApplication::processEvents();
}

inline void showContextTab(VeskoGui& gui, ContextTab tab)
{
    QTabBar* bar = gui.selectionContext()->tabWidget()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCoreApplication::processEvents();
    makeRoomForContextTabs(gui);
}

// The controller's card of the Network tab clicked (once: a second click on
// the chosen card takes the selection away): its page of the properties
// panel shows.
inline ControllerPropertyWidget& showControllerPanel(VeskoGui& gui)
{
    showContextTab(gui, NetworkTab);
    QAbstractItemView* strip = gui.networkPanel()->view();
    EXPECT_GE(strip->model()->rowCount(), 1);
    const QModelIndex row = strip->model()->index(0, 0);
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(row).center());
    EXPECT_EQ(gui.propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
    return *gui.propertiesPanel()->controller();
}

} // namespace AppTest
