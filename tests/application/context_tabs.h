#pragma once

// The tabs below the plan as a user chooses them: a click on the tab's
// place in the tab bar ("Home" 0, "Patch" 1, "Control" 2, "Network" 3).

#include "appengine/gui/vesko_gui.h"
#include "style/vesko_tab_widget.h"
#include "widgets/selection_context_widget.h"

#include <QCoreApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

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

} // namespace AppTest
