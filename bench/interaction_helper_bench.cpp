// The lists of the interaction bindings helper: the natural-order proxy
// sorting 1,000 numbered names afresh, and the provider page's list filled
// from a property library of 2,000 endpoint keys (one property offered by
// 2,000 spaces): the provider model refilled for the property, sorted by the
// page's natural-order proxy and every row's text read as the list paints
// it. A frame is 16 ms.

#include "appengine/flavours/gpio_properties.h"
#include "archive/access.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_model.h"
#include "interactions/interaction_property_library.h"
#include "model/interfaces/interaction_properties.h"
#include "models/natural_order_sort_model.h"

#include <QApplication>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class NumberedGpio : public GpioProperties
{
public:
    QString inputLabel(unsigned index) const override { return QStringLiteral("Input %1").arg(index + 1); }
    QString outputLabel(unsigned index) const override { return QStringLiteral("Output %1").arg(index + 1); }
};

void BM_InteractionNaturalSort1000(benchmark::State& state)
{
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("Input %1").arg((i * 7919) % 1000);
    QStringListModel source(names);
    for (auto _ : state) {
        NaturalOrderSortModel proxy;
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(999, 0).data());
    }
}
BENCHMARK(BM_InteractionNaturalSort1000)->Unit(benchmark::kMillisecond);

void BM_InteractionProviderPage2000Keys(benchmark::State& state)
{
    BenchProjectDatabase db;
    {
        Archive::EditContext edit;
        auto library = std::make_shared<InteractionPropertyLibrary>();
        for (std::uint32_t space = 0; space < 2000; ++space)
            library->addSink(InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, space, 0);
        Archive::ObjectId id = InteractionPropertyLibrary::SingletonId;
        Archive::addObject(InteractionPropertyLibrary::_getArrayId(), id, Archive::PointerBase(library));
        edit.commit();
    }
    NumberedGpio gpio;
    InteractionBindingEditorModels models(gpio);
    models.setAccessor(InteractionPropertyAccessor::Output);
    NaturalOrderSortModel page;
    page.setSourceModel(models.providerModel());
    page.setDynamicSortFilter(true);
    page.sort(0, Qt::AscendingOrder);
    for (auto _ : state) {
        models.setPropertyId(QUuid());
        models.setPropertyId(InteractionProperties::ActiveScene);
        int length = 0;
        for (int row = 0; row < page.rowCount(); ++row)
            length += int(page.index(row, 0).data().toString().size());
        benchmark::DoNotOptimize(length);
    }
    if (page.rowCount() != 2000)
        state.SkipWithError("the library's providers are not listed");
}
BENCHMARK(BM_InteractionProviderPage2000Keys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
