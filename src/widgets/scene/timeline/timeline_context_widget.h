#pragma once

// The timeline editor as a whole, the page of the scene editor's context
// area while a timeline scene is edited: the ruler over the element area,
// the row headers at the left, the timing panel at the right and the
// vertical scroll bar that the headers and the element area share. A mostly
// horizontal wheel gesture scrolls time by whole windows; a vertical one
// scrolls the rows. When the scene editor stops editing, the time cursor is
// taken off every timeline widget. It holds no project state: the scene
// editor's models change behind it.

#include <QWidget>

class QScrollBar;
class SceneEditor;
class SpaceGroupCache;
class SpaceMetaData;
class TimeCursor;
class TimelineElementPainter;
class TimelineElementTimeWidget;
class TimelineRowsWidget;
class TimelineWidget;
class TimescaleWidget;
class VeskoTimelineElEditor;

class TimelineContextWidget : public QWidget
{
public:
    // What the editor is built over; all outlive the widget.
    struct Sources
    {
        SceneEditor* scenes = nullptr;
        TimeCursor* cursor = nullptr;
        TimelineElementPainter* painter = nullptr;
        const SpaceMetaData* spaces = nullptr;
        const SpaceGroupCache* groups = nullptr;
    };

    // The scene editor must have its timeline element editor.
    TimelineContextWidget(const Sources& sources, VeskoTimelineElEditor& elements, QWidget* parent = nullptr);
    ~TimelineContextWidget() override;

    static int rowHeight();

    TimescaleWidget* ruler() const { return m_ruler; }
    TimelineRowsWidget* rowHeaders() const { return m_rows; }
    TimelineWidget* elementArea() const { return m_area; }
    TimelineElementTimeWidget* timePanel() const { return m_times; }
    QScrollBar* verticalScrollBar() const { return m_scrollBar; }

    // Page and range of the shared scroll bar from the rows and the height.
    void updateScrollRange();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();

    Sources m_sources;
    TimescaleWidget* m_ruler;
    TimelineRowsWidget* m_rows;
    TimelineWidget* m_area;
    TimelineElementTimeWidget* m_times;
    QScrollBar* m_scrollBar;
};
