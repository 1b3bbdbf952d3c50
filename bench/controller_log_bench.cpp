// The log viewer over a 5 MB controller log: the first paint of the whole
// log as it arrives (every message taken, the document built and the view
// drawn), and one 100 ms batch of new records on top of the shown 5 MB log,
// which adds its own text and draws again without rendering the log anew
// (the "rerendered" counter is the characters the batch removed from the
// document: 0).
//
// Target: first paint under 200 ms; a batch well under one render interval
// (100 ms), independent of the log's size.

#include "helpers/controller_log_viewer/controller_log_stream.h"
#include "helpers/controller_log_viewer/controller_log_viewer_helper_model.h"
#include "node_network/node_controller.h"

#include "bench_main.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype LogBytes = 5 * 1024 * 1024;
constexpr qsizetype MessageBytes = 16 * 1024;
constexpr int BatchRecords = 100;

const NodeKey& unit()
{
    static const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1"));
    return key;
}

QByteArray record(qint64 seconds, int number)
{
    static const char* texts[] = {"Scene 'Evening' started by schedule", "Output universe 3 refreshed",
                                  "Trigger 'Door contact' fired", "Timeline 'Facade wash' looped"};
    return QByteArray("\x07..") + QByteArray::number(60 + 1440, 16).rightJustified(3, '0')
           + QByteArray::number(seconds, 16).rightJustified(9, '0') + texts[number % 4] + " #"
           + QByteArray::number(number) + '\n';
}

// The log in the messages a controller streams it in.
const std::vector<QByteArray>& logMessages()
{
    static const std::vector<QByteArray> messages = [] {
        std::vector<QByteArray> result;
        QByteArray message;
        qsizetype total = 0;
        for (int i = 0; total < LogBytes; ++i) {
            const QByteArray bytes = record(1780000000 + i / 3, i);
            message += bytes;
            total += bytes.size();
            if (message.size() >= MessageBytes) {
                result.push_back(message);
                message.clear();
            }
        }
        if (!message.isEmpty())
            result.push_back(message);
        return result;
    }();
    return messages;
}

QByteArray batch(int round)
{
    QByteArray bytes;
    for (int i = 0; i < BatchRecords; ++i)
        bytes += record(1790000000 + round, i);
    return bytes;
}

struct Viewer
{
    NodeController nodes;
    ControllerLogViewerHelperModel model{nodes, QStringLiteral("K1")};
    QPlainTextEdit view;

    Viewer()
    {
        view.setReadOnly(true);
        view.setDocument(model.document());
        view.resize(900, 600);
    }
    void take(const std::vector<QByteArray>& messages)
    {
        for (const QByteArray& message : messages)
            model.onLogMessage(unit(), message);
        model.render();
    }
    void paint()
    {
        view.show();
        view.viewport()->repaint();
    }
};

void BM_FirstPaintOf5MbLog(benchmark::State& state)
{
    const std::vector<QByteArray>& messages = logMessages();
    for (auto _ : state) {
        state.PauseTiming();
        auto viewer = std::make_unique<Viewer>();
        state.ResumeTiming();
        viewer->take(messages);
        viewer->paint();
        state.PauseTiming();
        benchmark::DoNotOptimize(viewer->model.document()->characterCount());
        viewer.reset();
        state.ResumeTiming();
    }
    state.counters["log_MB"] = double(LogBytes) / (1024 * 1024);
    state.counters["messages"] = double(messages.size());
}
BENCHMARK(BM_FirstPaintOf5MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same log rendered by the model with no view attached.
void BM_ModelRenderOf5MbLog(benchmark::State& state)
{
    const std::vector<QByteArray>& messages = logMessages();
    for (auto _ : state) {
        state.PauseTiming();
        NodeController nodes;
        auto model = std::make_unique<ControllerLogViewerHelperModel>(nodes, QStringLiteral("K1"));
        state.ResumeTiming();
        for (const QByteArray& message : messages)
            model->onLogMessage(unit(), message);
        model->render();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ModelRenderOf5MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The parts of the first paint: reading and formatting the records, and
// (for comparison) putting their text into a document one block a line.
void BM_ReadRecordsOf5MbLog(benchmark::State& state)
{
    for (auto _ : state) {
        ControllerLogStream stream;
        qsizetype characters = 0;
        for (const QByteArray& message : logMessages())
            characters += stream.take(message).newText.size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_ReadRecordsOf5MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DocumentOf5MbLog(benchmark::State& state)
{
    std::vector<QString> texts;
    ControllerLogStream stream;
    for (const QByteArray& message : logMessages())
        texts.push_back(stream.take(message).newText);
    for (auto _ : state) {
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        for (const QString& text : texts) {
            cursor.setPosition(0);
            cursor.insertText(text);
        }
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_DocumentOf5MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Batches enough for a steady figure that leave the document below the
// viewer's limit, past which each batch also trims the oldest entries and
// the log shown is no longer the 5 MB one.
constexpr int Batches = 1000;

void BM_BatchOf100msOnA5MbLog(benchmark::State& state)
{
    Viewer viewer;
    viewer.take(logMessages());
    viewer.paint();
    QTextDocument* document = viewer.model.document();
    // The characters removed, counted from the document's sizes: within the
    // model's one edit a batch, the document reports one change spanning
    // from the newest text to the oldest one it touched, as though all of
    // it were removed and added again.
    std::int64_t removed = 0;
    int round = 0;
    for (auto _ : state) {
        // New records go in before the shown log: the cursor at its start
        // moves past them, so its position is the characters the batch added.
        const QTextCursor shownLog(document);
        const std::int64_t before = document->characterCount();
        viewer.take({batch(++round)});
        viewer.paint();
        removed += before + shownLog.position() - document->characterCount();
    }
    state.counters["records"] = BatchRecords;
    state.counters["rerendered"] = double(removed);
    state.counters["document_chars"] = document->characterCount();
}
BENCHMARK(BM_BatchOf100msOnA5MbLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Batches);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
