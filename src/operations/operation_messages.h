#pragma once

// What the model operations tell the user when they refuse a request (a
// capacity guard that finds too little room, a fixture model the library
// lacks, a controller that takes no more remote devices) or warn about a
// project they convert. The operations only word the message; the caller
// passes in who shows it. The application shows a modal message box
// (commands/operation_message_box.h); callers without a user pass
// LoggedOperationMessages, which writes it to the log bus.

#include <QString>

namespace TarnelOperations {

class OperationMessages
{
public:
    enum class Icon { None, Warning, Critical };

    struct Message
    {
        // Empty: the message has no title of its own.
        QString title;
        QString text;
        // The informative text under the main text; may be empty.
        QString detail;
        Icon icon = Icon::None;

        bool operator==(const Message&) const = default;
    };

    virtual ~OperationMessages() = default;
    // Returns once the user has seen the message (a modal box is closed).
    virtual void show(const Message& message) = 0;
    // A question with the accepting button's text and Cancel; true only when
    // the user accepted. Without a user to ask the message is shown and the
    // answer is Cancel, so nothing is changed on nobody's word.
    virtual bool confirm(const Message& message, const QString& acceptText)
    {
        (void)acceptText;
        show(message);
        return false;
    }
};

} // namespace TarnelOperations
