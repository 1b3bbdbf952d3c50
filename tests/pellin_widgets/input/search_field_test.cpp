/*
 * Drives a SearchField with simulated keys and focus changes and checks which input it handles
 * itself and which it passes on. The fixture puts the field above a plain line edit in an active
 * dialog, so Escape has a dialog to close and the focus has somewhere else to go. A command that
 * only writes to a log shows whether Ctrl+Z reached an undo stack. The icon's geometry is checked
 * on a separate field that is resized but never shown.
 */
#include "pellin_widgets/input/search_field.h"

#include "pellin_widgets/signal_recorder.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace SearchFieldTestFile {

class AppendCommand : public QUndoCommand
{
public:
    explicit AppendCommand(QStringList& log)
        : m_log(log)
    {
    }
    // QUndoStack::push() calls redo() itself, so "done" is in the log before any key is pressed.
    void redo() override { m_log.append(QStringLiteral("done")); }
    void undo() override { m_log.append(QStringLiteral("undone")); }

private:
    // A reference, so the list must outlive the stack that owns the command; the test declares the
    // list first.
    QStringList& m_log;
};

class SearchFieldTest : public ::testing::Test
{
protected:
    SearchFieldTest()
    {
        auto* layout = new QVBoxLayout(&m_dialog);
        m_field = new SearchField(&m_dialog);
        layout->addWidget(m_field);
        layout->addWidget(new QLineEdit(&m_dialog));
        m_dialog.show();
        m_dialog.activateWindow();
        // ASSERT_ macros cannot be used in a constructor, so a failed wait is recorded and the
        // test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        m_field->setFocus();
    }

    QDialog m_dialog;
    SearchField* m_field;
};

TEST_F(SearchFieldTest, EscapeEmptiesFirstAndClosesTheDialogOnlyWhenEmpty)
{
    EXPECT_EQ(m_field->placeholderText(), QStringLiteral("Search"));
    EXPECT_TRUE(m_field->isClearButtonEnabled());
    QTest::keyClicks(m_field, QStringLiteral("gold"));
    EXPECT_EQ(m_field->text(), QStringLiteral("gold"));

    QTest::keyClick(m_field, Qt::Key_Escape);
    EXPECT_TRUE(m_field->text().isEmpty());
    EXPECT_TRUE(m_dialog.isVisible());

    QTest::keyClick(m_field, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
}

TEST_F(SearchFieldTest, UndoGoesToTheApplicationNotTheTyping)
{
    QStringList log;
    QUndoStack stack;
    QAction* undo = stack.createUndoAction(&m_dialog);
    undo->setShortcut(QKeySequence::Undo);
    // The shortcut works only once the action belongs to a widget of the active window. A plain
    // QLineEdit would claim Ctrl+Z for its own typing history.
    m_dialog.addAction(undo);
    stack.push(new AppendCommand(log));

    QTest::keyClicks(m_field, QStringLiteral("abc"));
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(log, (QStringList{QStringLiteral("done"), QStringLiteral("undone")}));
    EXPECT_EQ(m_field->text(), QStringLiteral("abc"));
}

TEST_F(SearchFieldTest, ArrowsLeaveAsSignals)
{
    SignalRecorder<> up;
    SignalRecorder<> down;
    QObject::connect(m_field, &SearchField::upPressed, up.slot());
    QObject::connect(m_field, &SearchField::downPressed, down.slot());
    QTest::keyClicks(m_field, QStringLiteral("ab"));
    QTest::keyClick(m_field, Qt::Key_Up);
    QTest::keyClick(m_field, Qt::Key_Down);
    QTest::keyClick(m_field, Qt::Key_Down);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(m_field->text(), QStringLiteral("ab"));
}

TEST_F(SearchFieldTest, FocusSelectsTheWholeText)
{
    m_field->setText(QStringLiteral("yellow"));
    // The plain line edit was created last. The focus must leave the field first, as setting it on
    // the focused widget does nothing.
    m_dialog.findChildren<QLineEdit*>().last()->setFocus();
    ASSERT_FALSE(m_field->hasFocus());
    m_field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(m_field->selectedText(), QStringLiteral("yellow"));
}

TEST(SearchField, TheTextStaysClearOfTheIconWhichStaysCentred)
{
    SearchField field;
    const QRect icon = field.iconRect();
    ASSERT_FALSE(icon.isEmpty());
    // The text starts right of the icon.
    EXPECT_GT(field.textMargins().left(), icon.right());
    for (int height : {18, 24, 31, 60}) {
        field.resize(200, height);
        const QRect placed = field.iconRect();
        EXPECT_EQ(placed.top(), (height - icon.height()) / 2) << height;
        // QRect::bottom() is top + height - 1, hence the extra 1. An icon 16 high in a field of 31
        // has 7 above and 8 below, so an odd remainder may differ by one.
        EXPECT_LE(std::abs(placed.top() - (height - placed.bottom() - 1)), 1) << height;
    }
    const QSize minimum = field.minimumSizeHint();
    EXPECT_GE(minimum.width(), icon.width());
    EXPECT_GE(minimum.height(), icon.height());
}

} // namespace SearchFieldTestFile
