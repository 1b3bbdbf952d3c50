// The controller's log followed while the user works: the desktop's node
// controller in session over TCP on 127.0.0.1 with a controller played on a
// thread of its own (as a controller on the network sends, apart from the
// window's thread), the log viewer's model following that controller and
// its text view shown.
//
// BM_RecordAtTheControllerToItsLineShown: one log record sent by the
// controller until its line is in the viewer's document and drawn. The
// viewer batches what arrives for 100 ms before it renders, so the figure
// is that wait and the rest.
// Target: under 200 ms.
//
// BM_TenThousandLinesFollowed: the controller streams 10,000 log lines in
// about a second (twenty lines a message, a message every 2 ms) while the
// window turns its event loop and draws the view after every turn; each
// turn with its drawing is one frame of the window. Counters: the longest
// frame and the 99th percentile, in milliseconds, and the lines shown.
// Target: no frame over 16 ms.

#include "bench_main.h"
#include "bench_median.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/controller_log_viewer/controller_log_viewer_helper_model.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double LineTargetMs = 200;
constexpr double FrameTargetMs = 16;
constexpr int StreamedLines = 10000;
constexpr int LinesPerMessage = 20;
constexpr int MessageIntervalMs = 2;
constexpr int WaitMs = 10000;

const NodeKey& unit()
{
    static const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234"));
    return key;
}

// One record as the controller writes it: zone UTC+1, the time, the text.
QByteArray record(int number, const char* text)
{
    return QByteArray("\x07I ") + QByteArray::number(60 + 1440, 16).rightJustified(3, '0')
           + QByteArray::number(1790000000 + number / 10, 16).rightJustified(9, '0') + text + " #"
           + QByteArray::number(number) + '\n';
}

// The controller on its own thread, in session with the desktop as an
// administrator from the start.
class ControllerThread
{
public:
    ControllerThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_fake = std::make_unique<FakeController>();
                m_fake->keepHistory = false;
                NetMessage greeting;
                buildAuthentication(greeting, SecurityGroups::fromInt(0x7), 0x55);
                m_fake->greeting = greeting.toByteArray();
                m_port = m_fake->port();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ControllerThread()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_fake.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    std::uint16_t port() const { return m_port; }
    // Sends the texts as LOG messages, `interval` ms apart (0: at once).
    void sendLog(std::vector<QByteArray> texts, int intervalMs)
    {
        QMetaObject::invokeMethod(&m_context, [this, texts = std::move(texts), intervalMs] {
            if (intervalMs == 0) {
                for (const QByteArray& text : texts)
                    sendText(text);
                return;
            }
            auto* timer = new QTimer(&m_context);
            auto next = std::make_shared<std::size_t>(0);
            QObject::connect(timer, &QTimer::timeout, timer, [this, timer, texts, next] {
                sendText(texts[(*next)++]);
                if (*next == texts.size())
                    timer->deleteLater();
            });
            timer->start(intervalMs);
        });
    }

private:
    void sendText(const QByteArray& text)
    {
        NetMessage message;
        buildLogText(message, text);
        m_fake->send(message);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<FakeController> m_fake;
    std::uint16_t m_port = 0;
};

// The desktop: its node controller in session with the controller, the
// viewer's model following the log, its view shown.
struct Desktop
{
    ControllerThread controller;
    // The loopback interface counts as the desktop's network, as the tests
    // of sessions on 127.0.0.1 count it.
    NodeController nodes{[] {
        NodeControllerContext context;
        context.interfaces = [] { return TestSupport::loopbackOnly(); };
        return context;
    }()};
    std::unique_ptr<ControllerLogViewerHelperModel> model;
    QPlainTextEdit view;

    bool connect()
    {
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(controller.port());
        info.initialised = 1;
        nodes.nodeDiscovered(unit(), info);
        if (!waitFor([&] { return nodes.isConnected(unit()) && nodes.isAuthenticated(unit()); }))
            return false;
        model = std::make_unique<ControllerLogViewerHelperModel>(nodes, unit().getSerialNumber());
        view.setReadOnly(true);
        view.setDocument(model->document());
        view.resize(900, 600);
        view.show();
        model->start(true);
        return true;
    }
    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > WaitMs)
                return false;
            // Woken by the session's bytes and the viewer's render timer.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    // The newest message's entries are at the top of the log, in its first
    // blocks (a block holds a few entries).
    bool shows(const QString& text) const
    {
        QTextBlock block = model->document()->firstBlock();
        for (int i = 0; i < 4 && block.isValid(); ++i, block = block.next())
            if (block.text().contains(text))
                return true;
        return false;
    }
};

void BM_RecordAtTheControllerToItsLineShown(benchmark::State& state)
{
    Desktop desktop;
    if (!desktop.connect()) {
        state.SkipWithError("the desktop did not reach the controller on 127.0.0.1");
        return;
    }
    std::vector<double> figures;
    int number = 0;
    for (auto _ : state) {
        const QString marker = QStringLiteral("Scene 'Evening' started #%1").arg(++number);
        QElapsedTimer shown;
        shown.start();
        desktop.controller.sendLog({record(number, "Scene 'Evening' started")}, 0);
        if (!Desktop::waitFor([&] { return desktop.shows(marker); })) {
            state.SkipWithError("the line never showed");
            return;
        }
        desktop.view.viewport()->repaint();
        const double ms = double(shown.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        figures.push_back(ms);
    }
    const double median = BenchSupport::median(figures);
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = *std::max_element(figures.begin(), figures.end());
    state.counters["target_ms"] = LineTargetMs;
}
BENCHMARK(BM_RecordAtTheControllerToItsLineShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_TenThousandLinesFollowed(benchmark::State& state)
{
    std::vector<QByteArray> messages;
    for (int line = 0; line < StreamedLines; line += LinesPerMessage) {
        QByteArray text;
        for (int i = line; i < line + LinesPerMessage; ++i)
            text += record(i, "Trigger 'Door contact' fired");
        messages.push_back(text);
    }
    const QString last = QStringLiteral("#%1").arg(StreamedLines - 1);
    for (auto _ : state) {
        Desktop desktop;
        if (!desktop.connect()) {
            state.SkipWithError("the desktop did not reach the controller on 127.0.0.1");
            return;
        }
        std::vector<double> frames;
        QElapsedTimer total;
        total.start();
        desktop.controller.sendLog(messages, MessageIntervalMs);
        while (!desktop.shows(last) && total.elapsed() < WaitMs) {
            QElapsedTimer frame;
            frame.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            desktop.view.viewport()->repaint();
            frames.push_back(double(frame.nsecsElapsed()) / 1e6);
            // The rest of the frame: the window waits for its next one.
            QThread::msleep(1);
        }
        if (!desktop.shows(last)) {
            state.SkipWithError("the last line never showed");
            return;
        }
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        std::sort(frames.begin(), frames.end());
        state.counters["frames"] = double(frames.size());
        state.counters["max_frame_ms"] = frames.back();
        state.counters["p99_frame_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["lines_shown"] = double(desktop.model->document()->toPlainText().count(QLatin1Char('#')));
        state.counters["target_ms"] = FrameTargetMs;
    }
}
BENCHMARK(BM_TenThousandLinesFollowed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
