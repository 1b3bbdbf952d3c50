/*
 * Emits its signal only after the base class has placed the items, so a listener reads the new
 * widths.
 */
#include "helpers/configure_integrations/column_header_layout.h"

#include <QWidget>

void ColumnHeaderLayout::setGeometry(const QRect& rect)
{
    QHBoxLayout::setGeometry(rect);
    if (count() > 0)
        emit columnsChanged();
}

int ColumnHeaderLayout::columnWidth(int index) const
{
    QLayoutItem* item = itemAt(index);
    QWidget* widget = item ? item->widget() : nullptr;
    return widget ? widget->width() : 0;
}
