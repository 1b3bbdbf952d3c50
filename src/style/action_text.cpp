#include "style/action_text.h"

#include "pellin_widgets/action_tool_tip.h"

#include <QAction>

void setActionText(QAction* action, const QString& text, const QString& toolTipText)
{
    action->setText(text);
    if (text.endsWith(QLatin1String("...")))
        action->setIconText(text);
    setActionToolTip(action, {}, toolTipText.isEmpty() ? text : toolTipText);
}
