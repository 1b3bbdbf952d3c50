/*
 * Runs RDM discoveries against a fake controller and checks their status, progress and reported
 * devices, along with the comms interface they work through. A test links a controller key and a
 * universe with comms, hands the link to a discovery and collects its signals in a Recorder.
 * Requests are compared as type 43 messages from byte 12 on, where the sub-kind starts. Messages
 * arrive through the event loop, so a test waits for a condition before it compares; a few tests
 * emit the controller's signals directly instead.
 */
#include "rdm/rdm_device_discovery.h"
#include "rdm/rdm_universe_comms_interface.h"

#include "node_network/node_watcher.h"
#include "pellin_core/logging.h"

#include <QMutex>
#include <QStringList>

#include "rdm_test_fixture.h"

#include <vector>

namespace RdmDiscoveryTestFile {

class RdmDiscoveryTest : public RdmTest
{
protected:
    // Makes a new link on each call, with its own description cache. Tests that watch the link's
    // signals or read its watcher keep the pointer; the others leave it to the discovery.
    std::shared_ptr<RdmUniverseCommsInterface> comms(const NodeKey& key, const Rdm::UniverseKey& universe)
    {
        auto made = std::make_shared<RdmUniverseCommsInterface>(*controller);
        made->setUniverseKey(universe);
        made->setNodeKey(key);
        return made;
    }

    // Records what a discovery reports.
    struct Recorder
    {
        std::vector<uint> progress;
        std::vector<Rdm::DeviceInfo> devices;
        std::vector<RdmDeviceDiscovery::Status> statuses;

        // The lambdas capture this without a context object, so a recorder must not be copied or
        // moved while its discovery can emit. Signals sent before it was created are not recorded,
        // which is why tests create it after the link is set.
        explicit Recorder(RdmDeviceDiscovery& discovery)
        {
            QObject::connect(&discovery, &RdmDeviceDiscovery::discoveryProgress, [this](uint p) { progress.push_back(p); });
            QObject::connect(&discovery, &RdmDeviceDiscovery::deviceDiscovered,
                             [this](const Rdm::DeviceInfo& d) { devices.push_back(d); });
            QObject::connect(&discovery, &RdmDeviceDiscovery::statusChanged,
                             [this](RdmDeviceDiscovery::Status s) { statuses.push_back(s); });
        }
    };

    // Manufacturer, model and software version stay the same, so descriptions made here belong to
    // one device variant unless a test changes a field. Without a personality it describes the
    // model itself; parameter 0x00E1 needs the personality number.
    static RdmParameterDescription description(std::uint16_t parameter, std::optional<std::uint8_t> personality,
                                               const QByteArray& text)
    {
        RdmParameterDescription made;
        made.manufacturer = 0x7FF0;
        made.deviceModel = 0x0102;
        made.softwareVersion = 7;
        made.parameterId = parameter;
        made.personality = personality;
        made.description = text;
        return made;
    }

    const Rdm::UniverseKey dmx{Rdm::UniverseKey::DmxKind, 2};
};

TEST_F(RdmDiscoveryTest, ADiscoveryFollowsItsControllerAndUniverseToTheEndMarker)
{
    FakeController fake;
    const NodeKey key = connect(fake, "R1");
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms(key, dmx));
    ASSERT_EQ(discovery.status(), RdmDeviceDiscovery::Ready);
    EXPECT_EQ(discovery.statusText(), QString());
    Recorder seen(discovery);

    ASSERT_TRUE(discovery.start());
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Discovering);
    EXPECT_EQ(discovery.timeoutMs(), 5000);
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 1; }));
    // Sub-kind 0, DMX kind 1, universe 2, start.
    EXPECT_EQ(fake.ofType(43)[0].mid(12), QByteArray::fromHex("00000100000002" "01"));
    EXPECT_FALSE(discovery.start()) << "a running discovery is not started twice";

    // Another universe of the same controller is not this discovery's.
    fake.send(deviceReport(Rdm::UniverseKey(Rdm::UniverseKey::DmxKind, 3), device(0x1234, 5)));
    // The percentages fit the place of the reported ID in the whole range, rounded down: 0x7FFF
    // with a full serial number lies just under half and gives 49, 0xFFFF with 0x7FFFFFFF gives
    // 99. The end marker gives 100.
    fake.send(deviceReport(dmx, device(0x7FFF, 0xFFFFFFFF)));
    fake.send(deviceReport(dmx, device(0xFFFF, 0x7FFFFFFF)));
    fake.send(deviceReport(dmx, device(0xFFFF, 0xFFFFFFFF)));
    ASSERT_TRUE(waitUntil([&] { return discovery.status() == RdmDeviceDiscovery::Ready; }));

    // The report with manufacturer 0xFFFF moves the progress on but is not taken as a device. The
    // one for universe 3 appears in neither list.
    ASSERT_EQ(seen.devices.size(), 1u);
    EXPECT_EQ(seen.devices[0].device, Rdm::DeviceId(0x7FFF, 0, 0xFFFFFFFF));
    EXPECT_EQ(seen.progress, (std::vector<uint>{0, 49, 99, 100}));
    EXPECT_FALSE(discovery.isTimerActive());
    // The end marker needs no stop request.
    EXPECT_EQ(fake.ofType(43).size(), 1u);
}

