// The pixel-grid renderer: colours and outlines, grid lines and marked cells
// (none for a grid without rows or columns), handles found within about
// three screen pixels of an edge, the turned resize cursor, and drags that
// move and size the sampler through the editor in its mode, each move one
// edit, an edge dragged past the opposite one swapping with it.

#include "application/fixture_commands_project.h"
#include "appengine/services/vesko_state_machine.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/fixture_sampler_renderer.h"
#include "model/programming/fixture_sampler.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace FixtureSamplerRendererTestFile {

const FixtureModelKey SpotKey(32, 1, 1);

class SamplerRenderer : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(SpotKey, 1, 3, QStringLiteral("Spot"));
        addFixtures(SpotKey, hall, {{160, 110}, {240, 190}});
        sampler = Archive::findObject<Space>(hall)->getFixtureSampler();
        view.setTransform(QTransform::fromScale(2, 2));
        flushStateMachineEvents(&engine->services().stateMachine());
    }
    void TearDown() override
    {
        if (editor().isActive()) {
            editor().cancelAction()->trigger();
            flushStateMachineEvents(&engine->services().stateMachine());
        }
        FixtureCommandsProject::TearDown();
    }
    FixtureSamplerEditor& editor() { return engine->fixtureSamplerEditor(); }
    FixtureSamplerRenderer& renderer() { return editor().renderer(); }
    void place(const FixtureSamplerGeometry& geometry, FixtureSampler::Grid grid)
    {
        edit([&] {
            auto editable = Archive::editObject<FixtureSampler>(sampler);
            editable->setGeometry(geometry);
            editable->setGrid(grid);
        });
        edit([&](TimelineBuilder::Operations& operations) { FixtureSamplers::refresh(sampler, operations); });
    }
    void enter()
    {
        engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
        editor().editAction()->trigger();
        flushStateMachineEvents(&engine->services().stateMachine());
        ASSERT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("EditSpaceFixtureSampler"));
    }
    // A pointer event on the plan at a plan point, delivered by a view at scale 2.
    void mouse(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setWidget(view.viewport());
        event.setButtons(buttons);
        if (type != QEvent::GraphicsSceneMouseMove)
            event.setButton(Qt::LeftButton);
        if (type == QEvent::GraphicsSceneMousePress)
            pressedAt = at;
        event.setButtonDownScenePos(Qt::LeftButton, pressedAt);
        if (type == QEvent::GraphicsSceneMousePress)
            renderer().mousePress(&event);
        else if (type == QEvent::GraphicsSceneMouseMove)
            renderer().mouseMove(&event);
        else
            renderer().mouseRelease(&event);
    }
    void drag(const QPointF& from, const QPointF& to)
    {
        mouse(QEvent::GraphicsSceneMouseMove, from);
        mouse(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton);
        mouse(QEvent::GraphicsSceneMouseMove, to, Qt::LeftButton);
        mouse(QEvent::GraphicsSceneMouseRelease, to);
    }
    FixtureSamplerGeometry geometry() const { return *Archive::findObject<FixtureSampler>(sampler)->getGeometry(); }

    std::uint32_t sampler = 0;
    QGraphicsScene viewed;
    QGraphicsView view{&viewed};
    QPointF pressedAt;
};

TEST_F(SamplerRenderer, TheSpaceColourFillsTheCellsWithAContrastingOutline)
{
    const struct
    {
        QRgb colour;
        QColor fill;
        QColor outline;
    } table[] = {
        {qRgba(0, 0, 0, 0), QColor(128, 128, 128), Qt::black}, // transparent black: grey
        {qRgba(0, 0, 128, 255), QColor(0, 0, 128), Qt::white},  // dark blue
        {qRgba(255, 255, 0, 255), QColor(255, 255, 0), Qt::black},
        {qRgba(0, 0, 0, 255), QColor(0, 0, 0), Qt::white},
    };
    for (const auto& row : table) {
        renderer().setColour(row.colour);
        EXPECT_EQ(renderer().cellBrush().color(), row.fill) << std::hex << row.colour;
        EXPECT_EQ(renderer().cellPen().color(), row.outline) << std::hex << row.colour;
    }
}

