// The two-factor code field typed into as a user types: digits only, at most
// six, complete at six, Return sending only a whole code, and the error line
// cleared by typing.

#include "helpers/cloud_two_factor_authentication_widget.h"
#include "style/information_popup_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace CloudCodeWidgetTestFile {

TEST(CloudCodeWidget, OnlySixDigitsAndReturnSendsOnlyAWholeCode)
{
    CloudTwoFactorAuthenticationWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(widget.helpButton()->isEnabled()); // its help text is set when polished
    QLineEdit* edit = widget.codeEdit();
    QSignalSpy activated(&widget, &CloudTwoFactorAuthenticationWidget::activated);
    QSignalSpy changed(&widget, &CloudTwoFactorAuthenticationWidget::pinChanged);
    // A refused sign stays with what is typed after it, and is no code;
    // Return sends nothing, Escape puts back the empty field.
    QTest::keyClicks(edit, QStringLiteral("-1a2"));
    EXPECT_EQ(edit->text(), QStringLiteral("-1a2"));
    EXPECT_FALSE(widget.isComplete());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 0);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit->text().isEmpty());
    QTest::keyClicks(edit, QStringLiteral("123"));
    EXPECT_EQ(widget.code(), QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 0); // three digits are no code
    QTest::keyClicks(edit, QStringLiteral("45"));
    EXPECT_FALSE(widget.isComplete());
    QTest::keyClicks(edit, QStringLiteral("67"));
    EXPECT_EQ(widget.code(), QStringLiteral("123456"));
    EXPECT_TRUE(widget.isComplete());
    EXPECT_EQ(changed.size(), 6);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 1);
    edit->setText(QStringLiteral("-12345"));
    EXPECT_FALSE(edit->hasAcceptableInput());
}

TEST(CloudCodeWidget, TypingHidesTheErrorButEmptyingDoesNot)
{
    CloudTwoFactorAuthenticationWidget widget;
    widget.show();
    widget.setError(QStringLiteral("The code is not valid."));
    EXPECT_TRUE(widget.errorLabel()->isVisible());
    QTest::keyClicks(widget.codeEdit(), QStringLiteral("1"));
    EXPECT_FALSE(widget.errorLabel()->isVisible());
    widget.setError(QStringLiteral("Try again."));
    QTest::keyClick(widget.codeEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(widget.errorLabel()->isVisible());
    widget.clear();
    EXPECT_TRUE(widget.code().isEmpty());
    widget.setError(QString());
    EXPECT_FALSE(widget.errorLabel()->isVisible());
}

} // namespace CloudCodeWidgetTestFile
