#pragma once

// Shows each reported message at once in its own modal box: the handler's
// title and text, the message as informative text.

#include "pellin_core/message_handler.h"

#include <QString>

class DialogService;

class MessageBoxMessageHandler : public MessageHandler
{
public:
    MessageBoxMessageHandler(DialogService& dialogs, const QString& title) : m_dialogs(dialogs), m_title(title) {}

    void setText(const QString& text) { m_text = text; }
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }

    void handleStringMessage(const QString& message) override;

private:
    DialogService& m_dialogs;
    QString m_title;
    QString m_text;
};
