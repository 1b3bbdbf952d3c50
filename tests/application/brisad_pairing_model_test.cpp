// The processor pairing model on a project activated by the real engine: the
// engine's node table (a controller found on loopback), its comms manager and
// undo framework. The proxy is a small JSON-line server on a free loopback
// port that sends the lines a test gives it.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "helpers/brisad_processor_integration_helper_model.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/korv_json.h"
#include "support/temp_dir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace BrisadPairingModelTestFile {

using Model = BrisadProcessorIntegrationHelperModel;

// The fixture stores this as the first serial number of controller 0. A node announced with the
// same serial counts as that controller; one with any other serial does not.
const QString PrimarySerial = QStringLiteral("K1234");

// The condition is tested before the deadline, so it is tried at least once whatever the limit.
// processEvents() returns when nothing is pending, so the loop polls instead of sleeping. A false
// result means that time ran out with the condition still unmet.
bool runUntil(const std::function<bool()>& condition, int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A key and self-signed certificate made with openssl for this run.
KorvAuthentication makeAuthentication()
{
    // A static initialised by a lambda runs openssl once per process, and later calls return
    // copies of the same credentials. The key and certificate are read into memory before the
    // lambda ends, so nothing refers to the folder's files afterwards.
    static const KorvAuthentication made = [] {
        TestSupport::TempDir dir;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), dir.file(QStringLiteral("key.pem")),
                       QStringLiteral("-out"), dir.file(QStringLiteral("cert.pem")), QStringLiteral("-subj"),
                       QStringLiteral("/CN=pairing"), QStringLiteral("-days"), QStringLiteral("2")});
        // The outcome shows in the files: if openssl could not run, they do not open and the key
        // stays null, which the credentials test checks before it uses them.
        openssl.waitForFinished(30000);
        QFile keyFile(dir.file(QStringLiteral("key.pem")));
        QFile certFile(dir.file(QStringLiteral("cert.pem")));
        KorvAuthentication auth;
        if (keyFile.open(QIODevice::ReadOnly))
            auth.clientPrivateKey = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
        if (certFile.open(QIODevice::ReadOnly)) {
            auth.clientCertificates = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
            // A self-signed certificate is its own issuer, so the same one can stand for both the
            // client's and the server's side.
            auth.serverCertificates = auth.clientCertificates;
        }
        return auth;
    }();
    return made;
}

// One connection at a time; sends whole JSON lines.
class LineProxy
{
public:
    LineProxy()
    {
        // Port 0 lets the system pick a free port, so port() has a meaning only after this call.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { m_peer = m_server.nextPendingConnection(); });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool hasPeer() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }
    // Without a peer the line is dropped silently, so tests wait for hasPeer() first. The write is
    // only queued and goes out through the event loop, so its effect has to be awaited with
    // runUntil().
    void send(const QJsonObject& json)
    {
        // Compact JSON contains no line breaks of its own, so each object is exactly one line.
        if (m_peer)
            m_peer->write(QJsonDocument(json).toJson(QJsonDocument::Compact) + "\r\n");
    }

private:
    QTcpServer m_server;
    // A QPointer turns null when the socket is deleted, so the checks on it hold even after the
    // connection object is gone.
    QPointer<QTcpSocket> m_peer;
};

class BrisadPairingModel : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // Controller 0 is added only if the project has none yet. Either way it is then edited
        // inside the same transaction, and one commit stores both steps.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        // The type has to match the 7 in the node key that discover() announces, and the serial
        // the one it is given.
        controller->setModelType(7);
        controller->setSerialNumber(0, PrimarySerial);
        transaction.commit();
    }

    // Everything comes from the one engine, so several models in a test share its comms manager
    // and undo stack, and each of them hears what the manager emits.
    Model::Services services()
    {
        return {engine->services().nodeController(), engine->brisadCommsManager(), &engine->brisadProcessorIntegrationModel(),
                engine->services().undoFramework(), engine->services().commandServices()};
    }
    BrisadCommsManager& comms() { return engine->brisadCommsManager(); }
    // Tests compare this with a count taken earlier and do not expect fixed numbers, because the
    // project may already have commands on the stack.
    int undoCount() { return engine->services().undoFramework().activeStack()->count(); }

    // The controller found on loopback, as the discovery would report it.
    void discover(const QString& serial)
    {
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = 1;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        // The key joins type and serial, so announcing another serial makes a separate node of the
        // same type.
        engine->services().nodeController().nodeDiscovered(NodeKey(std::uint8_t(7), serial), info);
    }
    // The map is keyed by serial, so a serial given twice leaves one entry. Each entry also
    // carries its own key as its serial.
    static Korv::ProcessorMap listOf(const QStringList& serials)
    {
        Korv::ProcessorMap map;
        for (const QString& serial : serials)
            map[serial] = Korv::Processor{serial, {}, QStringLiteral("10.0.0.9")};
        return map;
    }
    // Connects the comms manager to the line proxy through the controller
    // found on loopback.
    void connectProxy(Model& model, LineProxy& proxy)
    {
        // The order matters: the controller has to be known and the port set before the model is
        // told to connect. The ASSERT at the end leaves only this helper, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        discover(PrimarySerial);
        comms().setProxyPort(proxy.port());
        model.connectToController();
        ASSERT_TRUE(runUntil([&] { return proxy.hasPeer(); }));
    }
    static QJsonObject stateLine(const char* state)
    {
        return {{QStringLiteral("id"), 10}, {QStringLiteral("state"), QLatin1String(state)}};
    }
    // Names the processor whose pairing is held but carries empty credentials.
    static QJsonObject heldInfoLine(const QByteArray& serial)
    {
        return {{QStringLiteral("id"), 11},
                {QStringLiteral("pairing_info"), Korv::pairingInfoToJson(KorvPairingInfo{serial, {}})}};
    }
};

