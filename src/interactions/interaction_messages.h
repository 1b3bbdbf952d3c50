#pragma once

// The message list of one delivery: the sentences that the source, the
// transforms and the sink append while a value travels, written to the log as
// one line when the delivery ends (category IO, level Normal).

#include <QStringList>

class QString;

// An empty text is not appended; a text without a closing full stop gets one.
void appendInteractionMessage(QStringList& messages, const QString& text);
// Every text of the second list, in order.
void appendInteractionMessages(QStringList& messages, const QStringList& more);
// Writes the texts, joined by single spaces, as one log line and empties the
// list; an empty list writes nothing.
void flushInteractionMessages(QStringList& messages);
