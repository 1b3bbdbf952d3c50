// The main window as a reader of the screen hears it in the running
// program: a frame named by the window's title, as the desktop's windows
// are, never a filler.

#include "appengine/gui/main_window_accessible.h"
#include "application/activated_project.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace MainWindowAccessibleTestFile {

class MainWindowHeard : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        // As the program installs it at its start, before the window is made.
        QAccessible::installFactory(&MainWindowAccessible::create);
        ActivatedProject::SetUp();
    }
};

TEST_F(MainWindowHeard, TheMainWindowIsAFrameNamedByItsTitle)
{
    VeskoGui& window = engine->gui();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    ASSERT_FALSE(window.windowTitle().isEmpty());
    EXPECT_FALSE(frame->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(window.windowTitle().contains(frame->text(QAccessible::Name).remove(QStringLiteral("[*]"))))
        << frame->text(QAccessible::Name).toStdString();
    // Its children are still the window's own: the reader walks into it.
    EXPECT_GT(frame->childCount(), 0);
}

} // namespace MainWindowAccessibleTestFile
