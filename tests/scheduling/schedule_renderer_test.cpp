/*
 * Paints backgrounds, headers and items into a small image and checks them in two ways: by the
 * calls the renderer makes to its painting hooks, and by the colour of single pixels.
 * RecordingRenderer notes the calls, and passes items and major lines on to BasicRenderer so that
 * these also show up as pixels. The fixture shares its transform with the renderer, so a test can
 * change scale or lane limit between two paints. Recorded lists grow from paint to paint until a
 * test clears them.
 */
#include "scheduling/views/background_lines.h"
#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_background.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <deque>

using Scheduling::BasicRenderer;
using Scheduling::CellMarker;
using Scheduling::EventInstance;
using Scheduling::ViewBackground;
using Scheduling::ViewHeader;
using Scheduling::ViewLabel;
using Scheduling::ViewTransform;
using Scheduling::Views::Item;
using Scheduling::Views::ItemCache;
using Scheduling::Views::ItemLayout;

namespace ScheduleRendererTestFile {

// The basic renderer, noting what each pass hands its painters.
class RecordingRenderer : public BasicRenderer
{
public:
    // One list serves all marker hooks, so a single comparison shows both which hook a kind
    // reached and in what order. The fixed hooks add their own number, the custom hook adds the
    // kind it was given.
    std::vector<int> markerKinds;
    std::vector<QLineF> majorLines;
    std::vector<QString> labels;
    std::vector<QRectF> headerCells;
    int separators = 0;
    std::vector<int> paintedEvents;

protected:
    void paintPointerMarker(QPainter&, const QRectF&) override { markerKinds.push_back(0); }
    void paintMarkedCell(QPainter&, const QRectF&) override { markerKinds.push_back(1); }
    void paintPreviousMonthMarker(QPainter&, const QRectF&) override { markerKinds.push_back(2); }
    void paintNextMonthMarker(QPainter&, const QRectF&) override { markerKinds.push_back(3); }
    void paintCurrentDateMarker(QPainter&, const QRectF&) override { markerKinds.push_back(4); }
    void paintHiddenOccurrencesMarker(QPainter&, const QRectF&) override { markerKinds.push_back(6); }
    void paintHeaderBackground(QPainter&, const QRectF&) override { markerKinds.push_back(5); }
    void paintCustomCellMarker(QPainter&, int kind, const QRectF&) override { markerKinds.push_back(kind); }
    void paintMajorLines(QPainter& painter, const std::vector<QLineF>& lines) override
    {
        majorLines.insert(majorLines.end(), lines.begin(), lines.end());
        BasicRenderer::paintMajorLines(painter, lines);
    }
    void paintLabel(QPainter&, const ViewLabel& label, QPointF) override { labels.push_back(label.text.text()); }
    void paintHeaderSeparator(QPainter&, const QLineF&, bool) override { ++separators; }
    void paintHeaderCell(QPainter&, const std::vector<ViewLabel>& cellLabels, const QRectF& rect, int) override
    {
        headerCells.push_back(rect);
        for (const ViewLabel& label : cellLabels)
            labels.push_back(label.text.text());
    }
    void paintItem(QPainter& painter, const QRectF& rect, const Item& state, const EventInstance* occurrence) override
    {
        paintedEvents.push_back(state.eventId);
        BasicRenderer::paintItem(painter, rect, state, occurrence);
    }
};

// Fixed colours keep the pixel checks independent of the desktop's palette.
QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    palette.setColor(QPalette::AlternateBase, QColor(0, 200, 0));
    return palette;
}

ViewLabel label(const QString& text, QPoint cell)
{
    ViewLabel l;
    l.text = QStaticText(text);
    l.cell = cell;
    return l;
}

