// The comms manager's pairing, import, state and processor list, against the
// scripted fake proxy on loopback; its time-outs are run by hand.

#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/fake_korv_proxy.h"
#include "partner_integration/korv_json.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"

#include <QMutex>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every line of the log bus while it lives, traces included.
class LogCapture
{
public:
    LogCapture() { Logging::installLogCallback(&LogCapture::take, this); }
    ~LogCapture() { Logging::removeLogCallback(&LogCapture::take, this); }

    QList<QPair<std::uint32_t, QString>> lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    QStringList linesOf(std::uint32_t code) const
    {
        QStringList texts;
        for (const auto& [lineCode, text] : lines()) {
            if (lineCode == code)
                texts.append(text.trimmed());
        }
        return texts;
    }

private:
    static void take(std::uint32_t code, std::int64_t, const char* text, void* user)
    {
        auto* self = static_cast<LogCapture*>(user);
        QMutexLocker lock(&self->m_mutex);
        self->m_lines.append({code, QString::fromUtf8(text)});
    }

    mutable QMutex m_mutex;
    QList<QPair<std::uint32_t, QString>> m_lines;
};

const std::uint32_t CriticalCode = Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Critical);
const std::uint32_t VerboseCode = Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Verbose);

QJsonObject stateMessage(const char* state)
{
    return {{QStringLiteral("id"), 10}, {QStringLiteral("state"), QLatin1String(state)}};
}

QJsonObject pairingError(const char* serial, const char* text)
{
    return {{QStringLiteral("id"), 8},
            {QStringLiteral("pairing_result"),
             QJsonObject{{QStringLiteral("processor_serial"), QLatin1String(serial)},
                         {QStringLiteral("error_message"), QLatin1String(text)}}}};
}

QJsonObject pairingSuccess(const char* serial)
{
    return {{QStringLiteral("id"), 8},
            {QStringLiteral("pairing_result"),
             Korv::pairingInfoToJson(KorvPairingInfo{QByteArray(serial), KorvAuthentication{}})}};
}

QJsonObject objectsMessage(const QList<QJsonObject>& objects)
{
    QJsonArray array;
    for (const QJsonObject& object : objects)
        array.append(object);
    return {{QStringLiteral("id"), 9}, {QStringLiteral("korv_objects"), array}};
}

QJsonObject object(const char* type, const char* ref, const char* name = "")
{
    return {{QStringLiteral("type"), QLatin1String(type)},
            {QStringLiteral("ref"), QLatin1String(ref)},
            {QStringLiteral("name"), QLatin1String(name)}};
}

class BrisadComms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(proxy.isListening());
        comms.setProxyPort(proxy.port());
        comms.setProxyCheck([this](const QHostAddress& address) { return address == proxy.address(); });
        comms.setProxyAddress(proxy.address());
        ASSERT_TRUE(waitUntil([this] { return comms.client().isConnected() && proxy.receivedIds().size() == 3; }));
        proxy.clearReceived();
    }

    // Sends the line, then a marker the manager keeps without a signal (the
    // proxy's credentials), and runs the loop until the marker has arrived:
    // the line before it has then been handled.
    void send(const QJsonObject& json)
    {
        proxy.sendJson(json);
        const QByteArray marker = "marker-" + QByteArray::number(++markers);
        proxy.sendJson({{QStringLiteral("id"), 11},
                        {QStringLiteral("pairing_info"), Korv::pairingInfoToJson(KorvPairingInfo{marker, {}})}});
        ASSERT_TRUE(waitUntil([&] { return comms.pairingInfo().processorSerial == marker; }));
    }

    void makeReady()
    {
        QSignalSpy states(&comms, &BrisadCommsManager::stateChanged);
        proxy.sendJson(stateMessage("ready"));
        ASSERT_TRUE(waitUntil([&] { return comms.state() == Korv::State::Ready; }));
    }

    int markers = 0;
    FakeKorvProxy proxy;
    BrisadCommsManager comms;
};

} // namespace

TEST_F(BrisadComms, PairingSendsTheRequestOnlyToAKnownControllerAndNeverTracesThePassword)
{
    LogCapture log;
    comms.setProxyCheck([](const QHostAddress&) { return false; });
    EXPECT_FALSE(comms.startPairing("P-7", QStringLiteral("secret-otp-4711"), 240000));
    EXPECT_FALSE(comms.isPairing());
    comms.setProxyCheck([this](const QHostAddress& address) { return address == proxy.address(); });
    ASSERT_TRUE(comms.startPairing("P-7", QStringLiteral("secret-otp-4711"), 240000));
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds() == QList<int>{4}; }));
    EXPECT_EQ(proxy.received().at(0),
              (QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("serial"), QStringLiteral("P-7")},
                           {QStringLiteral("otp"), QStringLiteral("secret-otp-4711")}}));
    for (const auto& [code, text] : log.lines())
        EXPECT_FALSE(text.contains(QStringLiteral("secret-otp-4711"))) << text.toStdString();
    EXPECT_FALSE(log.lines().isEmpty());
}

