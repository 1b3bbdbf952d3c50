/*
 * Supplies a ready project for discovery tests and a device interface that a test can steer. The
 * project's setup writes a small fixture library to disk, then adds a controller and a DMX
 * universe in one transaction. The fake device interface keeps two sets of data apart: the devices
 * on the wire, which a test fills and address requests change, and the device table, which is
 * filled only when a run is answered. A changed address therefore becomes visible to the helper
 * only after another discovery.
 */
#pragma once

// A project for the RDM discovery helper: controller 0 (a unit of hardware
// type 7, 512 patched channels) with a DMX universe, a fixture library with
// RDM-keyed types, and devices played by a fake of the helper's device
// interface over a real device table: a test puts devices "on the wire",
// answers a discovery run when it likes and decides whether devices take
// the start addresses they are sent.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "helpers/rdm_discovery/abstract_rdm_discovery_device_interface.h"
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/output/universe_key.h"
#include "node_network/node_watcher.h"
#include "rdm/rdm_device_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <map>

namespace AppTest {

// Stands in for the hardware side of the helper. A run goes from start through answer or stop to a
// progress of 100, and the running flag makes sure that a late answer to a stopped run does
// nothing.
class FakeRdmDevices : public AbstractRdmDiscoveryDeviceInterface
{
public:
    FakeRdmDevices(VeskoServices& services, const Universe::Address& address)
        : table(Rdm::UniverseKey::fromAddress(address),
                RdmDeviceModelContext{services.fixtureLibrary(), RdmDiscoveryHelperModel::rememberedTypes(), 0},
                services.nodeController())
        , watcher(services.nodeController())
    {
    }

    // Returns true only if the key really changed; setting the same key again leaves the watcher
    // alone.
    bool setNodeKey(const NodeKey& key) override
    {
        if (key == watcher.nodeKey())
            return false;
        watcher.setNodeKey(key);
        return true;
    }
    NodeWatcher* nodeWatcher() override { return &watcher; }
    bool isLoggedIn() const override { return loggedIn; }
    bool canDiscover() const override { return ready; }
    bool startDiscovery() override
    {
        // Refused attempts are counted too, so a test can see that a start was tried.
        ++starts;
        if (!ready || refuse)
            return false;
        // Results of the run before are dropped, so a device that no longer answers disappears
        // from the table.
        table.clear();
        running = true;
        // The answer is queued, so it comes after this function has returned true to its caller.
        // With the flag off the run stays open until the test calls answer itself. The fake as
        // context object cancels the call if it is destroyed first.
        if (answerAtOnce)
            QTimer::singleShot(0, this, [this] { answer(); });
        return true;
    }
    void stopDiscovery() override
    {
        if (!running)
            return;
        // Cleared before the signal, so a queued answer finds no run and adds no devices.
        running = false;
        emit discoveryProgress(100);
    }
    int discoveryTimeoutMs() const override { return 5000; }
    // Read from the table, not from the wire: the list is empty between the start of a run and its
    // answer.
    std::vector<Rdm::DeviceInfo> devices() const override
    {
        std::vector<Rdm::DeviceInfo> result;
        for (int row = 0; row < table.rowCount(); ++row)
            result.push_back(table.index(row, 0).data(RdmDeviceModel::DeviceInfoRole).value<Rdm::DeviceInfo>());
        return result;
    }
    // Gives -1 for a device the table does not hold.
    std::int32_t fixtureOf(const Rdm::DeviceId& device) const override
    {
        const QModelIndex index = table.indexOf(device, RdmDeviceModel::DeviceColumn);
        return index.isValid() ? index.data(RdmDeviceModel::FixtureIdRole).toInt() : -1;
    }
    bool setStartAddress(const Rdm::DeviceId& device, std::uint16_t address) override
    {
        // Each request is recorded with the address as passed in, counted from 0, even if the
        // device will not follow it.
        sent.emplace_back(device, address);
        if (obeys && !ignoring.count(device.toNumber()))
            for (Rdm::DeviceInfo& info : onWire)
                if (info.device == device)
                    info.startAddress = static_cast<std::uint16_t>(address + 1);
        // Success means only that the request was sent; a device that ignored it is found out by
        // discovering again.
        return true;
    }
    RdmDeviceModel* rdmDeviceModel() override { return &table; }

    // The devices on the wire report, then the run ends.
    void answer()
    {
        if (!running)
            return;
        for (const Rdm::DeviceInfo& device : onWire) {
            // The row is added before progress is reported, so a listener already finds the device
            // in the table.
            table.addDevice(device);
            emit discoveryProgress(50);
        }
        // The run is marked as ended before 100 is reported, so a listener that starts a new run
        // from the signal does not have it cleared here.
        running = false;
        emit discoveryProgress(100);
    }

