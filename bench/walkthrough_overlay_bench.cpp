// What a running walkthrough costs every event of the program: the executor's
// step hook and key handling, then the overlay's look at presses, moves and
// resizes, for the events of a user working in the window (pointer moves over
// a busy window, presses inside the highlight, key presses, paints and
// events of other objects). Target: under 5 us per event.

#include "bench_main.h"

#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"
#include "widgets/walkthrough_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// A step with fixed answers, so that the time goes to the executor and the overlay and not to a
// step's own work. QPointer makes widget() return null once the target is destroyed.
class Step : public WalkthroughStep
{
public:
    explicit Step(QWidget* target) : m_target(target) {}
    QWidget* widget() const override { return m_target; }
    QString text() const override { return QStringLiteral("Click the button."); }
    std::uint16_t bubbleAnchor() const override { return 256; }
    std::uint16_t targetAnchor() const override { return 258; }

private:
    QPointer<QWidget> m_target;
};

class Sequence : public WalkthroughSequence
{
public:
    explicit Sequence(QWidget* target) : WalkthroughSequence(3, true), m_target(target) {}
    QString title() const override { return QStringLiteral("A tour"); }
    // The index is ignored: whichever step is asked for, it points at the same button.
    std::unique_ptr<WalkthroughStep> createStep(std::size_t) override { return std::make_unique<Step>(m_target); }

private:
    QWidget* m_target;
};

void BM_EventsWhileAWalkthroughRuns(benchmark::State& state)
{
    QWidget window;
    window.resize(1200, 800);
    auto* layout = new QVBoxLayout(&window);
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 40; ++i) {
        buttons.push_back(new QPushButton(QStringLiteral("Button %1").arg(i)));
        // The layout already belongs to the window, so addWidget makes the window the button's
        // parent, and the window deletes it.
        layout->addWidget(buttons.back());
    }
    window.show();
    auto* overlay = new WalkthroughOverlay(&window);
    WalkthroughExecutor executor;
    // Connected before start(), so that a stepChanged emitted while starting already reaches the
    // overlay. The slot copies the executor's answers into a Step for the overlay to show.
    QObject::connect(&executor, &WalkthroughExecutor::stepChanged, overlay, [&] {
        WalkthroughOverlay::Step step;
        step.running = executor.isRunning();
        step.title = executor.sequence()->title();
        step.text = executor.text();
        step.count = executor.sequence()->stepCount();
        step.navigable = true;
        step.target = executor.targetWidget();
        step.area = executor.highlightRect();
        step.bubbleAnchor = executor.bubbleAnchor();
        step.targetAnchor = executor.targetAnchor();
        overlay->showStep(step);
    });
    QPushButton* target = buttons[20];
    executor.start(std::make_unique<Sequence>(target));

    // The centre of the target in its own coordinates. The same positions go with every mouse
    // event, including those delivered to other widgets.
    const QPointF inside = QPointF(target->width() / 2.0, target->height() / 2.0);
    const QPointF global = QPointF(target->mapToGlobal(inside.toPoint()));
    // The events are built once and handed straight to the two filters, not sent through Qt, so no
    // button reacts to them and building them is not measured.
    QMouseEvent move(QEvent::MouseMove, inside, inside, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, inside, inside, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QPaintEvent paint(QRect(0, 0, 10, 10));
    QTimerEvent timer(1);
    QObject other;
    struct Delivery
    {
        QObject* receiver;
        QEvent* event;
    };
    // Eight deliveries a pass: four moves and one each of press, key, paint and timer.
    const std::vector<Delivery> events = {{buttons[3], &move}, {target, &move},   {target, &press},
                                          {buttons[7], &key},  {buttons[9], &paint}, {&other, &timer},
                                          {buttons[30], &move}, {&window, &move}};
    std::size_t swallowed = 0;
    for (auto _ : state) {
        for (const Delivery& delivery : events) {
            // The overlay sees just what the executor has not consumed, so an event consumed there
            // costs one call, not two.
            const bool consumed = executor.filterEvent(delivery.receiver, delivery.event)
                                  || overlay->filterApplicationEvent(delivery.receiver, delivery.event);
            swallowed += consumed ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(swallowed);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(events.size()));
    // The counter holds millions of events. kIsRate divides it by the seconds and kInvert turns
    // the result over, which gives microseconds per event. With 1,000,000 passes in 4 s, 8 / 4 =
    // 2, inverted 0.5 us.
    state.counters["us_per_event"] = benchmark::Counter(double(state.iterations() * events.size()) / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    executor.stop();
}
BENCHMARK(BM_EventsWhileAWalkthroughRuns);

} // namespace

int main(int argc, char** argv)
{
    findBuiltInLightThemeIcons();
    return runBenchmarks<QApplication>(argc, argv);
}
