// The patch grid under load, each round within one 16 ms frame: a project of
// four universes with 300 patched fixtures, 256 of them (1,024 channels) on
// the shown universe of 1,536 channels. One round repaints the grid after a
// scroll step of the auto-scroll (the cached shapes and labels drawn again),
// and one moves a drag of ten entries by a channel while the grid scrolls
// (the target channels and entries worked out, the grid repainted). One
// drops 100 entries onto channels where ten others are patched, from the
// drop to the question that asks before unpatching them, shown and painted
// (then answered Cancel, so that every round starts from the same patch).

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "bench_patch_grid.h"
#include "bench_project_database.h"
#include "bench_services.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "models/patch_model.h"
#include "operations/fixture_creation.h"
#include "pellin_widgets/app/dialog_service.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/item_under_mouse.h"
#include "style/patch_records_mime_data.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch/patch_view_drag_handler.h"
#include "widgets/patch/patch_view_renderer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The grid with 44 more fixtures on three DMX universes.
struct Grid : BenchPatchGrid
{
    Grid()
        : BenchPatchGrid(3, 44)
    {
    }
    bool wanted() const { return showsTheLargeUniverse(); }
    // One auto-scroll tick: a row down, back to the top at the end.
    void scrollStep()
    {
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + view->grid().cellHeight);
    }
};

void BM_PatchGridRepaintWhileScrolling(benchmark::State& state)
{
    Grid grid;
    if (!grid.wanted()) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    grid.paint();
    for (auto _ : state) {
        grid.scrollStep();
        grid.paint();
    }
    state.counters["entries"] = double(grid.patch->entries().size());
    state.counters["cache_builds"] = double(grid.view->renderer().buildCount());
}
BENCHMARK(BM_PatchGridRepaintWhileScrolling)->Unit(benchmark::kMillisecond);

void BM_PatchGridDragMoveWhileScrolling(benchmark::State& state)
{
    Grid grid;
    if (!grid.wanted()) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    // Ten entries dragged, grabbed by their first channel.
    Pellin::Bitvector keys(256);
    for (std::size_t key = 0; key < 10; ++key)
        keys.set(key * 20);
    PatchRecordsMimeData data(keys, 0);
    grid.view->setOwnDragRunning(true);
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid.view->viewport(), &enter);
    int x = 0;
    for (auto _ : state) {
        grid.scrollStep();
        x = (x + grid.view->grid().cellWidth) % (grid.view->grid().cellWidth * grid.view->grid().columns);
        QDragMoveEvent move(QPoint(x + 5, 300), Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid.view->viewport(), &move);
        grid.paint();
    }
    state.counters["target_channels"] = double(grid.view->dragHandler().targetChannels().count());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(grid.view->viewport(), &leave);
    grid.view->setOwnDragRunning(false);
}
BENCHMARK(BM_PatchGridDragMoveWhileScrolling)->Unit(benchmark::kMillisecond);

// Shows each question as the program's dialog service builds it, with its
// buttons, until it is on screen and painted, then answers it as closed
// (the service's own exec would wait for a user).
struct CountingDialogs : DialogService
{
    int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                    const QString& informative, const QList<Button>& buttons) override
    {
        QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
        box.setInformativeText(informative);
        for (const Button& button : buttons) {
            if (button.text.isEmpty() && button.role == QMessageBox::RejectRole)
                box.addButton(QMessageBox::Cancel);
            else
                box.addButton(button.text, button.role);
        }
        box.show();
        const QDeadlineTimer exposed(10000);
        while (!(box.windowHandle() && box.windowHandle()->isExposed()) && !exposed.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        shown += box.windowHandle() && box.windowHandle()->isExposed() ? 1 : 0;
        box.repaint();
        box.hide();
        ++asked;
        lastText = text;
        return -1;
    }
    int shown = 0;
    int asked = 0;
    QString lastText;
};

void BM_PatchDropOnUsedAddressesToTheQuestion(benchmark::State& state)
{
    Grid grid;
    if (!grid.wanted()) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    CountingDialogs dialogs;
    grid.view = std::make_unique<PatchView>(PatchView::Services{
        grid.services.undo, grid.services.commandServices(), grid.services.selection, grid.services.machine,
        later(grid.services, &VeskoServices::fixtureLibrary), *grid.patch, grid.painter, grid.underMouse,
        PatchCache::instance(), [&dialogs]() -> DialogService& { return dialogs; }});
    grid.view->resize(800, 600);
    grid.view->show();
    QCoreApplication::processEvents();
    // The first 100 entries (400 channels), grabbed by their first channel,
    // dropped ten cells on: onto the ten entries after them.
    Pellin::Bitvector keys(256);
    for (std::size_t key = 0; key < 100; ++key)
        keys.set(key);
    PatchRecordsMimeData data(keys, 0);
    const PatchView::Geometry& cells = grid.view->grid();
    const QPoint from(cells.cellWidth / 2, cells.cellHeight / 2);
    const QPoint to(from.x() + 40 % cells.columns * cells.cellWidth, from.y() + 40 / cells.columns * cells.cellHeight);
    grid.view->setOwnDragRunning(true);
    for (auto _ : state) {
        QDragEnterEvent enter(from, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid.view->viewport(), &enter);
        QDragMoveEvent move(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid.view->viewport(), &move);
        QDropEvent drop(QPointF(to), Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid.view->viewport(), &drop);
        const int before = dialogs.asked;
        while (dialogs.asked == before)
            QCoreApplication::processEvents();
    }
    grid.view->setOwnDragRunning(false);
    if (dialogs.shown != dialogs.asked)
        state.SkipWithError("a question was never shown on screen");
    state.counters["questions"] = double(dialogs.asked);
    state.counters["entries"] = double(grid.patch->entries().size());
}
BENCHMARK(BM_PatchDropOnUsedAddressesToTheQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
