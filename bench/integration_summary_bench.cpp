// The integration summaries: after a settings change is announced, the
// protocols page asks for the line again and it is rebuilt from the
// committed settings (the MQTT line with the default topic root made from
// the project's name, the DALI line counting every group of many interfaces).

#include "bench_project_database.h"

#include "appengine/app/runtime_singletons.h"
#include "archive/typed_access.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "models/integration_meta_data.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

class SummaryProject
{
public:
    SummaryProject()
    {
        Archive::EditContext edit;
        ensureRuntimeSingletons(db.id());
        auto mqtt = Archive::editObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
        mqtt->setBrokerAddress(QStringLiteral("broker.example"));
        auto dali = Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
        for (std::uint32_t interfaceId = 0; interfaceId < 64; ++interfaceId)
            for (std::uint8_t group = 0; group < 16; ++group)
                dali->setIntensityMaster(interfaceId, group, std::int32_t(group));
        edit.commit();
    }

    BenchProjectDatabase db;
};

void BM_SummaryRebuildAfterChange(benchmark::State& state)
{
    SummaryProject project;
    IntegrationMetaData meta;
    const int protocol = int(state.range(0));
    for (auto _ : state) {
        switch (protocol) {
        case IntegrationMetaData::MqttIntegration: meta.onMqttIntegrationSettingsChanged(); break;
        case IntegrationMetaData::DaliIntegration: meta.onDaliIntegrationSettingsChanged(); break;
        default: meta.onSimpleEthernetApiSettingsChanged(); break;
        }
        benchmark::DoNotOptimize(meta.summary(protocol).size());
    }
}
BENCHMARK(BM_SummaryRebuildAfterChange)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
