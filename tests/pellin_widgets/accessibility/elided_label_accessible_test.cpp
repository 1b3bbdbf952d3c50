// A label that shortens its text is heard whole: its interface names it by
// the full text however little of it is painted, as static text; a label
// that announces (a mode's tip) is a status bar named by its text as it
// changes. (What is told to the readers as it changes goes through Qt's
// bridge, absent offscreen: not counted here.)

#include "pellin_widgets/accessibility/elided_label_accessible.h"
#include "pellin_widgets/elided_label.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace ElidedLabelAccessibleTestFile {

class ElidedLabelAccessibleTest : public ::testing::Test
{
protected:
    void SetUp() override { QAccessible::installFactory(&ElidedLabelAccessible::create); }
};

TEST_F(ElidedLabelAccessibleTest, TheNameIsTheWholeTextHoweverLittleIsPainted)
{
    const QString whole = QStringLiteral("Click on the plan to place the fixture. Press Escape to stop placing.");
    ElidedLabel label(whole);
    label.setElideMode(Qt::ElideRight);
    label.resize(60, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    ASSERT_TRUE(label.isElided());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    EXPECT_EQ(face->text(QAccessible::Name), whole);
    // A name the program gave it is kept.
    label.setAccessibleName(QStringLiteral("Tip"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Tip"));
}

TEST_F(ElidedLabelAccessibleTest, AnAnnouncingLabelIsAStatusNamedByItsTextAsItChanges)
{
    ElidedLabel tip;
    ElidedLabel quiet;
    tip.setAnnounces(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&tip);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StatusBar);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&quiet)->role(), QAccessible::StaticText);
    tip.setText(QStringLiteral("Return places the next corner."));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Return places the next corner."));
    tip.clear();
    EXPECT_EQ(face->text(QAccessible::Name), QString());
}

} // namespace ElidedLabelAccessibleTestFile
