#include "style/vesko_overlay_widget.h"

#include "pellin_widgets/accessibility/reader_press.h"
#include "style/vesko_overlay_frame.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>

#include <utility>

VeskoOverlayWidget::VeskoOverlayWidget(QWidget* host) : QWidget(host)
{
    setWindowFlags(Qt::SubWindow);
    // A reader cannot press what the overlay covers, as the mouse cannot.
    setProperty(ReaderPress::coversParentProperty, true);
    m_frame = new VeskoOverlayFrame(this);
    // The card takes the middle four tenths of the width and its own height,
    // centred.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_frame, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 1);
}

void VeskoOverlayWidget::setFrameSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    m_frame->setSizePolicy(horizontal, vertical);
}

bool VeskoOverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(static_cast<QResizeEvent*>(event)->size());
    if (watched == window() && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return false;
}

void VeskoOverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 64));
}

void VeskoOverlayWidget::showEvent(QShowEvent* event)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && !isAncestorOf(focused))
        m_previousFocus = focused;
    QWidget* host = parentWidget();
    if (host) {
        host->installEventFilter(this);
        if (window() != host)
            window()->installEventFilter(this);
        closeHostPopups();
        move(0, 0);
        resize(host->size());
    }
    raise();
    setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void VeskoOverlayWidget::hideEvent(QHideEvent* event)
{
    uncoverHost();
    QWidget::hideEvent(event);
}

void VeskoOverlayWidget::uncoverHost()
{
    if (QWidget* host = parentWidget())
        host->removeEventFilter(this);
    window()->removeEventFilter(this);
    // Only while the focus is still ours (or gone): focus the user moved
    // elsewhere meanwhile stays there.
    QWidget* focused = QApplication::focusWidget();
    const QPointer<QWidget> previous = std::exchange(m_previousFocus, nullptr);
    if (previous && previous->isVisible() && (!focused || focused == this || isAncestorOf(focused)))
        previous->setFocus(Qt::OtherFocusReason);
}

void VeskoOverlayWidget::closeHostPopups()
{
    // Menus and combo-box lists opened from the host; those of other windows
    // stay open.
    QWidget* host = parentWidget();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowType() != Qt::Popup || !top->isVisible())
            continue;
        for (QWidget* link = top; link; link = link->parentWidget()) {
            if (link == host) {
                top->hide();
                break;
            }
        }
    }
}
