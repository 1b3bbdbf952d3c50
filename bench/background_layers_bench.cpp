// The canvas helper's arrange scene with 300 background pictures of
// 2000 x 2000 pixels (the most a project holds): rebuilding the layers after
// a change of order, which reuses every decoded picture, and one paint of the
// whole scene into a 1600 x 1000 frame after the first load (target: the
// paint within one 16 ms frame). The pictures are decoded once, before the
// measured runs; they take some 4.8 GB while the benchmark runs.

#include "bench_main.h"
#include "model/core/background_element.h"
#include "pellin_core/length_strategy.h"
#include "models/arrange_background_element_scene.h"
#include "models/background_element_model.h"
#include "pellin_widgets/image_layer.h"
#include "property_models/background_element_property_model.h"
#include "property_models/canvas_property_model.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int Pictures = 300;
constexpr int Side = 2000;
constexpr int CanvasSide = 100000;

class Canvas : public CanvasPropertyModel
{
public:
    std::shared_ptr<Pellin::LengthStrategy> lengthStrategy() override
    {
        return std::make_shared<Pellin::DefaultLengthStrategy>();
    }
    void fitToBackground() override {}
};

// The pictures in memory, each its own file so that each layer decodes its own.
class Pictures300 : public BackgroundElementModel
{
public:
    using BackgroundElementModel::BackgroundElementModel;
    int elementCount() const override { return int(ids.size()); }
    std::uint32_t elementIdAt(int index) const override { return ids.at(std::size_t(index)); }
    const BackgroundElement* element(std::uint32_t) const override { return nullptr; }
    bool createElement(const BackgroundElement&) override { return false; }
    bool deleteElements(const Pellin::Bitvector&) override { return false; }
    bool replaceElement(std::uint32_t, const BackgroundElement&) override { return false; }
    void clearElements() override {}
    void moveElements(const Pellin::Bitvector&, const QPointF&) override {}
    bool raiseElements(const Pellin::Bitvector&) override { return false; }
    bool lowerElements(const Pellin::Bitvector&) override { return false; }
    bool bringElementsToTop(const Pellin::Bitvector&) override { return false; }
    bool sendElementsToBottom(const Pellin::Bitvector&) override { return false; }

    std::vector<std::uint32_t> ids;
    std::vector<QString> files;

protected:
    // The layers take their pictures from the files by id; no element names one.
    QString imageFile(const BackgroundElement&) const override { return {}; }
    void updateLayer(ImageLayer& layer, std::uint32_t id) override
    {
        layer.setImage(files[id], QRect());
        const int column = int(id % 20);
        const int row = int(id / 20);
        layer.setRect(QRectF(column * 5000.0, row * 5000.0, 4000, 4000));
    }
};

struct Fixture
{
    QTemporaryDir folder;
    Canvas canvas;
    BackgroundElementPropertyModel properties{canvas};
    Pictures300 model{properties};

    Fixture()
    {
        QImage image(Side, Side, QImage::Format_RGB32);
        for (int id = 0; id < Pictures; ++id) {
            image.fill(QColor::fromHsv((id * 7) % 360, 200, 200));
            const QString path = folder.filePath(QStringLiteral("%1.png").arg(id));
            image.save(path, "PNG");
            model.files.push_back(path);
            model.ids.push_back(std::uint32_t(id));
        }
        model.setCanvasSize(QSize(CanvasSide, CanvasSide));
        model.rebuildLayers(); // the first load decodes every picture
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

void BM_RebuildLayersAfterReorder(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::rotate(f.model.ids.begin(), f.model.ids.begin() + 1, f.model.ids.end());
        f.model.rebuildLayers();
    }
}
BENCHMARK(BM_RebuildLayersAfterReorder)->Unit(benchmark::kMillisecond);

void BM_PaintWholeScene(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage frame(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    const QRectF shown(-20000, -20000, 140000, 140000);
    for (auto _ : state) {
        QPainter painter(&frame);
        f.model.scene().render(&painter, QRectF(frame.rect()), shown, Qt::KeepAspectRatio);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintWholeScene)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
