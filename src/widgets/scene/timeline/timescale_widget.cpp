/*
 * Draws the timeline's ruler and overview strip and turns mouse input on it into calls on the
 * shared timescale and time cursor. Mouse moves without the left button hit-test the strip and
 * store the part and grab offset in m_hover; presses, drags and the highlight then work from that
 * stored hit. Edits go to the models, whose change signals update the mapper and repaint. The
 * overview conversions span the full length of the timeline, while the ruler conversions span the
 * visible window, so the two must not be mixed.
 */
#include "widgets/scene/timeline/timescale_widget.h"

#include "editor/timeline_el_editor.h"
#include "editor/timescale_model.h"
#include "pellin_core/duration_text.h"
#include "pellin_core/gui/interface_scale.h"
#include "plan/time_cursor.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Heights in pixels up from the bottom edge: labelled ticks use LongTick, the others ShortTick.
// Label text and the cursor's box also rest on the LongTick height.
constexpr double LongTick = 5.0;
constexpr double ShortTick = 2.0;
constexpr double CursorPadding = 4.0;

QPoint roundedPoint(const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

TimescaleWidget::TimescaleWidget(TimescaleModel& timescale, TimelineElEditor& editor, TimeCursor& cursor,
                                 QWidget* parent)
    : QWidget(parent)
    , m_timescale(timescale)
    , m_editor(editor)
    , m_cursor(cursor)
{
    setObjectName(QStringLiteral("timelineRuler"));
    setAccessibleName(QWidget::tr("Time ruler"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // Without tracking, no moves arrive while no button is held, m_hover stays at NoPart and a
    // press finds nothing to act on.
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    QFont smaller = font();
    smaller.setPointSizeF(10.6);
    setFont(smaller);
    // Measured after the smaller font is set, since paintRuler chooses its interval from this
    // width.
    m_labelWidth = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("##h ##m ##.##s"));
    connect(&m_timescale, &TimescaleModel::scaleChanged, this,
            [this](std::chrono::milliseconds start, std::chrono::milliseconds end) {
                m_mapper.setTimeRange(start.count(), end.count());
                update();
            });
    connect(&m_cursor, &TimeCursor::timeChanged, this, [this] { update(); });
    // The signal reports later changes, so the mapper takes its first range here. Its pixel range
    // comes from resizeEvent.
    m_mapper.setTimeRange(m_timescale.start().count(), m_timescale.end().count());
}

TimescaleWidget::~TimescaleWidget() = default;

QSize TimescaleWidget::sizeHint() const
{
    const double margin = Pellin::dpiScaled(Margin);
    const double bands = Pellin::dpiScaled(LongTick + 2 * BarTop + BarHeight);
    return QSize(int(2 * margin), int(bands + QFontMetricsF(font()).height()));
}

QSize TimescaleWidget::minimumSizeHint() const
{
    return sizeHint();
}

const TimescaleWidget::Interval* TimescaleWidget::intervalFor(std::int64_t span, double labelWidth, double width)
{
    if (width <= 0)
        return nullptr;
    // The time one label's width covers. A span of 60000 ms, labels of 90 px and a width of 900 px
    // give 6000, so the 10000 ms row is taken and its labels stand 150 px apart.
    const std::int64_t minimum = span * std::int64_t(labelWidth) / std::int64_t(width);
    for (const Interval& interval : Intervals)
        if (interval.label >= minimum)
            return &interval;
    return nullptr;
}

// ---- conversions ----

double TimescaleWidget::overviewX(std::int64_t time) const
{
    const double length = double(m_timescale.length().count());
    if (length <= 0)
        return Margin;
    return Margin + double(time) * (width() - 2 * Margin) / length;
}

double TimescaleWidget::overviewFraction(double x) const
{
    const double track = width() - 2 * Margin;
    if (track <= 0)
        return 0.0;
    // Taking off the grab offset keeps the part from jumping to the pointer when a drag begins.
    // With a width of 214 and a grab of 3, x = 110 gives (110 - 3 - 7) / 200 = 0.5. Values below
    // zero pass through; dragPart raises them to 0.
    return std::min(1.0, (x - m_hover.grab - Margin) / track);
}

double TimescaleWidget::rulerX(std::int64_t time) const
{
    const double span = double(m_timescale.end().count() - m_timescale.start().count());
    if (span <= 0)
        return 0.0;
    // Adding half the span before dividing adds half a pixel, so the int(x) of the painting code
    // rounds to the nearest pixel: 151.5 px becomes 152.0.
    return (span / 2 + double(time - m_timescale.start().count()) * width()) / span;
}

std::int64_t TimescaleWidget::rulerTime(double x) const
{
    const std::int64_t start = m_timescale.start().count();
    const std::int64_t span = m_timescale.end().count() - start;
    // A real fraction: whole-number division would jump from the start
    // straight to the end.
    const double fraction = width() > 0 ? std::clamp(double(int(x)) / width(), 0.0, 1.0) : 0.0;
    return start + std::int64_t(double(span) * fraction);
}

// Overview positions outside both handles and the bar count as Ruler, so a press there scrubs to
// the ruler time at that x.
TimescaleWidget::Hit TimescaleWidget::hitTest(const QPoint& position) const
{
    const double x = position.x();
    if (position.y() >= OverviewHeight)
        return {Ruler, 0.0};
    const double hs = overviewX(m_timescale.start().count());
    const double he = overviewX(m_timescale.end().count());
    const bool nearStart = std::abs(x - hs) <= HandleReach;
    const bool nearEnd = std::abs(x - he) <= HandleReach;
    // Handles of a narrow window overlap. A window starting at 0 yields its end handle, and one
    // ending at the full length its start handle, as those still have room to move. Elsewhere the
    // nearer handle wins, and a tie goes to the end.
    if (nearStart && nearEnd) {
        if (m_timescale.start().count() == 0)
            return {EndHandle, x - he};
        if (m_timescale.end() != m_timescale.length())
            return std::abs(x - he) <= std::abs(x - hs) ? Hit{EndHandle, x - he} : Hit{StartHandle, x - hs};
        return {StartHandle, x - hs};
    }
    if (nearStart)
        return {StartHandle, x - hs};
    if (nearEnd)
        return {EndHandle, x - he};
    if (hs <= x && x <= he)
        return {WindowBar, x - hs};
    return {Ruler, 0.0};
}

// ---- input ----

void TimescaleWidget::scrub(double x)
{
    const std::int64_t time = m_editor.snapTime(rulerTime(x), m_mapper.scale());
    // Both times are set together; releasing the button clears Pointer and leaves Playhead where
    // the scrub put it.
    m_cursor.setTime(std::chrono::milliseconds(time), TimeCursor::Playhead);
    m_cursor.setTime(std::chrono::milliseconds(time), TimeCursor::Pointer);
}

void TimescaleWidget::dragPart(double x)
{
    const double f = std::max(0.0, overviewFraction(x));
    // For the window bar this is the new start of the window, because its grab offset was measured
    // from the bar's left end.
    const auto at = std::chrono::milliseconds(std::int64_t(double(m_timescale.length().count()) * f));
    switch (m_hover.part) {
    case StartHandle: m_timescale.setStart(at); break;
    case EndHandle: m_timescale.setEnd(at); break;
    case WindowBar: m_timescale.scrollTo(at); break;
    case Ruler: scrub(x); break;
    default: break;
    }
}

void TimescaleWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_hover.part == Ruler)
        scrub(roundedPoint(event->position()).x());
}

void TimescaleWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = roundedPoint(event->position());
    // The hit is not tested again during a drag, so the part and grab offset hold even when the
    // pointer strays over another part.
    if (event->buttons() & Qt::LeftButton) {
        dragPart(at.x());
        return;
    }
    m_hover = hitTest(at);
    update();
}

void TimescaleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_cursor.clearTime(TimeCursor::Pointer);
    // The drag left m_hover as it was, so the highlight is brought up to date here.
    m_hover = hitTest(roundedPoint(event->position()));
    update();
}

void TimescaleWidget::leaveEvent(QEvent* event)
{
    m_hover = Hit();
    update();
    QWidget::leaveEvent(event);
}

void TimescaleWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        m_timescale.zoom(std::chrono::milliseconds(rulerTime(event->position().x())), delta.y() / -120);
        return;
    }
    const int d = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    const std::int64_t start = m_timescale.start().count();
    const std::int64_t span = m_timescale.end().count() - start;
    // One notch of 120 moves the window by its whole span. Multiplying first keeps partial
    // notches: 30 over a span of 10000 ms moves 2500 ms.
    m_timescale.scrollTo(std::chrono::milliseconds(start + d * span / 120));
}

// ---- painting ----

void TimescaleWidget::resizeEvent(QResizeEvent* event)
{
    m_mapper.setPosRange(0, width());
    QWidget::resizeEvent(event);
}

void TimescaleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOverview(painter);
    paintRuler(painter);
    // Painted last, so that the cursor's box covers the tick labels beneath it.
    paintCursor(painter);
}

void TimescaleWidget::paintOverview(QPainter& painter)
{
    const QPalette colours = palette();
    const int w = width();
    painter.fillRect(QRectF(Margin, BarTop, w - 2 * Margin, BarHeight), colours.color(QPalette::AlternateBase));
    // An empty timeline shows the bare track without bar or handles.
    if (m_timescale.length().count() <= 0)
        return;
    const double hs = overviewX(m_timescale.start().count());
    const double he = overviewX(m_timescale.end().count());
    painter.fillRect(QRectF(hs, BarTop, he - hs, BarHeight),
                     colours.color(m_hover.part == WindowBar ? QPalette::Button : QPalette::Text));
    // Saved so that antialiasing and the handle brush do not carry over into the ruler.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours.brush(QPalette::Window));
    const double centreY = BarTop + BarHeight / 2;
    const auto handle = [&](double x, bool hovered) {
        painter.setPen(QPen(colours.color(hovered ? QPalette::Button : QPalette::Text), 2.0, Qt::SolidLine,
                            Qt::SquareCap, Qt::BevelJoin));
        painter.drawEllipse(QPointF(x, centreY), HandleRadius, HandleRadius);
    };
    // The hovered handle goes on top.
    if (m_hover.part == StartHandle) {
        handle(he, false);
        handle(hs, true);
    } else {
        handle(hs, false);
        handle(he, m_hover.part == EndHandle);
    }
    painter.restore();
}

void TimescaleWidget::paintRuler(QPainter& painter)
{
    const std::int64_t start = m_timescale.start().count();
    const std::int64_t end = m_timescale.end().count();
    const int w = width();
    const double h = height();
    const Interval* interval = intervalFor(end - start, m_labelWidth, w);
    if (!interval || end <= start)
        return;
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetricsF metrics(font());
    // Rounds up to the first tick inside the window, then to the first label from there. A start
    // of 1300 with ticks of 200 and labels of 1000 gives 1400 and 2000. Each label interval is a
    // multiple of its tick, so the loop meets nextLabel exactly.
    const std::int64_t firstTick = (start + interval->tick - 1) / interval->tick * interval->tick;
    std::int64_t nextLabel = (firstTick + interval->label - 1) / interval->label * interval->label;
    for (std::int64_t tick = firstTick; tick <= end; tick += interval->tick) {
        const double x = rulerX(tick);
        const bool isLabel = tick == nextLabel;
        painter.drawLine(QLineF(int(x), h - (isLabel ? LongTick : ShortTick), int(x), h));
        if (!isLabel)
            continue;
        const QString text = Time::millisecsToExactText(int(tick), 1);
        const double textWidth = metrics.horizontalAdvance(text);
        const double left = x - textWidth / 2;
        // A label that would be cut off at either side is left out, though its long tick stays.
        if (left > 0 && left + textWidth < w)
            painter.drawText(QPointF(left, h - LongTick - metrics.descent()), text);
        nextLabel += interval->label;
    }
}

void TimescaleWidget::paintCursor(QPainter& painter)
{
    const std::optional<std::chrono::milliseconds> time = m_cursor.time();
    if (!time || !m_timescale.isVisible(*time))
        return;
    const QFontMetricsF metrics(font());
    const QString text = Time::millisecsToText(int(time->count()), 2, false, false);
    const double textWidth = metrics.horizontalAdvance(text);
    const double x = rulerX(time->count());
    const double h = height();
    const double boxWidth = 2 * CursorPadding + textWidth;
    // The box is pushed inside the widget while the line below keeps the true position. At width
    // 300 with a 48 px box and 40 px text, x = 295 would put it at 271, so it stops at 252. If the
    // widget is narrower than the box, the left edge wins.
    const double boxLeft = std::max(0.0, std::min(width() - boxWidth, x - textWidth / 2 - CursorPadding));
    const QRectF box(boxLeft, h - LongTick - metrics.height(), boxWidth, metrics.height());
    painter.fillRect(box, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Link));
    painter.drawText(QPointF(boxLeft + CursorPadding, h - LongTick - metrics.descent()), text);
    painter.drawLine(QLineF(int(x), h - LongTick, int(x), h));
}
