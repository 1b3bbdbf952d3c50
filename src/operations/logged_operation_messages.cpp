#include "operations/logged_operation_messages.h"

#include "pellin_core/log_message.h"

namespace TarnelOperations {

void LoggedOperationMessages::show(const Message& message)
{
    // "Title: text (detail)", each part only when it has text.
    QString line = message.title.isEmpty() ? message.text : message.title + QStringLiteral(": ") + message.text;
    if (!message.detail.isEmpty())
        line += QStringLiteral(" (") + message.detail + QLatin1Char(')');
    const LogLevel level = message.icon == Icon::Critical ? LogLevel::Critical : LogLevel::Terse;
    logMessage(LogCategory::Project, level, "%s", line.toUtf8().constData());
}

} // namespace TarnelOperations
