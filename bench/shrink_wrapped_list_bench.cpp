// The shrink-wrapped list's size hint over 10,000 rows, asked again after one
// row was inserted (the fixture library lists use it as they fill). Target:
// well inside one 16 ms frame.

#include "bench_main.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

void BM_SizeHintAfterInsert(benchmark::State& state)
{
    QStandardItemModel model;
    for (int row = 0; row < state.range(0); ++row)
        model.appendRow(new QStandardItem(QStringLiteral("Fixture %1").arg(row)));
    ShrinkWrappedListView list;
    list.setModel(&model);
    list.sizeHint();
    for (auto _ : state) {
        model.insertRow(0, new QStandardItem(QStringLiteral("Inserted")));
        benchmark::DoNotOptimize(list.sizeHint());
        state.PauseTiming();
        model.removeRow(0);
        list.sizeHint();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SizeHintAfterInsert)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
