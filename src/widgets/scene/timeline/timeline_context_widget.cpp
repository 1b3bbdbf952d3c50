/*
 * Assembles ruler, row headers, element area, timing panel and scroll bar into one page and keeps
 * them in step. The scroll bar's value is a pixel offset that is passed to the headers and the
 * element area alike, and its range is worked out again when the row model resets, the page is
 * resized or it is shown. Wheel events that reach the page either move the timescale model's
 * window or are passed to the scroll bar.
 */
#include "widgets/scene/timeline/timeline_context_widget.h"

#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "pellin_core/gui/interface_scale.h"
#include "plan/time_cursor.h"
#include "property_models/timeline_element_time_model.h"
#include "widgets/scene/timeline/timeline_element_time_widget.h"
#include "widgets/scene/timeline/timeline_rows_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

TimelineContextWidget::TimelineContextWidget(const Sources& sources, VeskoTimelineElEditor& elements,
                                             QWidget* parent)
    : QWidget(parent)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("timelineEditor"));
    SceneEditor& scenes = *m_sources.scenes;
    TimeCursor& cursor = *m_sources.cursor;
    // This widget and those below start without a parent; the layouts in buildLayout adopt them,
    // so it has to run before the constructor ends.
    m_ruler = new TimescaleWidget(scenes.timescale(), elements, cursor);
    m_rows = new TimelineRowsWidget(scenes.timelineRowModel(), *m_sources.spaces, *m_sources.groups, rowHeight());
    m_area = new TimelineWidget(scenes.timelineRowModel(), elements, *m_sources.painter, scenes.timescale(), cursor,
                                rowHeight());
    m_area->setDeleteAction(elements.deleteAction());
    m_times = new TimelineElementTimeWidget(&elements.timeModel());
    m_times->setFixedWidth(int(Pellin::dpiScaled(300)));
    m_scrollBar = new QScrollBar(Qt::Vertical);
    m_scrollBar->setObjectName(QStringLiteral("timelineRowScrollBar"));
    // The bar counts pixels, so a single step of one row height moves the view by exactly one row.
    m_scrollBar->setSingleStep(rowHeight());
    buildLayout();
    // Focus given to the page lands in the element area.
    setFocusProxy(m_area);

    // Scene id -1 means that no scene is being edited.
    connect(&scenes, &SceneEditor::currentSceneChanged, this, [this](int sceneId) {
        if (sceneId == -1)
            m_sources.cursor->clear();
    });
    // Both offsets are set from the same value; moving just one would put the headers beside the
    // wrong rows.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_rows->setVerticalOffset(value);
        m_area->setVerticalOffset(value);
    });
    // Another timeline brings other rows without a resize.
    connect(&scenes.timelineRowModel(), &TimelineRowModel::modelReset, this,
            &TimelineContextWidget::updateScrollRange);
}

TimelineContextWidget::~TimelineContextWidget() = default;

int TimelineContextWidget::rowHeight()
{
    // Headers, element area and scroll range all take their row height from here, which keeps them
    // aligned at any interface scale.
    return int(Pellin::dpiScaled(31));
}

void TimelineContextWidget::buildLayout()
{
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The first header lines up with the first row of the element area.
    leftLayout->addSpacerItem(
        new QSpacerItem(0, m_ruler->sizeHint().height(), QSizePolicy::Minimum, QSizePolicy::Fixed));
    leftLayout->addWidget(m_rows, 1);

    auto* middle = new QWidget;
    auto* grid = new QGridLayout(middle);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_ruler, 0, 0);
    grid->addWidget(m_area, 1, 0);
    // In the grid's second row only, so the bar runs beside the element area and not beside the
    // ruler.
    grid->addWidget(m_scrollBar, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    auto* right = new QWidget;
    auto* rightLayout = new QHBoxLayout(right);
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    rightLayout->setContentsMargins(0, 0, spacing, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(middle, 1);
    rightLayout->addSpacing(spacing);
    rightLayout->addWidget(m_times);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setChildrenCollapsible(false);
    // Extra width goes to the right pane; the headers keep theirs until the user drags the
    // splitter.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void TimelineContextWidget::updateScrollRange()
{
    const int page = m_rows->height();
    const auto rows = int(m_sources.scenes->timelineRowModel().rowCount());
    // With rows 31 high and a page of 400, 20 rows give 620 - 400 = 220. Five rows give 155 - 400,
    // which is held at 0, and the bar is hidden.
    const int maximum = std::max(0, rows * rowHeight() - page);
    m_scrollBar->setPageStep(page);
    // If the rows shrink below the present offset, Qt lowers the value to the new maximum and
    // emits valueChanged, so headers and elements follow.
    m_scrollBar->setMaximum(maximum);
    m_scrollBar->setVisible(maximum > 0);
}

void TimelineContextWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateScrollRange();
}

void TimelineContextWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Before the first show the layout may not yet have given the headers their final height.
    updateScrollRange();
}

void TimelineContextWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A gesture with equal parts counts as vertical.
    if (std::abs(delta.y()) < std::abs(delta.x())) {
        TimescaleModel& timescale = m_sources.scenes->timescale();
        const std::int64_t start = timescale.start().count();
        const std::int64_t span = timescale.end().count() - start;
        // A full wheel notch is 120, hence the divisor. For a window from 10000 to 30000, a delta
        // of 120 moves the start to 30000 and a delta of -60 moves it to 0.
        timescale.scrollTo(std::chrono::milliseconds(start + delta.x() * span / 120));
        event->accept();
        return;
    }
    // Going through the scroll bar applies its limits, and its valueChanged then moves both views.
    QApplication::sendEvent(m_scrollBar, event);
}
