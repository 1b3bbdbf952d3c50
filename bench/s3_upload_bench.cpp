// Object-storage uploads to a fake store on loopback: a 100 MiB multipart
// upload (20 parts, six in flight, every signature checked by the store), and
// the signing of 10,000 requests.

#include "bench_main.h"
#include "cloud/fake_object_store.h"
#include "cloud/sig_v4_check.h"

#include "pellin_aws/backoff_strategy.h"
#include "pellin_aws/multipart_upload_handle.h"
#include "pellin_aws/object_location.h"
#include "pellin_aws/request_executor.h"
#include "pellin_aws/sig_v4_signer.h"
#include "pellin_aws/sig_v4_signer_factory.h"
#include "pellin_aws/transfer_executor.h"
#include "pellin_aws/upload_handle.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <benchmark/benchmark.h>

namespace {

// Runs the transfer code against a store and a signer created by the benchmark itself, so the
// figures include no remote service. LocalFactory hands the executor a LocalSigner for a request,
// and the signer computes the signature with SigV4Check's key pair. The upload benchmark drives
// that path through an event loop until the handle reports its end; the signing benchmark goes
// without factory and network and calls the signer directly.
class LocalSigner : public PellinAws::SigV4Signer
{
public:
    using SigV4Signer::SigV4Signer;

protected:
    // Completes the signing before it returns. BM_Sign10000Requests depends on this: it reads the
    // Authorization header straight after sign(), without running an event loop.
    void obtainSignature(const QByteArray&, const QByteArray& stringToSign) override
    {
        completeSigning(SigV4Check::AccessKeyId, SigV4Check::sign(SigV4Check::SecretKey, stringToSign));
    }
};

class LocalFactory : public PellinAws::SigV4SignerFactory
{
public:
    PellinAws::SigV4Signer* createSigner(HttpMethod method, QNetworkRequest& request, const QByteArray& region,
                                         const QByteArray& service) override
    {
        return new LocalSigner(method, &request, QString::fromUtf8(region), QString::fromUtf8(service), clockOffset());
    }
};

void BM_MultipartUpload100MiB(benchmark::State& state)
{
    QByteArray data(100 * 1024 * 1024, 'u');
    // Marks the start of each 4 KiB block. The cast keeps eight bits, so the marks repeat every
    // 256 blocks: offsets 0 and 1,048,576 both hold 0.
    for (qsizetype i = 0; i < data.size(); i += 4096)
        data[i] = char(i / 4096);
    qint64 maxBuffers = 0;
    for (auto _ : state) {
        // A new store each round, so the object checked at the end can't be one left by an earlier
        // round.
        FakeObjectStore store;
        QNetworkAccessManager manager;
        PellinS3::TransferExecutor transfer(std::make_unique<LocalFactory>(), &manager);
        transfer.requestExecutor()->setEndpoint({QStringLiteral("http"), QStringLiteral("127.0.0.1"), store.port()});
        QBuffer device(&data);
        device.open(QIODevice::ReadOnly);
        QEventLoop loop;
        bool ok = false;
        PellinS3::UploadHandle* handle =
            transfer.upload({QStringLiteral("eu-west-2"), QStringLiteral("b"), QStringLiteral("big.tarnel")}, &device);
        // quit() has no effect on a loop that isn't running yet, so the upload has to end inside
        // exec() below. A failure quits too but leaves ok false, which the check after the loop
        // reports.
        QObject::connect(handle, &PellinS3::UploadHandle::finished, &loop, [&] {
            ok = true;
            loop.quit();
        });
        QObject::connect(handle, &PellinS3::UploadHandle::failed, &loop, &QEventLoop::quit);
        auto* multipart = qobject_cast<PellinS3::MultipartUploadHandle*>(handle);
        QObject::connect(handle, &PellinS3::UploadHandle::progress, &loop, [&] {
            if (multipart)
                maxBuffers = std::max(maxBuffers, multipart->buffersHeld());
        });
        loop.exec();
        if (!ok || !store.allSignaturesValid() || store.objects.value("/b/big.tarnel").size() != data.size())
            state.SkipWithError("upload failed");
    }
    state.counters["max_part_buffers"] = double(maxBuffers);
    state.SetBytesProcessed(state.iterations() * data.size());
}
// Real time, because processor time would leave out the waits in the event loop.
BENCHMARK(BM_MultipartUpload100MiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Sign10000Requests(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            QNetworkRequest request(QUrl(QStringLiteral("https://b.s3-eu-west-2.amazonaws.com/site/%1.tarnel?partNumber=%2&uploadId=abc")
                                             .arg(i)
                                             .arg(i % 20 + 1)));
            LocalSigner signer(HttpMethod::PUT, &request, QStringLiteral("eu-west-2"), QStringLiteral("s3"), 0);
            signer.sign();
            benchmark::DoNotOptimize(request.rawHeader("Authorization"));
        }
    }
}
// One iteration is the whole batch: a reported 100 ms means 10 µs a request.
BENCHMARK(BM_Sign10000Requests)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
