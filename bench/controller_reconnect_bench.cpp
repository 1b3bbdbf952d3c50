// A controller back after a restart, and a kept log-in back at work: the
// desktop's node table (NodeController) at the controller's direct address,
// the controller the played one of the tests (kivorra_fake_controller) as a
// process of its own on 127.0.0.1, with a password.
//
// ControllerRestartToConnected: the controller is stopped (SIGTERM) and
// started again on the same session port inside each round; the time runs
// from the restarted controller's ports being open to the table showing it
// connected again (NodeController::connectionState Connected, the state the
// network card and the controller panel show in words). Target: under 5 s;
// the probe pass runs every 2.5 s, so a round takes up to one pass plus the
// session's opening.
//
// NetworkCutToLost: the network between them is cut without the session
// closing (the played controller's "cut": nothing arrives or leaves); the
// time runs from the cut being typed to the table showing the connection
// lost (ConnectionState Lost, the card's "Connection lost"). Target: under
// 3 s; the keep-alive goes out after 1 s without a word from the controller
// and the session is given up 1.5 s after it.
//
// NetworkBackToConnected: the network comes back after the cut was shown;
// the time runs from "restore" being typed to the table showing the
// controller connected again. Target: under 3 s.
//
// KeptLoginToLiveOutput: the log-in was given once, to an earlier node table
// over the same store of kept log-ins (as a program started again finds the
// one its last run kept); the time runs from the new table being told the
// address to the controller reporting the first live-output record, sent
// once the table says the session is logged in (as the program sends live
// output only to a logged-in controller). Target: under 1 s.

#include "bench_main.h"
#include "bench_median.h"
#include "bench_played_controller.h"

#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "node_network/node_login_store.h"
#include "support/wait_until.h"
#include "tools/fake_controller/played_options.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int StepTimeoutMs = 30000;
const QString Serial = QStringLiteral("BENCH-7");
const QString Password = QStringLiteral("right");
const NodeKey Key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), Serial);

// The controller's serial number and its password.
QStringList playedArguments()
{
    return {playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::Password), Password};
}

bool waitFor(const std::function<bool()>& condition)
{
    return TestSupport::waitUntil(condition, StepTimeoutMs);
}

class MemoryLoginStore : public NodeLoginStore
{
public:
    std::vector<KeptLogin> load() override { return kept; }
    void save(const std::vector<KeptLogin>& logins) override { kept = logins; }
    std::vector<KeptLogin> kept;
};

bool logIn(NodeController& nodes)
{
    int result = -1;
    QObject receiver;
    nodes.loginAsync(Key, QStringLiteral("admin"), Password, &receiver, [&result](int answer) { result = answer; });
    return waitFor([&] { return result != -1; }) && result == NodeController::LoginOk;
}

void fail(benchmark::State& state, const char* why, const QByteArray& heard)
{
    std::fprintf(stderr, "%s\n%s\n", why, heard.right(2000).constData());
    state.SkipWithError(why);
}

