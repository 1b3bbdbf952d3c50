// Building and reading controller messages: a largest STATUS, and a stream of
// mixed messages as a node connection sees them. Messages live in one fixed
// buffer; only text conversion allocates.

#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The 30 users have distinct keys, user0 to user29, so none replaces another in the map.
ControllerStatus largestStatus()
{
    ControllerStatus status;
    status.projectText = QStringLiteral("A project with a reasonably long name");
    status.valueList.assign(100, 0x1234);
    for (int i = 0; i < 30; ++i)
        status.users[QStringLiteral("user%1").arg(i)] = 7;
    return status;
}

void BM_StatusBuildAndRead(benchmark::State& state)
{
    // The status is made once outside the loop, so the cost of filling it is not timed. The
    // message and the read status are reused from round to round.
    const ControllerStatus status = largestStatus();
    NetMessage message;
    ControllerStatus read;
    for (auto _ : state) {
        buildStatus(message, status);
        benchmark::DoNotOptimize(readStatus(NetMessageView(message), read));
    }
}
BENCHMARK(BM_StatusBuildAndRead);

// One iteration handles 10,000 messages, 2,500 of each kind, so the reported time is for the whole
// stream and not for one message.
void BM_MixedMessages(benchmark::State& state)
{
    const QByteArray chunk(1000, 'c');
    const LoginDigest answer{};
    for (auto _ : state) {
        NetMessage message;
        std::uint64_t sum = 0;
        for (int i = 0; i < 10000; ++i) {
            switch (i % 4) {
            // The offset is widened to 64 bits before the multiplication and reaches 9,996,000 at
            // the last chunk, i = 9996.
            case 0: buildTransferChunk(message, 2, std::uint64_t(i) * 1000, chunk.constData(), chunk.size()); break;
            case 1: buildTransferAck(message, 2, std::uint64_t(i)); break;
            case 2: buildRequestResult(message, 34, 0); break;
            default: buildAuthLogin(message, std::nullopt, answer); break;
            }
            // Each message is offered to all four readers, whichever kind it is, so the time
            // includes readers turning down messages that are not theirs. The struct fields count
            // only when their reader returned true.
            const NetMessageView view(message);
            TransferChunk read;
            TransferAck ack;
            sum += readTransferChunk(view, read) ? read.dataSize : 0;
            sum += readTransferAck(view, ack) ? ack.count : 0;
            sum += readRequestResultType(view);
            sum += readAuthKind(view);
        }
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MixedMessages);

} // namespace

BENCHMARK_MAIN();
