/*
 * Paints an arc from a progress value pushed in from outside and answers tool tip events with a
 * live task count. The widget has no timer: each setProgress() call schedules a repaint, and the
 * angle is derived from the progress while painting. The source of the count is shared by all
 * spinners.
 */
#include "style/rebuild_progress_widget.h"

#include "programming/timeline_builder.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolTip>

namespace {

// A function-local static is built on first use, so it is ready whenever it is first called. While
// it is empty, event() asks the timeline builder instead.
std::function<int()>& taskCounter()
{
    static std::function<int()> counter;
    return counter;
}

} // namespace

RebuildProgressWidget::RebuildProgressWidget(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(tr("Rebuilding programming..."));
}

RebuildProgressWidget::~RebuildProgressWidget() = default;

void RebuildProgressWidget::setTaskCounter(std::function<int()> counter)
{
    taskCounter() = std::move(counter);
}

QString RebuildProgressWidget::remainingText(int tasks)
{
    return tasks == 1 ? tr("1 task remaining") : tr("%1 tasks remaining").arg(tasks);
}

QSize RebuildProgressWidget::sizeHint() const
{
    // Asked of the style once, then kept for the widget's life.
    if (!m_sizeHint.isValid()) {
        QStyleOptionToolButton option;
        m_sizeHint = style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(24, 24), this);
    }
    return m_sizeHint;
}

void RebuildProgressWidget::setProgress(int progress)
{
    m_progress = progress;
    update();
}

bool RebuildProgressWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The count is taken when the tip is requested; a tip already on screen does not count down.
    const int tasks = taskCounter() ? taskCounter()() : TimelineBuilder::pendingCount();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), remainingText(tasks), this, rect());
    return true;
}

void RebuildProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(palette().color(QPalette::Link)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Qt angles grow anticlockwise, so a falling start angle turns the arc clockwise. Progress 0
    // gives 7200 % 5760 = 1440, the top; progress 1440 gives 0, the right; 5760 gives 1440 again,
    // so the loop has no jump. The span of 1440 is 90 degrees.
    painter.drawArc(QRectF(4, 4, 24, 24), startAngle(), 1440);
}
