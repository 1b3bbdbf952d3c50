#pragma once

// Receivers of messages that carry an annotation (the fixture library's load
// errors with their location): the abstract receiver and the one that keeps
// every message in arrival order for a list shown later.

#include "pellin_core/message_handler.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class AnnotatedMessageHandler : public MessageHandler
{
public:
    virtual void addMessage(const QString& text, const QVariant& annotation) = 0;
    // A message without annotation (a null one); a caption is dropped.
    void handleStringMessage(const QString& text) override { addMessage(text, QVariant()); }
};

class MultipleAnnotatedMessageHandler : public AnnotatedMessageHandler
{
public:
    void addMessage(const QString& text, const QVariant& annotation) override
    {
        m_messages.emplace_back(text, annotation);
    }
    const std::vector<std::pair<QString, QVariant>>& getMessages() const { return m_messages; }

private:
    std::vector<std::pair<QString, QVariant>> m_messages;
};
