/*
 * Asks one modal question and reports whether the button that gives up the patch was pressed.
 */
#include "commands/lose_patch_question.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace Commands {

bool confirmLosePatch(QWidget* parent, const QString& title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(QCoreApplication::translate("QObject", "Changing type will remove patch."));
    QPushButton* lose = box.addButton(QCoreApplication::translate("QObject", "Lose Patch"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Escape and closing the box count as Cancel, so neither can be taken for consent.
    return box.clickedButton() == lose;
}

} // namespace Commands
