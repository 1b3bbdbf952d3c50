/*
 * Builds on a copy the text a line edit would hold after typing, so callers can check it before
 * the field itself changes.
 */
#include "pellin_widgets/input/typed_line_text.h"

#include <QLineEdit>
#include <QString>

QString lineTextAfterTyping(const QLineEdit& line, const QString& typed, int& cursor)
{
    QString text = line.text();
    const int at = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    if (line.hasSelectedText())
        text.replace(at, line.selectedText().size(), typed);
    else
        text.insert(at, typed);
    cursor = at + int(typed.size());
    return text;
}
