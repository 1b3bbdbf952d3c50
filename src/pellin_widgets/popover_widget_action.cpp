#include "pellin_widgets/popover_widget_action.h"

#include "pellin_widgets/pellin_tool_button.h"
#include "pellin_widgets/popover/popover.h"

#include <QToolBar>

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
    auto* button = new PellinToolButton(parent);
    button->setDefaultAction(this);
    if (auto* toolBar = qobject_cast<QToolBar*>(parent)) {
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        button->setIconSize(toolBar->iconSize());
    }
    if (!m_shortcut.isEmpty())
        button->setShortcut(m_shortcut);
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
    Popover::show(m_popoverWidget, button->parentWidget(), button->geometry(), m_placement, true);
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
