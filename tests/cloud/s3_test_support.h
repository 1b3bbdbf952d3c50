#pragma once

// Signers that sign on the spot with the test secret (the fake store checks
// them), a back-off without waits, and a fixture with a network manager and
// the fake store on loopback.

#include "fake_object_store.h"
#include "sig_v4_check.h"

#include "pellin_aws/backoff_strategy.h"
#include "pellin_aws/request_executor.h"
#include "pellin_aws/s3_endpoint.h"
#include "pellin_aws/sig_v4_signer.h"
#include "pellin_aws/sig_v4_signer_factory.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

class LocalSigV4Signer : public PellinAws::SigV4Signer
{
public:
    using SigV4Signer::SigV4Signer;

    QByteArray lastStringToSign;

protected:
    void obtainSignature(const QByteArray&, const QByteArray& stringToSign) override
    {
        lastStringToSign = stringToSign;
        completeSigning(SigV4Check::AccessKeyId, SigV4Check::sign(SigV4Check::SecretKey, stringToSign));
    }
};

class LocalSigV4SignerFactory : public PellinAws::SigV4SignerFactory
{
public:
    PellinAws::SigV4Signer* createSigner(HttpMethod method, QNetworkRequest& request, const QByteArray& region,
                                         const QByteArray& service) override
    {
        ++created;
        return new LocalSigV4Signer(method, &request, QString::fromUtf8(region), QString::fromUtf8(service),
                                    clockOffset(), clock());
    }

    int created = 0;
};

// Retries at once, as often as the real strategy allows.
class ImmediateBackoff : public BackoffStrategy
{
public:
    explicit ImmediateBackoff(qint32 maxRetries = 10, qint64 wait = 0) : BackoffStrategy(maxRetries), m_wait(wait) {}
    qint64 delay(qint32 attempt) override
    {
        delays.push_back(attempt);
        return m_wait;
    }
    std::vector<qint32> delays;

private:
    qint64 m_wait;
};

class S3Test : public ::testing::Test
{
protected:
    PellinS3::Endpoint endpoint() const
    {
        return {QStringLiteral("http"), QStringLiteral("127.0.0.1"), store.port()};
    }

    // A request executor on the fake store, signing locally, retrying at once.
    std::unique_ptr<PellinS3::RequestExecutor> makeExecutor()
    {
        auto factory = std::make_unique<LocalSigV4SignerFactory>();
        signerFactory = factory.get();
        auto executor = std::make_unique<PellinS3::RequestExecutor>(std::move(factory), &manager, nullptr,
                                                                    std::make_unique<ImmediateBackoff>());
        executor->setEndpoint(endpoint());
        return executor;
    }

    QNetworkAccessManager manager;
    FakeObjectStore store;
    LocalSigV4SignerFactory* signerFactory = nullptr;
};

// Runs the event loop until `done` holds (true) or the time is up (false).
// Unlike QTest::qWaitFor it never sleeps between passes: the network thread's
// upload feeds on the main thread's events, and sleeps would throttle it.
template <typename Predicate>
bool spinUntil(Predicate done, int timeout = 10000)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    bool met = done();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met || clock.elapsed() > timeout)
            loop.quit();
    });
    poll.start(1);
    if (!met)
        loop.exec();
    return met;
}

// Counts the final signals of an S3 reply or upload handle.
struct Ends
{
    int finished = 0;
    int failed = 0;
    int total() const { return finished + failed; }
    bool waitForEnd(int timeout = 10000)
    {
        const bool ended = spinUntil([this] { return total() > 0; }, timeout);
        spinUntil([] { return false; }, 30); // a second final signal would show now
        return ended;
    }
};
