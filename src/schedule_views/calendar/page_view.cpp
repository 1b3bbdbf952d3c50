/*
 * Forwards size, paint and pointer events to the current page, and turns the page's update and
 * minimumSizeChanged signals into calls on itself. m_page is a plain pointer that may be null, so
 * each handler checks it; a page must be replaced through setPage before it is destroyed.
 */
#include "schedule_views/calendar/page_view.h"

#include "scheduling/views/calendar/page.h"

#include <QMouseEvent>
#include <QPainter>

namespace Scheduling::Calendar {

PageView::PageView(Page* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    connectPage();
}

PageView::~PageView() = default;

void PageView::connectPage()
{
    if (!m_page)
        return;
    connect(m_page, &Page::update, this, [this](QRect region) {
        // A null region asks for the whole view.
        if (region.isNull())
            update();
        else
            update(region);
    });
    connect(m_page, &Page::minimumSizeChanged, this, [this](QSize size) { setMinimumSize(size); });
}

void PageView::setPage(Page* page)
{
    if (page == m_page)
        return;
    if (m_page) {
        // Disconnected first, so that repaint requests from a page ending its hover no longer
        // reach the view.
        disconnect(m_page, nullptr, this, nullptr);
        m_page->mouseLeft();
    }
    m_page = page;
    connectPage();
    update();
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    if (m_page)
        m_page->mousePressed(event->position());
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_page)
        m_page->mouseMoved(event->position());
}

void PageView::leaveEvent(QEvent*)
{
    if (m_page)
        m_page->mouseLeft();
}

void PageView::paintEvent(QPaintEvent*)
{
    if (!m_page)
        return;
    QPainter painter(this);
    m_page->paint(&painter);
}

void PageView::resizeEvent(QResizeEvent*)
{
    if (m_page)
        m_page->setSize(size());
}

// A page set while the view was hidden may have had no resize event, so it gets its size here.
void PageView::showEvent(QShowEvent*)
{
    if (m_page)
        m_page->setSize(size());
}

} // namespace Scheduling::Calendar