TEST_F(RdmDiscoveryTest, TheTimeOutCountsFromTheLastReportAndStopsTheController)
{
    FakeController fake;
    const NodeKey key = connect(fake, "R2");
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms(key, Rdm::UniverseKey(Rdm::UniverseKey::ArtNetKind, 9)));
    // The time-out depends on the kind of universe and changes with the link: 20 seconds for
    // Art-Net, 5 for DMX.
    EXPECT_EQ(discovery.timeoutMs(), 20000);
    discovery.setCommsInterface(comms(key, dmx));
    EXPECT_EQ(discovery.timeoutMs(), 5000);

    discovery.setTimeoutDivisor(25); // 200 ms
    Recorder seen(discovery);
    ASSERT_TRUE(discovery.start());
    ASSERT_TRUE(waitUntil([&] { return discovery.status() == RdmDeviceDiscovery::Ready; }, 3000));
    // Nothing was reported, so the progress jumps from 0 to 100. A run that timed out ends in
    // Ready, just like one that reached the end marker.
    EXPECT_EQ(seen.progress, (std::vector<uint>{0, 100}));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 2; }));
    // The same request as a start, with a last byte of 0 for stop.
    EXPECT_EQ(fake.ofType(43)[1].mid(12), QByteArray::fromHex("00000100000002" "00"));

    // finish ends without a stop request.
    ASSERT_TRUE(discovery.start());
    discovery.finish();
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Ready);
    QCoreApplication::processEvents();
    // Start and stop of the first run and the start of the second make three messages; a stop
    // request from finish would be the fourth.
    EXPECT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 3; }));
    EXPECT_EQ(fake.ofType(43).size(), 3u);
}

TEST_F(RdmDiscoveryTest, ALostSessionOrAnotherLinkEndsTheRun)
{
    FakeController fake;
    const NodeKey key = connect(fake, "L1");
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms(key, dmx));
    Recorder seen(discovery);

    // Another link stops the running discovery on the controller first.
    ASSERT_TRUE(discovery.start());
    discovery.setCommsInterface(comms(key, Rdm::UniverseKey(Rdm::UniverseKey::DmxKind, 3)));
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Ready);
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 2; }));
    // The stop names universe 2, the one being left, so it must go out before the new link takes
    // over.
    EXPECT_EQ(fake.ofType(43)[1].mid(12), QByteArray::fromHex("00000100000002" "00"));

    // A controller lost from the network is no longer followed: later
    // reports are ignored.
    ASSERT_TRUE(discovery.start());
    // The time passed in lies one past the limit counted from 1000, which is enough for the
    // controller to count as lost.
    controller->checkNodes(1000 + NodeController::LostAfterMs + 1);
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Offline);
    EXPECT_FALSE(discovery.isTimerActive());
    const std::size_t devices = seen.devices.size();
    // Emitted directly, since the controller is lost. It names universe 3, the one now linked, so
    // the report is ignored because of the lost session and not because of its universe.
    emit controller->rdmDeviceFound(key, Rdm::UniverseKey(Rdm::UniverseKey::DmxKind, 3), device(0x1234, 1));
    EXPECT_EQ(seen.devices.size(), devices);
}

