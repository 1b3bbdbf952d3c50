// The timeline editor's element area over a timeline at its element limit
// (16,384 elements in 64 rows, the whole timeline in view): one full paint of
// every row, and 100 pointer moves across it, each hit-testing the row under
// the pointer. Target: every paint within one 16 ms frame.

#include "bench_main.h"
#include "bench_full_timeline.h"
#include "bench_project_database.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "editor/timeline_el_editor.h"
#include "editor/timeline_row_model.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "programming/presets/preset_library.h"
#include "widgets/scene/timeline/timeline_widget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t Rows = BenchSupport::FullTimelineRows;
constexpr int RowHeight = 31;

// Stands in for a preset library in the scene editor and the painter; its default template is the
// null id.
class NoTemplates : public PresetTemplates::Library
{
public:
    QUuid defaultTemplateUuid() const override { return QUuid(); }
};

// Members are built in declaration order and destroyed in reverse. The database comes first
// because the timeline is added to it, and the widget follows the model, editor, painter,
// timescale and cursor it is given. Reordering them would hand out objects not yet constructed.
struct ElementArea
{
    ElementArea()
    {
        model.setTimeline(std::int32_t(id));
        // 16,384 elements over 64 rows are 256 slots per row; the range set below spans all of
        // them, so a paint can't skip elements as out of view.
        const std::int64_t end = std::int64_t(BenchSupport::FullTimelineElements / Rows) * BenchSupport::FullTimelineSlot;
        timescale.setLength(std::chrono::milliseconds(end));
        timescale.setRange(std::chrono::milliseconds(0), std::chrono::milliseconds(end));
        // 64 rows of 31 pixels make 1,984, the same size as the image, so render() has room for
        // every row.
        widget.resize(1600, int(Rows) * RowHeight);
        // Every tenth element selected, as after a user's selection.
        for (std::uint32_t i = 0; i < BenchSupport::FullTimelineElements; i += 10)
            editor.select(i, TimelineElEditor::Select);
    }

    BenchProjectDatabase db;
    Archive::ObjectId id = BenchSupport::addFullTimeline();
    BenchSupport::FullTimelineRowModel model;
    TimelineElEditor editor{&model};
    NoTemplates library;
    VeskoStateMachine machine;
    TimeCursor cursor;
    std::shared_ptr<SceneEditor> scenes = SceneEditor::create(&library);
    VeskoPreferences preferences;
    UndoFramework undo;
    TimelineElementPainter painter{machine, cursor, *scenes, preferences, library, undo};
    TimescaleModel timescale;
    TimelineWidget widget{model, editor, painter, timescale, cursor, RowHeight};
    QImage image{1600, int(Rows) * RowHeight, QImage::Format_ARGB32_Premultiplied};
};

void BM_ElementAreaFullPaintOfSixteenThousandElements(benchmark::State& state)
{
    ElementArea area;
    for (auto _ : state) {
        area.widget.render(&area.image);
        // Makes the compiler treat the pixels written to the image as used.
        benchmark::ClobberMemory();
    }
    state.counters["target_ms"] = 16;
}
BENCHMARK(BM_ElementAreaFullPaintOfSixteenThousandElements)->Unit(benchmark::kMillisecond);

void BM_ElementAreaHundredHoverMoves(benchmark::State& state)
{
    ElementArea area;
    // Runs on across rounds, so later rounds continue the sweep instead of repeating the same 100
    // positions.
    std::uint32_t step = 0;
    for (auto _ : state) {
        for (int move = 0; move < 100; ++move, ++step) {
            // Step 1 lands at x = 7919 % 1600 = 1519 and y = 31 + 15 = 46, the middle of the
            // second row. The unsigned product may wrap, yet x stays within the widget.
            const QPointF at(double(step * 7919u % 1600u), double(step % Rows) * RowHeight + 15);
            QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent() returns only after the widget has handled the move, so that work is
            // inside the clock.
            QApplication::sendEvent(&area.widget, &event);
        }
    }
}
// The reported time is for 100 moves, not for one.
BENCHMARK(BM_ElementAreaHundredHoverMoves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
