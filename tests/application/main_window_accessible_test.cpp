// The main window as a reader of the screen hears it in the running
// program: a frame named by the window's title, as the desktop's windows
// are, never a filler; and a field of its workspace, whose letters are
// reported where the field draws them.

#include "appengine/gui/main_window_accessible.h"
#include "application/activated_project.h"
#include "application/keyboard_workspace.h"
#include "support/drawn_letters.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class AWorkspaceField : public AppTest::ShownWorkspace
{
};

// Each letter typed at the end of the workspace's first field (the Name of
// what the properties panel shows), a long text scrolled past the field's
// width, is reported where the field draws it, and the point at its middle
// finds it: Qt's rule left out the field's frame, padding and scroll.
TEST_F(AWorkspaceField, ReportsItsLettersWhereItDrawsThem)
{
    VeskoGui& window = engine->gui();
    QApplication::setActiveWindow(&window);
    settle();
    QLineEdit* field = nullptr;
    for (QWidget* at = window.nextInFocusChain(); at && at != &window && !field; at = at->nextInFocusChain()) {
        auto* edit = qobject_cast<QLineEdit*>(at);
        if (edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
            && (edit->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())
            && !qobject_cast<QComboBox*>(edit->parentWidget()))
            field = edit;
    }
    ASSERT_NE(field, nullptr);
    const QString before = field->text();
    field->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(field, Qt::Key_End);
    // Letters apart, each one's ink alone; the caret after the last space.
    const QString typed = QStringLiteral(" H E N M O").repeated(8) + QLatin1Char(' ');
    QTest::keyClicks(field, typed);
    settle();
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
    ASSERT_NE(text, nullptr);
    int letters = 0;
    EXPECT_EQ(DrawnLetters::misplacedLetters(*field, *text, field->mapToGlobal(QPoint(0, 0)), &letters),
              std::vector<std::string>());
    EXPECT_GE(letters, 8);
    for (qsizetype key = 0; key < typed.size(); ++key)
        QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(field->text(), before);
}

} // namespace MainWindowAccessibleTestFile
