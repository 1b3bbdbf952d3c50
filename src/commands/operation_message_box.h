#pragma once

// The application's way of telling the user what the model operations say
// when they refuse a request or warn about a project: a modal message box
// over the active window, with the message's title and icon where it has
// them and Qt's single OK button. GUI thread; show() returns once the box is
// closed. The application engine owns one and passes it to the operations.

#include "operations/operation_messages.h"

class OperationMessageBox : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override;
};
