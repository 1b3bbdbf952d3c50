// The timeline editor's widgets over the running application's services
// (offscreen): the row renderer painting into an image, the element area
// under mouse input, the row headers and their cached picture, the ruler's
// intervals, handles and scrubbing, the whole editor's scroll bar and wheel,
// and the timing panel over the element editor's time model.

#include "appengine/services/vesko_preferences.h"
#include "application/contrast_measure.h"
#include "application/test_timeline_el_editor.h"
#include "application/timeline_editor_project.h"
#include "editor/time_position_mapper.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "property_models/timeline_element_time_model.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_time_widget.h"
#include "widgets/scene/timeline/timeline_row_renderer.h"
#include "widgets/scene/timeline/timeline_rows_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUndoStack>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace TimelineEditorWidgetsTestFile {

using namespace std::chrono_literals;

// Rows as the test names them; every element shows a red square as its icon.
class PaintedRows : public TimelineRowModel
{
public:
    std::vector<std::uint64_t> keys;

protected:
    std::vector<std::uint64_t> rows() const override { return keys; }
    QIcon createElementIcon(std::uint32_t) override
    {
        // One solid colour keeps its value when the icon is scaled down to the row, so a test can
        // check single pixels.
        QPixmap red(64, 64);
        red.fill(Qt::red);
        return QIcon(red);
    }
    QString createElementName(std::uint32_t) override { return QStringLiteral("Evening"); }
};

// Opens the timeline scene before each test, so that the engine's element editor, row model and
// timescale work on it. Renderer tests paint into images with row models of their own; widget
// tests call buildEditor first, then set the time range and send events. The editor built here
// shares the engine's services with the main window, so a selection or time range set through a
// service reaches both.
class TimelineEditorWidgets : public AppTest::TimelineEditorProject
{
protected:
    void SetUp() override
    {
        TimelineEditorProject::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(scenes().activate(sceneId));
        settle();
    }
    void TearDown() override
    {
        // The editor goes first, because it was built over pointers and references to services
        // that must outlive it. The scene is then closed before the base fixture takes the project
        // down.
        editor.reset();
        // A base SetUp that failed early can leave no engine, and TearDown runs all the same.
        if (engine)
            scenes().clearCurrentScene();
        TimelineEditorProject::TearDown();
    }
    // A whole timeline editor of its own over the engine's services.
    void buildEditor(QSize size = QSize(1300, 400))
    {
        TimelineContextWidget::Sources sources{&scenes(), &engine->timeCursor(), &engine->timelineElementPainter(),
                                               &engine->spaceMetaData(), &engine->spaceGroupCache()};
        editor = std::make_unique<TimelineContextWidget>(sources, elements());
        editor->resize(size);
        editor->show();
        // A failed ASSERT leaves this helper but not the calling test, which would go on with an
        // editor that is not exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        settle();
    }
    // Valid after buildEditor only, as are the helpers that use it.
    TimelineWidget* area() const { return editor->elementArea(); }
    // On the project space's row.
    QPoint at(std::int64_t time) const
    {
        // The x is taken from the mapper at the time of the call, so set the time range before
        // asking for a point. The y is 15 px into the row, about the middle of its 31 px, and
        // takes no vertical scrolling into account.
        const std::size_t rowIndex = rows().rowIndexOf(projectRow).value_or(0);
        return QPoint(area()->mapper().timeToPos(time), int(rowIndex) * area()->rowHeight() + 15);
    }
    TimeCursor& cursor() const { return engine->timeCursor(); }

    // Null until a test calls buildEditor.
    std::unique_ptr<TimelineContextWidget> editor;
};

// ---- row renderer ----

TEST_F(TimelineEditorWidgets, TheRendererFadesAnElementBegunBeforeTheWindowAndDropsIconsThatDoNotFit)
{
    PaintedRows model;
    model.keys = {projectRow};
    model.setTimeline(std::int32_t(timelineId));
    const std::uint32_t early = place(projectRow, 0, 3000);
    place(projectRow, 5000, 7000);
    place(projectRow, 8000, 8200);
    place(projectRow, 20000, 21000);
    place(projectRow, 30000, 31000);
    // The commands call back to the engine's row model and not to this one, so the timeline is set
    // again to take in the elements just placed.
    model.setTimeline(std::int32_t(timelineId));
    // The renderer needs just a selection to ask, so the editor is given a command handler that
    // refuses whatever it gets.
    AppTest::TestTimelineElEditor selection(&model, [](std::unique_ptr<TimelineElCommand>) { return false; });
    TimePositionMapper mapper;
    // 10000 ms on 1000 px is 10 ms a pixel: the elements lie at 0 to 200 (cut at the window's
    // start), 400 to 600 and 700 to 720, and the last two are past the right edge.
    mapper.setTimeRange(1000, 11000);
    mapper.setPosRange(0, 1000);

    QImage image(1000, 31, QImage::Format_ARGB32);
    image.fill(Qt::white);
    std::size_t walked = 0;
    {
        QPainter painter(&image);
        TimelineRowRenderer renderer(model, mapper, selection, 0, 31);
        // The boundaries after 1000 are 3000, 5000, 7000, 8000, 8200 and 20000. The last is past
        // 11000 and ends the walk, so the later elements cost nothing.
        walked = renderer.render(painter, *model.rowBoundaries(projectRow));
        EXPECT_EQ(painter.opacity(), 1.0) << "the painter is given back as it came";
    }
    // From the first boundary after the start to the first past the end.
    EXPECT_EQ(walked, 6u);
    // The element begun at 0 is drawn from x = 0 with its icon at half opacity.
    const QColor faded = image.pixelColor(14, 15);
    // Red at half opacity over white keeps red at 255 and brings green to about 127; the tolerance
    // of 3 allows for rounding.
    EXPECT_EQ(faded.red(), 255);
    EXPECT_NEAR(faded.green(), 127, 3);
    EXPECT_EQ(image.pixelColor(0, 15), QGuiApplication::palette().color(QPalette::WindowText)) << "its left edge";
    EXPECT_EQ(image.pixelColor(414, 15), QColor(Qt::red)) << "a whole element's icon is opaque";
    EXPECT_EQ(image.pixelColor(712, 15), QColor(Qt::white)) << "20 px are too narrow for a 25 px icon";
    EXPECT_FALSE(selection.isSelected(early));

    // A selected element is filled with Highlight.
    selection.select(early, TimelineElEditor::Select);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TimelineRowRenderer(model, mapper, selection, 0, 31).render(painter, *model.rowBoundaries(projectRow));
    }
    // x = 100 is the middle of the 200 px drawn and y = 28 lies just above the bottom outline,
    // away from the icon, so the fill itself is read.
    EXPECT_EQ(image.pixelColor(100, 28), QGuiApplication::palette().color(QPalette::Highlight));
}

