// The shared widgets under load: an object view over 10,000 checkable rows
// drawn as cards, laid out again after a model reset and repainted as the
// user scrolls it, and one card row painted by the check-mark delegate.
// Target for each: under one 16 ms frame.

#include "appengine/services/vesko_preferences.h"
#include "bench_temporary_home.h"
#include "style/checked_item_delegate.h"
#include "style/object_view_widget.h"
#include "style/vesko_app_theme.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 10000;

// A model the benchmark can reset without changing its rows.
class ResettableModel : public QStandardItemModel
{
public:
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
};

void fill(QStandardItemModel& model, int rows)
{
    model.clear();
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Downlight %1").arg(row + 1));
        item->setCheckable(true);
        item->setCheckState(row % 3 == 0 ? Qt::Checked : Qt::Unchecked);
        model.appendRow(item);
    }
}

// The widget as a page builds it: a list of card rows of one height.
struct ShownObjectView
{
    explicit ShownObjectView(bool uniform = true)
    {
        fill(model, Rows);
        auto list = std::make_unique<QListView>();
        list->setUniformItemSizes(uniform);
        view = list.get();
        widget.reset(ObjectViewWidget::create(std::move(list)));
        delegate = new CheckedItemDelegate(widget.get());
        widget->setItemDelegate(delegate);
        widget->setModel(&model);
        widget->resize(400, 800);
        widget->show();
        QCoreApplication::processEvents();
    }

    ResettableModel model;
    QListView* view = nullptr;
    CheckedItemDelegate* delegate = nullptr;
    std::unique_ptr<ObjectViewWidget> widget;
};

// A model reset (a project activated, a filter changed): the view lays out
// its 10,000 rows again and paints the visible ones.
void BM_ObjectViewRelayoutAfterReset(benchmark::State& state)
{
    ShownObjectView shown;
    for (auto _ : state) {
        shown.model.reset();
        shown.view->doItemsLayout();
        shown.view->viewport()->repaint();
    }
    state.counters["rows"] = Rows;
    state.counters["target_ms"] = 16;
}
BENCHMARK(BM_ObjectViewRelayoutAfterReset)->Unit(benchmark::kMillisecond)->Iterations(50);

// The same where the view asks every row for its size (rows of mixed heights).
void BM_ObjectViewRelayoutEveryRowMeasured(benchmark::State& state)
{
    ShownObjectView shown(false);
    for (auto _ : state) {
        shown.model.reset();
        shown.view->doItemsLayout();
        shown.view->viewport()->repaint();
    }
    state.counters["rows"] = Rows;
    state.counters["target_ms"] = 16;
}
BENCHMARK(BM_ObjectViewRelayoutEveryRowMeasured)->Unit(benchmark::kMillisecond)->Iterations(10);

// Scrolling through the list: one page further, then the visible rows painted.
void BM_ObjectViewScrollAndRepaint(benchmark::State& state)
{
    ShownObjectView shown;
    QScrollBar* bar = shown.view->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * bar->pageStep()) % (bar->maximum() + 1));
        shown.view->viewport()->repaint();
    }
}
BENCHMARK(BM_ObjectViewScrollAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(100);

// One checked card row painted by the delegate.
void BM_CardDelegatePaint(benchmark::State& state)
{
    QStandardItemModel model;
    fill(model, 1);
    CheckedItemDelegate delegate;
    QListView view;
    view.setModel(&model);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(0, 0, 400, 70);
    QImage image(400, 70, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        delegate.paint(&painter, option, model.index(0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CardDelegatePaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useTemporaryHome(home);
    QApplication app(argc, argv);
    VeskoPreferences preferences;
    VeskoAppTheme theme(preferences);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
