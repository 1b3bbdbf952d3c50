#pragma once

// What a reader of the screen hears of one of Qt's progress bars, answered
// as Qt's own interface answers (read-only, its number as its value with
// its bounds, a hundredth of the way as its step; its tool tip as the
// description of a picture, as for a label) and placed in the screen's
// pixels (see ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QProgressBar;

class ProgressBarAccessible : public ScreenPlacedWidgetAccessible,
                              public QAccessibleValueInterface,
                              public QAccessibleImageInterface
{
public:
    explicit ProgressBarAccessible(QProgressBar* bar);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    // A progress bar tells how far work has come: a reader cannot move it.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QString imageDescription() const override;
    QSize imageSize() const override { return {}; }
    QPoint imagePosition() const override { return {}; }

private:
    QProgressBar* bar() const;
};
