// The browser's lists under a large commit: the fixture list following one
// change set of 2,000 rows (1,000 renamed, 500 removed in scattered runs, 500
// added), and the natural-order proxy re-sorting 2,000 names. The fixture
// tile's list of 2,000 fixtures: selecting every row and inverting the
// selection through its bridge into the application's selection, and
// painting the card list while it scrolls by a page. A frame is 16 ms.

#include "bench_main.h"
#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "bench_project_database.h"
#include "model/programming/fixture.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "models/fixture_selection_model.h"
#include "models/natural_order_sort_model.h"
#include "models/vesko_item_models_fixtures.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "style/space_child_item_delegate.h"
#include "widgets/browser_item_view.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QState>
#include <QStateMachine>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

void addFixture(Archive::ObjectId id, const QString& name)
{
    auto fixture = std::make_shared<Fixture>();
    fixture->setUserNumber(id + 1);
    fixture->setUserName(name);
    Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
}

void BM_FixtureListApplyArrayChange(benchmark::State& state)
{
    BenchProjectDatabase database;
    {
        Archive::EditContext edit(database.id());
        for (Archive::ObjectId id = 0; id < 1500; ++id)
            addFixture(id, QStringLiteral("Downlight %1").arg(id));
        edit.commit();
    }
    SpaceMetaData spaces;
    ItemUnderMouse hover;
    UndoFramework undo;
    VeskoItemModels::Fixtures model(spaces, hover, undo);
    model.reload();
    std::vector<ArchiveObjectModel::Entry> before;
    for (int row = 0; row < model.rowCount(); ++row)
        before.push_back(model.entryAt(row));

    // One commit touching 2,000 rows: in every block of twelve rows a run of
    // three and a single row removed (500 in all), the other 1,000 renamed,
    // and 500 new fixtures.
    std::optional<Archive::ArrayChange<Fixture>> changes;
    Archive::ArrayTransponder relay(Fixture::_getArrayId(), database.id());
    relay.callback = [&changes](const Archive::ArrayChangeSignal& signal) { changes.emplace(signal); };
    {
        Archive::EditContext edit(database.id());
        int renamed = 0;
        int removed = 0;
        for (Archive::ObjectId id = 0; id < 1500; ++id) {
            const Archive::ObjectId offset = id % 12;
            const bool remove = removed < 500 && (offset == 1 || offset == 2 || offset == 3 || offset == 7);
            if (remove) {
                Archive::removeObject(Fixture::_getArrayId(), Archive::get(Fixture::_getArrayId(), id));
                ++removed;
            } else if (renamed < 1000) {
                Archive::editObject<Fixture>(id)->setUserName(QStringLiteral("Wash %1").arg(id));
                ++renamed;
            }
        }
        for (Archive::ObjectId id = 1500; id < 2000; ++id)
            addFixture(id, QStringLiteral("Spot %1").arg(id));
        edit.commit();
    }
    if (!changes || changes->modified.size() != 1000 || changes->removed.size() != 500 || changes->added.size() != 500) {
        state.SkipWithError("the commit did not make the change set wanted");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        model.resetEntries(before);
        state.ResumeTiming();
        model.onFixtureArrayChanged(*changes);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_FixtureListApplyArrayChange)->Unit(benchmark::kMillisecond);

// A full re-sort of 2,000 names (after the first sort has made their keys).
void BM_NaturalOrderResort2000(benchmark::State& state)
{
    QStringList names;
    for (int i = 0; i < 2000; ++i)
        names << QStringLiteral("Clip %1 take %2").arg((i * 7919) % 2000).arg(i % 13);
    QStringListModel source(names);
    NaturalOrderSortModel proxy;
    proxy.setCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&source);
    proxy.sort(0, Qt::AscendingOrder);
    bool ascending = false;
    for (auto _ : state) {
        proxy.sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_NaturalOrderResort2000)->Unit(benchmark::kMillisecond);

// The same without kept keys: every comparison reads and prepares both texts
// (the first sort of a new proxy).
void BM_NaturalOrderFirstSort2000(benchmark::State& state)
{
    QStringList names;
    for (int i = 0; i < 2000; ++i)
        names << QStringLiteral("Clip %1 take %2").arg((i * 7919) % 2000).arg(i % 13);
    QStringListModel source(names);
    for (auto _ : state) {
        NaturalOrderSortModel proxy;
        proxy.setCaseSensitivity(Qt::CaseInsensitive);
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_NaturalOrderFirstSort2000)->Unit(benchmark::kMillisecond);

// 2,000 fixtures in the fixture tile's list, with the application's
// selection behind the list's bridge.
struct FixtureTile
{
    FixtureTile()
    {
        {
            Archive::EditContext edit(database.id());
            for (Archive::ObjectId id = 0; id < 2000; ++id)
                addFixture(id, QStringLiteral("Downlight %1").arg(id));
            edit.commit();
        }
        Archive::EditContext activation(database.id());
        UsageTracker::activateProject();
        activation.commit();
        machine.setInitialState(new QState(&machine));
        machine.start();
        QCoreApplication::processEvents();
        model.reload();
        view.setModel(&model);
        auto* delegate = new SpaceChildItemDelegate(&view);
        delegate->setDepthRole(258);
        delegate->setColourListRole(259);
        delegate->setColourRole(260);
        delegate->setHighlightRole(263);
        view.setItemDelegate(delegate);
        view.setUniformItemSizes(true);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.selectionModel()->deleteLater();
        bridge = new FixtureSelectionModel(manager, &model, &view);
        view.setSelectionModel(bridge);
        view.resize(300, 700);
        QCoreApplication::processEvents();
    }

    BenchProjectDatabase database;
    QStateMachine machine;
    VeskoContextManager context{machine};
    VeskoSelectionManager manager{context};
    SpaceMetaData spaces;
    ItemUnderMouse hover;
    UndoFramework undo;
    VeskoItemModels::Fixtures model{spaces, hover, undo};
    BrowserItemView<QListView> view{hover};
    FixtureSelectionModel* bridge = nullptr;
};

// Select all, then invert (which leaves nothing), both as the list's
// selection commands reach the application's selection.
void BM_BrowserSelectAllAndInvert2000(benchmark::State& state)
{
    FixtureTile tile;
    const QItemSelection all(tile.model.index(0, 0), tile.model.index(tile.model.rowCount() - 1, 0));
    for (auto _ : state) {
        tile.bridge->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tile.bridge->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        benchmark::DoNotOptimize(tile.manager.selectedCount(VeskoSelectionManager::Fixtures));
    }
    state.counters["rows"] = tile.model.rowCount();
}
BENCHMARK(BM_BrowserSelectAllAndInvert2000)->Unit(benchmark::kMillisecond);

// One page down (or back to the top) and the list's cards painted.
void BM_BrowserCardListScrollPage2000(benchmark::State& state)
{
    FixtureTile tile;
    QImage frame(tile.view.size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = tile.view.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        QPainter painter(&frame);
        tile.view.render(&painter);
    }
    state.counters["rows"] = tile.model.rowCount();
}
BENCHMARK(BM_BrowserCardListScrollPage2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
