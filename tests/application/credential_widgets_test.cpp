// The password and user-name fields of the controller pages: the password
// field's show/hide action and Return, and the edit widgets showing their
// validators' errors only once a page has asked for a check.

#include "node_network/node_credentials.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/username_edit_widget.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace CredentialWidgetsTestFile {

// Types into the credential widgets as a user would and checks what the fields, labels and signals
// show. The edit widgets share a validator with the test: keystrokes reach it through the widget,
// while the test calls validate(), clear() or setUsername() on it directly and watches the labels
// follow. Errors stay hidden until validate() has run, so the order of typing and checking matters
// in each test.
TEST(PasswordWidget, ReturnIsToldOnceAndLeavingHidesAShownPassword)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* password = new PasswordWidget;
    auto* other = new QLineEdit;
    // The layout puts both widgets under the window, which deletes them; that is why they are
    // plain pointers.
    layout->addWidget(password);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus changes need an active window, and hiding the password depends on one, so the test
    // stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->showAction()->text(), "Show password");
    QSignalSpy returned(password, &PasswordWidget::returnPressed);
    QSignalSpy innerReturned(password->lineEdit(), &QLineEdit::returnPressed);
    QSignalSpy typed(password, &PasswordWidget::textChanged);
    password->setFocus();
    QTest::keyClicks(password->lineEdit(), QStringLiteral("secret"));
    // One signal for each of the six characters.
    EXPECT_EQ(typed.count(), 6);
    QTest::keyClick(password->lineEdit(), Qt::Key_Return);
    QTest::keyClick(password->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(returned.count(), 2);
    // Return and Enter are each reported once by the outer widget, while the inner line edit's own
    // signal stays silent. Code connected to the inner signal would hear nothing.
    EXPECT_EQ(innerReturned.count(), 0);

    password->showAction()->trigger();
    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->showAction()->text(), "Hide password");
    // Losing focus must also uncheck the action, or its text and state would disagree with the
    // masked field.
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(password->showAction()->isChecked());
    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->showAction()->text(), "Show password");
}

TEST(PasswordEditWidget, ErrorsShowOnlyAfterTheFirstCheckAndFollowEveryKeystrokeThen)
{
    auto validator = std::make_shared<PasswordEditValidator>();
    PasswordEditWidget edit(validator);
    // A child of a hidden widget is not visible in Qt, so without this the checks for shown labels
    // would fail whatever the validator said.
    edit.show();
    QEvent language(QEvent::LanguageChange);
    // sendEvent delivers at once, so the label is read after the widget has handled the language
    // change.
    QCoreApplication::sendEvent(&edit, &language);
    EXPECT_EQ(edit.requirementsLabel()->text(), "The password must be at least 6 characters long.");
    // Three characters and no confirmation break both rules, yet neither label may show before
    // validate().
    QTest::keyClicks(edit.passwordEdit()->lineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(validator->password(), "abc");
    EXPECT_FALSE(edit.requirementsErrorLabel()->isVisible());
    EXPECT_FALSE(edit.mismatchLabel()->isVisible());

    validator->validate();
    EXPECT_TRUE(edit.requirementsErrorLabel()->isVisible());
    EXPECT_EQ(edit.requirementsErrorLabel()->text(), "The password doesn't meet the minimum requirements.");
    EXPECT_TRUE(edit.mismatchLabel()->isVisible());
    edit.focusFirstInvalid();
    EXPECT_EQ(edit.passwordEdit()->lineEdit()->selectedText(), "abc");

    // focusFirstInvalid left "abc" selected, and typing would replace it. End drops the selection,
    // so "def" makes "abcdef", which just meets the minimum of 6.
    QTest::keyClick(edit.passwordEdit()->lineEdit(), Qt::Key_End);
    QTest::keyClicks(edit.passwordEdit()->lineEdit(), QStringLiteral("def"));
    EXPECT_FALSE(edit.requirementsErrorLabel()->isVisible());
    QTest::keyClicks(edit.confirmationEdit()->lineEdit(), QStringLiteral("abcdef"));
    EXPECT_FALSE(edit.mismatchLabel()->isVisible());
    EXPECT_TRUE(validator->isValid());

    // Clearing the fields leaves the validator as it was; clearing it hides the errors.
    edit.clear();
    EXPECT_TRUE(edit.passwordEdit()->text().isEmpty());
    EXPECT_EQ(validator->password(), "abcdef");
    validator->clear();
    EXPECT_FALSE(edit.requirementsErrorLabel()->isVisible());
    EXPECT_TRUE(validator->password().isEmpty());
}

TEST(PasswordEditWidget, EmptyFieldsShowOnlyTheRequirementsError)
{
    auto validator = std::make_shared<PasswordEditValidator>();
    PasswordEditWidget edit(validator);
    edit.show();
    // Two empty fields are equal, so there is no mismatch to show; only the length rule fails.
    validator->validate();
    EXPECT_TRUE(edit.requirementsErrorLabel()->isVisible());
    EXPECT_FALSE(edit.mismatchLabel()->isVisible());
}

TEST(UsernameEditWidget, TheErrorNamesTheFirstFailingRule)
{
    auto validator = std::make_shared<UsernameEditValidator>(nullptr);
    UsernameEditWidget edit(validator);
    edit.show();
    QTest::keyClicks(edit.nameEdit(), QString(29, QLatin1Char('a')));
    EXPECT_FALSE(edit.errorLabel()->isVisible());
    validator->validate();
    EXPECT_TRUE(edit.errorLabel()->isVisible());
    EXPECT_EQ(edit.errorLabel()->text(), "The username is too long.");
    // No second validate() is needed: once checked, the error follows the text and changes from
    // too long to blank.
    edit.nameEdit()->clear();
    EXPECT_EQ(edit.errorLabel()->text(), "The username cannot be blank.");
    QTest::keyClicks(edit.nameEdit(), QStringLiteral("operator"));
    EXPECT_FALSE(edit.errorLabel()->isVisible());

    validator->setUsername(QStringLiteral("Chief"));
    // Copies the validator's name into the field; the name must come through unchanged on both
    // sides.
    edit.showValidatorText();
    EXPECT_EQ(edit.nameEdit()->text(), "Chief");
    EXPECT_EQ(validator->text(), "Chief");
    // A hidden label does not mean the name has passed, as the next call shows.
    EXPECT_FALSE(edit.errorLabel()->isVisible());
    edit.focusIfInvalid(); // not yet checked: counts as failing
    EXPECT_EQ(edit.nameEdit()->selectedText(), "Chief");
}

} // namespace CredentialWidgetsTestFile