    // The defaults fit the Lumo Par of the test library: manufacturer 7a31, model 0101,
    // personality 1 and 4 channels. Start 3 thus covers channels 3-6; another model number gives a
    // device the library does not know.
    static Rdm::DeviceInfo device(std::uint32_t number, std::uint16_t start, std::uint16_t footprint = 4,
                                  std::uint16_t model = 0x0101, std::uint16_t manufacturer = 0x7a31)
    {
        Rdm::DeviceInfo info;
        info.device = Rdm::DeviceId(manufacturer, 0, number);
        info.deviceModel = model;
        info.personality = 1;
        info.personalityCount = 1;
        info.footprint = footprint;
        info.startAddress = start;
        return info;
    }

    RdmDeviceModel table;
    NodeWatcher watcher;
    std::vector<Rdm::DeviceInfo> onWire;
    std::vector<std::pair<Rdm::DeviceId, std::uint16_t>> sent;
    // Numbers of single devices that keep their address although the others obey.
    std::set<std::uint64_t> ignoring;
    bool loggedIn = true;
    bool ready = true;
    // Makes a start fail while canDiscover still says yes, which ready set to false cannot do.
    bool refuse = false;
    // Set to false, no device takes a new address.
    bool obeys = true;
    bool answerAtOnce = true;
    bool running = false;
    int starts = 0;
};

class RdmDiscoveryProject : public ActivatedProject
{
protected:
    static constexpr std::uint32_t Capacity = 512;

    void SetUp() override
    {
        // The library is written before the base setup, so the files are there by the time the
        // project is activated.
        writeLibrary(fixture.folders.file(QStringLiteral("system")));
        ActivatedProject::SetUp();
    }
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // Controller 0 is added only if the project has none yet, then edited in either case.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        // Type and serial number form the identity by which a connected unit is matched to this
        // controller.
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        controller->setPatchCapacity(Capacity);
        Archive::ObjectId id = 0;
        Archive::addObject(Universe::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 0))),
                           open->db());
        // The id is taken after the call, since addObject can change the one passed in.
        universe = static_cast<std::int32_t>(id);
        transaction.commit();
    }

    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Builds one fixture file. The channels take their functions from the start of the list, so 4
    // gives Intensity, Cyan, Magenta and Yellow; the list has ten, which is the upper limit. The
    // RDM lines go in as they are, and an empty text leaves the type without an RDM identity.
    static QByteArray definition(const QByteArray& name, int model, int channels, const QByteArray& rdm)
    {
        static const QByteArrayList functions{"Intensity", "Cyan", "Magenta", "Yellow", "Amber",
                                              "White",     "Strobe", "Pan",   "Tilt",   "Colour"};
        QByteArray text = "version = 4\nfixture = " + name + "\nmanuid = 201\nmodelid = " + QByteArray::number(model)
                          + "\nmodeid = 0\n" + rdm + "class = led\ndimensions = 20x20\npatchgroup = fixture\n";
        for (int i = 0; i < channels; ++i)
            text += "parameter = " + functions[i] + "\ntype = htp8bit\nrange = 0, 255, %\n";
        return text;
    }
    // Lumo Par (4 channels) answers RDM model 0101 personality 1; Strip 6
    // (6 channels) has no RDM identity.
    static void writeLibrary(const QString& system)
    {
        // The number 201 ties this line to manuid in the definitions, and the ESTA id 7a31 ties it
        // to the manufacturer in the devices' RDM ids.
        write(system + "/fixtures/manufacturers.txt", "Generic = 0\nVelmar Lighting = 201 ; ESTAId = 7a31\n");
        write(system + "/fixtures/functions.txt",
              "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nAmber = c\nWhite = c\nStrobe = b\nPan = p\n"
              "Tilt = p\nColour = c\n");
        write(system + "/fixtures/velmar/lumo_par.txt",
              definition("Lumo Par 4ch", 1, 4, "rdmmodelid = 0101\nrdmmodeid = 1\n"));
        write(system + "/fixtures/velmar/strip_6.txt", definition("Strip 6", 2, 6, ""));
    }
    // The key is made of manuid, modelid and modeid as written in the definition.
    static FixtureModelKey lumoKey() { return FixtureModelKey(201, 1, 0); }
    static FixtureModelKey stripKey() { return FixtureModelKey(201, 2, 0); }

    static void settle()
    {
        // Handling one event can post others, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Stays -1 until addContent has created the universe.
    std::int32_t universe = -1;
};

} // namespace AppTest