TEST_F(RdmDiscoveryTest, StatusAndItsTextFollowTheController)
{
    RdmDeviceDiscovery discovery;
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::NoController);
    EXPECT_EQ(discovery.statusText(), QString()) << "no output chosen yet";
    // The status stays NoController, but a link now exists, so the text explains what is lacking.
    discovery.setCommsInterface(comms(NodeKey(), dmx));
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::NoController);
    EXPECT_EQ(discovery.statusText(), "No controller is associated with this output.");

    // Known to the project but never heard on the network.
    auto offline = comms(keyOf(7, "GONE"), dmx);
    discovery.setCommsInterface(offline);
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Offline);
    EXPECT_EQ(discovery.statusText(), QString("%1 is offline.").arg(offline->watcher().displayName()));
    EXPECT_FALSE(discovery.start());

    // Another firmware.
    const NodeKey old = keyOf(7, "OLD");
    // The controller is heard on the network, but with another firmware version. This gives
    // Unavailable where an unheard one gives Offline.
    controller->nodeDiscovered(old, infoOf(7, 9, {9, 9, 9, 0}));
    auto oldComms = comms(old, dmx);
    discovery.setCommsInterface(oldComms);
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Unavailable);
    EXPECT_EQ(discovery.statusText(), QString("%1 is running a different firmware version.").arg(oldComms->watcher().displayName()));

    // Logged in as a guest only: nothing starts and nothing is sent.
    FakeController fake;
    const NodeKey guest = connect(fake, "GUEST", false);
    discovery.setCommsInterface(comms(guest, dmx));
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::NotLoggedIn);
    EXPECT_FALSE(discovery.start());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(fake.ofType(43).empty());
    // Asks for the text of a status other than the current one. Neither firmware nor network gives
    // a reason for this controller, so the general sentence is used.
    EXPECT_EQ(discovery.statusText(RdmDeviceDiscovery::Unavailable), "RDM discovery is unavailable on this controller.");
}

TEST_F(RdmDiscoveryTest, AControllerOutsideTheNetworkIsOnTheWrongNetwork)
{
    // Set before the controller is discovered. The status is the same as for different firmware,
    // so the text alone tells the two cases apart.
    hostAddress = QHostAddress("10.0.0.1");
    const NodeKey key = keyOf(7, "FAR");
    controller->nodeDiscovered(key, infoOf(7, 9));
    RdmDeviceDiscovery discovery;
    auto link = comms(key, dmx);
    discovery.setCommsInterface(link);
    EXPECT_EQ(discovery.status(), RdmDeviceDiscovery::Unavailable);
    EXPECT_EQ(discovery.statusText(), QString("%1 is on the wrong network.").arg(link->watcher().displayName()));
}

TEST_F(RdmDiscoveryTest, DescriptionsAreCachedOnceAndMalformedOnesDropped)
{
    FakeController fake;
    const NodeKey key = connect(fake, "D1");
    auto link = comms(key, dmx);
    int modelChanges = 0;
    std::vector<uint> personalityChanges;
    QObject::connect(link.get(), &RdmUniverseCommsInterface::deviceModelDescriptionChanged, [&] { ++modelChanges; });
    QObject::connect(link.get(), &RdmUniverseCommsInterface::devicePersonalityDescriptionChanged,
                     [&](const Rdm::DeviceVariant&, uint p) { personalityChanges.push_back(p); });
    const Rdm::DeviceVariant variant{0x7FF0, 0x0102, 7};
    // Before any description arrives, a personality is shown by its number and a model by an empty
    // text.
    EXPECT_EQ(link->personalityDescription(variant, 3), "3");
    EXPECT_EQ(link->modelDescription(variant), QString());

    struct Lines
    {
        QMutex mutex;
        QStringList texts;
    } lines;
    // The lambda captures nothing, so it can serve as a plain callback, and its state travels
    // through the user pointer. The mutex covers log lines written from another thread.
    const auto collect = [](std::uint32_t, std::int64_t, const char* text, void* user) {
        auto* into = static_cast<Lines*>(user);
        QMutexLocker lock(&into->mutex);
        into->texts << QString::fromUtf8(text);
    };
    Logging::installLogCallback(collect, &lines);
    auto send = [&](const RdmParameterDescription& d) {
        NetMessage message;
        buildRdmParameterDescription(message, d);
        fake.send(message);
    };
    send(description(0x0080, std::nullopt, "Wash 12"));
    // The same text a second time must not signal a change, so modelChanges ends at 1.
    send(description(0x0080, std::nullopt, "Wash 12"));
    send(description(0x00E1, 3, "16-bit"));
    // Malformed: a personality description without its number, a short
    // report, an unknown sub-kind.
    send(description(0x00E1, std::nullopt, "lost"));
    QByteArray shortReport = [&] {
        NetMessage message;
        buildRdmParameterDescription(message, description(0x0080, std::nullopt, "other"));
        return message.toByteArray();
    }();
    shortReport.truncate(20);
    // With a matching length the frame itself is accepted and the report inside it is what is too
    // short. The messages after it are still read from the right place.
    shortReport[7] = 20; // the header's length (the whole frame) matches the cut
    fake.sendBytes(shortReport);
    QByteArray unknownKind = shortReport;
    // Byte 12 holds the sub-kind, and 9 is not a known one.
    unknownKind[12] = 9;
    fake.sendBytes(unknownKind);
    // A valid description comes last. Messages are handled in order, so once its signal arrives
    // the malformed ones before it have been dealt with.
    send(description(0x00E1, 4, "8-bit"));
    ASSERT_TRUE(waitUntil([&] { return personalityChanges.size() == 2; }));

    EXPECT_EQ(modelChanges, 1);
    EXPECT_EQ(personalityChanges, (std::vector<uint>{3, 4}));
    EXPECT_EQ(link->modelDescription(variant), "Wash 12");
    EXPECT_EQ(link->personalityDescription(variant, 3), "16-bit");
    // One model text plus personalities 3 and 4. The dropped messages left nothing in the cache.
    EXPECT_EQ(link->cachedDescriptionCount(), 3u);
    EXPECT_TRUE(controller->isConnected(key));
    // Takes the same pair of callback and pointer as the installation, and comes before the texts
    // are read and lines goes out of scope.
    Logging::removeLogCallback(collect, &lines);
    QMutexLocker lock(&lines.mutex);
    const QString all = lines.texts.join('\n');
    EXPECT_TRUE(all.contains("without personality number dropped")) << all.toStdString();
    EXPECT_TRUE(all.contains("Malformed RDM description dropped")) << all.toStdString();
    EXPECT_TRUE(all.contains("RDM report of sub-kind 9 dropped")) << all.toStdString();
}

