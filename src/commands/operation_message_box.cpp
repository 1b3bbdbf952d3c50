#include "commands/operation_message_box.h"

#include <QApplication>
#include <QMessageBox>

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

void OperationMessageBox::show(const Message& message)
{
    QMessageBox box(QApplication::activeWindow());
    // Without a title of its own the box keeps the one Qt gives it.
    if (!message.title.isEmpty())
        box.setWindowTitle(message.title);
    box.setIcon(boxIcon(message.icon));
    box.setText(message.text);
    box.setInformativeText(message.detail);
    if (m_presenter)
        m_presenter(box);
    else
        box.exec();
}
