#pragma once

// The running application (offscreen, 1600 x 900) with a new project, and
// the played controller of walks (tests/tools/fake_controller) started as a
// process of its own, model 7 with the given serial number: the tests that
// meet it as the program does make it the project's controller at its
// direct address on 127.0.0.1, as a user adds it on the find page.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/add_direct_connect_address_command.h"
#include "model/output/controller.h"
#include "node_network/node_controller.h"
#include "node_network/started_played_controller.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/wait_until.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace AppTest {

class PlayedControllerProgram : public ::testing::Test
{
protected:
    // Generous: the process may answer under the address sanitizer on a busy machine.
    static constexpr int AnswerTimeoutMs = 20000;

    explicit PlayedControllerProgram(const QString& serial)
        : serial(serial), unit(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), serial)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                                 QStringList{QStringLiteral("--serial"), serial, QStringLiteral("--name"),
                                             QStringLiteral("Lobby"), QStringLiteral("--discovery-port"),
                                             QStringLiteral("0")}
                                     + arguments))
            << played.error.toStdString();
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1600, 900);
        engine->gui().show();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        ASSERT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
    }

    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        handlers.clear();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    // The project's controller is the played unit, at the address the find
    // page takes.
    void assignAtItsAddress()
    {
        {
            Archive::EditContext transaction(Archive::getCurrentDatabase());
            auto controller = Archive::editObject<Controller>(0);
            ASSERT_TRUE(controller);
            controller->setModelType(7);
            controller->setSerialNumber(0, serial);
            transaction.commit();
        }
        const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
        ASSERT_TRUE(engine->undoFramework().push(new AddDirectConnectAddressCommand(address)));
        ASSERT_TRUE(waitUntil([&] { return engine->nodeController().isConnected(unit); }, AnswerTimeoutMs))
            << played.output.toStdString();
        // Its first status with its clock, as a user who opens a helper a
        // moment later has it: before it the clock reads 1970, which the
        // upload rightly asks about first.
        ASSERT_TRUE(waitUntil([&] { return engine->nodeController().nodeInfo(unit).clockReceivedAt != 0; },
                              AnswerTimeoutMs))
            << played.output.toStdString();
    }

    const QString serial;
    // More of the played controller's options, set before SetUp.
    QStringList arguments;
    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    AppTest::ChangeHandlerHookup handlers;
    StartedPlayedController played;
    const NodeKey unit;
};

} // namespace AppTest
