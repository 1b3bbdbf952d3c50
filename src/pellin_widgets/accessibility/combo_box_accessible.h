#pragma once

// What a reader of the screen hears of one of Qt's combo boxes, answered as
// Qt's own interface answers on this desktop (named and valued by the
// chosen entry, which the label names through its relation; expandable,
// expanded while its list is open; its list, and an editable box's field,
// as its children; the action that opens and closes the list) and placed in
// the screen's pixels (see ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QComboBox;

class ComboBoxAccessible : public ScreenPlacedWidgetAccessible
{
public:
    explicit ComboBoxAccessible(QComboBox* box);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* box() const;
};
