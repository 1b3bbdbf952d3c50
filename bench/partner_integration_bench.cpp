// Partner processor integration: collecting an import's objects batch by
// batch, and merging a proxy's processor list into the processor table.
//
// Target: the collection grows in linear-logarithmic time: 50,000 objects in
// batches of 100 in under 200 ms; a list of 500 processors merged into a
// table already showing 500 (a quarter changed, a tenth new) in well under a
// frame.

#include "bench_main.h"
#include "bench_project_database.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "partner_integration/korv_object_collection.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

Korv::ObjectPtrVec makeBatch(int first, int count)
{
    Korv::ObjectPtrVec batch;
    batch.reserve(static_cast<std::size_t>(count));
    for (int i = first; i < first + count; ++i) {
        Korv::ObjectPtr object = Korv::makeObject(i % 2 ? Korv::ObjectType::Zone : Korv::ObjectType::Area);
        object->reference = QStringLiteral("ref-%1").arg(i * 7919 % 50000);
        batch.push_back(std::move(object));
    }
    return batch;
}

void ImportCollection50000InBatchesOf100(benchmark::State& state)
{
    std::vector<Korv::ObjectPtrVec> batches;
    for (int first = 0; first < 50000; first += 100)
        batches.push_back(makeBatch(first, 100));
    for (auto _ : state) {
        KorvObjectCollection collection;
        for (const Korv::ObjectPtrVec& batch : batches)
            collection.add(batch);
        benchmark::DoNotOptimize(collection.objects());
    }
}
BENCHMARK(ImportCollection50000InBatchesOf100)->Unit(benchmark::kMillisecond);

Korv::ProcessorMap makeProcessors(int count, int variant)
{
    Korv::ProcessorMap processors;
    for (int i = 0; i < count; ++i) {
        const int number = i + (i % 10 == 0 ? variant * 1000 : 0);
        Korv::Processor processor;
        processor.serial = QStringLiteral("SN%1").arg(number, 6, 10, QLatin1Char('0'));
        processor.macAddress = QStringLiteral("00:11:22:%1").arg(i % 4 == 0 ? variant : 0);
        processors.emplace(processor.serial, processor);
    }
    return processors;
}

void ProcessorListOf500MergedIntoTheTable(benchmark::State& state)
{
    BenchProjectDatabase database;
    BrisadCommsManager comms;
    BrisadProcessorIntegrationModel model(comms);
    model.reset(true);
    const Korv::ProcessorMap lists[2] = {makeProcessors(500, 1), makeProcessors(500, 2)};
    comms.setProcessors(lists[0]);
    int next = 1;
    for (auto _ : state) {
        comms.setProcessors(lists[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(ProcessorListOf500MergedIntoTheTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
