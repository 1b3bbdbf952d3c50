/*
 * Hands each message straight to the dialog service and queues nothing.
 */
#include "pellin_widgets/app/message_box_message_handler.h"

#include "pellin_widgets/app/dialog_service.h"

void MessageBoxMessageHandler::handleStringMessage(const QString& message)
{
    m_dialogs.inform(m_title, m_text, message);
}