TEST_F(SamplerRenderer, GridLinesAndCellsFollowTheGridAndNeverDivideByZero)
{
    const struct
    {
        std::uint16_t rows;
        std::uint16_t columns;
        int horizontal;
        int vertical;
    } table[] = {{1, 1, 0, 0}, {3, 4, 2, 3}, {0, 4, 0, 3}, {3, 0, 2, 0}, {0, 0, 0, 0}};
    const PixelMatrix::CellMap none;
    PixelMatrix::CellMap cells;
    cells[QPoint(0, 0)];
    cells[QPoint(2, 1)];
    cells[QPoint(9, 9)]; // outside every grid here
    renderer().setCells(cells);
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.rows << "x" << row.columns);
        renderer().setGeometry(FixtureSamplerGeometry{QPointF(0, 0), QSizeF(400, 300), 0}, {row.rows, row.columns});
        int horizontal = 0;
        int vertical = 0;
        for (const QLineF& line : renderer().gridLines()) {
            horizontal += line.dy() == 0 ? 1 : 0;
            vertical += line.dx() == 0 ? 1 : 0;
            EXPECT_TRUE(std::isfinite(line.x1()) && std::isfinite(line.y1()));
        }
        EXPECT_EQ(horizontal, row.horizontal);
        EXPECT_EQ(vertical, row.vertical);
        if (row.rows == 0 || row.columns == 0)
            EXPECT_TRUE(renderer().cellRects().empty());
        // Drawing never fails, whatever the grid.
        QImage image(64, 64, QImage::Format_ARGB32);
        QPainter painter(&image);
        renderer().paint(&painter, QRectF(-200, -200, 400, 400));
    }
    // A marked cell of a 100 x 100 cell is a 75 x 75 rect 12.5 in from its corner.
    renderer().setGeometry(FixtureSamplerGeometry{QPointF(0, 0), QSizeF(400, 300), 0}, {3, 4});
    ASSERT_EQ(renderer().cellRects().size(), 2u);
    EXPECT_EQ(renderer().cellRects()[0], QRectF(-200 + 12.5, -150 + 12.5, 75, 75));
    EXPECT_EQ(renderer().cellRects()[1], QRectF(-200 + 200 + 12.5, -150 + 100 + 12.5, 75, 75));
    renderer().setCells(none);
    EXPECT_TRUE(renderer().cellRects().empty());
}

TEST_F(SamplerRenderer, HandlesLieWithinThreeScreenPixelsOfTheEdges)
{
    // Centred at plan (0, 0), 100 x 60; the view's scale 2 gives 1.5 units.
    renderer().setSceneTransform(QTransform());
    renderer().setGeometry(FixtureSamplerGeometry{QPointF(0, 0), QSizeF(100, 60), 0}, {1, 1});
    const struct
    {
        QPointF at;
        int flags;
    } table[] = {
        {{51.4, 0}, 8},      {{51.6, 0}, 0},     {{-51.4, 0}, 2},     {{0, 31.4}, 4},    {{0, -31.4}, 1},
        {{50, -30}, 9},      {{-50, 30}, 6},     {{50, 30}, 12},      {{-50, -30}, 3},   {{0, 0}, 15},
        {{48.6, 0}, 8},      {{48.4, 0}, 15},    {{200, 0}, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.at.x() << "," << row.at.y());
        mouse(QEvent::GraphicsSceneMouseMove, row.at);
        EXPECT_EQ(renderer().hitFlags(), row.flags);
    }
}

