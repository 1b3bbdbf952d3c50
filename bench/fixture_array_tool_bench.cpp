// The fixture-array tool's pointer move with an array of 2,000 fixtures: the
// array follows the pointer from 50 x 40 to 40 x 50 and back, so every move
// lays the whole array out again, checks every fixture against the parent
// space, refilters the space choices and paints the array (fixtures, order
// line, outline, handle and marker) into a picture of the view. Target:
// under 16 ms a move, one frame. Beside it the same moves without painting,
// and with the order line alone (its 2,000 dotted segments). Then the keys
// on the same array, each to the array painted: an arrow taking a column
// away and adding it back while the array follows the keys (1,960 and 2,000
// fixtures), and, once Return has set it, an arrow moving the whole array of
// 2,000 by a cursor step (a step on the tool's own undo stack each).

#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "bench_main.h"
#include "bench_services.h"
#include "bench_project_database.h"
#include "model/core/space.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "models/space_model.h"
#include "plan/array_creation_tool.h"
#include "plan/array_creation_tool_painter.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/rectangular_array_creation_tool_interface.h"
#include "property_models/array_creation_tool_property_model.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const FixtureModelKey BenchKey(77, 3, 1);

// A project space 100 m square holding a hall, and a one-element model
// whose elements are 100 mm square.
struct ArrayProject
{
    ArrayProject()
    {
        {
            Archive::EditContext edit;
            for (std::uint32_t id = 0; id < 2; ++id) {
                auto space = std::make_shared<Space>();
                space->setLocation(SpaceLocation{id == 0 ? 0xFFFFFFFFu : 0u, QPointF(id * 1000.0, id * 1000.0)});
                space->setColour(0xFF306090u);
                const double size = 100000 - id * 10000;
                space->setOutline({QPointF(0, 0), QPointF(size, 0), QPointF(size, size), QPointF(0, size)});
                Archive::ObjectId spaceId = id;
                Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(space));
            }
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = BenchKey;
            model->getSpec().name = QStringLiteral("Cell");
            model->getSpec().shape = 0;
            model->getSpec().elementWidth = 100;
            model->getSpec().elementHeight = 100;
            FixtureModelElement element;
            element.elementIndex = 0;
            model->addElement(element);
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
            edit.commit();
        }
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
        metaData.rebuild();
        spaces.reload();
        services.machine.start();
        QCoreApplication::processEvents();
    }
    BenchProjectDatabase database;
    BenchServices services;
    GeometryCache geometry;
    SpaceMetaData metaData;
    ItemUnderMouse hovered;
    SpaceModel spaces{metaData, hovered, services.undo};
    ArrayCreationToolPropertyModel model{services.undo, services.machine,
                                         later(services, &VeskoServices::fixtureLibrary), geometry};
    QGraphicsScene scene;
};

// Everything the plan paints, nothing, or the order line alone.
enum class Paint { All, None, OrderLine };

void runMoves(benchmark::State& state, Paint paint)
{
    QApplication::setStyle(new VeskoStyle());
    ArrayProject project;
    ArrayCreationToolPropertyModel& model = project.model;
    model.setSpaceSource(&project.spaces);
    model.setValues({{FixtureArray::Space, 1u},
                     {FixtureArray::FixtureType, QVariant::fromValue(BenchKey)},
                     {FixtureArray::LocalPosition, QPointF(20000, 20000)}});
    ArrayCreationTool tool(planEditServicesOf(project.services), project.services.lengthStrategy(), model,
                           project.scene, nullptr);
    RectangularArrayCreationToolInterface& follow = tool.rectangularInterface();
    const QPointF anchor = model.value(FixtureArray::GlobalPosition).toPointF();
    follow.place(anchor);
    // 50 x 40 and 40 x 50 cells from the anchor, 100 mm a cell.
    const QPointF wide = anchor + QPointF(49 * 100 + 10, 39 * 100 + 10);
    const QPointF tall = anchor + QPointF(39 * 100 + 10, 49 * 100 + 10);
    QImage picture(1200, 900, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QApplication::palette();
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        move.setScenePos(toggle ? wide : tall);
        tool.mouseMoveEvent(&move);
        if (paint == Paint::None)
            continue;
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(0.15, 0.15);
        painter.translate(-anchor + QPointF(500, 500));
        if (paint == Paint::All)
            tool.paint(&painter, palette);
        else
            tool.painter().paintOrderLine(&painter, palette);
        painter.end();
        benchmark::DoNotOptimize(picture.bits());
    }
    if (model.fixtureArray().fixtureCount() != 2000)
        state.SkipWithError("the array does not hold 2,000 fixtures");
    state.counters["fixtures"] = double(model.elements().size());
}
void BM_ArrayToolMouseMove(benchmark::State& state)
{
    runMoves(state, Paint::All);
}
BENCHMARK(BM_ArrayToolMouseMove)->Unit(benchmark::kMillisecond);

