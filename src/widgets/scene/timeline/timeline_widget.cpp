/*
 * Turns mouse, wheel and key input over the element area into calls on the selection editor or the
 * element painter, and paints rows, preview and time cursor. The painter's state decides who gets
 * a mouse event: while it is Inactive the editor does, otherwise the painter. A press may only be
 * noted in m_pressPosition and m_pending; a move far enough turns it into a drag, and the release
 * ends that drag or carries out the noted selection. Horizontal positions become times through
 * m_mapper, which follows the timescale and the widget's width, and vertical ones become rows
 * through m_offset and m_rowHeight.
 */
#include "widgets/scene/timeline/timeline_widget.h"

#include "editor/timeline_el_editor.h"
#include "editor/timescale_model.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"
#include "widgets/scene/timeline/timeline_row_renderer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QWheelEvent>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A render is seen done within a quarter second.
constexpr int RenderStatePollMs = 250;

// Rounds to the nearest pixel instead of cutting towards zero: -0.6 becomes -1, which rowAt
// rejects when not scrolled, where cutting would give 0 and hit the first row.
int rounded(double value)
{
    return int(std::lround(value));
}

} // namespace

// The row height is kept at 1 or more because rowAt and paintRows divide by it and the paint loop
// advances by it.
TimelineWidget::TimelineWidget(TimelineRowModel& rows, TimelineElEditor& editor, TimelineElementPainter& painter,
                               TimescaleModel& timescale, TimeCursor& cursor, int rowHeight, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_rows(rows)
    , m_editor(editor)
    , m_painter(painter)
    , m_timescale(timescale)
    , m_cursor(cursor)
    , m_rowHeight(std::max(1, rowHeight))
    , m_selectAll(new QAction(this))
{
    setObjectName(QStringLiteral("timelineElementArea"));
    m_selectAll->setShortcut(QKeySequence::SelectAll);
    m_selectAll->setShortcutVisibleInContextMenu(true);
    // The shortcut acts only while this widget has the focus, so other views can keep their own.
    m_selectAll->setShortcutContext(Qt::WidgetShortcut);
    addAction(m_selectAll);
    connect(m_selectAll, &QAction::triggered, this, [this] { m_editor.selectAll(); });
    // Polling ends by itself: a timeout causes one paint, and only a paint that still shows an
    // element being rendered starts the timer again.
    m_renderStatePoll.setSingleShot(true);
    m_renderStatePoll.setInterval(RenderStatePollMs);
    connect(&m_renderStatePoll, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // Moves must arrive with no button held, since hover fills m_hover before a press reads it.
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu;
        menu.addAction(m_selectAll);
        menu.exec(mapToGlobal(pos));
    });
    connect(&m_painter, &TimelineElementPainter::presetTemplateIdChanged, this, [this] { update(); });
    connect(&m_painter, &TimelineElementPainter::activeChanged, this, [this] { update(); });
    // An emptied selection clears the Playhead here, so code that clears the selection and wants a
    // Playhead must set the time afterwards.
    connect(&m_editor, &TimelineElEditor::selectionChanged, this, [this] {
        syncCursorWithSelection();
        update();
    });
    connect(&m_rows, &TimelineRowModel::modelReset, this, &TimelineWidget::onRowsChanged);
    connect(&m_rows, &TimelineRowModel::elementsAdded, this, &TimelineWidget::onRowsChanged);
    connect(&m_rows, &TimelineRowModel::elementsChanged, this, &TimelineWidget::onRowsChanged);
    connect(&m_rows, &TimelineRowModel::elementsDeleted, this, &TimelineWidget::onRowsChanged);
    connect(&m_timescale, &TimescaleModel::scaleChanged, this,
            [this](std::chrono::milliseconds start, std::chrono::milliseconds end) {
                if (m_mapper.setTimeRange(start.count(), end.count()))
                    update();
            });
    connect(&m_cursor, &TimeCursor::timeChanged, this, [this] { update(); });
    // The timescale may have had its range before the connection above was made, so it is read
    // once here.
    m_mapper.setTimeRange(m_timescale.start().count(), m_timescale.end().count());
    m_selectAll->setEnabled(m_rows.elementCount() > 0);
}