TEST_F(RdmDiscoveryTest, TheDescriptionCacheIsBounded)
{
    RdmUniverseCommsInterface link(*controller);
    for (std::uint32_t i = 0; i < RdmUniverseCommsInterface::MaxCachedDescriptions + 10; ++i) {
        RdmParameterDescription d = description(0x0080, std::nullopt, "x");
        // A different software version makes each description an entry of its own. Ten more than
        // the limit are offered, and the count must stay at the limit.
        d.softwareVersion = i;
        emit controller->rdmParamDescriptionUpdated(d);
    }
    EXPECT_EQ(link.cachedDescriptionCount(), RdmUniverseCommsInterface::MaxCachedDescriptions);
}

TEST_F(RdmDiscoveryTest, RequestsReportOnlyWhatWasSent)
{
    RdmUniverseCommsInterface offline(*controller);
    offline.setUniverseKey(dmx);
    offline.setNodeKey(keyOf(7, "NONE"));
    int changes = 0;
    QObject::connect(&offline, &RdmUniverseCommsInterface::deviceStartAddressChanged, [&] { ++changes; });
    QObject::connect(&offline, &RdmUniverseCommsInterface::devicePersonalityChanged, [&] { ++changes; });
    EXPECT_FALSE(offline.setStartAddress(Rdm::DeviceId(1, 0, 2), 10));
    EXPECT_FALSE(offline.setPersonality(Rdm::DeviceId(1, 0, 2), 2));
    // A request that could not be sent must not announce a change either, or the table would show
    // a value the device never got.
    EXPECT_EQ(changes, 0);

    RdmUniverseCommsInterface noUniverse(*controller);
    EXPECT_FALSE(noUniverse.startDiscovery());

    FakeController fake;
    const NodeKey key = connect(fake, "S1");
    auto link = comms(key, dmx);
    std::vector<uint> addresses;
    QObject::connect(link.get(), &RdmUniverseCommsInterface::deviceStartAddressChanged,
                     [&](const Rdm::DeviceId&, uint address) { addresses.push_back(address); });
    // Addresses passed here count from 0, so 511 is the last and 512 is refused. The signal and
    // the message count from 1: 99 is announced as 100 and sent as 0064.
    EXPECT_FALSE(link->setStartAddress(Rdm::DeviceId(1, 0, 2), 512));
    EXPECT_TRUE(link->setStartAddress(Rdm::DeviceId(1, 0, 2), 99));
    EXPECT_EQ(addresses, (std::vector<uint>{100}));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(43).size() == 1; }));
    EXPECT_EQ(fake.ofType(43)[0].mid(12), QByteArray::fromHex("03000100000002" "0001000000000002" "0064"));
}

} // namespace RdmDiscoveryTestFile
