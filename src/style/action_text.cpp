/*
 * Sets an action's texts and builds its tool tip as a small rich-text table.
 */
#include "style/action_text.h"

#include "pellin_core/gui/interface_scale.h"

#include <QAction>

void setActionText(QAction* action, const QString& text, const QString& description)
{
    if (!action)
        return;
    action->setText(text);
    if (text.endsWith(QLatin1String("...")))
        action->setIconText(text);
    // The shortcut is read once, here: set it on the action before this call, since a later change
    // of shortcut leaves the tip as it was.
    action->setToolTip(toolTipWithShortcut(text, action->shortcut(), description));
}

QString toolTipWithShortcut(const QString& title, const QKeySequence& shortcut, const QString& description)
{
    QString tip = QStringLiteral("<table cellpadding = \"") + QString::number(Pellin::dpiScaled(4), 'g', 6)
                  + QStringLiteral("\">") + QStringLiteral("<tr><td><b>") + title;
    if (!shortcut.isEmpty())
        tip += QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + QStringLiteral(")");
    tip += QStringLiteral("</b></td></tr>");
    // Without a description the table keeps only its title row.
    if (!description.isEmpty())
        tip += QStringLiteral("<tr><td>") + description + QStringLiteral("</td></tr>");
    return tip + QStringLiteral("</table>");
}