TEST_F(BrisadComms, APairingEndsOnceByItsOwnResult)
{
    LogCapture log;
    QSignalSpy done(&comms, &BrisadCommsManager::pairingComplete);
    // Nothing runs: even a result with an empty serial is not taken.
    send(pairingError("", "stray"));
    EXPECT_EQ(done.count(), 0);
    ASSERT_TRUE(comms.startPairing("P-7", QStringLiteral("1234"), 240000));
    send(pairingError("P-8", "other processor"));
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(comms.isPairing());
    proxy.sendJson(pairingSuccess("P-7"));
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    const auto result = done.at(0).at(0).value<KorvPairingResult>();
    EXPECT_FALSE(result.isError());
    EXPECT_EQ(comms.pairingInfo().processorSerial, QByteArray("P-7"));
    EXPECT_FALSE(comms.isPairing());
    EXPECT_EQ(log.linesOf(VerboseCode), QStringList{QStringLiteral("Successfully paired with Brisad processor")});
    comms.onPairingTimeout();
    send(pairingSuccess("P-7"));
    EXPECT_EQ(done.count(), 1);
}

TEST_F(BrisadComms, ASuccessWithoutASerialIsLoggedAsAFailureButReportedAsSuccess)
{
    LogCapture log;
    QSignalSpy done(&comms, &BrisadCommsManager::pairingComplete);
    ASSERT_TRUE(comms.startPairing(QByteArray(), QString(), 240000));
    proxy.sendJson(pairingSuccess(""));
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_FALSE(done.at(0).at(0).value<KorvPairingResult>().isError());
    EXPECT_EQ(log.linesOf(CriticalCode), QStringList{QStringLiteral("Failed to pair with Brisad processor:")});
}

TEST_F(BrisadComms, APairingErrorAndATimeOutAreEachReportedOnce)
{
    LogCapture log;
    QSignalSpy done(&comms, &BrisadCommsManager::pairingComplete);
    ASSERT_TRUE(comms.startPairing("P-1", QString(), 240000));
    proxy.sendJson(pairingError("P-1", "100% wrong password"));
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(done.at(0).at(0).value<KorvPairingResult>().errorMessage(), QStringLiteral("100% wrong password"));
    EXPECT_EQ(log.linesOf(CriticalCode),
              QStringList{QStringLiteral("Failed to pair with Brisad processor: 100% wrong password")});

    ASSERT_TRUE(comms.startPairing("P-2", QString(), 240000));
    comms.onPairingTimeout();
    comms.onPairingTimeout();
    ASSERT_EQ(done.count(), 2);
    EXPECT_EQ(done.at(1).at(0).value<KorvPairingResult>().errorMessage(), QStringLiteral("Pairing process timed out"));
    EXPECT_EQ(done.at(1).at(0).value<KorvPairingResult>().processorSerial(), QByteArray("P-2"));
}

TEST_F(BrisadComms, TheRealTimerEndsAPairing)
{
    QSignalSpy done(&comms, &BrisadCommsManager::pairingComplete);
    ASSERT_TRUE(comms.startPairing("P-3", QString(), 0));
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(done.at(0).at(0).value<KorvPairingResult>().errorMessage(), QStringLiteral("Pairing process timed out"));
}

TEST_F(BrisadComms, DisconnectingDuringAPairingLeavesItToItsTimeOut)
{
    QSignalSpy done(&comms, &BrisadCommsManager::pairingComplete);
    QSignalSpy lists(&comms, &BrisadCommsManager::processorsChanged);
    ASSERT_TRUE(comms.startPairing("P-4", QString(), 240000));
    comms.disconnectFromProxy();
    EXPECT_EQ(done.count(), 0);
    ASSERT_EQ(lists.count(), 1);
    EXPECT_TRUE(lists.at(0).at(0).value<Korv::ProcessorMap>().empty());
    comms.onPairingTimeout();
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).value<KorvPairingResult>().errorMessage(), QStringLiteral("Pairing process timed out"));
}

TEST_F(BrisadComms, ALostConnectionEndsAPairingWithTheSocketsReason)
{
    QSignalSpy done(&comms, &BrisadCommsManager::pairingComplete);
    QSignalSpy lists(&comms, &BrisadCommsManager::processorsChanged);
    ASSERT_TRUE(comms.startPairing("P-5", QStringLiteral("9876"), 240000));
    proxy.dropPeer();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    const auto result = done.at(0).at(0).value<KorvPairingResult>();
    EXPECT_TRUE(result.isError());
    EXPECT_FALSE(result.errorMessage().isEmpty());
    EXPECT_EQ(lists.count(), 1);
    comms.onPairingTimeout();
    EXPECT_EQ(done.count(), 1);
}