void ControllerRestartToConnected(benchmark::State& state)
{
    BenchPlayedController controller(playedArguments());
    if (!controller.start())
        return fail(state, "the played controller did not start", controller.output());
    NodeController nodes;
    nodes.start();
    nodes.setDirectConnectAddresses({controller.address()});
    if (!waitFor([&] { return nodes.connectionState(Key) == NodeController::ConnectionState::Connected; }))
        return fail(state, "the controller was not connected", controller.output());
    std::vector<double> rounds;
    for (auto _ : state) {
        controller.stop();
        if (!waitFor([&] { return nodes.connectionState(Key) == NodeController::ConnectionState::Lost; }))
            return fail(state, "the stopped controller was not shown lost", controller.output());
        if (!controller.start())
            return fail(state, "the played controller did not start again", controller.output());
        QElapsedTimer clock;
        clock.start();
        if (!waitFor([&] { return nodes.connectionState(Key) == NodeController::ConnectionState::Connected; }))
            return fail(state, "the restarted controller was not shown connected", controller.output());
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        rounds.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    nodes.setDirectConnectAddresses({});
    nodes.stop();
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["slowest_ms"] = *std::max_element(rounds.begin(), rounds.end());
    state.counters["target_ms"] = 5000;
}
BENCHMARK(ControllerRestartToConnected)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// Cut or restored, the time until the table shows `shown`.
double networkChangeTo(BenchPlayedController& controller, NodeController& nodes, const QByteArray& command,
                       const QByteArray& printed, NodeController::ConnectionState shown)
{
    const qsizetype before = controller.count(printed);
    QElapsedTimer clock;
    clock.start();
    controller.type(command);
    if (!waitFor([&] { return nodes.connectionState(Key) == shown; }))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return waitFor([&] { return controller.count(printed) > before; }) ? ms : -1;
}

// Both figures over the same rounds: each round cuts, then restores.
void networkCutRounds(benchmark::State& state, bool timeTheCut)
{
    BenchPlayedController controller(playedArguments());
    if (!controller.start())
        return fail(state, "the played controller did not start", controller.output());
    NodeController nodes;
    nodes.start();
    nodes.setDirectConnectAddresses({controller.address()});
    if (!waitFor([&] { return nodes.connectionState(Key) == NodeController::ConnectionState::Connected; }))
        return fail(state, "the controller was not connected", controller.output());
    std::vector<double> rounds;
    for (auto _ : state) {
        const double cut =
            networkChangeTo(controller, nodes, "cut", "network cut: ", NodeController::ConnectionState::Lost);
        if (cut < 0)
            return fail(state, "the cut was not shown as lost", controller.output());
        const double back =
            networkChangeTo(controller, nodes, "restore", "network back", NodeController::ConnectionState::Connected);
        if (back < 0)
            return fail(state, "the controller was not shown connected again", controller.output());
        const double ms = timeTheCut ? cut : back;
        rounds.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    nodes.setDirectConnectAddresses({});
    nodes.stop();
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["slowest_ms"] = *std::max_element(rounds.begin(), rounds.end());
    state.counters["target_ms"] = 3000;
}

void NetworkCutToLost(benchmark::State& state)
{
    networkCutRounds(state, true);
}
BENCHMARK(NetworkCutToLost)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void NetworkBackToConnected(benchmark::State& state)
{
    networkCutRounds(state, false);
}
BENCHMARK(NetworkBackToConnected)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void KeptLoginToLiveOutput(benchmark::State& state)
{
    BenchPlayedController controller(playedArguments());
    if (!controller.start())
        return fail(state, "the played controller did not start", controller.output());
    NodeControllerContext context;
    auto store = std::make_shared<MemoryLoginStore>();
    context.keptLogins = store;
    {
        // The earlier run: the log-in given once.
        NodeController earlier(context);
        earlier.start();
        earlier.setDirectConnectAddresses({controller.address()});
        if (!waitFor([&] { return earlier.isConnected(Key); }) || !logIn(earlier))
            return fail(state, "the first log-in was not granted", controller.output());
        earlier.setDirectConnectAddresses({});
        earlier.stop();
    }
    if (store->kept.size() != 1)
        return fail(state, "the log-in was not kept", controller.output());
    const std::uint8_t record[LiveOutputRecordSize] = {};
    std::vector<double> rounds, loggedIn;
    for (auto _ : state) {
        const QByteArray on = "live output on";
        const int before = controller.output().count(on);
        NodeController nodes(context);
        nodes.start();
        QElapsedTimer clock;
        clock.start();
        nodes.setDirectConnectAddresses({controller.address()});
        if (!waitFor([&] { return nodes.isAuthenticated(Key) && nodes.isConnected(Key); }))
            return fail(state, "the kept log-in did not log the session in", controller.output());
        loggedIn.push_back(double(clock.nsecsElapsed()) / 1e6);
        NetMessage live;
        buildLiveOutput(live, QUuid::createUuid(), record);
        nodes.entry(Key)->send(live);
        if (!waitFor([&] {
                controller.heard(on);
                return controller.output().count(on) > before;
            }))
            return fail(state, "live output did not reach the controller", controller.output());
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        rounds.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        // Ended, so that the next round's first record turns it on again.
        NetMessage end;
        buildLiveOutputEnd(end, QUuid::createUuid());
        const int offs = controller.output().count("live output off");
        nodes.entry(Key)->send(end);
        waitFor([&] {
            controller.heard("live output off");
            return controller.output().count("live output off") > offs;
        });
        nodes.setDirectConnectAddresses({});
        nodes.stop();
    }
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["slowest_ms"] = *std::max_element(rounds.begin(), rounds.end());
    state.counters["logged_in_median_ms"] = BenchSupport::median(loggedIn);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(KeptLoginToLiveOutput)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