TEST_F(SamplerRenderer, CornerHandlesTurnTheResizeCursorWithTheSampler)
{
    renderer().setSceneTransform(QTransform());
    renderer().setGeometry(FixtureSamplerGeometry{QPointF(0, 0), QSizeF(100, 60), 30}, {1, 1});
    QSignalSpy repaints(&renderer(), &FixtureSamplerRenderer::invalidated);
    // The top-right corner, in the sampler's turned axes.
    const QPointF corner = renderer().localTransform().map(QPointF(50, -30));
    mouse(QEvent::GraphicsSceneMouseMove, corner);
    EXPECT_EQ(renderer().hitFlags(), 9);
    EXPECT_EQ(renderer().cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(renderer().resizeCursor().state, 1);
    EXPECT_DOUBLE_EQ(renderer().resizeCursor().angle, 135 + 30);
    ASSERT_GE(repaints.count(), 1);
    EXPECT_FALSE(repaints.last().at(0).toRectF().isNull());
    // Inside: the move cursor, the picture hidden again.
    mouse(QEvent::GraphicsSceneMouseMove, QPointF(0, 0));
    EXPECT_EQ(renderer().cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(renderer().resizeCursor().state, 0);
    mouse(QEvent::GraphicsSceneMouseMove, QPointF(500, 500));
    EXPECT_EQ(renderer().cursor().shape(), Qt::ArrowCursor);
    // A release without a drag leaves the cursor as it was.
    mouse(QEvent::GraphicsSceneMouseMove, QPointF(0, 0));
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(500, 500));
    EXPECT_EQ(renderer().cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(renderer().dragMode(), FixtureSamplerRenderer::NoDrag);
}

TEST_F(SamplerRenderer, DragsMoveAndSizeTheSamplerAlongItsOwnAxes)
{
    place(FixtureSamplerGeometry{QPointF(200, 150), QSizeF(100, 50), 90}, {2, 2});
    enter();
    const QTransform local = renderer().localTransform();
    // The left edge of a sampler turned by 90 degrees, dragged 20 outwards.
    drag(local.map(QPointF(-50, 0)), local.map(QPointF(-70, 0)));
    FixtureSamplerGeometry now = geometry();
    EXPECT_NEAR(now.size.width(), 120, 1e-9);
    EXPECT_NEAR(now.size.height(), 50, 1e-9);
    EXPECT_NEAR(now.position.x(), 200, 1e-9);
    EXPECT_NEAR(now.position.y(), 140, 1e-9);
    EXPECT_EQ(now.angle, 90);
    // The opposite edge stayed where it was.
    EXPECT_LT(QLineF(renderer().localTransform().map(QPointF(60, 0)), local.map(QPointF(50, 0))).length(), 1e-9);

    // A move by the inside: the grab point keeps its place under the pointer.
    const QPointF centre = renderer().localTransform().map(QPointF(0, 0));
    drag(centre, centre + QPointF(30, 40));
    now = geometry();
    EXPECT_NEAR(now.position.x(), 230, 1e-9);
    EXPECT_NEAR(now.position.y(), 180, 1e-9);

    // The right edge dragged past the left one: the size stays positive and
    // the handle becomes the left one, following the pointer.
    const QTransform turned = renderer().localTransform();
    mouse(QEvent::GraphicsSceneMouseMove, turned.map(QPointF(60, 0)));
    ASSERT_EQ(renderer().hitFlags(), FixtureSamplerRenderer::Right);
    mouse(QEvent::GraphicsSceneMousePress, turned.map(QPointF(60, 0)), Qt::LeftButton);
    mouse(QEvent::GraphicsSceneMouseMove, turned.map(QPointF(-100, 0)), Qt::LeftButton);
    EXPECT_EQ(renderer().hitFlags(), FixtureSamplerRenderer::Left);
    now = geometry();
    EXPECT_NEAR(now.size.width(), 40, 1e-9);
    EXPECT_GT(now.size.height(), 0);
    mouse(QEvent::GraphicsSceneMouseRelease, turned.map(QPointF(-100, 0)));
    EXPECT_EQ(editor().undoStack().count(), 3) << "one step per kind of drag";
}

} // namespace FixtureSamplerRendererTestFile
