#pragma once

// The tabs below the plan as a user chooses them: a click on the tab's
// place in the tab bar ("Home" 0, "Patch" 1, "Control" 2, "Network" 3).

#include "appengine/gui/vesko_gui.h"
#include "style/vesko_tab_widget.h"
#include "widgets/selection_context_widget.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTest>

namespace AppTest {

enum ContextTab : int { HomeTab = 0, PatchTab = 1, ControlTab = 2, NetworkTab = 3 };

inline void showContextTab(VeskoGui& gui, ContextTab tab)
{
    QTabBar* bar = gui.selectionContext()->tabWidget()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCoreApplication::processEvents();
}

} // namespace AppTest
