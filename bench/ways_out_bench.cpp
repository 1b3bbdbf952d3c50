// Refusing before reading and asking before dropping:
//
// The shipped touch theme's resource file read and checked whole, every
// compressed block unpacked and measured, as the theme page and the
// station's preview do before Qt is handed any of it. Target: under 20 ms.
//
// A helper holding an edit closed with its window's close, to its question
// "Discard all changes made?" shown (the user's answer, keep, then taken).
// Target: under 50 ms.

#include "bench_main.h"

#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "style/vesko_message_overlay_dialog.h"
#include "touch/resource_file_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void BM_ShippedThemeCheckedWhole(benchmark::State& state)
{
    const QString path = QStringLiteral(STANDARD_THEME_DIR "/theme.rcc");
    for (auto _ : state) {
        const Touch::ResourceFileCheck::Read read = Touch::ResourceFileCheck::read(path);
        if (read.fault != Touch::ResourceFileCheck::Fault::None) {
            state.SkipWithError("the shipped theme is refused");
            return;
        }
        benchmark::DoNotOptimize(read.bytes.size());
    }
}
BENCHMARK(BM_ShippedThemeCheckedWhole)->Unit(benchmark::kMillisecond);

// A page holding a typed edit that no undo stack has yet.
class TypedPage : public HelperPage
{
public:
    using HelperPage::HelperPage;
    bool holdsUncommittedEdits() const override { return true; }
};

void BM_HelperCloseToItsQuestion(benchmark::State& state)
{
    QWidget window;
    window.resize(1024, 768);
    window.show();
    HelperWidget helper(&window);
    helper.addPage(0, new TypedPage(helper));
    helper.resize(window.size());
    helper.show();
    QCoreApplication::processEvents();
    bool asked = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible()) {
                    shownAfter = clock.nsecsElapsed();
                    for (QAbstractButton* button : message->buttonBox()->buttons())
                        if (button->text() == QStringLiteral("Cancel"))
                            button->click();
                }
        });
        clock.start();
        helper.close();
        if (shownAfter < 0 || !helper.isVisible()) {
            state.SkipWithError("no question was asked, or the helper closed");
            return;
        }
        asked = true;
        state.SetIterationTime(double(shownAfter) / 1e9);
    }
    benchmark::DoNotOptimize(asked);
}
BENCHMARK(BM_HelperCloseToItsQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
