#pragma once

// What a reader of the screen hears of a walkthrough's bubble: an alert
// named by the walkthrough's title, described by the step's instruction, its
// description and where the step stands ("Step 2 of 5"); its close icon and
// its Back and Next (or Finish) buttons are its actions, done as a click on
// them does. The bubble tells the readers when it shows and when its step
// changes. The factory gives this interface to every WalkthroughToolTip. A
// magnifier is told where the bubble lies in the screen's pixels, under a
// desktop scale factor too.

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QObject;
class WalkthroughToolTip;

class WalkthroughToolTipAccessible : public ScreenPlacedWidgetAccessible
{
public:
    explicit WalkthroughToolTipAccessible(WalkthroughToolTip* bubble);

    // The factory to install on QAccessible: this interface for a
    // WalkthroughToolTip, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The action that closes the bubble (ends the walkthrough).
    static QString closeAction();

private:
    WalkthroughToolTip* bubble() const;
};
