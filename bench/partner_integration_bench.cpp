// Partner processor integration: collecting an import's objects batch by
// batch, merging a proxy's processor list into the processor table, reading
// an integration report and indexing an import's objects.
//
// Target: the collection grows in linear-logarithmic time: 50,000 objects in
// batches of 100 in under 200 ms; a list of 500 processors merged into a
// table already showing 500 (a quarter changed, a tenth new) in well under a
// frame. An integration report of 50,000 rows is read, and 50,000 imported
// objects are indexed, each in under 1 s.

#include "bench_main.h"
#include "bench_project_database.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "partner_integration/korv_integration_configuration.h"
#include "partner_integration/korv_object_collection.h"
#include "partner_integration/report_parser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds objects first to first + count - 1, even numbers as areas and odd ones as zones. Since
// 7919 shares no factor with 50000, the 50,000 numbers give 50,000 distinct references in
// scattered order: 0, 1 and 7 become ref-0, ref-7919 and ref-5433 (55433 % 50000).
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
    // The batches are made ahead of the loop, so building objects and strings stays out of the
    // measured time.
    std::vector<Korv::ObjectPtrVec> batches;
    for (int first = 0; first < 50000; first += 100)
        batches.push_back(makeBatch(first, 100));
    for (auto _ : state) {
        // A new collection each round starts the growth from empty; its destruction falls within
        // the timed round too.
        KorvObjectCollection collection;
        for (const Korv::ObjectPtrVec& batch : batches)
            collection.add(batch);
        benchmark::DoNotOptimize(collection.objects());
    }
}
BENCHMARK(ImportCollection50000InBatchesOf100)->Unit(benchmark::kMillisecond);

// Two variants differ in a fixed share of entries. Every tenth serial is shifted by variant *
// 1000, so number 10 is SN001010 in variant 1 and SN002010 in variant 2, while 11 stays SN000011
// in both. Every fourth address ends in the variant. The shifted serials stay clear of the plain
// ones only while count is at most 1000.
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
    // The first list goes in untimed, so the first round already merges into a filled table.
    comms.setProcessors(lists[0]);
    int next = 1;
    for (auto _ : state) {
        comms.setProcessors(lists[next]);
        // Swapping the lists gives each round the same amount of difference; the same list twice
        // running would leave nothing to merge.
        next = 1 - next;
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(ProcessorListOf500MergedIntoTheTable)->Unit(benchmark::kMicrosecond);

} // namespace

// Areas, then zones in them, then stations with a keypad of two buttons.
void ReportOf50000RowsParsed(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    QByteArray text = "Area Name,href\n";
    for (int i = 0; i < 10000; ++i)
        text += "Floor " + QByteArray::number(i) + ",/area/" + QByteArray::number(i) + "\n";
    text += "\nZone,href\n";
    // A hex escape takes in every hex digit after it. Zone, Station and Keypad begin with none,
    // but a name starting with A to F or a digit would need its own string literal.
    for (int i = 0; i < 10000; ++i)
        text += "Floor " + QByteArray::number(i) + "\\\xE2\x80\x8EZone,/zone/" + QByteArray::number(i) + "\n";
    text += "\nDevice,href,Component,Component href\n";
    for (int i = 0; i < 10000; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "Floor " + n + "\\\xE2\x80\x8EStation\\\xE2\x80\x8EKeypad,/device/" + n + ",On,/button/" + n + "1\n";
        // Rows with empty device columns carry further components of the device above. The quoted
        // field holds a comma and doubled quotes, and reads as Off, "all".
        text += ",,\"Off, \"\"all\"\"\",/button/" + n + "2\n";
        text += ",,Scene,/button/" + n + "3\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        state.SkipWithError("report not written");
        return;
    }
    // Closing writes out what QFile still buffers before the parser opens the path.
    file.close();
    ReportParser parser;
    for (auto _ : state) {
        const bool valid = parser.parse(path);
        // 10,000 areas, 10,000 zones, 10,000 devices and 30,000 components make 60,000, more than
        // the rows because a device shares its row with its first component. As the parser is
        // reused, entries kept from an earlier round would also fail this check.
        if (!valid || parser.entries().size() != 60000)
            state.SkipWithError("report not read");
        benchmark::DoNotOptimize(parser.entries().data());
    }
}
BENCHMARK(ReportOf50000RowsParsed)->Unit(benchmark::kMillisecond);

// Makes five linked objects per area, so 10,000 areas give 50,000 objects.
Korv::ObjectPtrVec makeBuilding(int areas)
{
    Korv::ObjectPtrVec objects;
    for (int i = 0; i < areas; ++i) {
        const QString n = QString::number(i);
        auto area = std::make_shared<Korv::Area>();
        area->reference = QStringLiteral("A") + n;
        area->name = QStringLiteral("Floor ") + n;
        // Each tenth area is a root and the nine after it are its children: 37 gets parent A30, 30
        // gets none.
        area->parentAreaReference = i % 10 ? QStringLiteral("A") + QString::number(i - i % 10) : QString();
        auto station = std::make_shared<Korv::ControlStation>();
        station->reference = QStringLiteral("S") + n;
        station->name = QStringLiteral("Station");
        station->areaReference = area->reference;
        // The station points to its device by reference; group and button instead point up to
        // their parents.
        station->devices.emplace(1, QStringLiteral("D") + n);
        auto device = std::make_shared<Korv::Device>();
        device->reference = QStringLiteral("D") + n;
        device->name = QStringLiteral("Keypad");
        auto group = std::make_shared<Korv::ButtonGroup>();
        group->reference = QStringLiteral("G") + n;
        group->parentReference = device->reference;
        auto button = std::make_shared<Korv::Button>();
        button->reference = QStringLiteral("B") + n;
        button->name = QStringLiteral("On");
        button->parentReference = group->reference;
        objects.insert(objects.end(), {area, station, device, group, button});
    }
    return objects;
}

void ImportOf50000ObjectsIndexed(benchmark::State& state)
{
    const Korv::ObjectPtrVec objects = makeBuilding(10000);
    for (auto _ : state) {
        KorvIntegration::Configuration config;
        config.addKorvObjects(objects);
        // Three are expected per area, not the five passed in.
        if (config.size() != 30000)
            state.SkipWithError("objects not indexed");
        benchmark::DoNotOptimize(config.size());
    }
}
BENCHMARK(ImportOf50000ObjectsIndexed)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
