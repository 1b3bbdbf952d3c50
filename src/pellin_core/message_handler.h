#pragma once

#include <QString>

// The interface through which long operations report messages to the user or
// to a log.
class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    virtual void handleStringMessage(const QString& text) = 0;
    // By default the caption is dropped and the text handled alone.
    virtual void handleCaptionedMessage(const QString& caption, const QString& text);
};

// Sends each message to the log bus under one message code.
class LoggingMessageHandler : public MessageHandler
{
public:
    explicit LoggingMessageHandler(std::uint32_t code) : m_code(code) {}
    void handleStringMessage(const QString& text) override;
    void handleCaptionedMessage(const QString& caption, const QString& text) override;

private:
    std::uint32_t m_code;
};