TimelineWidget::~TimelineWidget() = default;

void TimelineWidget::retranslate()
{
    m_selectAll->setText(tr("Select all"));
    setAccessibleName(tr("Timeline elements"));
}

void TimelineWidget::setVerticalOffset(int offset)
{
    m_offset = offset;
    update();
}

const std::uint64_t* TimelineWidget::rowAt(int y) const
{
    const int shifted = y + m_offset;
    // Tested before the division, which cuts towards zero: with rows of 20, -5 / 20 is 0 and would
    // name the first row. Scrolled by 50, y 15 gives 65 / 20, row 3.
    if (shifted < 0)
        return nullptr;
    return m_rows.rowKeyAt(std::size_t(shifted / m_rowHeight));
}

// Measured from the top of the first row, without the scroll offset, which the caller takes off.
// An unknown key gives the widget's height.
int TimelineWidget::rowTop(std::uint64_t key) const
{
    const std::optional<std::size_t> index = m_rows.rowIndexOf(key);
    return index ? int(*index) * m_rowHeight : height();
}

std::int64_t TimelineWidget::timeAt(double x) const
{
    return m_mapper.posToTime(rounded(x));
}

void TimelineWidget::setCursorTimes(std::int64_t time)
{
    m_cursor.setTime(std::chrono::milliseconds(time), TimeCursor::Playhead);
    m_cursor.setTime(std::chrono::milliseconds(time), TimeCursor::Pointer);
}

// Puts the Playhead at the start of the earliest selected element, or removes it when nothing is
// selected.
void TimelineWidget::syncCursorWithSelection()
{
    const std::uint32_t earliest = m_editor.earliestSelectedElement();
    if (m_editor.selection().none() || earliest == TimelineElEditor::NoElement) {
        m_cursor.clearTime(TimeCursor::Playhead);
        return;
    }
    m_cursor.setTime(std::chrono::milliseconds(m_editor.elementStart(earliest)), TimeCursor::Playhead);
}

void TimelineWidget::onRowsChanged()
{
    // While the cursor shows the Pointer time, a change of the model leaves the Playhead where it
    // is.
    if (m_cursor.timeType() != TimeCursor::Pointer)
        syncCursorWithSelection();
    m_selectAll->setEnabled(m_rows.elementCount() > 0);
    update();
}

// ---- mouse ----

void TimelineWidget::mousePressEvent(QMouseEvent* event)
{
    const int y = rounded(event->position().y());
    const std::uint64_t* row = rowAt(y);
    // An ignored press goes on to the parent widget.
    if (!row) {
        event->ignore();
        return;
    }
    const int x = rounded(event->position().x());
    if (event->button() == Qt::LeftButton)
        m_pressPosition = QPoint(x, y);
    // With the painter active a press only notes its position; painterMove and painterRelease
    // decide what becomes of it.
    if (m_painter.state() == TimelineElementPainter::Inactive)
        selectionPress(event, *row, x);
}

void TimelineWidget::selectionPress(QMouseEvent* event, std::uint64_t row, int x)
{
    const std::int64_t t = m_mapper.posToTime(x);
    const std::int32_t element = m_rows.elementAt(row, t);
    const bool control = event->modifiers() & Qt::ControlModifier;
    // A selected element keeps its selection until the release, so a drag that starts here still
    // finds the whole selection. Only the left button notes a change, so a right press for the
    // menu alters nothing.
    if (element >= 0 && m_editor.isSelected(std::uint32_t(element))) {
        if (event->button() == Qt::LeftButton)
            m_pending = PendingSelection{element, control ? int(TimelineElEditor::Deselect) : 5, 0};
    } else if (element >= 0) {
        // An unselected element is selected at once, unless m_hover says that the press may still
        // become a drag; then the choice waits for the release.
        const int flags = control ? int(TimelineElEditor::Select) : 5;
        if (m_hover)
            m_pending = PendingSelection{element, flags, 0};
        else
            m_editor.select(std::uint32_t(element), flags);
    } else {
        emptySpacePress(event->button(), m_editor.snapTime(t, m_mapper.scale()));
    }
    update();
}

