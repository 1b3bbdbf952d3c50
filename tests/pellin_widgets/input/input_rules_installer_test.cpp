// The application puts the input rules on every date, time and spin field as
// it is first shown, wherever it was made: nothing is installed by hand here,
// and typing over a section and a digit past the maximum behave as the rules
// say, with one filter of each kind however often the field is polished.

#include "pellin_widgets/input/section_typing_filter.h"
#include "pellin_widgets/input/spin_box_range_filter.h"

#include <QApplication>
#include <QEvent>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace InputRulesInstallerTestFile {

TEST(InputRulesInstaller, FieldsMadeAnywhereFollowTheRules)
{
    QWidget page;
    auto* time = new QTimeEdit(QTime(16, 23), &page);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* port = new QSpinBox(&page);
    port->setRange(1, 65535);
    port->setValue(1883);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(time);
    layout->addWidget(port);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QEvent polish(QEvent::Polish);
    QApplication::sendEvent(time, &polish);
    QApplication::sendEvent(port, &polish);
    EXPECT_EQ(time->findChildren<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(port->findChildren<SpinBoxRangeFilter*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    time->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(time, Qt::Key_Home);
    QTest::keyClicks(time, QStringLiteral("19"));
    EXPECT_EQ(time->time(), QTime(19, 23));

    port->setFocus(Qt::MouseFocusReason);
    QToolTip::hideText();
    QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(port, QStringLiteral("70000"));
    EXPECT_EQ(port->value(), 1883);
    EXPECT_EQ(port->text(), QStringLiteral("70000"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("70000 is more than 65535, the largest this field takes."));
    QToolTip::hideText();
}

} // namespace InputRulesInstallerTestFile
