// The application's look under load: repainting a list view of 1,000 card
// rows drawn by the application style as the user scrolls it (the frame
// budget is 16 ms), the cost of painting all 1,000 cards at once, and
// switching the theme with the real program's main window shown (new style,
// palette, fonts and every icon reloaded; target under 200 ms).

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "bench_temporary_home.h"
#include "style/card_style.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

char programName[] = "kivorra";
char* arguments[] = {programName, nullptr};

VeskoApp* application = nullptr;

VeskoAppEngine& shownEngine()
{
    while (!application->engine() || !application->engine()->gui().isVisible())
        QCoreApplication::processEvents();
    return *application->engine();
}

// A card per row: icon, title, two subtitle lines, two actions, a band.
CardStyle rowCard(const VeskoStyle* style)
{
    CardStyle card;
    card.style = style;
    card.flags = CardStyle::HasIcon | CardStyle::HasSubtitle | CardStyle::HasLeftBand | CardStyle::HasDisclosureArrow;
    card.state = QStyle::State_Enabled;
    card.icon = style->standardIcon(QStyle::SP_DirIcon);
    card.iconSize = QSize(32, 32);
    card.leftBandBrush = QBrush(style->colour(VeskoStyle::Positive));
    card.actions = {{1, style->standardIcon(QStyle::SP_ArrowUp), QStyle::State_Enabled},
                    {2, style->standardIcon(QStyle::SP_ArrowDown), QStyle::State_Enabled}};
    return card;
}

class CardDelegate : public QStyledItemDelegate
{
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CardStyle templateCard = rowCard(qobject_cast<const VeskoStyle*>(QApplication::style()));
        paintCard(*painter, fillCardStyle(option, index, &templateCard, Qt::DisplayRole, Qt::ToolTipRole));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {360, 90}; }
};

// A list view of 1,000 card rows in a 360 x 800 viewport, scrolled by a page
// and repainted as the user scrolls: one frame.
void RepaintThousandRowCardList(benchmark::State& state)
{
    shownEngine();
    QStandardItemModel model;
    for (int row = 0; row < 1000; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Fixture %1").arg(row));
        item->setToolTip(QStringLiteral("Universe 1, address %1\nLobby").arg(row + 1));
        item->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon));
        model.appendRow(item);
    }
    QListView view;
    CardDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setUniformItemSizes(true);
    view.setIconSize(QSize(32, 32));
    view.resize(380, 800);
    view.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + 800 > bar->maximum() ? 0 : bar->value() + 800);
        view.viewport()->repaint();
    }
}
BENCHMARK(RepaintThousandRowCardList)->Unit(benchmark::kMillisecond)->Iterations(50);

// Every one of the 1,000 cards painted, as if all rows were visible at once.
void PaintAllThousandCards(benchmark::State& state)
{
    shownEngine();
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    constexpr int rows = 1000, width = 360, rowHeight = 90;
    QImage image(width, 800, QImage::Format_ARGB32_Premultiplied);
    CardStyle card = rowCard(style);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < rows; ++row) {
            card.rect = QRectF(0, (row * rowHeight) % 800, width, rowHeight);
            card.title = QStringLiteral("Fixture %1").arg(row);
            card.subtitle = QStringLiteral("Universe 1, address %1\nLobby").arg(row + 1);
            card.state = row % 7 == 0 ? QStyle::State_Enabled | QStyle::State_Selected : QStyle::State_Enabled;
            paintCard(painter, card);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PaintAllThousandCards)->Unit(benchmark::kMillisecond)->Iterations(20);

// From the preference's change to the announced theme with every open
// widget restyled and the window repainted.
void SwitchThemeWithMainWindowShown(benchmark::State& state)
{
    VeskoAppEngine& engine = shownEngine();
    bool light = false;
    for (auto _ : state) {
        light = !light;
        engine.services().preferences().setValue(VeskoPreferences::Theme,
                                      light ? VeskoAppTheme::lightThemeName : VeskoAppTheme::darkThemeName);
        engine.gui().repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SwitchThemeWithMainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useTemporaryHome(home);
    int programArgc = 1;
    VeskoApp program(programArgc, arguments);
    application = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