void TimelineWidget::emptySpacePress(Qt::MouseButton button, std::int64_t time)
{
    // A right press in empty space moves the Playhead and keeps the selection.
    if (button == Qt::RightButton) {
        m_cursor.setTime(std::chrono::milliseconds(time), TimeCursor::Playhead);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Near a neighbour's edge the press may become a drag of that edge: the
    // selection is cleared only if it does not.
    if (m_hover)
        m_pending = PendingSelection{-1, int(TimelineElEditor::ClearFirst), time};
    else
        m_editor.clearSelection();
    // Has to follow the clearing, whose signal takes the Playhead away.
    setCursorTimes(time);
}

void TimelineWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_painter.state() == TimelineElementPainter::Inactive)
        selectionMove(event);
    else
        painterMove(event);
}

void TimelineWidget::selectionMove(QMouseEvent* event)
{
    const int x = rounded(event->position().x());
    if (m_editor.isDragging()) {
        // m_hover stays as it was while the left button is held, so its time is the fixed start of
        // the drag: grabbed at 1000 and now at 1250, the delta is 250. It is counted from the
        // start, not from the last move.
        const std::int64_t delta = m_mapper.posToTime(x) - (m_hover ? m_hover->time : 0);
        // The cursor shows the time dragTo answers, not the raw time under the pointer.
        setCursorTimes(m_editor.dragTo(delta, m_mapper.scale()));
        update();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        hover(event->position());
        return;
    }
    // The press was on nothing that can be dragged: the cursor follows the pointer, snapped.
    if (!m_hover) {
        setCursorTimes(m_editor.snapTime(m_mapper.posToTime(x), m_mapper.scale()));
        return;
    }
    // Only sideways movement counts, and half the platform's distance is enough: 5 pixels where
    // that is 10.
    if (m_pressPosition && std::abs(x - m_pressPosition->x()) >= QApplication::startDragDistance() / 2) {
        m_pressPosition.reset();
        m_editor.beginDrag(*m_hover);
        // Otherwise the release would also carry out the selection noted at the press.
        m_pending.reset();
        update();
    }
}

// Finds what a press here would grab and shows it by the mouse cursor: a hand over an element's
// body, a splitter for other hits. The result stays in m_hover for the press and the drag after
// it.
void TimelineWidget::hover(const QPointF& position)
{
    const std::uint64_t* row = rowAt(rounded(position.y()));
    if (row) {
        m_hover = m_rows.hitTest(*row, timeAt(position.x()), m_mapper.scale());
    } else {
        m_hover.reset();
        unsetCursor();
    }
    if (!m_hover)
        unsetCursor();
    else if (m_hover->kind == TimelineRowModel::HitResult::Body)
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::SplitHCursor);
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_painter.state() == TimelineElementPainter::Inactive)
        selectionRelease(event);
    else
        painterRelease(event);
    // Cleared last, because the handlers above still read the press position and the pending
    // selection.
    m_cursor.clearTime(TimeCursor::Pointer);
    m_pressPosition.reset();
    m_pending.reset();
}

void TimelineWidget::selectionRelease(QMouseEvent* event)
{
    if (m_editor.isDragging()) {
        if (event->button() == Qt::LeftButton)
            m_editor.finishDrag();
        // The drag may have moved elements under a resting pointer, so the hit is looked up again.
        hover(event->position());
        update();
        return;
    }
    if (!m_pending)
        return;
    const PendingSelection pending = *m_pending;
    // A press in empty space was noted as element -1, which select takes as NoElement.
    m_editor.select(pending.element < 0 ? TimelineElEditor::NoElement : std::uint32_t(pending.element),
                    pending.flags);
    // Clearing has just taken the cursor off the clicked time.
    if (pending.flags == TimelineElEditor::ClearFirst)
        m_cursor.setTime(std::chrono::milliseconds(pending.time), TimeCursor::Playhead);
}

void TimelineWidget::painterMove(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_painter.state() != TimelineElementPainter::Dragging
        && m_painter.canPlaceOnCurrentRow() && m_pressPosition) {
        // Only a drag to the right paints.
        const int moved = std::max(0, rounded(event->position().x()) - m_pressPosition->x());
        if (moved >= QApplication::startDragDistance() / 2) {
            // Lets one press start one drag. After a cancelled drag the button may still be held,
            // and without a press position further moves cannot start another.
            m_pressPosition.reset();
            m_painter.beginDrag();
        }
    }
    // Comes after beginDrag, so that a drag just begun already keeps its row.
    painterHover(event->position());
}

