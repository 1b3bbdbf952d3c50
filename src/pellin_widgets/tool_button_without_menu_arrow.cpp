#include "pellin_widgets/tool_button_without_menu_arrow.h"

#include <QPainter>
#include <QStyleOptionToolButton>

ToolButtonWithoutMenuArrow::ToolButtonWithoutMenuArrow(QWidget* parent)
    : QToolButton(parent)
{
}

void ToolButtonWithoutMenuArrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}