// Two day columns 100 pixels wide, one pixel a minute, over 100 minutes.
class Renderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cell coordinates become pixels: column 1, minute 10 lands at (100, 10).
        transform->setTransform(QTransform::fromScale(100.0, 1.0));
        renderer.viewTransform = transform;
        renderer.setPalette(testPalette());
        cache.reset(ItemLayout{QSize(2, 100), Qt::Vertical, 2});
        image.fill(Qt::white);
    }

    // Puts one item in the cache and returns it, or null when addItem reports failure. The event
    // starts in the first hour of its day, so from must stay below 60 to give a valid QTime. The
    // length is in minutes and becomes seconds for the instance.
    Item* add(int column, int from, int length, int eventId)
    {
        instances.emplace_back(QDateTime(QDate(2026, 3, 2).addDays(column), QTime(0, from), Qt::UTC),
                               std::int64_t(length) * 60, std::uint32_t(eventId), QDate());
        auto item = std::make_unique<Item>();
        item->start = QPoint(column, from);
        item->length = length;
        item->instance = &instances.back();
        item->eventId = eventId;
        Item* raw = item.get();
        return cache.addItem(item) ? raw : nullptr;
    }

    void paintItems()
    {
        // The painter is local, so painting has ended before a test reads pixels.
        QPainter painter(&image);
        renderer.paintItems(painter, cache, QRectF(0, 0, 200, 100));
    }

    // Items point into this container: a deque keeps its elements in place when it grows at the
    // end, where a vector could move them. Declared before the cache, it is also destroyed after
    // it.
    std::deque<EventInstance> instances;
    std::shared_ptr<ViewTransform> transform = std::make_shared<ViewTransform>();
    RecordingRenderer renderer;
    ItemCache cache;
    // The 20 rows below the 100-minute body show whether something is painted past its edge.
    QImage image{200, 120, QImage::Format_ARGB32};
};

TEST_F(Renderer, SelectedItemsAreOpaqueAndOthersTranslucent)
{
    add(0, 10, 50, 1)->selected = true;
    add(1, 10, 50, 2);
    paintItems();
    EXPECT_EQ(image.pixelColor(50, 35), QColor(0, 0, 200));
    const QColor blended = image.pixelColor(150, 35);
    // Highlight at alpha 150 over white.
    EXPECT_NEAR(blended.red(), 105, 2);
    // Alpha 150 leaves 105/255 of the white: red and green come to 255 - 150 = 105, blue to 105 +
    // 200 * 150 / 255, about 223. The tolerance of 2 takes up rounding.
    EXPECT_NEAR(blended.green(), 105, 2);
    EXPECT_NEAR(blended.blue(), 223, 2);
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::white)) << "nothing above the item";
    EXPECT_EQ(image.pixelColor(0, 35), QColor(Qt::white)) << "padding beside the item";
}

TEST_F(Renderer, SlotsBeyondTheOverlapCountAreNotPainted)
{
    add(0, 10, 50, 1);
    // The items cover minutes 10 to 60 and 20 to 70, so the second has to go beside the first, in
    // slot 1.
    Item* second = add(0, 20, 50, 2);
    ASSERT_EQ(second->overlapSlot, 1);
    paintItems();
    EXPECT_EQ(renderer.paintedEvents, (std::vector<int>{1, 2}));
    // The two slots share the column.
    EXPECT_EQ(image.pixelColor(75, 40).blue(), image.pixelColor(25, 40).blue());

    renderer.paintedEvents.clear();
    transform->setLaneLimit(1);
    paintItems();
    EXPECT_EQ(renderer.paintedEvents, (std::vector<int>{1}));

    renderer.paintedEvents.clear();
    transform->clearLaneLimit();
    // Slot 2 is set by hand: two overlapping items have only the slots 0 and 1, so this item has
    // no place in the column and is left out even with no lane limit.
    second->overlapSlot = 2;
    paintItems();
    EXPECT_EQ(renderer.paintedEvents, (std::vector<int>{1}));
}

TEST_F(Renderer, OnlyKnownMarkerKindsOfTheTwoLayersArePainted)
{
    ViewBackground background;
    for (const int kind : {0, 1, 2, 3, 4, 5, 6, 7, 99, 100, 142})
        background.cellMarkers.push_back(CellMarker{QPoint(0, 0), QPoint(0, 10), kind, CellMarker::BelowGrid});
    background.cellMarkers.push_back(CellMarker{QPoint(1, 0), QPoint(1, 10), 4, CellMarker::AboveGrid});
    background.cellMarkers.push_back(CellMarker{QPoint(1, 0), QPoint(1, 10), 0, 2});
    background.cellMarkers.push_back(CellMarker{QPoint(5, 0), QPoint(5, 10), 0, CellMarker::BelowGrid}); // off the body
    QPainter painter(&image);
    renderer.paintViewBackground(painter, background, QRectF(0, 0, 200, 100));
    // Kinds 7 and 99 are missing, 100 and 142 reach the custom hook, and the 4 at the end is the
    // marker above the grid, painted after those below it. The marker with layer 2 belongs to
    // neither pass.
    EXPECT_EQ(renderer.markerKinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 100, 142, 4}));
}