void TimelineWidget::painterHover(const QPointF& position)
{
    // During a drag the row stays the one it began on, however far the pointer strays up or down.
    if (m_painter.state() != TimelineElementPainter::Dragging) {
        const std::uint64_t* row = rowAt(rounded(position.y()));
        if (!row) {
            m_cursor.clear();
            update();
            return;
        }
        m_painter.setRow(*row);
    }
    m_painter.updatePointer(timeAt(position.x()), m_mapper.scale());
    update();
}

void TimelineWidget::painterRelease(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A release after a cancelled drag only ends the cancelled state; it must not place an
        // element. A click places at the pressed position, not at the released one.
        if (m_painter.state() == TimelineElementPainter::Cancelled)
            m_painter.resumeAfterCancel();
        else if (m_painter.state() == TimelineElementPainter::Dragging)
            m_painter.finishDrag();
        else if (m_painter.canPlaceOnCurrentRow() && m_pressPosition)
            m_painter.placeAtClick(m_mapper.posToTime(m_pressPosition->x()), m_mapper.scale());
    }
    // The state is read anew, as the calls above can change it.
    if (m_painter.state() != TimelineElementPainter::Inactive)
        painterHover(event->position());
    update();
}

void TimelineWidget::leaveEvent(QEvent* event)
{
    // Outside the area no pointer time applies; the Playhead stays.
    if (m_painter.state() != TimelineElementPainter::Inactive)
        m_cursor.clearTime(TimeCursor::Pointer);
    QWidget::leaveEvent(event);
}

void TimelineWidget::wheelEvent(QWheelEvent* event)
{
    // Without Control the wheel is left to the parent.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Taken before zooming, since the same x stands for another time afterwards. One wheel step of
    // 120 gives -1, two give -2.
    const std::int64_t anchor = timeAt(event->position().x());
    m_timescale.zoom(std::chrono::milliseconds(anchor), event->angleDelta().y() / -120);
    // The pointer has not moved but the time under it may have, so the painter is told again.
    if (m_painter.state() != TimelineElementPainter::Inactive)
        painterHover(event->position());
    event->accept();
}

// ---- keys ----

bool TimelineWidget::deletes(const QKeyEvent& key) const
{
    // The keypad flag is masked out, so the keypad's Delete counts too, while Shift or Control
    // with the key does not.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) && m_delete &&
           m_delete->isEnabled();
}

bool TimelineWidget::event(QEvent* event)
{
    // Accepting this event makes Qt deliver the key to keyPressEvent instead of firing a shortcut
    // elsewhere. Escape is claimed only during a drag and otherwise keeps its meaning for the
    // surroundings.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || deletes(*key)
            || (key->key() == Qt::Key_Escape
                && (m_painter.state() == TimelineElementPainter::Dragging || m_editor.isDragging()))) {
            event->accept();
            return true;
        }
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void TimelineWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        m_editor.selectAll();
    } else if (deletes(*event)) {
        m_delete->trigger();
    } else if (event->key() == Qt::Key_Escape && m_painter.state() == TimelineElementPainter::Dragging) {
        m_painter.cancelDrag();
    } else if (event->key() == Qt::Key_Escape && m_editor.isDragging()) {
        m_editor.cancelDrag();
        // The cursor followed the drag, so the Playhead goes back to the selection and the Pointer
        // time is removed.
        syncCursorWithSelection();
        m_cursor.clearTime(TimeCursor::Pointer);
    } else {
        event->ignore();
        return;
    }
    update();
    event->accept();
}

// ---- painting ----

void TimelineWidget::resizeEvent(QResizeEvent* event)
{
    // The mapper must know the new width before the next paint or mouse event converts a position.
    m_mapper.setPosRange(0, width());
    QWidget::resizeEvent(event);
}

