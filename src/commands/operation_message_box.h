#pragma once

// The application's way of telling the user what the model operations say
// when they refuse a request or warn about a project: a modal message box
// over the active window, with the message's title and icon where it has
// them and Qt's single OK button. GUI thread; show() returns once the box is
// closed. The application engine owns one and passes it to the operations.
//
// The box is handed to a presenter, which runs it modally; tests put in one
// that reads the finished box (parent, title, texts) instead of running it.

#include "operations/operation_messages.h"

#include <functional>

class QMessageBox;

class OperationMessageBox : public TarnelOperations::OperationMessages
{
public:
    using Presenter = std::function<void(QMessageBox&)>;

    void show(const Message& message) override;
    // The accepting button (accept role) and Cancel.
    bool confirm(const Message& message, const QString& acceptText) override;

    // An empty presenter restores the modal run (QMessageBox::exec).
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

private:
    void present(QMessageBox& box);

    Presenter m_presenter;
};
