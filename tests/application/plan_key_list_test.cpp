// The plan's keys in the shortcuts list are named as the keyboard names
// them: Shift and Tab back to the previous pane is "Shift+Tab", never the
// key code Qt gives that press ("Backtab").

#include "plan/plan_key_list.h"

#include <QKeySequence>

#include <gtest/gtest.h>

namespace PlanKeyListTestFile {

TEST(PlanKeyList, EveryKeyIsNamedAsTheKeyboardNamesIt)
{
    const QString shiftTab = QKeySequence(Qt::SHIFT | Qt::Key_Tab).toString(QKeySequence::NativeText);
    bool tabRow = false;
    for (const auto& [command, keys] : PlanKeyList::rows()) {
        EXPECT_FALSE(command.isEmpty());
        EXPECT_FALSE(keys.isEmpty()) << command.toStdString();
        EXPECT_FALSE(keys.contains(QLatin1String("Backtab"))) << command.toStdString() << ": " << keys.toStdString();
        tabRow = tabRow || keys.split(QStringLiteral(", ")).contains(shiftTab);
    }
    EXPECT_TRUE(tabRow) << "no row names " << shiftTab.toStdString();
}

} // namespace PlanKeyListTestFile
