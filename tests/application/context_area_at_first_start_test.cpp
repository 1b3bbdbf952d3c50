// The context area below the plan at a first start: no height remembered,
// the window at its first-start size (1024 x 768). Its tab bar and the cards
// of each tab are on screen without the user dragging the splitter.

#include "application/context_tabs.h"
#include "application/first_start_workspace.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace ContextAreaAtFirstStartTestFile {

class ContextAreaAtFirstStart : public AppTest::FirstStartWorkspace
{
protected:
    // A first start: the splitter has no height to restore.
    ContextAreaAtFirstStart()
        : FirstStartWorkspace({QStringLiteral("Geometry/ContextTabSplitterHeight")})
    {
    }
    // The part of the widget that lies inside the window.
    QRect onScreen(const QWidget* widget) const
    {
        return QRect(widget->mapTo(&engine->gui(), QPoint(0, 0)), widget->size()) & engine->gui().rect();
    }
};

TEST_F(ContextAreaAtFirstStart, TheTabBarAndEachTabsPageAreInSight)
{
    SelectionContextWidget* panel = engine->gui().selectionContext();
    ASSERT_TRUE(panel->isVisible());
    QTabBar* bar = panel->tabWidget()->tabBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(onScreen(bar).height(), bar->height());
    for (int tab : {AppTest::HomeTab, AppTest::PatchTab, AppTest::ControlTab, AppTest::NetworkTab}) {
        // Chosen as a user does, with no room made for it afterwards.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCoreApplication::processEvents();
        const QWidget* page = panel->tabWidget()->currentWidget();
        ASSERT_NE(page, nullptr) << tab;
        EXPECT_GE(onScreen(page).height(), page->minimumSizeHint().height()) << "tab " << tab;
        EXPECT_GE(onScreen(panel).height(), panel->minimumSizeHint().height()) << "tab " << tab;
    }
}

} // namespace ContextAreaAtFirstStartTestFile