TEST_F(BrisadComms, AnImportCollectsOneObjectPerKindAndReference)
{
    LogCapture log;
    makeReady();
    QSignalSpy done(&comms, &BrisadCommsManager::importComplete);
    QSignalSpy progress(&comms, &BrisadCommsManager::importProgressChanged);
    ASSERT_TRUE(comms.startImport(120000));
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds() == QList<int>{5}; }));
    proxy.sendJson(objectsMessage({object("zone", "z1"), object("area", "a1", "first"), object("area", "a1", "dup")}));
    proxy.sendJson({{QStringLiteral("id"), 12},
                    {QStringLiteral("import_progress"), QJsonObject{{QStringLiteral("value"), 2}, {QStringLiteral("total"), 4}}}});
    proxy.sendJson(objectsMessage({object("area", "a1", "later"), object("area", "A1", "upper")}));
    proxy.sendJson({{QStringLiteral("id"), 13}, {QStringLiteral("import_result"), true}});
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(progress.count(), 1);
    const auto result = done.at(0).at(0).value<KorvImportResult>();
    ASSERT_EQ(result.objectCount(), 3u);
    const Korv::ObjectPtrVec objects = result.objects();
    EXPECT_EQ(objects.at(0)->reference, QStringLiteral("A1"));
    EXPECT_EQ(static_cast<const Korv::Area&>(*objects.at(1)).name, QStringLiteral("later"));
    EXPECT_EQ(objects.at(2)->kind(), Korv::ObjectType::Zone);
    EXPECT_EQ(log.linesOf(VerboseCode), QStringList{QStringLiteral("Successfully imported 3 objects from Brisad processor")});
    EXPECT_FALSE(comms.isImporting());
}

TEST_F(BrisadComms, AnImportThatNeverStopsSendingIsAbortedAtTheBound)
{
    makeReady();
    QSignalSpy done(&comms, &BrisadCommsManager::importComplete);
    ASSERT_TRUE(comms.startImport(120000));
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds() == QList<int>{5}; }));
    // Each batch fits in one line the client takes; every object is new, so
    // only a bound on the whole import stops the collection from growing.
    constexpr int PerBatch = 25000;
    const int batches = static_cast<int>(BrisadCommsManager::MaxImportedObjects / PerBatch) + 2;
    for (int batch = 0; batch < batches && done.count() == 0; ++batch) {
        QByteArray line = "{\"id\":9,\"korv_objects\":[";
        for (int i = 0; i < PerBatch; ++i)
            line += "{\"type\":\"zone\",\"ref\":\"" + QByteArray::number(batch * PerBatch + i) + "\"},";
        line.chop(1);
        line += "]}\r\n";
        ASSERT_LE(line.size(), KorvProxyClient::MaxBufferedBytes);
        // The next batch goes only once this one is taken, so no line waits
        // behind the bound of the receive buffer.
        proxy.send(line);
        const QByteArray marker = "marker-" + QByteArray::number(++markers);
        proxy.sendJson({{QStringLiteral("id"), 11},
                        {QStringLiteral("pairing_info"), Korv::pairingInfoToJson(KorvPairingInfo{marker, {}})}});
        ASSERT_TRUE(waitUntil([&] { return comms.pairingInfo().processorSerial == marker; }));
    }
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    const auto result = done.at(0).at(0).value<KorvImportResult>();
    EXPECT_TRUE(result.isError());
    EXPECT_EQ(result.errorMessage(), QStringLiteral("The processor sent more objects than one import can hold"));
    EXPECT_FALSE(comms.isImporting());
    // The proxy is told to stop, and the link stays up for the next attempt.
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds().contains(6); }));
    EXPECT_TRUE(comms.client().isConnected());
}

TEST_F(BrisadComms, MessagesOfAnImportChangeNothingWhileNoneRuns)
{
    QSignalSpy done(&comms, &BrisadCommsManager::importComplete);
    QSignalSpy progress(&comms, &BrisadCommsManager::importProgressChanged);
    send(objectsMessage({object("area", "a1")}));
    send({{QStringLiteral("id"), 12}, {QStringLiteral("import_progress"), QJsonObject{{QStringLiteral("value"), 1}}}});
    send({{QStringLiteral("id"), 13}, {QStringLiteral("import_result"), true}});
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(progress.count(), 0);
    // Not ready: refused, nothing sent.
    EXPECT_FALSE(comms.startImport(120000));
    // A later request arrives alone: nothing was sent before it.
    ASSERT_TRUE(comms.setPairingInfo(KorvPairingInfo{"P", {}}));
    ASSERT_TRUE(waitUntil([this] { return !proxy.receivedIds().isEmpty(); }));
    EXPECT_EQ(proxy.receivedIds(), QList<int>{3});
}

