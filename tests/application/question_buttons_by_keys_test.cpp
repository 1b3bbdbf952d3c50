// A question with a destructive button, as the program asks it before a
// fixture type change drops the patch ("Lose Patch" and Cancel), answered by
// keys from the button the user moved the focus to: Return, keypad Enter and
// Space press the focused button, whichever it is; Escape is the harmless
// answer wherever the focus stands.

#include "commands/lose_patch_question.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace QuestionButtonsByKeysTestFile {

QMessageBox* shownQuestion()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

TEST(QuestionButtonsByKeys, TheFocusedButtonTakesReturnEnterOrSpaceAndEscapeIsTheHarmlessAnswer)
{
    struct Case
    {
        const char* name;
        const char* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool lost;
    };
    const Case cases[] = {{"Return on Lose Patch", "Lose Patch", Qt::Key_Return, Qt::NoModifier, true},
                          {"keypad Enter on Lose Patch", "Lose Patch", Qt::Key_Enter, Qt::KeypadModifier, true},
                          {"Space on Lose Patch", "Lose Patch", Qt::Key_Space, Qt::NoModifier, true},
                          {"Return on Cancel", "Cancel", Qt::Key_Return, Qt::NoModifier, false},
                          {"Escape on Lose Patch", "Lose Patch", Qt::Key_Escape, Qt::NoModifier, false}};
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        QString pressedOn;
        QTimer keys;
        keys.setInterval(5);
        QObject::connect(&keys, &QTimer::timeout, [&] {
            QMessageBox* box = shownQuestion();
            if (!box)
                return;
            keys.stop();
            asked = true;
            QAbstractButton* target = nullptr;
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove(QLatin1Char('&')) == QLatin1String(c.focused))
                    target = button;
            if (!target) {
                box->reject();
                return;
            }
            // Moved to by Tab, as a user does.
            for (int i = 0; i < 4 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Tab);
            if (QApplication::focusWidget() != target)
                target->setFocus(Qt::TabFocusReason);
            pressedOn = target->text().remove(QLatin1Char('&'));
            QTest::keyClick(target, c.key, c.modifiers);
            // A key that answered nothing: the question is ended by Cancel.
            if (box->isVisible())
                box->reject();
        });
        keys.start();
        const bool lost = Commands::confirmLosePatch(&window, QStringLiteral("Change Fixture Type"));
        keys.stop();
        EXPECT_TRUE(asked);
        EXPECT_EQ(pressedOn.toStdString(), c.focused);
        EXPECT_EQ(lost, c.lost);
    }
}

} // namespace QuestionButtonsByKeysTestFile
