#include "pellin_widgets/popover_widget_action.h"

#include "pellin_widgets/pellin_tool_button.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover/popover_widget.h"

#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

PopoverWidgetAction::PopoverWidgetAction(QObject* parent)
    : PopoverWidgetAction(nullptr, QKeySequence(), parent)
{
}

PopoverWidgetAction::PopoverWidgetAction(QWidget* widget, QObject* parent)
    : PopoverWidgetAction(widget, QKeySequence(), parent)
{
}

PopoverWidgetAction::PopoverWidgetAction(QWidget* widget, const QKeySequence& shortcut, QObject* parent)
    : QWidgetAction(parent)
    , m_shortcut(shortcut)
    , m_popoverWidget(widget)
{
    setEnabled(widget != nullptr);
    connect(this, &QAction::changed, this, &PopoverWidgetAction::onChanged);
}

void PopoverWidgetAction::setPopoverWidget(QWidget* widget)
{
    m_popoverWidget = widget;
    setEnabled(widget != nullptr);
}

QWidget* PopoverWidgetAction::createWidget(QWidget* parent)
{
    // A button in a menu would show neither the words nor a popover that
    // outlives the menu: the menu shows the action itself.
    if (auto* menu = qobject_cast<QMenu*>(parent)) {
        connect(menu, &QMenu::triggered, this, &PopoverWidgetAction::onMenuTriggered, Qt::UniqueConnection);
        return nullptr;
    }
    auto* button = new PellinToolButton(parent);
    button->setDefaultAction(this);
    if (auto* toolBar = qobject_cast<QToolBar*>(parent)) {
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        button->setIconSize(toolBar->iconSize());
    }
    // The key opens the popover at once: a button's own shortcut would
    // animate a click and open it a tenth of a second later.
    if (!m_shortcut.isEmpty())
        new QShortcut(m_shortcut, button, [this, button] {
            if (isEnabled() && button->isVisible())
                openFrom(button);
        });
    connect(button, &QToolButton::clicked, this, &PopoverWidgetAction::showPopover);
    return button;
}

void PopoverWidgetAction::showPopover()
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        openFrom(button);
}

void PopoverWidgetAction::openFrom(QWidget* button)
{
    if (!m_popoverWidget || !button || !button->parentWidget())
        return;
    const Popover::Handle shown =
        Popover::show(m_popoverWidget, button->parentWidget(), button->geometry(), m_placement, true);
    if (PopoverWidget* popover = shown.popover())
        popover->setEscapeHandler(m_onEscape);
}

void PopoverWidgetAction::onMenuTriggered(QAction* action)
{
    if (action != this)
        return;
    // The popover opens where the menu came from: the tool bar's overflow button.
    auto* menu = qobject_cast<QMenu*>(sender());
    QWidget* opener = nullptr;
    for (QWidget* widget = menu ? menu->parentWidget() : nullptr; widget && !opener; widget = widget->parentWidget())
        if (auto* toolBar = qobject_cast<QToolBar*>(widget))
            for (auto* button : toolBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (button->menu() == menu)
                    opener = button;
    if (!opener)
        return;
    // Once the menu has closed: its closing would take a popover shown now.
    QMetaObject::invokeMethod(
        this,
        [this, button = QPointer<QWidget>(opener)] {
            if (!button || !isEnabled())
                return;
            Popover::closeAll();
            openFrom(button);
        },
        Qt::QueuedConnection);
}

void PopoverWidgetAction::showPopoverWithin(QWidget* ancestor)
{
    if (!isEnabled() || !ancestor)
        return;
    for (QWidget* button : createdWidgets()) {
        if (ancestor == button || ancestor->isAncestorOf(button)) {
            Popover::closeAll();
            openFrom(button);
            return;
        }
    }
}

void PopoverWidgetAction::onChanged()
{
    if (!isEnabled() && m_popoverWidget && m_popoverWidget->isVisible())
        Popover::closeAll(m_popoverWidget);
}
