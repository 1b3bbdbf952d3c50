/*
 * Climbs the parent chain and stops at the first match; a null widget gives null.
 */
#include "style/overlay_host_widget.h"

#include <QWidget>

QWidget* overlayHostWidget(QWidget* widget)
{
    QWidget* topmost = widget;
    for (QWidget* link = widget; link; link = link->parentWidget()) {
        const Qt::WindowType type = link->windowType();
        // Dialogs, popups and tool windows include the Window bit, but SubWindow does not and
        // needs its own comparison.
        if ((int(type) & int(Qt::Window)) != 0 || type == Qt::SubWindow)
            return link;
        topmost = link;
    }
    return topmost;
}
