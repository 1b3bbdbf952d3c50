/*
 * Stacks a header above a scroll area on the given page and returns the layout inside the scroll
 * area.
 */
#include "helpers/header_over_scrolled_column.h"

#include "pellin_widgets/layout/semi_scroll_area.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* layOutHeaderOverScrolledColumn(QWidget& page, QWidget& header)
{
    auto* scroll = new SemiScrollArea(Qt::Vertical, &page);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* container = new QWidget;
    auto* column = new QVBoxLayout(container);
    column->addStretch(1);
    scroll->setWidget(container);
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&header, 0);
    // Stretch 1 against the header's 0 gives the scroll area all the spare height.
    layout->addWidget(scroll, 1);
    return column;
}
