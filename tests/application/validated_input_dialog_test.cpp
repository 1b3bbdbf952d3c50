/*
 * Drives a text-entry dialog through a small subclass and checks when it accepts, refuses, returns
 * a value and resets. In the tests that run it modally, exec() blocks, so a zero timer queued
 * beforehand plays the user inside the dialog's own event loop, and its findings go into locals
 * that are checked after exec() returns. Accepted text comes back as a valid QVariant and a
 * cancelled showing as an invalid one. A refusal switches on checking while typing, and closing
 * the dialog switches it off again.
 */
#include "style/validated_input_dialog.h"
#include "style/vesko_header_label.h"
#include "style/vesko_title_label.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ValidatedInputDialogTestFile {

class AddressDialog : public ValidatedInputDialog
{
public:
    using ValidatedInputDialog::ValidatedInputDialog;
    QString titleText() const override { return QStringLiteral("Connect by address"); }
    QString labelText() const override { return QStringLiteral("Address"); }
    QString invalidText() const override { return QStringLiteral("Not an address"); }
    QString placeholderText() const override { return QStringLiteral("192.168.1.10"); }
};

// The dialog is a member as well as a child of the window. It is declared second so that it is
// destroyed first and leaves the window's child list; in the other order the window would delete a
// member.
struct ValidatedInput : ::testing::Test
{
    void SetUp() override
    {
        window.resize(640, 480);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QPushButton* ok() const { return dialog.buttonBox()->button(QDialogButtonBox::Ok); }
    QPushButton* cancel() const { return dialog.buttonBox()->button(QDialogButtonBox::Cancel); }

    QWidget window;
    AddressDialog dialog{&window};
};

TEST_F(ValidatedInput, WithoutAPatternAnyTextIsAccepted)
{
    QTimer::singleShot(0, [&] { ok()->click(); });
    const QVariant empty = dialog.exec();
    // Validity is checked apart from the text: an accepted empty string is a valid variant, while
    // cancelling gives an invalid one, and toString() is empty for both.
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), "");
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.edit(), QStringLiteral("anything at all"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec().toString(), "anything at all");
    EXPECT_TRUE(dialog.edit()->text().isEmpty());
}

TEST_F(ValidatedInput, AnInvalidTextIsRefusedShownAndCheckedWhileTyping)
{
    dialog.setRegularExpression(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")));
    bool keptOpen = false;
    bool messageShown = false;
    QString selected;
    bool hiddenOnValid = false;
    bool shownOnInvalid = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.edit(), QStringLiteral("10.0.0"));
        ok()->click();
        keptOpen = dialog.isVisible();
        messageShown = dialog.message()->isVisible();
        selected = dialog.edit()->selectedText();
        QTest::keyClicks(dialog.edit(), QStringLiteral("10.0.0.7"));
        hiddenOnValid = !dialog.message()->isVisible();
        QTest::keyClick(dialog.edit(), Qt::Key_Backspace);
        QTest::keyClick(dialog.edit(), Qt::Key_Backspace);
        shownOnInvalid = dialog.message()->isVisible();
        QTest::keyClicks(dialog.edit(), QStringLiteral(".9"));
        QTest::keyClick(dialog.edit(), Qt::Key_Enter);
    });
    EXPECT_EQ(dialog.exec().toString(), "10.0.0.9");
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(selected, "10.0.0");
    EXPECT_TRUE(hiddenOnValid);
    EXPECT_TRUE(shownOnInvalid);
    // Ready for the next use.
    EXPECT_FALSE(dialog.liveValidation());
    // isHidden() asks about the label itself; isVisible() would be false anyway once the dialog is
    // closed.
    EXPECT_TRUE(dialog.message()->isHidden());
}

TEST_F(ValidatedInput, CancelAfterARefusalGivesNothingAndTheNextShowingIsEmpty)
{
    dialog.setRegularExpression(QRegularExpression(QStringLiteral("^[a-z]+$")));
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.edit(), QStringLiteral("ABC"));
        ok()->click();
        cancel()->click();
    });
    EXPECT_FALSE(dialog.exec().isValid());
    bool emptyEdit = false;
    bool messageHidden = false;
    QTimer::singleShot(0, [&] {
        emptyEdit = dialog.edit()->text().isEmpty();
        messageHidden = !dialog.message()->isVisible();
        QTest::keyClick(dialog.edit(), Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.exec().isValid());
    EXPECT_TRUE(emptyEdit);
    EXPECT_TRUE(messageHidden);
}

TEST_F(ValidatedInput, ANewPatternRechecksTheTextAtOnce)
{
    dialog.setRegularExpression(QRegularExpression(QStringLiteral("^[a-z]+$")));
    dialog.show();
    QTest::keyClicks(dialog.edit(), QStringLiteral("abc1"));
    // Called directly on a dialog shown without exec(): "abc1" fails because of its digit, so the
    // dialog stays up with its message.
    dialog.accept();
    ASSERT_TRUE(dialog.message()->isVisible());
    dialog.setRegularExpression(QRegularExpression(QStringLiteral("^[a-z0-9]+$")));
    EXPECT_FALSE(dialog.message()->isVisible());
    dialog.setRegularExpression(QRegularExpression(QStringLiteral("^\\d+$")));
    EXPECT_TRUE(dialog.message()->isVisible());
    // Before any refusal a new pattern shows nothing.
    dialog.reject();
    dialog.show();
    dialog.edit()->setText(QStringLiteral("abc"));
    dialog.setRegularExpression(QRegularExpression(QStringLiteral("^\\d+$")));
    EXPECT_FALSE(dialog.message()->isVisible());
}

TEST_F(ValidatedInput, TheTextsComeFromTheSubclass)
{
    dialog.show();
    EXPECT_EQ(dialog.header()->titleLabel()->text(), "Connect by address");
    EXPECT_EQ(dialog.label()->text(), "Address");
    EXPECT_EQ(dialog.message()->text(), "Not an address");
    EXPECT_EQ(dialog.edit()->placeholderText(), "192.168.1.10");
    // Focus needs an active window, which a test run may not get, so being the dialog's focus
    // proxy also counts.
    EXPECT_TRUE(dialog.edit()->hasFocus() || dialog.focusProxy() == dialog.edit());
}

} // namespace ValidatedInputDialogTestFile
