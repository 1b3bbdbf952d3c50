#pragma once

// The element area of the timeline editor: one band per row of the edited
// timeline, its elements drawn by the row renderer on the timescale's window,
// the shared time cursor as a line across. Mouse input selects elements
// (Control adds or removes), drags their bodies or edges through the element
// editor, scrubs the time cursor over empty space and, while the element
// painter is in use, paints new elements onto rows; Control with the wheel
// zooms about the pointer. A plain wheel goes to the parent, which scrolls.
// The editing is done by the element editor and the painter; this widget
// turns input into their operations and keeps the time cursor in step.

#include "editor/time_position_mapper.h"
#include "editor/timeline_row_model.h"
#include "pellin_widgets/translatable_widget.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QAction;
class QKeyEvent;
class TimeCursor;
class TimelineElEditor;
class TimelineElementPainter;
class TimescaleModel;

class TimelineWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // None is owned; all outlive the widget.
    TimelineWidget(TimelineRowModel& rows, TimelineElEditor& editor, TimelineElementPainter& painter,
                   TimescaleModel& timescale, TimeCursor& cursor, int rowHeight, QWidget* parent = nullptr);
    ~TimelineWidget() override;

    void setVerticalOffset(int offset);
    int verticalOffset() const { return m_offset; }
    int rowHeight() const { return m_rowHeight; }
    const TimePositionMapper& mapper() const { return m_mapper; }
    QAction* selectAllAction() const { return m_selectAll; }
    // What Delete and Backspace do while the timeline has the focus. Other
    // Delete actions of the window (the scene's own) would make Qt refuse
    // the key as ambiguous; the timeline takes it first.
    void setDeleteAction(QAction* action) { m_delete = action; }
    // The element editor's hit under the pointer, if any.
    const std::optional<TimelineRowModel::HitResult>& hoverHit() const { return m_hover; }
    bool hasPendingSelection() const { return m_pending.has_value(); }

    void retranslate() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PendingSelection
    {
        std::int32_t element = -1;
        int flags = 0;
        std::int64_t time = 0;
    };

    const std::uint64_t* rowAt(int y) const;
    int rowTop(std::uint64_t key) const;
    std::int64_t timeAt(double x) const;
    void syncCursorWithSelection();
    void onRowsChanged();
    void setCursorTimes(std::int64_t time);

    void selectionPress(QMouseEvent* event, std::uint64_t row, int x);
    void emptySpacePress(Qt::MouseButton button, std::int64_t time);
    void selectionMove(QMouseEvent* event);
    void selectionRelease(QMouseEvent* event);
    void hover(const QPointF& position);
    void painterMove(QMouseEvent* event);
    void painterHover(const QPointF& position);
    void painterRelease(QMouseEvent* event);
    // A plain Delete or Backspace with a delete action that can act.
    bool deletes(const QKeyEvent& key) const;

    void paintRows(QPainter& painter);
    void paintPainterPreview(QPainter& painter);

    TimelineRowModel& m_rows;
    TimelineElEditor& m_editor;
    TimelineElementPainter& m_painter;
    TimescaleModel& m_timescale;
    TimeCursor& m_cursor;
    TimePositionMapper m_mapper;
    int m_rowHeight;
    int m_offset = 0;
    QAction* m_selectAll;
    QPointer<QAction> m_delete;
    std::optional<PendingSelection> m_pending;
    std::optional<QPoint> m_pressPosition;
    std::optional<TimelineRowModel::HitResult> m_hover;
    // Paints again while an element shows its frames being rendered, so
    // that it shows them done (or failed) without waiting for an edit.
    QTimer m_renderStatePoll;
};