TEST_F(BrisadPairingModel, CredentialsAreCompleteOnlyWithEveryPartForThatSerial)
{
    const KorvAuthentication auth = makeAuthentication();
    // With a null key every incomplete case below would pass for the wrong reason, so the test
    // stops here.
    ASSERT_FALSE(auth.clientPrivateKey.isNull());
    KorvAuthentication nullFirst = auth;
    // The list is not empty, only its first certificate is null, so a check of the list's size
    // alone would miss it.
    nullFirst.clientCertificates.prepend(QSslCertificate());
    KorvAuthentication noServer = auth;
    noServer.serverCertificates.clear();
    KorvAuthentication noKey = auth;
    noKey.clientPrivateKey = QSslKey();
    struct Case
    {
        const char* name;
        KorvPairingInfo info;
        QByteArray serial;
        bool complete;
    };
    // Two cases guard the comparison of serials: P-1 is a prefix of P-12 and still does not match,
    // and two empty serials are equal but do not count as a match.
    const Case cases[] = {
        {"Complete", {"P-1", auth}, "P-1", true},
        {"FirstClientCertificateNull", {"P-1", nullFirst}, "P-1", false},
        {"NoServerCertificates", {"P-1", noServer}, "P-1", false},
        {"NoKey", {"P-1", noKey}, "P-1", false},
        {"OtherSerial", {"P-1", auth}, "P-12", false},
        {"EmptySerial", {"", auth}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Model::isComplete(c.info, c.serial), c.complete);
    }
}