TEST_F(BrisadComms, AnImportEndsOnceByTimeOutCancelFailureOrLoss)
{
    LogCapture log;
    makeReady();
    QSignalSpy done(&comms, &BrisadCommsManager::importComplete);
    auto lastError = [&] { return done.last().at(0).value<KorvImportResult>().errorMessage(); };

    ASSERT_TRUE(comms.startImport(120000));
    comms.onImportTimeout();
    comms.onImportTimeout();
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(lastError(), QStringLiteral("Import timed out"));
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds() == QList<int>{5, 6}; }));

    ASSERT_TRUE(comms.startImport(120000));
    comms.cancelImport();
    comms.cancelImport();
    ASSERT_EQ(done.count(), 2);
    EXPECT_EQ(lastError(), QStringLiteral("Import cancelled"));

    ASSERT_TRUE(comms.startImport(120000));
    proxy.sendJson({{QStringLiteral("id"), 13}, {QStringLiteral("import_result"), false}});
    ASSERT_TRUE(waitUntil([&] { return done.count() == 3; }));
    EXPECT_EQ(lastError(), QStringLiteral("An internal controller error occurred"));
    EXPECT_EQ(log.linesOf(CriticalCode).last(),
              QStringLiteral("Configuration import completed with error \"An internal controller error occurred\""));

    ASSERT_TRUE(comms.startImport(120000));
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds().count(5) == 4; }));
    proxy.clearReceived();
    proxy.dropPeer();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 4; }));
    EXPECT_FALSE(lastError().isEmpty());
    EXPECT_EQ(comms.state(), Korv::State::Unknown);
}

TEST_F(BrisadComms, ARepeatedStateEmitsOnceAndResetAlwaysEmitsAnEmptyList)
{
    QSignalSpy states(&comms, &BrisadCommsManager::stateChanged);
    QSignalSpy lists(&comms, &BrisadCommsManager::processorsChanged);
    send(stateMessage("check_pairing"));
    send(stateMessage("check_pairing"));
    EXPECT_EQ(states.count(), 1);
    send({{QStringLiteral("id"), 7},
          {QStringLiteral("processors"),
           QJsonArray{QJsonObject{{QStringLiteral("processor_serial"), QStringLiteral("P")}}}}});
    ASSERT_EQ(lists.count(), 1);
    EXPECT_EQ(comms.processors().size(), 1u);
    comms.disconnectFromProxy();
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(states.last().at(0).value<Korv::State>(), Korv::State::Unknown);
    EXPECT_EQ(lists.count(), 2);
    comms.disconnectFromProxy();
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(lists.count(), 3);
    EXPECT_TRUE(lists.last().at(0).value<Korv::ProcessorMap>().empty());
}

TEST_F(BrisadComms, TheUnknownStateArrivesUnchangedThroughAQueuedConnection)
{
    send(stateMessage("ready"));
    std::vector<std::int32_t> arrived;
    QObject receiver;
    QObject::connect(&comms, &BrisadCommsManager::stateChanged, &receiver,
                     [&](Korv::State state) { arrived.push_back(static_cast<std::int32_t>(state)); },
                     Qt::QueuedConnection);
    comms.disconnectFromProxy();
    EXPECT_TRUE(arrived.empty());
    ASSERT_TRUE(waitUntil([&] { return !arrived.empty(); }));
    EXPECT_EQ(arrived, std::vector<std::int32_t>{2147483647});
}

TEST_F(BrisadComms, CredentialsAreHandedOverOnceAndOnlyToAKnownController)
{
    const KorvPairingInfo info{"P-9", {}};
    comms.setProxyCheck([](const QHostAddress&) { return false; });
    EXPECT_FALSE(comms.setPairingInfo(info));
    comms.setProxyCheck([this](const QHostAddress& address) { return address == proxy.address(); });
    ASSERT_TRUE(comms.setPairingInfo(info));
    EXPECT_TRUE(comms.setPairingInfo(info));
    EXPECT_TRUE(comms.setPairingInfo(KorvPairingInfo{"P-10", {}}));
    ASSERT_TRUE(waitUntil([this] { return proxy.receivedIds().size() == 2; }));
    EXPECT_EQ(proxy.received().at(0).value(QLatin1String("pairing_info")).toObject().value(QLatin1String("processor_serial")),
              QJsonValue(QStringLiteral("P-9")));
    EXPECT_EQ(proxy.received().at(1).value(QLatin1String("pairing_info")).toObject().value(QLatin1String("processor_serial")),
              QJsonValue(QStringLiteral("P-10")));
}
