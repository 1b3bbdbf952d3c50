#pragma once

// The running application (offscreen, 1600 x 900) with a new project, and
// the played controller of walks (tests/tools/fake_controller) started as a
// process of its own, model 7 with the given serial number: the tests that
// meet it as the program does make it the project's controller at its
// direct address on 127.0.0.1, as a user adds it on the find page, and
// upload to it through "Upload project..." as a user goes.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/held_clock_playback.h"
#include "application/modal_helper_run.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/add_direct_connect_address_command.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "node_network/node_controller.h"
#include "node_network/settings_node_login_store.h"
#include "node_network/started_played_controller.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/shell_test_app.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/dimmer_element.h"
#include "support/peer_answer_timeout.h"
#include "support/wait_until.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/password_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace AppTest {

class PlayedControllerProgram : public ::testing::Test
{
protected:
    static constexpr int AnswerTimeoutMs = TestSupport::PeerAnswerTimeoutMs;

    explicit PlayedControllerProgram(const QString& serial)
        : serial(serial), unit(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), serial)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER, playedArguments() + arguments)) << played.error.toStdString();
        // Each test starts with no log-in or typed address kept by an earlier one.
        VersionedSettings::instance().remove(QString::fromLatin1(SettingsNodeLoginStore::LoginsKey));
        VersionedSettings::instance().remove(QString::fromLatin1(DownloadProjectHelper::AddressesKey));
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
        // A set-up that failed before the window (the played controller
        // not started) leaves nothing to close.
        if (!dialogs)
            return;
        ShellTest::TestApp& shell = ShellTest::app();
        handlers.clear();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    // The played unit as the set-up starts it, without the test's arguments.
    QStringList playedArguments() const
    {
        return {playedArgument(PlayedOption::Serial), serial, playedArgument(PlayedOption::Name), QStringLiteral("Lobby"),
                playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")};
    }

    // The same unit switched on again (after `played` ended) at its session
    // port, with the test's arguments.
    bool switchOnAgain(StartedPlayedController& controller, std::uint16_t port)
    {
        return controller.start(KIVORRA_FAKE_CONTROLLER, playedArguments() + arguments
                                                             + QStringList{playedArgument(PlayedOption::SessionPort),
                                                                           QString::number(port)});
    }

    // The project's controller becomes `model` with `serial` (none: no unit).
    void setController(std::uint8_t model, const QString& serial)
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        auto controller = Archive::editObject<Controller>(0);
        ASSERT_TRUE(controller);
        controller->setModelType(model);
        controller->setSerialNumber(0, serial);
        transaction.commit();
        engine->onArchiveEdit();
    }

    // The project's controller is the played unit, at the address the find
    // page takes.
    void assignAtItsAddress()
    {
        setController(Controller::ModelKvq, serial);
        if (HasFatalFailure())
            return;
        AppTest::takeUpBuilderWork(*engine);
        const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
        ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address)));
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
            << played.output.toStdString();
        // Its first status with its clock, as a user who opens a helper a
        // moment later has it: before it the clock reads 1970, which the
        // upload rightly asks about first (a busy computer met that).
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).clockReceivedAt != 0; },
                              AnswerTimeoutMs))
            << played.output.toStdString();
    }

    // The project, its controller the played one at its address, saved as
    // `path` and closed here, for the real program to open (a new project
    // open here in its place); empty when that failed.
    QString savedForTheProgram(const QString& path)
    {
        assignAtItsAddress();
        if (HasFatalFailure())
            return {};
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs->paths = {path};
        EXPECT_TRUE(shell.saveProject());
        handlers.clear();
        EXPECT_TRUE(shell.closeProject());
        EXPECT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
        return path;
    }

    // "Upload project..." run to its end with the log-in typed, and the
    // controller then reporting that it runs the open project.
    void uploadAndWaitUntilRunning()
    {
        const QString uploaded = upload(QStringLiteral("secret"));
        ASSERT_TRUE(uploaded.startsWith(QStringLiteral("Upload Succeeded"))) << uploaded.toStdString();
        ASSERT_TRUE(waitUntil(
            [&] {
                return engine->services().nodeController().nodeInfo(unit).status.projectUuid == Archive::getDatabaseUniqueId();
            },
            AnswerTimeoutMs))
            << played.output.toStdString();
    }

    // The played unit made the project's controller and the project uploaded
    // to it and running there.
    void assignUploadAndRun()
    {
        assignAtItsAddress();
        if (!HasFatalFailure())
            uploadAndWaitUntilRunning();
    }

    // The window's button that carries the action, as the user presses it.
    QAbstractButton* buttonOf(QAction* action) const
    {
        for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
            if (button->defaultAction() == action && button->isVisible())
                return button;
        return nullptr;
    }

    // "Upload project..." run to its outcome page, the log-in typed as a user
    // types it, and the helper closed as it then stands (Finish or Cancel).
    // The outcome page's heading and text, or, when the helper stayed on the
    // log-in page, no heading and the page's message.
    // `open` opens it as the user does (none: its action triggered); `onOutcome`
    // runs on the outcome page, while the helper is still open.
    void uploadThroughHelper(QString& heading, QString& text, const QString& password = QStringLiteral("secret"),
                             const std::function<void()>& open = {}, const std::function<void()>& onOutcome = {})
    {
        const bool alreadyLoggedIn = engine->services().nodeController().isAuthenticated(unit);
        QAction* action = engine->controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
        ASSERT_TRUE(action->isEnabled());
        const std::function<void()> opener = open ? open : std::function<void()>([action] { action->trigger(); });
        AppTest::runModalHelperFrom<UploadProjectHelper>(opener, [&](UploadProjectHelper& helper) {
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.startPage()); },
                AnswerTimeoutMs))
                << "on " << (helper.getCurrentPage() ? helper.getCurrentPage()->metaObject()->className() : "no page");
            ASSERT_TRUE(helper.nextButton()->isEnabled());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            HelperLoginWidget& login = *helper.loginPage()->loginWidget();
            // Logged in already (a log-in kept from before): no page asks.
            if (!alreadyLoggedIn) {
                ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
                QTest::keyClicks(login.usernameField(), QStringLiteral("admin"));
                QTest::keyClicks(login.passwordField()->lineEdit(), password);
                ASSERT_TRUE(helper.nextButton()->isEnabled());
                QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            } else {
                ASSERT_NE(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
            }
            const auto finished = [&] {
                return helper.getCurrentPage() == static_cast<HelperPage*>(helper.finishPage());
            };
            EXPECT_TRUE(waitUntil([&] { return finished() || !login.messageLabel()->text().isEmpty(); },
                                  AnswerTimeoutMs))
                << played.output.toStdString();
            if (finished()) {
                if (onOutcome)
                    onOutcome();
                heading = helper.finishPage()->header()->titleLabel()->text();
                text = helper.finishPage()->header()->subtitleLabel()->text();
                QTest::mouseClick(helper.finishPage()->result() == 0 ? helper.finishButton() : helper.cancelButton(),
                                  Qt::LeftButton);
            } else {
                text = login.messageLabel()->text();
                QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            }
        });
    }

    // The same, its words in one line: the heading and text, or the log-in
    // page's message.
    QString upload(const QString& password)
    {
        QString heading, text;
        uploadThroughHelper(heading, text, password);
        return heading.isEmpty() ? text : heading + QLatin1Char(' ') + text;
    }

    // One fixture of a single intensity channel patched at channel 1 of a
    // new universe of the project's controller at `address`; false when it
    // could not be made.
    bool addPatchedDimmer(const Universe::Address& address, Archive::ObjectId& universeId, std::uint32_t& elementId)
    {
        universeId = Archive::INVALID_OBJECT;
        {
            Archive::EditContext edit(Archive::getCurrentDatabase());
            Archive::addObject(Universe::_getArrayId(), universeId,
                               Archive::PointerBase(std::make_shared<Universe>(0, address)));
            edit.commit();
        }
        std::uint32_t fixtureId = 0;
        return addDimmerPatchedOn(universeId, elementId, fixtureId);
    }

    // One fixture of a single intensity channel patched at channel 1 of the
    // project's universe; false when it could not be made.
    bool addDimmerPatchedOn(Archive::ObjectId universeId, std::uint32_t& elementId, std::uint32_t& fixtureId)
    {
        return addFixturePatchedOn(universeId, TestSupport::dimmerElement(), 1, elementId, fixtureId);
    }

    // One fixture of the one element, its `channels` patched from channel 1
    // of the project's universe; false when it could not be made.
    bool addFixturePatchedOn(Archive::ObjectId universeId, const FixtureModelElement& element, std::uint16_t channels,
                             std::uint32_t& elementId, std::uint32_t& fixtureId)
    {
        Archive::EditContext edit(Archive::getCurrentDatabase());
        auto model = std::make_shared<FixtureModel>();
        model->addElement(element);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        Archive::ObjectId fixtureObject = Archive::INVALID_OBJECT;
        Archive::addObject(Fixture::_getArrayId(), fixtureObject, Archive::PointerBase(std::make_shared<Fixture>()));
        auto edited = Archive::editObject<Fixture>(fixtureObject);
        EXPECT_TRUE(edited && edited->initialiseFromModel(modelId));
        auto universe = Archive::editObject<Universe>(universeId);
        if (!edited || edited->getElementIds().empty() || !universe)
            return false;
        elementId = edited->getElementIds().at(0);
        fixtureId = std::uint32_t(fixtureObject);
        PatchRecord record;
        record.objectId = elementId;
        record.value = 0;
        record.startChannel = 0;
        record.channelCount = channels;
        universe->addPatchRecord(record);
        edit.commit();
        engine->onArchiveEdit();
        return true;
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
