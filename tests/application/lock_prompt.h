#pragma once

// Answers the prompt shown before a project's lock is broken, as a user
// would: by pressing "Break Lock" or by closing the box.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace AppTest {

// The prompt now shown, or null.
inline QMessageBox* shownPrompt()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

inline void answerLockPrompt(QMessageBox& box, bool breakLock)
{
    if (!breakLock) {
        box.close();
        return;
    }
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == QStringLiteral("Break Lock"))
            button->click();
    }
}

} // namespace AppTest
