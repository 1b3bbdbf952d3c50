#include "pellin_core/message_handler.h"

#include "pellin_core/logging.h"

void MessageHandler::handleCaptionedMessage(const QString&, const QString& text)
{
    handleStringMessage(text);
}

void LoggingMessageHandler::handleStringMessage(const QString& text)
{
    const QByteArray local = text.toLocal8Bit();
    Logging::_gLog(m_code, "%s", local.constData());
}

void LoggingMessageHandler::handleCaptionedMessage(const QString& caption, const QString& text)
{
    const QByteArray localCaption = caption.toLocal8Bit();
    const QByteArray localText = text.toLocal8Bit();
    Logging::_gLog(m_code, "[%s] %s", localCaption.constData(), localText.constData());
}
