#pragma once

// What a reader of the screen hears of one of Qt's buttons (push, tool,
// check and radio buttons), answered as Qt's own interface answers (name
// from the text without its letter's "&", role, checked, pressed and
// default states, the press, toggle and menu actions, a split tool
// button's menu as its child) and placed in the screen's pixels (see
// ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QAbstractButton;
class QToolButton;

class ButtonAccessible : public ScreenPlacedWidgetAccessible
{
public:
    explicit ButtonAccessible(QAbstractButton* button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

protected:
    QRect placeInQt() const override;

private:
    QAbstractButton* button() const;
    // The button as a tool button, null for any other button.
    QToolButton* toolButton() const;
    bool isSplitButton() const;
    // The actions of the button itself, without a tool button's menu (a
    // button showing a menu shows it when pressed).
    QStringList ownActionNames() const;
};
