// The outputs of the running application (offscreen) on the wire, through
// the played controller started as a process with --wire-port: an sACN
// universe shown as 7 and an Art-Net universe shown as port address 1 go
// out under those numbers, and a KiNET power supply added from the library
// without an address, then given 127.0.0.1 in the supply table as the card's
// editor gives it, is sent its port's levels at that address, where a socket
// of this test receives them.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/activated_project.h"
#include "application/played_controller_program.h"
#include "commands/add_universe_command.h"
#include "commands/command_services.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "model/output/universe.h"
#include "models/kinet_power_supply_model.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "operations/universe_operations.h"
#include "tools/fake_controller/played_options.h"

#include <QAbstractButton>
#include <QAction>
#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace OutputsOnTheWireInProgramTestFile {

class OutputsOnTheWireInProgram : public AppTest::PlayedControllerProgram
{
protected:
    OutputsOnTheWireInProgram()
        : PlayedControllerProgram(QStringLiteral("K2620"))
    {
        bound = wire.bind(QHostAddress::LocalHost, 0);
        arguments = {playedArgument(PlayedOption::WirePort), QString::number(wire.localPort())};
    }

    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    bool bound = false;
    QUdpSocket wire;
    AppTest::RecordedMessages messages;
};

TEST_F(OutputsOnTheWireInProgram, TheNumbersShownAndTheSuppliesTypedAddressReachTheWire)
{
    ASSERT_TRUE(bound);
    const CommandServices services(engine->services().selectionManager());
    auto add = std::make_unique<AddUniverseCommand>(
        std::vector<Universe::Address>{Universe::Address(OutputProtocol::Sacn, 6),
                                       Universe::Address(OutputProtocol::ArtNet, 1)},
        services, messages);
    ASSERT_TRUE(engine->services().undoFramework().push(add));
    auto create = std::make_unique<CreateKinetPowerSuppliesCommand>(
        TarnelOperations::KinetPowerSupplySpec{QStringLiteral("PDS-60"), 1, 1, false, QStringLiteral("Roof"), 0}, 1,
        services, messages);
    const CreateKinetPowerSuppliesCommand* created = create.get();
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    const auto supply = std::uint32_t(created->createdSupplies().find_first());
    VeskoKinetPowerSupplyModel& table = engine->kinetPowerSupplyModel();
    const QModelIndex address =
        table.indexOfPowerSupply(supply).siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn);
    ASSERT_TRUE(address.isValid());
    EXPECT_EQ(address.data().toString(), QStringLiteral("0.0.0.0"));
    ASSERT_TRUE(table.setData(address, QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(address.data().toString(), QStringLiteral("127.0.0.1"));

    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    QAction* live = engine->liveOutputManager().liveOutputAction();
    click(buttonOf(live));
    if (HasFatalFailure())
        return;
    click(buttonOf(engine->simulationController().actions().action(SimulatorActions::Play)));
    if (HasFatalFailure())
        return;
    for (const char* line : {"on the wire: sACN universe 7", "on the wire: Art-Net port address 1",
                             "on the wire: KiNET port 1 of 127.0.0.1"})
        EXPECT_TRUE(waitUntil([&] { return played.saw(line); }, AnswerTimeoutMs)) << line << "\n"
                                                                                  << played.output.toStdString();
    // The supply's packet reached its address.
    bool kinet = false;
    EXPECT_TRUE(waitUntil(
        [&] {
            while (wire.hasPendingDatagrams()) {
                QByteArray datagram(int(wire.pendingDatagramSize()), '\0');
                wire.readDatagram(datagram.data(), datagram.size());
                kinet = kinet || datagram.startsWith(QByteArray("\x04\x01\xDC\x4A", 4));
            }
            return kinet;
        },
        AnswerTimeoutMs));
    click(buttonOf(live));
}

} // namespace OutputsOnTheWireInProgramTestFile
