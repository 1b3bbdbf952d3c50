#include "pellin_widgets/accessibility/button_accessible.h"

#include "pellin_widgets/accessibility/menu_accessible.h"
#include "pellin_widgets/accessibility/reader_press.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// Where a check or radio button is clicked: its box and its text, not the
// whole widget (Qt's interface places it so).
QRect clickedPlace(QAbstractButton& button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.isDown())
        option.state |= QStyle::State_Sunken;
    option.state |= button.isChecked() ? QStyle::State_On : QStyle::State_Off;
    return button.style()->subElementRect(element, &option, &button).translated(button.mapToGlobal(QPoint(0, 0)));
}

// The key that presses the button from its letter marked with "&" (as
// Qt's interface gives it: the letter as written, after "Alt+"); none
// without one ("&&" shows a "&").
QString hotKeyOf(const QString& text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text[at + 1] != QLatin1Char('&'))
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text[at + 1];
    }
    return {};
}

} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton* button)
    : ScreenPlacedWidgetAccessible(button, QAccessible::Button)
{
    // As Qt's interface: readers follow the signal that carries the press.
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
}

QAbstractButton* ButtonAccessible::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QToolButton* ButtonAccessible::toolButton() const
{
    return qobject_cast<QToolButton*>(widget());
}

bool ButtonAccessible::isSplitButton() const
{
    const QToolButton* tool = toolButton();
    return tool && tool->menu() && tool->popupMode() == QToolButton::MenuButtonPopup;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    QString text;
    if (kind == QAccessible::Accelerator) {
        const auto* push = qobject_cast<const QPushButton*>(button());
        if (push && push->isDefault())
            text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
        if (text.isEmpty())
            text = hotKeyOf(button()->text());
    } else if (kind == QAccessible::Name) {
        text = widget()->accessibleName();
        if (text.isEmpty())
            text = MenuAccessible::spokenText(button()->text());
    }
    return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
}

QAccessible::Role ButtonAccessible::role() const
{
    if (!isValid())
        return QAccessible::NoRole;
    if (const QToolButton* tool = toolButton()) {
        if (!tool->menu())
            return tool->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
        return tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown : QAccessible::ButtonMenu;
    }
    const auto* push = qobject_cast<const QPushButton*>(button());
    if (push && push->menu())
        return QAccessible::ButtonMenu;
    if (button()->isCheckable())
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    const QAbstractButton& shown = *button();
    state.checkable = shown.isCheckable();
    state.checked = shown.isChecked();
    if (const auto* box = qobject_cast<const QCheckBox*>(&shown))
        state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    state.pressed = shown.isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(&shown)) {
        state.defaultButton = push->isDefault();
        state.hasPopup = push->menu() != nullptr;
    }
    if (const QToolButton* tool = toolButton()) {
        state.hotTracked = tool->autoRaise();
        state.hasPopup = tool->menu() != nullptr;
    }
    return state;
}

int ButtonAccessible::childCount() const
{
    if (!isValid())
        return 0;
    if (toolButton())
        return isSplitButton() ? 1 : 0;
    return QAccessibleWidget::childCount();
}

QAccessibleInterface* ButtonAccessible::child(int index) const
{
    if (!isValid())
        return {};
    if (const QToolButton* tool = toolButton())
        return index == 0 && tool->menu() ? QAccessible::queryAccessibleInterface(tool->menu()) : nullptr;
    return QAccessibleWidget::child(index);
}

QStringList ButtonAccessible::ownActionNames() const
{
    QStringList names;
    if (widget()->isEnabled()) {
        const QAccessible::Role kind = role();
        if (kind == QAccessible::ButtonMenu)
            names << showMenuAction();
        else if (kind == QAccessible::RadioButton || button()->isCheckable())
            names << toggleAction();
        else
            names << pressAction();
    }
    return names << QAccessibleWidget::actionNames();
}

QStringList ButtonAccessible::actionNames() const
{
    if (!isValid())
        return {};
    const QToolButton* tool = toolButton();
    if (!tool)
        return ownActionNames();
    QStringList names;
    if (!widget()->isEnabled())
        return names;
    if (tool->menu())
        names << showMenuAction();
    if (tool->popupMode() != QToolButton::InstantPopup)
        names << ownActionNames();
    return names;
}

void ButtonAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    if (!widget()->isEnabled() || ReaderPress::isBehindModal(*widget()))
        return;
    QAbstractButton* shown = button();
    QToolButton* tool = toolButton();
    auto* push = qobject_cast<QPushButton*>(shown);
    // A click or a menu may run a helper or a menu's own loop until it is
    // closed: both happen after the reader's call has returned.
    if (tool && actionName == pressAction()) {
        ReaderPress::later(*shown, [shown] { shown->click(); });
    } else if (tool && actionName == showMenuAction()) {
        if (tool->popupMode() != QToolButton::InstantPopup)
            ReaderPress::later(*tool, [tool] {
                tool->setDown(true);
                tool->showMenu();
            });
    } else if (actionName == pressAction() || actionName == showMenuAction()) {
        if (push && push->menu())
            ReaderPress::later(*push, [push] { push->showMenu(); });
        else
            shown->animateClick();
    } else if (actionName == toggleAction()) {
        shown->toggle();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (!isValid())
        return {};
    if (actionName == pressAction())
        return {button()->shortcut().toString()};
    return {};
}

QRect ButtonAccessible::placeInQt() const
{
    QAbstractButton& shown = *button();
    if (!shown.isVisible())
        return {};
    if (qobject_cast<QCheckBox*>(&shown))
        return clickedPlace(shown, QStyle::SE_CheckBoxClickRect);
    if (qobject_cast<QRadioButton*>(&shown))
        return clickedPlace(shown, QStyle::SE_RadioButtonClickRect);
    return QAccessibleWidget::rect();
}
