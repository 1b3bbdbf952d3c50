#pragma once

// A message receiver that keeps only the text of the last message, for
// callers that report one failure in a text of their own.

#include "pellin_core/message_handler.h"

#include <QString>

class LastMessageHandler : public MessageHandler
{
public:
    void handleStringMessage(const QString& text) override { m_text = text; }
    // The caption is dropped: the text alone is kept.
    void handleCaptionedMessage(const QString&, const QString& text) override { handleStringMessage(text); }

    const QString& lastMessage() const { return m_text; }

private:
    QString m_text;
};
