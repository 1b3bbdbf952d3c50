/*
 * Checks in a table how a tool tip is composed from an action's own shortcut, a fallback shortcut
 * and a text, and that a null action is accepted.
 */
#include "pellin_widgets/action_tool_tip.h"

#include <QAction>

#include <gtest/gtest.h>

TEST(ActionToolTip, NamesTheOwnShortcutOrTheFallback)
{
    // Shortcuts are spelled differently on each platform, so the expected endings are computed.
    const QString ctrlS = QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);
    const QString ctrlK = QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText);
    struct Row
    {
        QKeySequence own;
        QKeySequence fallback;
        QString text;
        QString expected;
    };
    const Row rows[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_K), "Save", "Save   " + ctrlS},
        {QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_K), "Save", "Save   " + ctrlK},
        {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(), "", "Saving   " + ctrlS}, // current tool tip
        {QKeySequence(), QKeySequence(), "Save", "Save"},
        {QKeySequence(), QKeySequence(), "", "Saving"}, // stays
    };
    for (const Row& row : rows) {
        // Qt derives the initial tool tip from this text without the ampersand, hence "Saving" in
        // the rows with an empty text.
        QAction action("&Saving");
        action.setShortcut(row.own);
        setActionToolTip(&action, row.fallback, row.text);
        EXPECT_EQ(action.toolTip(), row.expected) << row.text.toStdString();
    }
    setActionToolTip(nullptr, {}, "x");
}