// The same moves without painting: layout, inside check and space choices.
void BM_ArrayToolMouseMoveLayoutOnly(benchmark::State& state)
{
    runMoves(state, Paint::None);
}
BENCHMARK(BM_ArrayToolMouseMoveLayoutOnly)->Unit(benchmark::kMillisecond);

void BM_ArrayToolOrderLine(benchmark::State& state)
{
    runMoves(state, Paint::OrderLine);
}
BENCHMARK(BM_ArrayToolOrderLine)->Unit(benchmark::kMillisecond);

// The array painted into the picture of the view, as the moves paint it.
void paintArray(ArrayCreationTool& tool, QImage& picture, const QPointF& anchor)
{
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(0.15, 0.15);
    painter.translate(-anchor + QPointF(500, 500));
    tool.paint(&painter, QApplication::palette());
    painter.end();
    benchmark::DoNotOptimize(picture.bits());
}

bool pressKey(ArrayCreationTool& tool, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    return tool.key(&press);
}

// Grown by keys from the anchor to 50 x 40 (not timed), then either kept
// following the keys or set with Return.
void runKeys(benchmark::State& state, bool set)
{
    QApplication::setStyle(new VeskoStyle());
    ArrayProject project;
    ArrayCreationToolPropertyModel& model = project.model;
    model.setSpaceSource(&project.spaces);
    model.setValues({{FixtureArray::Space, 1u},
                     {FixtureArray::FixtureType, QVariant::fromValue(BenchKey)},
                     {FixtureArray::LocalPosition, QPointF(20000, 20000)}});
    ArrayCreationTool tool(planEditServicesOf(project.services), project.services.lengthStrategy(), model,
                           project.scene, nullptr);
    const QPointF anchor = model.value(FixtureArray::GlobalPosition).toPointF();
    tool.rectangularInterface().place(anchor);
    for (int i = 0; i < 49; ++i)
        pressKey(tool, Qt::Key_Right);
    for (int i = 0; i < 39; ++i)
        pressKey(tool, Qt::Key_Down);
    if (model.fixtureArray().fixtureCount() != 2000) {
        state.SkipWithError("the keys did not grow the array to 2,000 fixtures");
        return;
    }
    if (set)
        pressKey(tool, Qt::Key_Return);
    QImage picture(1200, 900, QImage::Format_ARGB32_Premultiplied);
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        if (!pressKey(tool, toggle ? Qt::Key_Left : Qt::Key_Right)) {
            state.SkipWithError("the tool took no arrow");
            break;
        }
        paintArray(tool, picture, anchor);
    }
    if (model.fixtureArray().fixtureCount() < 1960)
        state.SkipWithError("the array lost its fixtures");
    state.counters["fixtures"] = double(model.elements().size());
    state.counters["target_ms"] = 16;
}

void BM_ArrayToolArrowGrowsTheFollowingArray(benchmark::State& state)
{
    runKeys(state, false);
}
BENCHMARK(BM_ArrayToolArrowGrowsTheFollowingArray)->Unit(benchmark::kMillisecond);

void BM_ArrayToolArrowMovesTheSetArray(benchmark::State& state)
{
    runKeys(state, true);
}
BENCHMARK(BM_ArrayToolArrowMovesTheSetArray)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
