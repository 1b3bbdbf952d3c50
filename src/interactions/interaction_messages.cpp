/*
 * Collects the sentences of one delivery in a list and writes them to the log as a single line.
 */
#include "interactions/interaction_messages.h"

#include "pellin_core/log_message.h"

#include <QString>

void appendInteractionMessage(QStringList& messages, const QString& text)
{
    if (text.isEmpty())
        return;
    if (text.endsWith(QLatin1Char('.')))
        messages.append(text);
    else
        messages.append(text + QLatin1Char('.'));
}

void appendInteractionMessages(QStringList& messages, const QStringList& more)
{
    // Appends the texts unchanged, without adding full stops.
    messages.append(more);
}

void flushInteractionMessages(QStringList& messages)
{
    if (messages.isEmpty())
        return;
    // The joined text is data, never a format: names in it may hold "%".
    logMessage(LogCategory::IO, LogLevel::Normal, "%s", messages.join(QLatin1Char(' ')).toUtf8().constData());
    // Emptying the list keeps a second flush from logging the same sentences again.
    messages.clear();
}