// Rows without icons or names: only fills and outlines are drawn.
class PlainRows : public TimelineRowModel
{
public:
    std::vector<std::uint64_t> keys;

protected:
    std::vector<std::uint64_t> rows() const override { return keys; }
};

// What the renderer draws for one element, drawn the plain way: the
// selection fill and the outline stroked on the same rectangle, element by
// element in time order.
void strokeElement(QPainter& painter, const QRect& rect, bool selected)
{
    // The half pixel puts the 1 px pen on whole pixel rows: for a rectangle from y = 1 with height
    // 30 the lines run at 1.5 and 30.5, which fill rows 1 and 30. The sides stay on whole x
    // values, so touching elements share a column and the one drawn later decides its colour. An
    // empty brush leaves the background of an unselected element as it is.
    const QPalette palette = QGuiApplication::palette();
    painter.setPen(QPen(palette.brush(QPalette::WindowText), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(selected ? palette.brush(QPalette::Highlight) : QBrush());
    painter.drawRect(QRectF(rect.x(), rect.y() + 0.5, rect.width(), rect.height() - 1.0));
}

// Where two images of one size first differ, row by row; (-1, -1) when nowhere.
QPoint firstDifference(const QImage& a, const QImage& b)
{
    // Loops over the size of the first image, so the second must be at least as large. A position,
    // unlike a plain yes or no, shows in the failure message where to look.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

// Compares the renderer with a plain reference drawing, pixel by pixel. Any change in how the
// renderer groups or orders its drawing must still give the picture of elements stroked one after
// another.
TEST_F(TimelineEditorWidgets, TheRendererDrawsThePixelsOfEachElementStrokedByItself)
{
    PlainRows model;
    model.keys = {projectRow};
    // At 100 ms a pixel from 1000 ms: an element begun before the window,
    // widths of 1 to 12 px, touching pairs and runs, gaps of 1 px, and one
    // running past the window's end.
    struct Span
    {
        std::int32_t start;
        std::int32_t end;
        bool selected;
    };
    // Neighbours with the same and with different selection both occur, as touching fills and
    // shared edges are where grouped drawing could differ. At this scale 1500 to 1600 is 1 px wide
    // and 3100 to 4300 is 12 px.
    const std::vector<Span> spans = {{0, 1500, true},     {1500, 1600, false}, {1700, 1900, true},
                                     {1900, 2100, true},  {2100, 2400, false}, {2500, 2600, true},
                                     {2700, 3000, false}, {3100, 4300, true},  {4400, 4500, false},
                                     {4500, 4600, false}, {4600, 4700, true},  {4800, 5500, false},
                                     {5700, 59500, true}};
    std::vector<std::uint32_t> ids;
    for (const Span& span : spans)
        ids.push_back(place(projectRow, span.start, span.end));
    model.setTimeline(std::int32_t(timelineId));
    AppTest::TestTimelineElEditor selection(&model, [](std::unique_ptr<TimelineElCommand>) { return false; });
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // Checks that the elements were stored as asked, so that a placement changed on the way in
        // is not taken for a drawing error.
        ASSERT_EQ(span(ids[i]), std::make_pair(std::int64_t(spans[i].start), std::int64_t(spans[i].end)));
        if (spans[i].selected)
            selection.select(ids[i], TimelineElEditor::Select);
    }
    TimePositionMapper mapper;
    // 58000 ms on 580 px gives the 100 ms a pixel. The last element ends at 59500, past the
    // window.
    mapper.setTimeRange(1000, 59000);
    mapper.setPosRange(0, 580);

    // The second round moves the painter 7 px to the right: the renderer must follow the painter's
    // transform and not count on columns starting at the image's edge. The image is 600 px wide to
    // leave room for this.
    for (const int shift : {0, 7}) {
        SCOPED_TRACE(shift);
        QImage drawn(600, 70, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        // Copied while still blank, so both drawings start from the same white; painting into one
        // detaches it from the other.
        QImage expected = drawn;
        {
            QPainter painter(&drawn);
            painter.translate(shift, 0);
            TimelineRowRenderer renderer(model, mapper, selection, 0, 31);
            renderer.render(painter, *model.rowBoundaries(projectRow));
            // The same renderer on the next row.
            renderer.setTop(31);
            // A second row through the same renderer shows whether anything gathered for the first
            // row was left behind.
            renderer.render(painter, *model.rowBoundaries(projectRow));
        }
        {
            QPainter painter(&expected);
            painter.translate(shift, 0);
            for (const int top : {0, 31})
                for (const Span& span : spans) {
                    // The start is held to the window's start, as in the renderer: the element
                    // from 0 to 1500 is drawn from 1000, which is x = 0 to x = 5.
                    const int x = mapper.timeToPos(std::max<std::int64_t>(span.start, mapper.t0()));
                    const int next = mapper.timeToPos(span.end);
                    strokeElement(painter, QRect(x, top + 1, next - x, 30), span.selected);
                }
        }
        EXPECT_EQ(firstDifference(drawn, expected), QPoint(-1, -1));
    }
}

// A selected scene's name on the timeline reads on the selection's fill at
// 4.5:1 in both themes; the window's near-black read at 3.8:1 on the light
// theme's accent.
TEST_F(TimelineEditorWidgets, TheNameOfASelectedSceneReadsOnTheSelectionInBothThemes)
{
    PaintedRows model;
    model.keys = {projectRow};
    const std::uint32_t scene = place(projectRow, 1000, 9000, TimelineElScene);
    model.setTimeline(std::int32_t(timelineId));
    // Makes sure that the model has the element as a scene, since the test is about how a scene's
    // name is drawn.
    ASSERT_EQ(model.element(scene).getType(), TimelineElScene);
    AppTest::TestTimelineElEditor selection(&model, [](std::unique_ptr<TimelineElCommand>) { return false; });
    selection.select(scene, TimelineElEditor::Select);
    TimePositionMapper mapper;
    mapper.setTimeRange(0, 10000);
    // 25 ms a pixel puts the element at x = 40 to 360, which leaves room for the 120 px wide area
    // measured below.
    mapper.setPosRange(0, 400);
    // Failures are gathered and compared with an empty list at the end, so one run reports both
    // themes with their colours and ratios.
    std::vector<std::string> found;
    for (const char* theme : {"light", "dark"}) {
        engine->services().preferences().setValue(VeskoPreferences::Theme, QString::fromLatin1(theme));
        // The events are processed before any colour is read, so that the image's background and
        // the expected colours come from the new theme's palette.
        QCoreApplication::processEvents();
        QImage image(400, 31, QImage::Format_RGB32);
        image.fill(QGuiApplication::palette().color(QPalette::Base));
        {
            QPainter painter(&image);
            TimelineRowRenderer(model, mapper, selection, 0, 31).render(painter, *model.rowBoundaries(projectRow));
        }
        // Where the name is written, inside the element's outline.
        const AppTest::ContrastMeasure::Inks inks =
            AppTest::ContrastMeasure::dominantInks(image, QRect(mapper.timeToPos(1000) + 2, 4, 120, 24));
        EXPECT_EQ(inks.background, QGuiApplication::palette().color(QPalette::Highlight)) << theme;
        // An ink that is not valid means that no name was found at all, which counts as a failure
        // like a ratio that is too low.
        if (!inks.ink.isValid() || inks.ratio < AppTest::ContrastMeasure::TextRatio)
            found.push_back(std::string(theme) + ": " + inks.ink.name().toStdString() + " on "
                            + inks.background.name().toStdString() + " "
                            + QString::number(inks.ratio, 'f', 2).toStdString());
    }
    engine->services().preferences().setValue(VeskoPreferences::Theme, QStringLiteral("dark"));
    EXPECT_EQ(found, std::vector<std::string>());
}

TEST_F(TimelineEditorWidgets, TheRendererPaintsNothingForARowWithoutBoundariesAfterTheStart)
{
    PaintedRows model;
    model.keys = {projectRow};
    place(projectRow, 1000, 2000);
    model.setTimeline(std::int32_t(timelineId));
    AppTest::TestTimelineElEditor selection(&model, [](std::unique_ptr<TimelineElCommand>) { return false; });
    TimePositionMapper mapper;
    // The element's boundaries, 1000 and 2000, both lie before the window, so the walk finds none
    // after its start and must end at once with 0.
    mapper.setTimeRange(40000, 50000);
    mapper.setPosRange(0, 500);
    QImage image(500, 31, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Keeps the pixels from before the painting; the copy detaches as soon as the painter writes
    // to the other image.
    QImage untouched = image;
    {
        QPainter painter(&image);
        EXPECT_EQ(TimelineRowRenderer(model, mapper, selection, 0, 31).render(painter, *model.rowBoundaries(projectRow)),
                  0u);
    }
    EXPECT_EQ(image, untouched);
}

TEST_F(TimelineEditorWidgets, TheRendererDrawsFromTheComputedPositionWhenTheColumnsStartPastZero)
{
    PaintedRows model;
    model.keys = {projectRow};
    place(projectRow, 0, 3000);
    model.setTimeline(std::int32_t(timelineId));
    AppTest::TestTimelineElEditor selection(&model, [](std::unique_ptr<TimelineElCommand>) { return false; });
    TimePositionMapper mapper;
    mapper.setTimeRange(1000, 11000);
    // The scale is again 10 ms a pixel but the columns start at 10: the window's start lies at x =
    // 10 and the element's end at 10 + (3000 - 1000) / 10 = 210. Column 5 is left of the window
    // and must stay white.
    mapper.setPosRange(10, 1010);
    QImage image(1010, 31, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The running x (0) and the window start's column (10) differ: no
        // assertion ends the program, the element starts at column 10.
        QPainter painter(&image);
        EXPECT_EQ(TimelineRowRenderer(model, mapper, selection, 0, 31).render(painter, *model.rowBoundaries(projectRow)),
                  1u);
    }
    EXPECT_EQ(image.pixelColor(10, 15), QGuiApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(image.pixelColor(5, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(210, 15), QGuiApplication::palette().color(QPalette::WindowText)) << "its end";
}

// ---- element area ----

TEST_F(TimelineEditorWidgets, APressBelowTheLastRowChangesNothing)
{
    const std::uint32_t element = place(projectRow, 2000, 4000);
    buildEditor();
    timescale().setRange(0ms, 10000ms);
    elements().select(element, TimelineElEditor::Select);
    // A time that is neither the element's start nor the time under the pointer, so that any
    // change of the cursor shows.
    cursor().setTime(1234ms, TimeCursor::Playhead);
    const int below = int(rows().rowCount()) * area()->rowHeight() + 5;
    // Without room below the rows the point would lie outside the widget and the test would prove
    // nothing.
    ASSERT_LT(below, area()->height());
    press(area(), QPoint(at(3000).x(), below));
    release(area(), QPoint(at(3000).x(), below));
    press(area(), QPoint(at(3000).x(), below), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(cursor().time(), std::optional(1234ms));
    EXPECT_TRUE(elements().isSelected(element));
}

// A Control press on a selected element may begin a click that removes it or a drag that moves the
// selection. The area therefore holds the change back: a release without a drag carries it out,
// and a drag drops it.
TEST_F(TimelineEditorWidgets, ControlClickOnASelectedElementRemovesItOnReleaseButADragMovesTheWholeSelection)
{
    const std::uint32_t first = place(projectRow, 2000, 4000);
    const std::uint32_t second = place(projectRow, 5000, 6000);
    buildEditor();
    timescale().setRange(0ms, 10000ms);
    elements().select(first, TimelineElEditor::Select);
    elements().select(second, TimelineElEditor::Select);

    // The move gives the area its hover hit, on which the waiting for the release depends.
    hoverAt(area(), at(3000));
    ASSERT_TRUE(area()->hoverHit());
    press(area(), at(3000), Qt::ControlModifier);
    EXPECT_TRUE(elements().isSelected(first)) << "not before the release";
    release(area(), at(3000), Qt::ControlModifier);
    EXPECT_FALSE(elements().isSelected(first));
    EXPECT_TRUE(elements().isSelected(second));

    // Both selected again: a Control drag of one moves both by 1 s.
    elements().select(first, TimelineElEditor::Select);
    hoverAt(area(), at(3000));
    press(area(), at(3000), Qt::ControlModifier);
    // The first move starts the drag and drops the held back change; the second brings the pointer
    // to 4000. From the press at 3000 that is 1000 ms, so 2000 to 4000 becomes 3000 to 5000 and
    // 5000 to 6000 becomes 6000 to 7000.
    dragTo(area(), at(3500), Qt::ControlModifier);
    EXPECT_TRUE(elements().isDragging());
    EXPECT_FALSE(area()->hasPendingSelection());
    dragTo(area(), at(4000), Qt::ControlModifier);
    release(area(), at(4000), Qt::ControlModifier);
    EXPECT_EQ(span(first), std::make_pair(std::int64_t(3000), std::int64_t(5000)));
    EXPECT_EQ(span(second), std::make_pair(std::int64_t(6000), std::int64_t(7000)));
    EXPECT_TRUE(elements().isSelected(first) && elements().isSelected(second));
    EXPECT_FALSE(cursor().timeType() == TimeCursor::Pointer) << "the release clears the pointer's time";
}

// Whether the area already has a hover hit at the press decides when the selection changes. With
// one, the click waits for the release, as it may still become a drag; without one, the press
// selects straight away.
TEST_F(TimelineEditorWidgets, AClickOnAnUnselectedElementSelectsAtOnceWithoutAHoverHitAndOnReleaseWithOne)
{
    const std::uint32_t first = place(projectRow, 2000, 4000);
    const std::uint32_t second = place(projectRow, 5000, 7000);
    buildEditor();
    timescale().setRange(0ms, 10000ms);

    // No move before the press: no hover hit.
    ASSERT_FALSE(area()->hoverHit());
    press(area(), at(3000));
    EXPECT_TRUE(elements().isSelected(first)) << "at once";
    release(area(), at(3000));
    EXPECT_TRUE(elements().isSelected(first));

    // This move supplies the hover hit that the first press did not have.
    hoverAt(area(), at(6000));
    ASSERT_TRUE(area()->hoverHit());
    press(area(), at(6000));
    EXPECT_FALSE(elements().isSelected(second)) << "waits for the release";
    EXPECT_TRUE(elements().isSelected(first));
    release(area(), at(6000));
    EXPECT_TRUE(elements().isSelected(second));
    EXPECT_FALSE(elements().isSelected(first)) << "a plain click selects only this one";
    EXPECT_EQ(cursor().time(), std::optional(5000ms)) << "the cursor follows the selection's start";
}

TEST_F(TimelineEditorWidgets, ControlWheelZoomsAboutThePointerAndAPlainWheelGoesToTheParent)
{
    buildEditor();
    timescale().setRange(0ms, 10000ms);
    // A delta of 120 is one notch of a usual wheel. The zoom must narrow the window and still keep
    // the pointer's time, 5000, inside it.
    EXPECT_TRUE(wheel(area(), at(5000), QPoint(0, 120), Qt::ControlModifier));
    EXPECT_LT(timescale().end() - timescale().start(), 10000ms);
    EXPECT_LT(timescale().start(), 5000ms);
    EXPECT_GT(timescale().end(), 5000ms);
    const auto start = timescale().start();
    // Without Control the area must leave the event unaccepted and the time range alone, so that a
    // parent can scroll with it.
    EXPECT_FALSE(wheel(area(), at(5000), QPoint(0, 120)));
    EXPECT_EQ(timescale().start(), start);
}

TEST_F(TimelineEditorWidgets, EscapeDuringADragCommitsNothingAndPutsTheCursorOnTheSelection)
{
    const std::uint32_t element = place(projectRow, 2000, 4000);
    buildEditor();
    timescale().setRange(0ms, 10000ms);
    hoverAt(area(), at(3000));
    press(area(), at(3000));
    // The pointer goes from 3000 to 5000 in two moves; a committed drag would have put the element
    // 2000 ms later, at 4000 to 6000.
    dragTo(area(), at(3500));
    dragTo(area(), at(5000));
    ASSERT_TRUE(elements().isDragging());
    QTest::keyClick(area(), Qt::Key_Escape);
    EXPECT_FALSE(elements().isDragging());
    // The release still arrives after Escape and must not commit the drag that was given up. The
    // cursor at 2000 is the element's unchanged start.
    release(area(), at(5000));
    EXPECT_EQ(span(element), std::make_pair(std::int64_t(2000), std::int64_t(4000)));
    EXPECT_EQ(cursor().time(), std::optional(2000ms));
}

// ---- row headers ----

TEST_F(TimelineEditorWidgets, HeadersIndentSixPixelsALevelAndLeaveOtherRowsBlank)
{
    PaintedRows model;
    const std::uint64_t fixtureRow = FixOrGroupKey::makeFixture(7).toUInt64();
    const std::uint64_t deletedSpace = VeskoTimelineRowModel::spaceRowKey(29);
    // The order of the keys is the order of the rows, so the fixture and the deleted space are
    // rows 3 and 4, which are checked below.
    model.keys = {projectRow, VeskoTimelineRowModel::spaceRowKey(hall), VeskoTimelineRowModel::spaceRowKey(room),
                  fixtureRow, deletedSpace};
    model.setTimeline(std::int32_t(timelineId));
    TimelineRowsWidget headers(model, engine->spaceMetaData(), engine->spaceGroupCache(), 31);
    EXPECT_EQ(headers.indentOf(projectRow), 0) << "the project space is the top level";
    EXPECT_EQ(headers.indentOf(VeskoTimelineRowModel::spaceRowKey(hall)), 6);
    EXPECT_EQ(headers.indentOf(VeskoTimelineRowModel::spaceRowKey(room)), 12);
    headers.resize(200, 5 * 31);
    const QImage picture = headers.renderRows(1.0).toImage();
    // An ASSERT, because the pixel reads below need a picture of at least this size.
    ASSERT_EQ(picture.size(), QSize(200, 5 * 31));
    const QColor window = headers.palette().color(QPalette::Window);
    for (int row : {3, 4}) {
        const QRect area(0, row * 31 + 1, 200, 29);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_EQ(picture.pixelColor(x, y), window) << "row " << row << " at " << x << "," << y;
    }
    // The named rows show more than the background.
    int coloured = 0;
    // Counts the pixels along the middle of the first row that differ from the background. More
    // than 10 are asked for, so that a stray pixel does not pass for a name.
    for (int x = 0; x < 200; ++x)
        coloured += picture.pixelColor(x, 15) != window;
    EXPECT_GT(coloured, 10);
}

TEST_F(TimelineEditorWidgets, TheHeaderPictureIsReusedUntilRowsThemeOrWidthChange)
{
    buildEditor();
    TimelineRowsWidget* headers = editor->rowHeaders();
    // repaint paints at once, where update would only post a request, so the cached picture is up
    // to date when its key is read. An equal cacheKey means that the pixmap was neither replaced
    // nor altered.
    headers->repaint();
    ASSERT_FALSE(headers->cache().isNull());
    const qint64 first = headers->cache().cacheKey();
    headers->setVerticalOffset(10);
    headers->repaint();
    EXPECT_EQ(headers->cache().cacheKey(), first) << "scrolling";
    headers->resize(headers->width(), headers->height() + 20);
    headers->repaint();
    EXPECT_EQ(headers->cache().cacheKey(), first) << "a new height alone";
    headers->resize(headers->width() + 20, headers->height());
    headers->repaint();
    const qint64 wider = headers->cache().cacheKey();
    EXPECT_NE(wider, first) << "a new width";
    // The event alone, with no actual change of style, must make the headers draw their picture
    // again.
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(headers, &styleChange);
    headers->repaint();
    EXPECT_NE(headers->cache().cacheKey(), wider) << "a theme change";
    const qint64 themed = headers->cache().cacheKey();
    // Setting the same timeline again counts as new rows, even though the rows themselves are the
    // same.
    rows().setTimeline(std::int32_t(timelineId));
    headers->repaint();
    EXPECT_NE(headers->cache().cacheKey(), themed) << "new rows";
}

TEST_F(TimelineEditorWidgets, AtPixelRatioTwoTheHeaderPictureHasTwiceThePixelsAndTheSameSize)
{
    buildEditor();
    TimelineRowsWidget* headers = editor->rowHeaders();
    const QPixmap sharp = headers->renderRows(2.0);
    const int height = int(rows().rowCount()) * 31;
    // An empty picture would meet the size checks below without showing anything.
    ASSERT_GT(height, 0);
    EXPECT_EQ(sharp.size(), QSize(headers->width() * 2, height * 2));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize().toSize(), QSize(headers->width(), height));
}

// ---- ruler ----

TEST(TimescaleRuler, LabelsFollowTheIntervalTable)
{
    struct Case
    {
        std::int64_t span;
        double labelWidth;
        double width;
        std::int64_t label;
        std::int64_t tick;
    };
    // The span times the label width over the width is the time that one label covers, and the
    // expected label is the next step that is large enough. For 10000 ms, 80 px and 1000 px that
    // is 800 ms, so 1000; for a day on 200 px it is 34560000 ms, so 43200000.
    const Case cases[] = {
        {1000, 80, 1000, 100, 100},        {10000, 80, 1000, 1000, 200},     {60000, 80, 1000, 5000, 1000},
        {600000, 80, 1000, 60000, 10000},  {3600000, 80, 1000, 300000, 60000}, {86400000, 80, 1000, 7200000, 3600000},
        {86400000, 80, 200, 43200000, 10800000},
    };
    for (const Case& c : cases) {
        const TimescaleWidget::Interval* interval = TimescaleWidget::intervalFor(c.span, c.labelWidth, c.width);
        // An ASSERT, because the interval is read through the pointer next.
        ASSERT_NE(interval, nullptr) << c.span;
        EXPECT_EQ(interval->label, c.label) << c.span;
        EXPECT_EQ(interval->tick, c.tick) << c.span;
    }
    // A day on 10 px would need labels 691200000 ms apart, far more than the largest step, so
    // there is no interval and callers must expect null.
    EXPECT_EQ(TimescaleWidget::intervalFor(86400000, 80, 10), nullptr) << "more than 12 hours a label";
    EXPECT_EQ(std::size(TimescaleWidget::Intervals), 18u);
}

TEST_F(TimelineEditorWidgets, ALabelCutByTheEdgeIsLeftOutButItsLongTickIsDrawn)
{
    TimescaleWidget ruler(timescale(), elements(), cursor());
    ruler.resize(1000, ruler.sizeHint().height());
    const TimescaleWidget::Interval* interval = TimescaleWidget::intervalFor(10000, ruler.labelWidth(), 1000);
    ASSERT_NE(interval, nullptr);
    const std::int64_t label = interval->label;
    // The first label falls at x = 4, cut by the left edge.
    timescale().setRange(std::chrono::milliseconds(label - 35), std::chrono::milliseconds(label - 35 + 10000));
    // The ruler shows 10 ms a pixel, so 35 ms after the window's start is 3.5 px. This pins the
    // column that the pixel checks below read.
    ASSERT_EQ(int(ruler.rulerX(label)), 4);
    const int next = int(ruler.rulerX(2 * label));
    QImage picture(ruler.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    ruler.render(&picture);
    const QColor text = ruler.palette().color(QPalette::Text);
    const int h = ruler.height();
    // Only the cut label's tick, 5 px long.
    EXPECT_EQ(picture.pixelColor(4, h - 5), text);
    EXPECT_EQ(picture.pixelColor(4, h - 1), text);
    // Counts pixels that are neither transparent nor of the colour at x = 60, which is taken as
    // the ruler's background. The lines run from below the overview to above the ticks, which fill
    // the last five lines, so that the ink found belongs to labels.
    const auto inkIn = [&](int x0, int x1) {
        int ink = 0;
        for (int y = TimescaleWidget::OverviewHeight; y < h - 6; ++y)
            for (int x = x0; x <= x1; ++x)
                ink += picture.pixelColor(x, y).alpha() > 0 && picture.pixelColor(x, y) != picture.pixelColor(60, h - 8);
        return ink;
    };
    EXPECT_EQ(inkIn(0, 20), 0) << "no cut label at the left edge";
    EXPECT_GT(inkIn(next - 14, next + 14), 0) << "the next label, wholly inside";
}

TEST_F(TimelineEditorWidgets, WithBothHandlesInReachTheEndHandleIsGrabbedWhenTheStartIsAtZero)
{
    // 86 px of track for 60 s: a 1 s window puts both handles in reach.
    TimescaleWidget ruler(timescale(), elements(), cursor());
    ruler.resize(100, ruler.sizeHint().height());
    timescale().setRange(0ms, 1000ms);
    // With the start at 0 the start handle has no way further left, so taking the end handle is
    // what lets the window be widened.
    EXPECT_EQ(ruler.hitTest(QPoint(8, 8)).part, TimescaleWidget::EndHandle);
    // Away from 0 and from the end: the nearer handle, the end one on a tie.
    timescale().setRange(30000ms, 31000ms);
    // The two handles are only about 1.4 px apart here (1000 ms of 60000 on 86 px), so a point one
    // pixel outside each is within reach of both and the nearer one must win.
    const double hs = ruler.overviewX(30000);
    const double he = ruler.overviewX(31000);
    EXPECT_EQ(ruler.hitTest(QPoint(int(hs) - 1, 8)).part, TimescaleWidget::StartHandle);
    EXPECT_EQ(ruler.hitTest(QPoint(int(he) + 1, 8)).part, TimescaleWidget::EndHandle);
    timescale().setRange(59000ms, 60000ms);
    EXPECT_EQ(ruler.hitTest(QPoint(int(ruler.overviewX(60000)), 8)).part, TimescaleWidget::StartHandle)
        << "with the window at the end the start handle";
    // y = 30 lies below the overview, where the handles play no part whatever the x.
    EXPECT_EQ(ruler.hitTest(QPoint(50, 30)).part, TimescaleWidget::Ruler);
}

TEST_F(TimelineEditorWidgets, DraggingTheBarKeepsTheSpanAndStopsAtTheEnd)
{
    buildEditor();
    TimescaleWidget* ruler = editor->ruler();
    timescale().setRange(0ms, 10000ms);
    // The middle of the window from 0 to 10000, to take hold of the bar and not of a handle.
    const int barX = int(ruler->overviewX(5000));
    hoverAt(ruler, QPoint(barX, 8));
    ASSERT_EQ(ruler->hoverPart(), TimescaleWidget::WindowBar);
    press(ruler, QPoint(barX, 8));
    // The track is 14 px narrower than the ruler and stands for 60 s, so a sixth of it is 10 s.
    // Whole pixels make the result inexact, hence the range of 8000 to 12000 for the new start.
    dragTo(ruler, QPoint(barX + int((ruler->width() - 14) / 6), 8));
    EXPECT_EQ(timescale().end() - timescale().start(), 10000ms);
    EXPECT_GT(timescale().start(), 8000ms);
    EXPECT_LT(timescale().start(), 12000ms);
    // 300 px past the right edge the window must stop at 60000 with its length kept, so the start
    // ends at 50000 and the bar does not shrink.
    dragTo(ruler, QPoint(ruler->width() + 300, 8));
    release(ruler, QPoint(ruler->width() + 300, 8));
    EXPECT_EQ(timescale().end(), 60000ms);
    EXPECT_EQ(timescale().start(), 50000ms);
}

TEST_F(TimelineEditorWidgets, TheRulerScrubsWithRealFractionsAndTheReleaseKeepsOnlyTheSelectionTime)
{
    buildEditor();
    TimescaleWidget* ruler = editor->ruler();
    timescale().setRange(0ms, 10000ms);
    // Whole-number division would give the window's start for every x inside.
    EXPECT_EQ(ruler->rulerTime(ruler->width() / 2.0), 10000 * (ruler->width() / 2) / ruler->width());
    // Near the bottom edge, so that the press falls on the ruler and not on the overview above it.
    const QPoint middle(ruler->width() / 2, ruler->height() - 3);
    hoverAt(ruler, middle);
    ASSERT_EQ(ruler->hoverPart(), TimescaleWidget::Ruler);
    press(ruler, middle);
    // While the button is down the cursor shows the pointer's time; the release turns the same
    // time into the playhead's.
    EXPECT_EQ(cursor().timeType(), std::optional(TimeCursor::Pointer));
    const std::int64_t scrubbed = cursor().time()->count();
    EXPECT_NEAR(double(scrubbed), 5000.0, 100.0);
    release(ruler, middle);
    EXPECT_EQ(cursor().timeType(), std::optional(TimeCursor::Playhead));
    EXPECT_EQ(cursor().time()->count(), scrubbed);
    // A plain notch scrolls a window; Control zooms.
    EXPECT_TRUE(wheel(ruler, middle, QPoint(0, 120)));
    // One notch of 120 moves by the window's whole length, from 0 to 10000.
    EXPECT_EQ(timescale().start(), 10000ms);
    EXPECT_TRUE(wheel(ruler, middle, QPoint(0, 120), Qt::ControlModifier));
    EXPECT_LT(timescale().end() - timescale().start(), 10000ms);
}

// ---- the whole editor ----

TEST_F(TimelineEditorWidgets, RowsThatAllFitHideTheScrollBar)
{
    // More rows than the header's smallest height of four holds.
    edit([this] {
        // Squares of 50 px set 60 px apart, so the new spaces lie side by side inside the hall
        // without overlapping.
        for (int i = 0; i < 4; ++i)
            TarnelOperations::createSpace(QPointF(400 + 60 * i, 400), QPolygonF(QRectF(0, 0, 50, 50)), hall);
    });
    // The metadata and then the rows are brought up to date before the editor is built, so that it
    // starts with the new rows.
    engine->spaceMetaData().rebuild();
    rows().setTimeline(std::int32_t(timelineId));
    buildEditor(QSize(1300, 600));
    ASSERT_GT(rows().rowCount(), 4u);
    EXPECT_TRUE(editor->verticalScrollBar()->isHidden());
    // Asks for little more than one row below the ruler. The header's smallest height may keep it
    // taller, so the checks below use the height it really has.
    editor->resize(1300, editor->ruler()->sizeHint().height() + 40);
    settle();
    EXPECT_FALSE(editor->verticalScrollBar()->isHidden());
    EXPECT_EQ(editor->verticalScrollBar()->pageStep(), editor->rowHeaders()->height());
    // The range is what does not fit: seven rows of 31 px with a header 124 px high would give 217
    // - 124 = 93.
    EXPECT_EQ(editor->verticalScrollBar()->maximum(),
              int(rows().rowCount()) * TimelineContextWidget::rowHeight() - editor->rowHeaders()->height());
    // The first header lies level with the first row of the element area.
    EXPECT_EQ(editor->rowHeaders()->mapTo(editor.get(), QPoint(0, 0)).y(),
              area()->mapTo(editor.get(), QPoint(0, 0)).y());
}

TEST_F(TimelineEditorWidgets, AMostlyHorizontalWheelScrollsTimeByWholeWindows)
{
    buildEditor();
    timescale().setRange(0ms, 10000ms);
    // The larger of the two deltas chooses the direction. 240 is two notches, so the window of
    // 10000 ms moves by two lengths to 20000.
    EXPECT_TRUE(wheel(editor.get(), QPoint(500, 100), QPoint(240, 30)));
    EXPECT_EQ(timescale().start(), 20000ms);
    EXPECT_EQ(timescale().end(), 30000ms);
    // The element area leaves a plain wheel to its parent (which the
    // application hands it on to).
    EXPECT_FALSE(wheel(area(), at(1000), QPoint(-120, 0)));
    EXPECT_EQ(timescale().start(), 20000ms);
    // Mostly vertical: the rows scroll instead.
    const auto before = timescale().start();
    // The result is not checked, as this step is about the time range staying where it is.
    wheel(editor.get(), QPoint(500, 100), QPoint(30, -240));
    EXPECT_EQ(timescale().start(), before);
}

TEST_F(TimelineEditorWidgets, LeavingTheSceneEditorTakesTheTimeCursorOffEveryWidget)
{
    buildEditor();
    // Both kinds of time are set, so that taking off just the pointer's would leave the playhead's
    // to be found.
    cursor().setTime(3000ms, TimeCursor::Playhead);
    cursor().setTime(3500ms, TimeCursor::Pointer);
    scenes().clearCurrentScene();
    settle();
    EXPECT_FALSE(cursor().time());
}

// ---- timing panel ----

TEST_F(TimelineEditorWidgets, ThePanelShowsCommonTimesHidesRowsWithoutSelectionAndReadsBackARefusedTime)
{
    const std::uint32_t first = place(projectRow, 2000, 4000);
    const std::uint32_t second = place(projectRow, 5000, 7000);
    buildEditor();
    TimelineElementTimeWidget* panel = editor->timePanel();
    elements().clearSelection();
    // The seven rows run from the start (0) to the skew direction (6). Without a selection they
    // are hidden but keep their texts.
    for (unsigned id = 0; id < 7; ++id) {
        EXPECT_TRUE(panel->label(id)->isHidden()) << id;
        EXPECT_EQ(panel->label(id)->text().isEmpty(), false) << id;
    }
    elements().select(first, TimelineElEditor::Select);
    EXPECT_FALSE(panel->timeField(0)->isHidden());
    EXPECT_EQ(panel->timeField(0)->time(), 2000);
    EXPECT_TRUE(panel->skewTypeBox()->isHidden()) << "the skew rows stay hidden";
    elements().select(second, TimelineElEditor::Select);
    EXPECT_FALSE(panel->timeField(0)->isHidden());
    EXPECT_TRUE(panel->timeField(0)->text().isEmpty()) << "differing starts";
    // The starts differ, 2000 and 5000, but both elements are 2000 ms long, so the length can
    // still be shown.
    EXPECT_EQ(panel->timeField(2)->time(), 2000) << "a shared length";

    // Typed and accepted: one undo step.
    elements().select(first, TimelineElEditor::Select | TimelineElEditor::ClearFirst);
    // ClearFirst drops the second element; with both selected the typed start would not be for the
    // first one alone.
    NaturalTimeEditWidget* start = panel->timeField(0);
    start->setFocus();
    // Selecting the old text makes the typed digit replace it. A bare 1 is read as one second, so
    // the start becomes 1000.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("1"));
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(span(first).first, 1000);
    EXPECT_EQ(start->time(), 1000);
    // Refused (no undo framework takes it): the field shows the model's time.
    elements().setUndoFramework(nullptr);
    // Typing 3 asks for 3000, but with no undo framework the edit is refused and the field must go
    // back to 1000 and not keep the typed text.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("3"));
    QTest::keyClick(start, Qt::Key_Return);
    // Put back before the checks, so that the element editor has its undo framework again whatever
    // they find.
    elements().setUndoFramework(&engine->services().undoFramework());
    EXPECT_EQ(span(first).first, 1000);
    EXPECT_EQ(start->time(), 1000);
}

TEST_F(TimelineEditorWidgets, TheSkewListsRetranslateAndFollowTheModelWithoutWritingBack)
{
    const std::uint32_t element = place(projectRow, 2000, 4000);
    buildEditor();
    TimelineElementTimeWidget* panel = editor->timePanel();
    QComboBox* types = panel->skewTypeBox();
    ASSERT_EQ(types->count(), 7);
    EXPECT_EQ(types->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(types->itemText(6), QStringLiteral("Multispeed"));
    ASSERT_EQ(panel->skewDirectionBox()->count(), 5);
    EXPECT_EQ(panel->skewDirectionBox()->itemText(4), QStringLiteral("Shuffled"));
    // Watches for a change of index from here on. Refilling or renaming the entries must not emit
    // one, because the panel could take it for a choice made by the user.
    QSignalSpy chosen(types, &QComboBox::currentIndexChanged);
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(panel, &languageChange);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(panel->label(0)->text(), QStringLiteral("Start"));
    EXPECT_EQ(panel->label(6)->text(), QStringLiteral("Skew direction"));

    // A skew set elsewhere: the list follows, nothing goes back as an edit.
    elements().select(element, TimelineElEditor::Select);
    // The count before the change, so that the one step of setSkewType can be told from a second
    // one written back by the list.
    const int steps = engine->services().undoFramework().activeStack()->count();
    ASSERT_TRUE(elements().timeModel().setSkewType(SkewTypeWave));
    elements().timeModel().refresh();
    // Asks the panel to read this one value again; the list must take the new entry without
    // emitting the signal of a user's choice.
    panel->refreshValue(TimelineElementTimeModel::SkewTypeProperty);
    EXPECT_EQ(types->currentData().value<SkewType>(), SkewTypeWave);
    EXPECT_EQ(chosen.count(), 0);
    // Exactly one more step, the one made by setSkewType. A list that wrote its new value back
    // would add another.
    EXPECT_EQ(engine->services().undoFramework().activeStack()->count(), steps + 1);
}

} // namespace TimelineEditorWidgetsTestFile
