/*
 * Works out the bar's minimum from the style's size for a tool button instead of from the actions
 * it holds.
 */
#include "style/propped_up_tool_bar.h"

#include <QLayout>
#include <QStyleOptionToolBar>

ProppedUpToolBar::ProppedUpToolBar(QWidget* parent)
    : QToolBar(parent)
{
}

QSize ProppedUpToolBar::minimumSizeHint() const
{
    QStyleOptionToolBar option;
    initStyleOption(&option);
    option.rect.setSize(iconSize());
    QSize size = style()->sizeFromContents(QStyle::CT_ToolButton, &option, iconSize(), this);
    if (const QLayout* box = layout()) {
        const QMargins margins = box->contentsMargins();
        // Margins lie outside the button: 4 pixels on each side add 8 to both width and height.
        size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    return size;
}