void TimelineWidget::paintEvent(QPaintEvent*)
{
    if (!m_rows.timeline())
        return;
    QPainter painter(this);
    // Painted from back to front: rows, then the preview, then the cursor line over both.
    paintRows(painter);
    paintPainterPreview(painter);
    if (const std::optional<std::chrono::milliseconds> time = m_cursor.time()) {
        const int x = m_mapper.timeToPos(time->count());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(x, 0, x, height());
    }
}

void TimelineWidget::paintRows(QPainter& painter)
{
    const QPalette colours = palette();
    const QPen rowPen(colours.color(QPalette::AlternateBase), 1);
    // Half the pen's width moves a stroked line to the middle of its pixel; on the edge it would
    // straddle two.
    const double h = rowPen.widthF() / 2;
    QColor stripeBackground = colours.color(QPalette::AlternateBase);
    stripeBackground.setAlphaF(0.25f);
    QColor stripes = colours.color(QPalette::Text);
    stripes.setAlphaF(0.25f);
    const bool painting = m_painter.state() != TimelineElementPainter::Inactive;
    const QBrush unusable = painting ? stripedBrush(8, stripeBackground, stripes, devicePixelRatioF()) : QBrush();
    // Starts at the first row in view: with rows of 20 scrolled by 50, i is 2 and y is 40 - 50 =
    // -10, a row half hidden at the top.
    std::size_t i = std::size_t(std::max(0, m_offset) / m_rowHeight);
    int y = int(i) * m_rowHeight - m_offset;
    // A line one pixel high filled is the pixels of the same line stroked,
    // at a fraction of the cost, where a logical pixel is a device pixel.
    const bool fillLines = painter.deviceTransform().type() <= QTransform::TxTranslate
                           && painter.device() && painter.device()->devicePixelRatio() == 1;
    const auto drawRowLine = [&](int at) {
        if (fillLines) {
            painter.fillRect(QRect(0, at, width(), 1), rowPen.color());
        } else {
            painter.setPen(rowPen);
            painter.drawLine(QPointF(0, at + h), QPointF(width(), at + h));
        }
    };
    // One renderer for every row, so what it keeps between rows is made once.
    TimelineRowRenderer renderer(m_rows, m_mapper, m_editor, y, m_rowHeight);
    for (; i < m_rows.rowCount() && y < height(); ++i, y += m_rowHeight) {
        drawRowLine(y);
        // A row without boundaries still gets its line and, while painting, its stripes.
        if (const TimelineRowModel::RowBoundaries* boundaries = m_rows.rowBoundariesAt(i)) {
            renderer.setTop(y);
            renderer.render(painter, *boundaries);
        }
        // Over the elements, which show through the translucent stripes.
        if (painting && !m_painter.canPlaceOnRow(*m_rows.rowKeyAt(i)))
            painter.fillRect(QRect(0, y + 1, width(), m_rowHeight - 1), unusable);
    }
    // Closes the last row from below; y already stands one row further.
    drawRowLine(y);
    // Starting a running timer would put its timeout off, so frequent paints could delay the poll
    // again and again.
    if (renderer.showedRendering() && !m_renderStatePoll.isActive())
        m_renderStatePoll.start();
}

void TimelineWidget::paintPainterPreview(QPainter& painter)
{
    // The painter's row may have left the model during the drag.
    if (m_painter.state() != TimelineElementPainter::Dragging || !m_rows.rowIndexOf(m_painter.row()))
        return;
    const int x1 = m_mapper.timeToPos(m_painter.ghostStart());
    const int x2 = m_mapper.timeToPos(m_painter.ghostEnd());
    // The preview is left out entirely unless both ends are in view; it is not clipped.
    if (!m_mapper.containsPos(x1) || !m_mapper.containsPos(x2))
        return;
    QColor fill = palette().color(QPalette::AlternateBase);
    if (!m_painter.isValid()) {
        // Under another application style the cast gives null, and plain red marks the invalid
        // place.
        const auto* vesko = qobject_cast<const VeskoStyle*>(style());
        fill = vesko ? vesko->colour(VeskoStyle::Negative) : QColor(Qt::red);
    }
    fill.setAlphaF(0.5f);
    painter.fillRect(QRect(x1, rowTop(m_painter.row()) - m_offset, x2 - x1, m_rowHeight), fill);
}
