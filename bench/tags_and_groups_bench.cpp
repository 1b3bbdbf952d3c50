// The tags view with 800 tags in 40 sets, laid out again and repainted after
// a hover changed one chip (as the tagging editor's model announces it), and
// the grouping list of 10,000 rows in titled groups, scrolled by a page and
// repainted. Target: each under one 16 ms frame.

#include "bench_main.h"
#include "pellin_widgets/grouping_list_view.h"
#include "style/tagging_delegate.h"
#include "style/tags_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

namespace {

constexpr int HighlightRole = 513;

// Model, view and first layout are set up before the loop, so the clock covers only the highlight
// changes, the layout and the paint.
void BM_TagsViewHoverRelayout(benchmark::State& state)
{
    QStandardItemModel model;
    const int sets = 40;
    // 800 tags give 20 per set. The argument must be at least 40, because perSet is a divisor in
    // the loop below.
    const int perSet = int(state.range(0)) / sets;
    for (int s = 0; s < sets; ++s) {
        auto* set = new QStandardItem(QStringLiteral("Tag set %1").arg(s));
        set->setData(46, 512);
        for (int t = 0; t < perSet; ++t) {
            auto* tag = new QStandardItem(QStringLiteral("Tag %1").arg(s * perSet + t));
            tag->setData(47, 512);
            tag->setData(false, HighlightRole);
            set->appendRow(tag);
        }
        model.appendRow(set);
    }
    TagsView view;
    TaggingDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setLayoutMode(TagsView::HeadingAbove);
    view.resize(800, 600);
    view.show();
    view.ensureLayout();
    int i = 0;
    QStandardItem* previous = nullptr;
    for (auto _ : state) {
        // Round 1 takes tag 7 of set 1, round 3 tag 21 % 20 = 1 of set 3. Neighbouring rounds use
        // different sets, so the highlight moves every time.
        QStandardItem* hovered = model.item(i % sets)->child((i * 7) % perSet);
        if (previous)
            previous->setData(false, HighlightRole);
        hovered->setData(true, HighlightRole);
        previous = hovered;
        view.ensureLayout();
        // grab() renders at once, so the paint is timed here instead of waiting for the event
        // loop.
        benchmark::DoNotOptimize(view.viewport()->grab());
        ++i;
    }
}

class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A constant size keeps text measuring out of the row heights.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {300, 24}; }
};

void BM_GroupingListScroll(benchmark::State& state)
{
    QStandardItemModel model;
    for (int row = 0; row < state.range(0); ++row) {
        auto* item = new QStandardItem(QStringLiteral("Universe %1").arg(row + 1));
        // Rows 0 to 49 share one value, 50 to 99 the next: 10,000 rows give 200 unbroken runs.
        item->setData(QStringLiteral("Controller %1").arg(row / 50), Qt::UserRole);
        model.appendRow(item);
    }
    GroupingListView view;
    RowDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(400, 600);
    view.show();
    QScrollBar* bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Wraps before the end of the range: a page step of 600 and a maximum of 1000 give 0, 600,
        // 200. The lower bound of 1 avoids a modulo by zero when all rows fit.
        bar->setValue((step * bar->pageStep()) % std::max(bar->maximum(), 1));
        benchmark::DoNotOptimize(view.viewport()->grab());
        ++step;
    }
}

} // namespace

BENCHMARK(BM_TagsViewHoverRelayout)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupingListScroll)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
