/*
 * Answers a screen reader's questions from the bubble's getters at the time of each call, so
 * nothing is kept here and a changed step shows in the next answer. The list of actions and the
 * code that does them test the same conditions and the same translated strings, so a name is
 * recognised exactly while it is offered. An action only emits the bubble's signal; what follows
 * is up to its receivers. Validity is checked before the unchecked cast to the bubble is used.
 */
#include "widgets/walkthrough_tool_tip_accessible.h"

#include "widgets/walkthrough_tool_tip.h"

#include <QCoreApplication>
#include <QStringList>

WalkthroughToolTipAccessible::WalkthroughToolTipAccessible(WalkthroughToolTip* bubble)
    : ScreenPlacedWidgetAccessible(bubble, QAccessible::AlertMessage)
{
}

QAccessibleInterface* WalkthroughToolTipAccessible::create(const QString&, QObject* object)
{
    auto* bubble = qobject_cast<WalkthroughToolTip*>(object);
    return bubble ? new WalkthroughToolTipAccessible(bubble) : nullptr;
}

WalkthroughToolTip* WalkthroughToolTipAccessible::bubble() const
{
    return static_cast<WalkthroughToolTip*>(widget());
}

QString WalkthroughToolTipAccessible::closeAction()
{
    return QCoreApplication::translate("WalkthroughToolTipAccessible", "Close");
}

QString WalkthroughToolTipAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    const WalkthroughToolTip& shown = *bubble();
    if (kind == QAccessible::Name)
        return shown.title().isEmpty() ? shown.text() : shown.title();
    if (kind != QAccessible::Description)
        return QAccessibleWidget::text(kind);
    // The instruction is added only when a title has served as the name. With an empty title the
    // instruction is the name, and would be heard twice. The index counts from zero, hence the one
    // added below.
    QStringList said;
    if (!shown.title().isEmpty() && !shown.text().isEmpty())
        said << shown.text();
    if (!shown.description().isEmpty())
        said << shown.description();
    if (shown.stepCount() > 1)
        said << QCoreApplication::translate("WalkthroughToolTipAccessible", "Step %1 of %2")
                    .arg(shown.stepIndex() + 1)
                    .arg(shown.stepCount());
    return said.join(QLatin1Char('\n'));
}

QStringList WalkthroughToolTipAccessible::actionNames() const
{
    if (!isValid())
        return {};
    QStringList names{closeAction()};
    const WalkthroughToolTip& shown = *bubble();
    if (shown.hasBack())
        names << WalkthroughToolTip::backText();
    if (shown.isNavigable())
        names << shown.nextText();
    return names;
}

void WalkthroughToolTipAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    WalkthroughToolTip& shown = *bubble();
    if (actionName == closeAction())
        emit shown.closeRequested();
    else if (shown.hasBack() && actionName == WalkthroughToolTip::backText())
        emit shown.backRequested();
    else if (shown.isNavigable() && actionName == shown.nextText())
        emit shown.nextRequested();
}
