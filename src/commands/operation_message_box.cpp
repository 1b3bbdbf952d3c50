/*
 * Builds a QMessageBox on the stack for each message, fills it through one shared helper and hands
 * it to the presenter, or to exec() when none is set. A confirmation also adds its two buttons
 * before the run and reads the clicked one after it.
 */
#include "commands/operation_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(TarnelOperations::OperationMessages::Icon icon)
{
    using Icon = TarnelOperations::OperationMessages::Icon;
    switch (icon) {
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace {

void fill(QMessageBox& box, const TarnelOperations::OperationMessages::Message& message)
{
    // Without a title of its own the box keeps the one Qt gives it.
    if (!message.title.isEmpty())
        box.setWindowTitle(message.title);
    box.setIcon(boxIcon(message.icon));
    box.setText(message.text);
    box.setInformativeText(message.detail);
}

} // namespace

void OperationMessageBox::show(const Message& message)
{
    QMessageBox box(QApplication::activeWindow());
    fill(box, message);
    present(box);
}

bool OperationMessageBox::confirm(const Message& message, const QString& acceptText)
{
    QMessageBox box(QApplication::activeWindow());
    fill(box, message);
    QPushButton* accept = box.addButton(acceptText, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(accept);
    present(box);
    // Cancel, Escape or a presenter that returns without a click leaves another button or null
    // here, so the answer is true for the accepting button alone.
    return box.clickedButton() == accept;
}

void OperationMessageBox::present(QMessageBox& box)
{
    if (m_presenter)
        m_presenter(box);
    else
        box.exec();
}
