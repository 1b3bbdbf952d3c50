// Discovered devices: one discovery round of 500 devices, each refreshing its
// row of the discovered-devices list, while a device page's checkable list
// filters them down to one hardware type and number.
//
// Target: one round under 5 ms, so the 2.5 s discovery rhythm never holds up
// the GUI thread.

#include "bench_main.h"
#include "models/checkable_device_model.h"
#include "models/discovered_devices_model.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_DiscoveryRoundOf500FilteredDevices(benchmark::State& state)
{
    NodeController nodes;
    DiscoveredDevicesModel model(nodes, {});
    CheckableDeviceModel page(nodes);
    page.setSourceModel(&model);
    page.setHardwareTypes({114});
    page.setDeviceNumberFilter(3);
    std::vector<NodeKey> keys;
    for (int i = 0; i < 500; ++i) {
        const std::uint8_t type = std::uint8_t(111 + i % 5);
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = 4000;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.wheel = std::uint16_t(i % 16);
        info.firmwareVersion = {2, 1, 1, 0};
        info.webPort = 0;
        info.secureWebPort = 0;
        const NodeKey key(type, QStringLiteral("SN-%1").arg(i, 5, 10, QLatin1Char('0')));
        nodes.nodeDiscovered(key, info);
        keys.push_back(key);
    }
    if (model.rowCount() != 500 || page.rowCount() == 0)
        state.SkipWithError("the devices were not listed");
    for (auto _ : state) {
        // Every device answered this round: each row is read again.
        for (const NodeKey& key : keys)
            emit nodes.nodeConfigChanged(key);
        benchmark::DoNotOptimize(page.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
    state.counters["shown"] = double(page.rowCount());
}
BENCHMARK(BM_DiscoveryRoundOf500FilteredDevices)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
