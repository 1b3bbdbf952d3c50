// The new-project helper's in-memory canvas with 50 background plans of
// 8000 x 8000 pixels: adding one (the list rebuilt, its layers reused),
// fitting the canvas to all of them, and the bounding rectangle after a
// move, each once the files' sizes are known (target: each within one
// 16 ms frame). The files carry only a PNG header and no pixel data, so
// that nothing could be decoded: the geometry must come from the header.

#include "bench_main.h"
#include "model/core/background_element.h"
#include "models/new_project_background_element_model.h"
#include "property_models/background_element_property_model.h"
#include "property_models/new_project_canvas_property_model.h"

#include <QFile>
#include <QRectF>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int Plans = 50;
constexpr quint32 Side = 8000;

quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray typed = QByteArray(type, 4) + body;
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    out += typed;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32Of(typed), crc.data());
    return out + crc;
}

// A PNG whose header says Side x Side, 8-bit grey, with no image data. The
// empty IDAT chunk is needed: the PNG reader takes the header as read only at
// the first IDAT, and rejects an IEND before it, so that without it the size
// could not be read either and every plan would have no geometry at all.
QByteArray headerOnlyPng()
{
    QByteArray header(13, '\0');
    qToBigEndian(Side, header.data());
    qToBigEndian(Side, header.data() + 4);
    header[8] = 8;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", {}) + chunk("IEND", {});
}

struct Fixture
{
    QTemporaryDir folder;
    NewProjectCanvasPropertyModel canvas;
    BackgroundElementPropertyModel properties{canvas};
    NewProjectBackgroundElementModel backgrounds{properties};
    std::vector<BackgroundElement> plans;
    QRectF bounds;

    Fixture()
    {
        canvas.setBackgroundModel(&backgrounds);
        const QByteArray png = headerOnlyPng();
        for (int index = 0; index < Plans; ++index) {
            const QString path = folder.filePath(QStringLiteral("plan%1.png").arg(index));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(png);
            BackgroundElement plan;
            plan.fileName = path;
            plan.position = QPointF(index * 9000.0, (index % 5) * 9000.0);
            plan.scale = 1.5;
            plans.push_back(plan);
        }
        fill();
        bounds = backgrounds.boundingRect(); // every size read once
    }
    void fill()
    {
        backgrounds.clearElements();
        for (const BackgroundElement& plan : plans)
            backgrounds.createElement(plan);
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

// The plans' geometry comes from their headers; had none been read, the
// figures would be those of a canvas without plans.
bool plansHaveTheirSizes(benchmark::State& state, const Fixture& f)
{
    const QRectF expected(QPointF(0, 0), QPointF((Plans - 1) * 9000.0 + Side * 1.5, 4 * 9000.0 + Side * 1.5));
    if (f.bounds == expected)
        return true;
    state.SkipWithError("the plans' sizes were not read from their PNG headers");
    return false;
}

void BM_AddOnePlanToFortyNine(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!plansHaveTheirSizes(state, f))
        return;
    const Pellin::Bitvector last = [] {
        Pellin::Bitvector ids(BackgroundElementModel::capacity);
        ids.set(Plans - 1);
        return ids;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        f.backgrounds.deleteElements(last);
        state.ResumeTiming();
        f.backgrounds.createElement(f.plans.back());
    }
}
BENCHMARK(BM_AddOnePlanToFortyNine)->Unit(benchmark::kMillisecond);

void BM_FitCanvasToFiftyPlans(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!plansHaveTheirSizes(state, f))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        f.backgrounds.offsetAllElements(QPointF(123, 456));
        state.ResumeTiming();
        f.canvas.fitToBackground();
    }
}
BENCHMARK(BM_FitCanvasToFiftyPlans)->Unit(benchmark::kMillisecond);

void BM_BoundingRectAfterAMove(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!plansHaveTheirSizes(state, f))
        return;
    Pellin::Bitvector first(BackgroundElementModel::capacity);
    first.set(0);
    for (auto _ : state) {
        f.backgrounds.moveElements(first, QPointF(1, 1));
        benchmark::DoNotOptimize(f.backgrounds.boundingRect());
    }
}
BENCHMARK(BM_BoundingRectAfterAMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