TEST_F(Renderer, GridLinesOnTheFarEdgeAndOnePixelBeyondAreDrawn)
{
    transform->setTransform(QTransform());
    ViewBackground background;
    background.horizontalLines = {50, 100, 101, 102};
    background.verticalLines = {-1, 100};
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        renderer.paintViewBackground(painter, background, QRectF(0, 0, 100, 100));
    }
    std::vector<double> ys;
    for (const QLineF& line : renderer.majorLines) {
        if (line.y1() == line.y2())
            ys.push_back(line.y1());
    }
    EXPECT_EQ(ys, (std::vector<double>{50, 100, 101}));
    // Three horizontal lines and the vertical one at 100; the vertical line at -1 lies before the
    // near edge and is dropped.
    EXPECT_EQ(renderer.majorLines.size(), 4u);
    EXPECT_EQ(image.pixelColor(50, 101), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 102), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::black));
}

TEST_F(Renderer, LabelsAnchoredOutsideTheRectangleAreSkipped)
{
    ViewBackground background;
    background.labels = {label("inside", QPoint(1, 0)), label("outside", QPoint(5, 0))};
    QPainter painter(&image);
    renderer.paintViewBackground(painter, background, QRectF(0, 0, 200, 100));
    EXPECT_EQ(renderer.labels, (std::vector<QString>{"inside"}));
}

TEST_F(Renderer, AHeaderOfOneCellFillsTheBandWithoutSeparator)
{
    ViewHeader header(Qt::Horizontal);
    header.setSize(20);
    header.addCell({0, {label("Mon", QPoint())}, false});
    QPainter painter(&image);
    renderer.paintHeader(painter, header, QRectF(0, 0, 200, 100));
    EXPECT_EQ(renderer.separators, 0);
    ASSERT_EQ(renderer.headerCells.size(), 1u);
    EXPECT_EQ(renderer.headerCells[0], QRectF(0, 0, 200, 20));
    EXPECT_EQ(renderer.labels, (std::vector<QString>{"Mon"}));

    header.addCell({1, {label("Tue", QPoint())}, false});
    renderer.headerCells.clear();
    renderer.paintHeader(painter, header, QRectF(0, 0, 200, 100));
    // The counter was 0 after the first paint and is not cleared, so 1 is the count for this paint
    // alone.
    EXPECT_EQ(renderer.separators, 1);
    ASSERT_EQ(renderer.headerCells.size(), 2u);
    EXPECT_EQ(renderer.headerCells[0], QRectF(0, 0, 100, 20));
    EXPECT_EQ(renderer.headerCells[1], QRectF(100, 0, 100, 20));
}

TEST(BackgroundLines, EvenStepsBelowTheLimitAndHeaderCells)
{
    ViewBackground background;
    Scheduling::addHorizontalLines(background, 5, 1);
    EXPECT_EQ(background.horizontalLines, (std::vector<int>{1, 2, 3, 4}));
    // The first number is the limit, the second the step. A step of 5 or 7 gives no line below 5,
    // and a step of 0 counts as 1.
    Scheduling::addHorizontalLines(background, 5, 5);
    Scheduling::addVerticalLines(background, 5, 7);
    Scheduling::addVerticalLines(background, 7, 0);
    EXPECT_EQ(background.horizontalLines.size(), 4u);
    EXPECT_EQ(background.verticalLines, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    ViewHeader header(Qt::Vertical);
    header.addCell({60, {}, false});
    header.addCell({90, {}, true});
    Scheduling::addHeaderCellLines(background, header);
    // The cells of a vertical header give horizontal lines; the one with its flag set, at 90, goes
    // to the minor lines instead of the major ones.
    EXPECT_EQ(background.horizontalLines.back(), 60);
    EXPECT_EQ(background.minorHorizontalLines, (std::vector<int>{90}));
}

} // namespace ScheduleRendererTestFile
