#pragma once

// What a reader of the screen hears of an ElidedLabel: its whole text, not
// the part painted before the ellipsis, as static text; a label that
// announces (a mode's tip) is a status bar, its changes told as alerts
// (ElidedLabel::setText). It is placed in the screen's pixels as Qt's own
// labels are (see ScreenPlacedWidgetAccessible). The factory gives this
// interface to every ElidedLabel.

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class ElidedLabel;
class QObject;

class ElidedLabelAccessible : public ScreenPlacedWidgetAccessible
{
public:
    explicit ElidedLabelAccessible(ElidedLabel* label);

    // The factory to install on QAccessible: this interface for an
    // ElidedLabel, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;

private:
    ElidedLabel* label() const;
};