TEST_F(BrisadPairingModel, PairingResultsCommitOnlyTheChosenProcessorsSuccess)
{
    struct Case
    {
        const char* name;
        KorvPairingResult result;
        // pushes is the number of undo commands expected and emitted the number of completion
        // signals. Only a success for the chosen serial gives both; an error for it is reported
        // without being stored, and another serial's result is ignored.
        int pushes;
        int emitted;
        bool error;
    };
    const KorvAuthentication auth = makeAuthentication();
    const Case cases[] = {
        {"SuccessForTheChosenSerial", KorvPairingInfo{"P-1", auth}, 1, 1, false},
        {"ErrorForTheChosenSerial", KorvPairingError{"P-1", QStringLiteral("Refused")}, 0, 1, true},
        {"AnotherSerialsSuccess", KorvPairingInfo{"P-2", auth}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model(services());
        model.setProcessorSerial(QStringLiteral("P-1"));
        QSignalSpy completed(&model, &Model::processorPairingCompleted);
        const int before = undoCount();
        // The result is emitted directly on the shared manager, so no connection or real pairing
        // is needed.
        emit comms().pairingComplete(c.result);
        EXPECT_EQ(undoCount() - before, c.pushes);
        ASSERT_EQ(completed.count(), c.emitted);
        if (c.emitted) {
            EXPECT_EQ(completed.at(0).at(0).value<KorvPairingResult>().isError(), c.error);
        }
        if (c.pushes) {
            const auto config = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
            ASSERT_TRUE(config);
            // The names mislead here: the processor key holds the chosen processor's serial, while
            // the processor serial number holds the controller's.
            EXPECT_EQ(config->getProcessorKey(), QByteArray("P-1"));
            EXPECT_EQ(config->getProcessorSerialNumber(), PrimarySerial);
            EXPECT_FALSE(config->getPairingInfo().isEmpty());
            // Takes the pairing back so that later cases start without it. An undone command still
            // counts on a QUndoStack until the next push replaces it, so a second storing case
            // placed after this one would show no growth in the count.
            engine->services().undoFramework().activeStack()->undo();
        }
    }
}

TEST_F(BrisadPairingModel, ASuccessThatCannotBeStoredIsReportedAsAFailure)
{
    Model model(services());
    model.setProcessorSerial(QStringLiteral("P-1"));
    const KorvPairingInfo info{"P-1", makeAuthentication()};
    ASSERT_TRUE(model.commitPairing(info));
    // The same credentials again change nothing, so the edit is refused.
    QSignalSpy completed(&model, &Model::processorPairingCompleted);
    const int before = undoCount();
    emit comms().pairingComplete(KorvPairingResult(info));
    EXPECT_EQ(undoCount(), before);
    ASSERT_EQ(completed.count(), 1);
    const auto result = completed.at(0).at(0).value<KorvPairingResult>();
    // The manager reported a success, but the model could not store it. Listeners therefore get an
    // error with a message, and the undo stack stays as it was.
    EXPECT_TRUE(result.isError());
    EXPECT_FALSE(result.errorMessage().isEmpty());
}

TEST_F(BrisadPairingModel, TheProcessorListTellsAChangeOfTheChosenProcessorOnce)
{
    Model model(services());
    model.setProcessorSerial(QStringLiteral("P-1"));
    QSignalSpy online(&model, &Model::processorOnlineStatusChanged);
    // P-2 is in every list, so only the coming and going of P-1 can cause a signal. The repeated
    // list below changes nothing and must stay silent.
    comms().setProcessors(listOf({QStringLiteral("P-1"), QStringLiteral("P-2")}));
    EXPECT_EQ(online.count(), 1);
    EXPECT_TRUE(model.processorOnline());
    comms().setProcessors(listOf({QStringLiteral("P-1"), QStringLiteral("P-2")}));
    EXPECT_EQ(online.count(), 1);
    comms().setProcessors(listOf({QStringLiteral("P-2")}));
    EXPECT_EQ(online.count(), 2);
    EXPECT_FALSE(model.processorOnline());

    // An entry without a serial never counts as the chosen processor.
    Model empty(services());
    empty.setProcessorSerial(QStringLiteral(""));
    // The map really has an entry under the empty serial, so a plain lookup would find it. The
    // model has to reject the empty serial itself.
    comms().setProcessors(listOf({QString(""), QStringLiteral("P-2")}));
    EXPECT_FALSE(empty.processorOnline());
    EXPECT_FALSE(empty.checkProcessorOnline());
}

TEST_F(BrisadPairingModel, TheControllerFollowsItsOwnNodeOnly)
{
    Model model(services());
    EXPECT_EQ(model.controllerSerial(), PrimarySerial);
    EXPECT_FALSE(model.controllerOnline());
    QSignalSpy online(&model, &Model::controllerOnlineStatusChanged);
    // A node of the same type with another serial must not make this controller appear online.
    discover(QStringLiteral("K9999"));
    EXPECT_EQ(online.count(), 0);
    discover(PrimarySerial);
    EXPECT_EQ(online.count(), 1);
    EXPECT_TRUE(model.controllerOnline());
    // Lost: the node table forgets both controllers.
    NodeController& nodes = engine->services().nodeController();
    // The time is passed in, so the test does not wait: one second beyond the limit makes both
    // nodes lost at once, yet the model signals only for its own.
    nodes.checkNodes(nodes.uptime() + NodeController::LostAfterMs + 1000);
    EXPECT_EQ(online.count(), 2);
    EXPECT_FALSE(model.controllerOnline());
}

TEST_F(BrisadPairingModel, TheDefaultControllerIsTheStoredOneOrControllerZerosPrimaryUnit)
{
    {
        Model model(services());
        EXPECT_TRUE(model.processorSerial().isEmpty());
        EXPECT_EQ(model.defaultControllerSerial(), PrimarySerial);
        // The same serial again recomputes nothing.
        model.setControllerSerial(PrimarySerial);
        EXPECT_EQ(model.controllerSerial(), PrimarySerial);
        // A stored controller serial without a processor serial is not used.
        KorvPairingInfo none;
        // The commit stores this controller serial together with an empty processor serial. The
        // stored value can be read back, but the default still falls back to controller 0, because
        // a pairing without a processor names no usable controller.
        model.setControllerSerial(QStringLiteral("K5555"));
        ASSERT_TRUE(model.commitPairing(none));
        EXPECT_EQ(Model::storedControllerSerial(), QStringLiteral("K5555"));
        EXPECT_EQ(model.defaultControllerSerial(), PrimarySerial);
        model.setProcessorSerial(QStringLiteral("P-3"));
        ASSERT_TRUE(model.commitPairing(KorvPairingInfo{"P-3", {}}));
    }
    // The first model is gone by now, so both serials can only come from what was committed.
    Model stored(services());
    EXPECT_EQ(stored.processorSerial(), QStringLiteral("P-3"));
    EXPECT_EQ(stored.controllerSerial(), QStringLiteral("K5555"));
}

TEST_F(BrisadPairingModel, ConnectingWithStoredCredentialsSendsNothing)
{
    Model model(services());
    model.setProcessorSerial(QStringLiteral("P-1"));
    ASSERT_TRUE(model.commitPairing(KorvPairingInfo{"P-1", makeAuthentication()}));
    const int before = undoCount();
    // Complete credentials for P-1 are already stored, so the model reports the connection at once
    // and writes no undo command.
    EXPECT_EQ(model.connectProcessor(false, QString()), Model::Connected);
    EXPECT_EQ(undoCount(), before);
    // No proxy: a new pairing for another processor cannot start.
    model.setProcessorSerial(QStringLiteral("P-2"));
    EXPECT_EQ(model.connectProcessor(false, QStringLiteral("123456")), Model::ConnectFailed);
    EXPECT_FALSE(comms().isPairing());
}

TEST_F(BrisadPairingModel, AnImportWaitsForTheProxyAndStartsWhenItIsReady)
{
    LineProxy proxy;
    Model model(services());
    model.setProcessorSerial(QStringLiteral("P-1"));
    ASSERT_NO_FATAL_FAILURE(connectProxy(model, proxy));
    comms().setProcessors(listOf({QStringLiteral("P-1")}));
    proxy.send(heldInfoLine("P-1"));
    // The line travels over a real socket, so the test waits until the manager has read it before
    // it starts the import.
    ASSERT_TRUE(runUntil([&] { return comms().pairingInfo().processorSerial == "P-1"; }));
    QSignalSpy completed(&model, &Model::importCompleted);
    QSignalSpy states(&model, &Model::stateChanged);
    ASSERT_TRUE(model.startImport());
    // startImport() succeeds although the proxy is not ready yet: the model only starts its timer
    // and waits. The ready line stops the timer and begins the import itself.
    EXPECT_TRUE(model.waitTimer().isActive());
    proxy.send(stateLine("ready"));
    ASSERT_TRUE(runUntil([&] { return comms().state() == Korv::State::Ready; }));
    EXPECT_FALSE(model.waitTimer().isActive());
    EXPECT_TRUE(comms().isImporting());
    EXPECT_EQ(completed.count(), 0);
    EXPECT_GE(states.count(), 1);
    // The import is still running, so it is ended on the manager before the model and the proxy go
    // away.
    comms().cancelImport();
}

TEST_F(BrisadPairingModel, CancellingDuringTheWaitEndsTheImportOnceAndTheWaitCanRunOut)
{
    LineProxy proxy;
    Model model(services());
    model.setProcessorSerial(QStringLiteral("P-1"));
    ASSERT_NO_FATAL_FAILURE(connectProxy(model, proxy));
    comms().setProcessors(listOf({QStringLiteral("P-1")}));
    proxy.send(heldInfoLine("P-1"));
    ASSERT_TRUE(runUntil([&] { return comms().pairingInfo().processorSerial == "P-1"; }));
    QSignalSpy completed(&model, &Model::importCompleted);
    ASSERT_TRUE(model.startImport());
    model.cancelImport();
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).value<KorvImportResult>().errorMessage(), QStringLiteral("Import cancelled by user"));
    // Gives anything still queued by the cancelled wait a chance to run, so that a second
    // completion would show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1);

    // Set before the start, and no ready line is sent, so the wait can end only by running out. It
    // also shows that a cancelled import can be started again. The spy still holds the
    // cancellation, so the timeout is the second entry.
    model.waitTimer().setInterval(1);
    ASSERT_TRUE(model.startImport());
    ASSERT_TRUE(runUntil([&] { return completed.count() == 2; }));
    EXPECT_EQ(completed.at(1).at(0).value<KorvImportResult>().errorMessage(),
              QStringLiteral("Timed out waiting for controller"));
}

} // namespace BrisadPairingModelTestFile
