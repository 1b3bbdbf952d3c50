#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"

#include "pellin_widgets/layout/layout_helpers.h"

#include <QEvent>

ShrinkWrappedStackedWidget::ShrinkWrappedStackedWidget(QWidget* parent)
    : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
}

void ShrinkWrappedStackedWidget::setShrinkWrapped(Qt::Orientations directions)
{
    if (directions == m_fullSizeDirections)
        return;
    m_fullSizeDirections = directions;
    updateGeometry();
}

void ShrinkWrappedStackedWidget::setMinimumFromCurrentPage(bool fromPage)
{
    if (fromPage == m_minimumFromCurrentPage)
        return;
    m_minimumFromCurrentPage = fromPage;
    updateGeometry();
}

QSize ShrinkWrappedStackedWidget::sizeHint() const
{
    const QWidget* page = currentWidget();
    const QSize c = page ? page->sizeHint() : QSize(0, 0);
    if (!m_fullSizeDirections)
        return c;
    const QSize whole = QFrame::sizeHint();
    return {m_fullSizeDirections & Qt::Horizontal ? whole.width() : c.width(),
            m_fullSizeDirections & Qt::Vertical ? whole.height() : c.height()};
}

QSize ShrinkWrappedStackedWidget::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    const QSize c = page ? smartMinimumSize(page) : QSize(0, 0);
    if (!m_fullSizeDirections || m_minimumFromCurrentPage)
        return c;
    const QSize whole = QWidget::minimumSizeHint();
    return {m_fullSizeDirections & Qt::Horizontal ? whole.width() : c.width(),
            m_fullSizeDirections & Qt::Vertical ? whole.height() : c.height()};
}

int ShrinkWrappedStackedWidget::heightForWidth(int width) const
{
    if (!m_minimumFromCurrentPage)
        return QStackedWidget::heightForWidth(width);
    const QWidget* page = currentWidget();
    return page && page->hasHeightForWidth() ? page->heightForWidth(width) : -1;
}

bool ShrinkWrappedStackedWidget::hasHeightForWidth() const
{
    if (!m_minimumFromCurrentPage)
        return QStackedWidget::hasHeightForWidth();
    const QWidget* page = currentWidget();
    return page && page->hasHeightForWidth();
}

bool ShrinkWrappedStackedWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QStackedWidget::event(event);
}
