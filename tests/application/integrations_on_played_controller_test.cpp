// The integrations as an integrator sees them act: MQTT, the Simple Ethernet
// API and Ethernet Output set on their pages of "Configure Integration..."
// in the running application, the project uploaded to the played
// controller, and a scene recalled there: the publish arrives at a broker on
// 127.0.0.1, the API answers a datagram, the mapped string reaches a UDP
// listener. A broker that refuses the log-in and a 64 KB API datagram are
// said in words by the controller.

#include "application/fake_mqtt_broker.h"
#include "application/played_controller_program.h"
#include "application/secret_search.h"
#include "commands/operations/scene_operations.h"
#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"
#include "helpers/configure_integrations/configure_integrations_helper.h"
#include "helpers/configure_integrations/configure_mqtt_integration_page.h"
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"
#include "helpers/configure_integrations/ethernet_output_integration_device_editor_widget.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_editor.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_widget.h"
#include "helpers/configure_integrations/integration_protocol_button.h"
#include "helpers/configure_integrations/integration_protocols_page.h"
#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"
#include "helpers/helper_launch_actions.h"
#include "model/core/space_location.h"
#include "model/programming/scene.h"
#include "models/integration_meta_data.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "style/card_style.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QNetworkDatagram>
#include <QTimer>
#include <QSpinBox>
#include <QUdpSocket>

namespace IntegrationsOnPlayedControllerTestFile {

using Helper = ConfigureIntegrationsHelper;

// Drives the integration pages of the running application through real clicks and keys, uploads
// the result to a played controller and checks what reaches the network on loopback. The base
// fixture supplies the application, the upload and the controller process; the helpers here add a
// scene, open a protocol's settings, type into fields and wait for printed lines. Settings have to
// be committed on their page and finished on the cards before the upload, because the controller
// acts on what was uploaded. Scenes are known by two numbers: the archive id, which picks the
// mapping row, and the user number, which the controller and the network use.
class IntegrationsOnPlayedController : public AppTest::PlayedControllerProgram
{
protected:
    IntegrationsOnPlayedController() : PlayedControllerProgram(QStringLiteral("K4703")) {}

    // A static scene in the project space; its number as the controller
    // knows it (its id in sceneId).
    std::uint32_t addScene()
    {
        // The scene is written straight into the archive rather than through an editor. The commit
        // has to come before the engine is told of the edit, and the scene is looked up only after
        // both.
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        SpaceLocation at;
        at.spaceId = 0;
        const std::uint32_t id = VeskoOperations::createStaticKindScene(at, 0);
        transaction.commit();
        engine->onArchiveEdit();
        sceneId = id;
        const auto scene = Archive::findObject<Scene>(id);
        // The caller gets the user number, not the archive id; 0 means that the new scene could
        // not be found again.
        return scene ? scene->getUserNumber() : 0;
    }
    // Archive id of the scene last added, 0 until addScene has run. The Ethernet Output test
    // compares it with the ids of the mapping rows, where the user number would not do.
    std::uint32_t sceneId = 0;

    // Opens the helper through its launch action, runs the steps while the modal helper is up,
    // then closes it. Steps leave the helper on the cards or close it themselves. An ASSERT inside
    // the steps only returns from that lambda, so the failure is looked up afterwards and the
    // helper is rejected instead of finished; a caller that must not go on has to check for fatal
    // failures itself.
    void configure(const std::function<void(Helper&)>& steps)
    {
        QAction* action = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureIntegrations);
        ASSERT_TRUE(action && action->isEnabled());
        AppTest::runModalHelper<Helper>(*action, [&](Helper& helper) {
            steps(helper);
            // Finish on the cards keeps every committed page as one step; a
            // failed step leaves nothing open behind it.
            if (helper.isVisible() && HasFatalFailure())
                helper.reject();
            else if (helper.isVisible())
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
    }

    // The protocol's card clicked (it becomes the active one) and its
    // settings opened, as the user does.
    static void openSettings(Helper& helper, IntegrationMetaData::Summary integration)
    {
        IntegrationProtocolButton& card = *helper.protocolsPage()->button(integration);
        // The first click, a third of the way across at middle height, selects the card. Events
        // are processed before the painted style is read, so that the search below works on the
        // card as it looks once selected.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(card.width() / 3, card.height() / 2));
        QCoreApplication::processEvents();
        const CardStyle style = card.paintedCard();
        const int y = card.height() / 2;
        // Searches for the settings action instead of assuming its place: x runs from the right
        // edge to the left, one pixel at a time, until the hit test gives action 0. The click goes
        // two pixels further in, off the very edge: a first hit at x = 280 is clicked at 278. When
        // no pixel hits, nothing is clicked and the caller's check of the page history fails.
        for (int x = card.width() - 1; x > 0; --x) {
            if (cardActionAt(style, QPointF(x, y)).id == 0) {
                QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(x - 2, y));
                break;
            }
        }
        QCoreApplication::processEvents();
    }

    // Replaces what a field holds by selecting all and typing over it, which works for line edits
    // and spin boxes alike. An empty text sends no keys after the selection, so it leaves the old
    // content in place rather than clearing it.
    static void typeInto(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    // Fills in the whole MQTT page with a broker on loopback and the topic root "lobby", commits
    // it and lets configure finish the helper. The user name and password are parameters so that a
    // test can type others than the broker expects.
    void typeMqtt(std::uint16_t port, const QString& user, const QString& password)
    {
        configure([&](Helper& helper) {
            openSettings(helper, IntegrationMetaData::MqttIntegration);
            ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
            MqttIntegrationSettingsEditorWidget& fields = *helper.mqttPage()->editorWidget();
            typeInto(fields.brokerField(), QStringLiteral("127.0.0.1"));
            typeInto(fields.portField(), QString::number(port));
            typeInto(fields.usernameField(), user);
            typeInto(fields.passwordField(), password);
            typeInto(fields.topicRootField(), QStringLiteral("lobby"));
            // A disabled button would ignore the click, so a page that refuses its input is
            // reported here and not as a missing page change further on.
            ASSERT_TRUE(helper.finishButton()->isEnabled());
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // Commit
            // The same button commits on a settings page and finishes on the cards. Being back on
            // the cards is what makes configure's own click end the helper.
            ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        });
    }

    // The next question asked in the helper answered "Discard".
    static void answerDiscard()
    {
        // Has to be called before the click that raises the question. The zero timer fires on a
        // later pass of the event loop, when the question is up and the clicking code may still be
        // waiting for its answer. It looks once: if no message is visible then, nothing is
        // clicked.
        QTimer::singleShot(0, [] {
            for (auto* widget : QApplication::allWidgets()) {
                auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
                if (!message || !message->isVisible())
                    continue;
                // The button is found by its text, so a question without a "Discard" button stays
                // unanswered.
                for (QAbstractButton* candidate : message->buttonBox()->buttons())
                    if (candidate->text() == QStringLiteral("Discard"))
                        candidate->click();
            }
        });
    }

    // Types a command into the controller's standard input; the newline ends it. The number is the
    // user number returned by addScene, not sceneId. The write returns before the controller has
    // acted, so callers wait for a printed line or a network effect afterwards.
    void recallOnSite(std::uint32_t scene)
    {
        played.process.write(QByteArray("scene ") + QByteArray::number(scene) + '\n');
    }

    // Waits until the controller has printed the line and gives false when AnswerTimeoutMs runs
    // out first.
    bool printed(const QByteArray& line)
    {
        return waitUntil([&] { return played.saw(line); }, AnswerTimeoutMs);
    }
};

// Follows one scene from the archive to the broker: add it, type the settings, upload, wait for
// the connection, recall, then look at the message the broker received.
TEST_F(IntegrationsOnPlayedController, AnMqttPublishOfARecalledSceneArrivesAtTheBroker)
{
    AppTest::FakeMqttBroker broker;
    ASSERT_TRUE(broker.listen());
    broker.userName = QStringLiteral("integrator");
    broker.password = QStringLiteral("Tr0ub4dor-mqtt");
    const std::uint32_t scene = addScene();
    ASSERT_NE(scene, 0u);
    typeMqtt(broker.port(), broker.userName, broker.password);
    // An ASSERT that fails inside a called function returns only from that function; this wrapper
    // ends the test as well.
    ASSERT_NO_FATAL_FAILURE(assignUploadAndRun());
    const QByteArray at = "127.0.0.1:" + QByteArray::number(broker.port());
    // The recall has to wait for the connection, since a scene recalled while the controller is
    // not connected is reported as not published and never reaches the broker.
    ASSERT_TRUE(printed("MQTT: connected to the broker at " + at)) << played.output.toStdString();
    // Exactly one log-in is required, which also makes the element read next certain to exist.
    ASSERT_EQ(broker.logins.size(), 1u);
    EXPECT_EQ(broker.logins[0].second, broker.password) << "the upload carries the password the controller needs";
    recallOnSite(scene);
    ASSERT_TRUE(waitUntil([&] { return !broker.published.empty(); }, AnswerTimeoutMs)) << played.output.toStdString();
    // The topic is the typed root, a slash and "activeScene"; the payload is the scene's user
    // number in decimal digits, so scene 1 is sent as "1".
    EXPECT_EQ(broker.published[0].topic, QStringLiteral("lobby/activeScene"));
    EXPECT_EQ(broker.published[0].payload, QByteArray::number(scene));
    // A retained message is kept by a broker and handed to clients that subscribe later, so they
    // learn the active scene without waiting for the next recall.
    EXPECT_TRUE(broker.published[0].retain);
    EXPECT_FALSE(played.output.contains(broker.password.toUtf8())) << "the controller never prints the password";
}

// The typed secrets kept by a saved file and by the upload: the file holds
// none of them readable, the pages show them as set after reopening, and
// the controller, which logs in to the broker with the password, gets it.
class SecretsOnPlayedController : public IntegrationsOnPlayedController
{
protected:
    // The arguments are set in the constructor body, after the member kept has been built, so its
    // path is valid; they are in place before any test starts the controller. They make it keep
    // the uploaded project in that directory, where the test can open it.
    SecretsOnPlayedController() { arguments = {playedArgument(PlayedOption::KeepIn), kept.path()}; }
    TestSupport::TempDir kept;
    // Holds the saved project and the directories into which the containers are unpacked, apart
    // from what the controller keeps.
    TestSupport::TempDir files;
};

// Follows one password through three places: the saved file, the reopened page and the upload. It
// may be readable only in the part of the upload that the controller needs.
TEST_F(SecretsOnPlayedController, ASavedFileHoldsNoTypedPasswordAndTheUploadLogsInWithIt)
{
    AppTest::FakeMqttBroker broker;
    ASSERT_TRUE(broker.listen());
    broker.userName = QStringLiteral("integrator");
    broker.password = QStringLiteral("Qx7-mqtt-Secret-91");
    typeMqtt(broker.port(), broker.userName, broker.password);
    ASSERT_FALSE(HasFatalFailure());

    ShellTest::TestApp& shell = ShellTest::app();
    const QString path = files.file(QStringLiteral("lobby.kvproj"));
    // The file dialog takes its answer from this list, so it has to be filled before saving.
    dialogs->paths = {path};
    ASSERT_TRUE(shell.saveProject());
    const QByteArray file = AppTest::contentsOf(path);
    ASSERT_FALSE(file.isEmpty());
    // The raw bytes are searched first, then each unpacked member, because text packed inside a
    // container need not show in its raw bytes.
    EXPECT_FALSE(AppTest::holdsSecret(file, broker.password));
    int members = 0;
    EXPECT_EQ(AppTest::membersHolding(file, files.file(QStringLiteral("unpacked")), broker.password, members), QStringList());
    EXPECT_GT(members, 3) << "the container was unpacked";
    // A counter-check: the user name is stored readable and has to turn up in exactly one member.
    // Without it, a search that never finds anything would pass the password check above.
    EXPECT_EQ(AppTest::membersHolding(file, files.file(QStringLiteral("user")), broker.userName, members).size(), 1)
        << "the search finds what is stored readable";

    // Reopened: the page shows the password as set, hidden as typed.
    handlers.clear();
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(shell.openFile(path));
    handlers.attach(engine, Archive::getCurrentDatabase());
    configure([&](Helper& helper) {
        openSettings(helper, IntegrationMetaData::MqttIntegration);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        QLineEdit* password = helper.mqttPage()->editorWidget()->passwordField();
        // The text comes from the reopened file, which shows that the password can be restored
        // although no member holds it readable.
        EXPECT_EQ(password->text(), broker.password);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        helper.reject(); // nothing edited: closed as it was
    });

    // The upload: the controller logs in with it, and only the settings it
    // reads carry it.
    ASSERT_NO_FATAL_FAILURE(assignUploadAndRun());
    // The log-in uses settings that went through saving and reopening, not those still in memory
    // from typing.
    ASSERT_TRUE(printed("MQTT: connected to the broker at 127.0.0.1:" + QByteArray::number(broker.port())))
        << played.output.toStdString();
    ASSERT_EQ(broker.logins.size(), 1u);
    EXPECT_EQ(broker.logins[0].second, broker.password);
    const QByteArray upload = AppTest::contentsOf(QDir(kept.path()).filePath(QStringLiteral("project")));
    ASSERT_FALSE(upload.isEmpty());
    // The whole list is compared, so a second member holding the password fails the test just as a
    // missing one does.
    EXPECT_EQ(AppTest::membersHolding(upload, files.file(QStringLiteral("uploaded")), broker.password, members),
              QStringList{QStringLiteral("archive.tarn/misc.tarn")});
}

// The broker expects one password and the page is given another. The refusal has to appear in the
// controller's output, and a scene recalled afterwards has to be reported as not published.
TEST_F(IntegrationsOnPlayedController, ABrokerThatRefusesTheLogInIsSaidInWords)
{
    AppTest::FakeMqttBroker broker;
    ASSERT_TRUE(broker.listen());
    broker.userName = QStringLiteral("integrator");
    broker.password = QStringLiteral("the-right-one");
    const std::uint32_t scene = addScene();
    typeMqtt(broker.port(), broker.userName, QStringLiteral("a-wrong-one"));
    ASSERT_NO_FATAL_FAILURE(assignUploadAndRun());
    const QByteArray at = "127.0.0.1:" + QByteArray::number(broker.port());
    EXPECT_TRUE(printed("MQTT: the broker refused the log-in: bad user name or password (broker " + at
                        + "); not connected"))
        << played.output.toStdString();
    recallOnSite(scene);
    // Waiting for this line gives the check below its meaning: the list of published messages
    // would also be empty if the controller had not yet handled the recall.
    EXPECT_TRUE(printed("MQTT: scene " + QByteArray::number(scene) + " not published: not connected to the broker at "
                        + at))
        << played.output.toStdString();
    EXPECT_TRUE(broker.published.empty());
}

// Sends commands to the controller as datagrams from one probe socket and compares the answers
// byte for byte. A good command is asked again after the oversized one, to show that the refusal
// does not stop the listener.
TEST_F(IntegrationsOnPlayedController, TheEthernetApiAnswersACommandAndRefusesA64KilobyteLine)
{
    const std::uint32_t scene = addScene();
    QUdpSocket probe;
    // Port 0 lets the system choose a free port. The controller answers to it, and the refusal
    // message names it.
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    // A port free now, for the controller to listen on.
    const std::uint16_t apiPort = [] {
        QUdpSocket free;
        free.bind(QHostAddress::LocalHost, 0);
        // The number is read while the socket is still bound; the socket is destroyed on return,
        // which frees the port for the controller.
        return free.localPort();
    }();
    configure([&](Helper& helper) {
        openSettings(helper, IntegrationMetaData::SimpleEthernetApi);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::SimpleEthernetApiPage);
        typeInto(helper.simpleEthernetApiPage()->listenPortBox(), QString::number(apiPort));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // Commit
    });
    ASSERT_NO_FATAL_FAILURE(assignUploadAndRun());
    ASSERT_TRUE(printed("Ethernet API: listening on UDP port " + QByteArray::number(apiPort)))
        << played.output.toStdString();
    // Sends one command and returns the answer's payload, or an empty array after the timeout. An
    // empty array equals none of the expected answers, so silence shows up as a failed comparison.
    // Each call takes its own answer off the socket, which keeps the next call from reading an old
    // one.
    const auto ask = [&](const QByteArray& command) {
        probe.writeDatagram(command, QHostAddress::LocalHost, apiPort);
        if (!waitUntil([&] { return probe.hasPendingDatagrams(); }, AnswerTimeoutMs))
            return QByteArray();
        return probe.receiveDatagram().data();
    };
    // The command goes out without a line ending, as the datagram marks its end, while the answer
    // does end with a newline.
    EXPECT_EQ(ask("scene " + QByteArray::number(scene)), "OK scene " + QByteArray::number(scene) + '\n');
    EXPECT_TRUE(printed("scene " + QByteArray::number(scene) + " recalled by the Ethernet API"));
    EXPECT_EQ(ask("scene 999"), "ERROR the project it runs has no scene 999\n");
    // 64 * 1000 is 64000 bytes: far above the 1024 that a command may have, yet below the 65507
    // bytes that a UDP datagram can carry over IPv4, so it can be sent whole and the controller is
    // the one to refuse it.
    EXPECT_EQ(ask(QByteArray(64 * 1000, 'x')), "ERROR a command is 1024 bytes at most\n");
    EXPECT_TRUE(printed("Ethernet API: refused a command of 64000 bytes from 127.0.0.1:"
                        + QByteArray::number(probe.localPort()) + ": a command is 1024 bytes at most"))
        << played.output.toStdString();
    // Still answering after it.
    EXPECT_EQ(ask("SCENE " + QByteArray::number(scene)), "OK scene " + QByteArray::number(scene) + '\n');
}

// Here the test plays the device: it listens on a UDP socket, enters that socket's address and
// port on the page, maps a string to the scene and waits for it after the recall.
TEST_F(IntegrationsOnPlayedController, TheMappedStringOfARecalledSceneArrivesAtTheDevice)
{
    const std::uint32_t scene = addScene();
    QUdpSocket device;
    // Bound before the page is filled in, because the port the system chose has to be typed there.
    // A datagram that arrives early waits in the socket.
    ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
    configure([&](Helper& helper) {
        openSettings(helper, IntegrationMetaData::EthernetOutput);
        ConfigureEthernetOutputIntegrationPage& page = *helper.ethernetOutputPage();
        EthernetOutputIntegrationDeviceEditorWidget& fields = *page.deviceWidget();
        fields.addressField()->setFocus();
        QTest::keyClicks(fields.addressField(), QStringLiteral("127.0.0.1"));
        // The address is pushed only when editing finishes, so without Return it would not be
        // stored at this point. The port below is pushed with each key and needs none.
        QTest::keyClick(fields.addressField(), Qt::Key_Return);
        typeInto(fields.portField(), QString::number(device.localPort()));
        page.segments()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        const auto& rows = page.sceneMappingWidget()->lineEdits();
        QLineEdit* row = nullptr;
        // The row is found by the scene's archive id and not by its position, as index i means the
        // same scene in the editor and in the line edits. No match leaves the pointer null, which
        // the check below turns into a failure.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (page.sceneMappingEditor()->sceneId(i) == std::int64_t(sceneId))
                row = rows[i];
        ASSERT_NE(row, nullptr);
        typeInto(row, QStringLiteral("LOBBY ON"));
        QTest::keyClick(row, Qt::Key_Return);
        // Commits the page and leads back to the cards, where configure clicks the same button
        // again to finish.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(assignUploadAndRun());
    ASSERT_TRUE(printed("Ethernet Output: scenes' messages go to 127.0.0.1:" + QByteArray::number(device.localPort())
                        + " over UDP"))
        << played.output.toStdString();
    recallOnSite(scene);
    ASSERT_TRUE(waitUntil([&] { return device.hasPendingDatagrams(); }, AnswerTimeoutMs))
        << played.output.toStdString();
    // The device gets just the typed characters, with no line ending or terminator added.
    EXPECT_EQ(device.receiveDatagram().data(), QByteArray("LOBBY ON"));
}

// What the pages say before anything reaches the controller: where each
// integration runs, a refused MQTT field's reason beside Commit (not only in
// its tip), and Ethernet Output without a device refused as the protocol.
TEST_F(IntegrationsOnPlayedController, ThePagesSayWhereTheyRunAndWhyCommitWaits)
{
    // All of it happens in one helper session, so the order counts: the device entered on the
    // first page is what allows Finish on the cards later on.
    configure([&](Helper& helper) {
        QLabel& reason = *helper.incompleteReasonLabel();
        IntegrationProtocolButton& output = *helper.protocolsPage()->button(IntegrationMetaData::EthernetOutput);
        QTest::mouseClick(&output, Qt::LeftButton, {}, QPoint(output.width() / 3, output.height() / 2));
        QCoreApplication::processEvents();
        EXPECT_FALSE(helper.finishButton()->isEnabled()) << "no device: not the protocol";
        EXPECT_TRUE(reason.isVisible());
        EXPECT_EQ(reason.text(), QStringLiteral("Ethernet Output has no device to send its messages to: open its "
                                                "settings and type the device's address, or choose another protocol."));
        openSettings(helper, IntegrationMetaData::EthernetOutput);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::EthernetOutputPage);
        // Each page has a label with this object name, so the search starts at the page; from the
        // helper it could find another page's label.
        auto* runsOn = helper.ethernetOutputPage()->findChild<QLabel*>(QStringLiteral("runsOn"));
        ASSERT_NE(runsOn, nullptr);
        EXPECT_TRUE(runsOn->isVisible());
        EXPECT_TRUE(runsOn->text().startsWith(QStringLiteral("Ethernet Output runs on the controller")));
        EXPECT_TRUE(runsOn->text().contains(QStringLiteral("This computer sends nothing")));
        EthernetOutputIntegrationDeviceEditorWidget& fields = *helper.ethernetOutputPage()->deviceWidget();
        fields.addressField()->setFocus();
        QTest::keyClicks(fields.addressField(), QStringLiteral("127.0.0.1"));
        QTest::keyClick(fields.addressField(), Qt::Key_Return);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        // The commit alone lifts the refusal, without the card being clicked again.
        EXPECT_TRUE(helper.finishButton()->isEnabled()) << "a device given, it may be the protocol";
        EXPECT_FALSE(reason.isVisible());

        openSettings(helper, IntegrationMetaData::MqttIntegration);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        runsOn = helper.mqttPage()->findChild<QLabel*>(QStringLiteral("runsOn"));
        ASSERT_NE(runsOn, nullptr);
        EXPECT_TRUE(runsOn->text().startsWith(QStringLiteral("The MQTT integration runs on the controller")));
        EXPECT_TRUE(runsOn->text().contains(QStringLiteral("never connects to the broker")));
        MqttIntegrationSettingsEditorWidget& mqtt = *helper.mqttPage()->editorWidget();
        mqtt.brokerField()->setFocus();
        // The space makes this text no host name or address, so the field refuses it and Commit is
        // held back with the reason in view.
        QTest::keyClicks(mqtt.brokerField(), QStringLiteral("my broker"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_TRUE(reason.isVisible());
        EXPECT_TRUE(reason.text().startsWith(QStringLiteral("A broker is a host name"))) << reason.text().toStdString();
        QTest::keyClick(mqtt.brokerField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(mqtt.brokerField(), QStringLiteral("127.0.0.1"));
        // Each field is acceptable by itself here; it is the pair, a password with an empty user
        // name, that holds Commit back. Typing the user name below is enough to free it.
        typeInto(mqtt.passwordField(), QStringLiteral("no-user"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(reason.text(), QStringLiteral("A password is sent only with a user name: type the user name, or "
                                                "clear the password."));
        typeInto(mqtt.usernameField(), QStringLiteral("integrator"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_FALSE(reason.isVisible());
        // Queued before Cancel, because the page holds uncommitted edits and leaving it raises the
        // question.
        answerDiscard();
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);

        openSettings(helper, IntegrationMetaData::SimpleEthernetApi);
        runsOn = helper.simpleEthernetApiPage()->findChild<QLabel*>(QStringLiteral("runsOn"));
        ASSERT_NE(runsOn, nullptr);
        EXPECT_TRUE(runsOn->text().startsWith(QStringLiteral("The Ethernet API runs on the controller")));
        // Nothing was edited on this page, so Cancel is clicked with no answer queued, and
        // configure then finishes from the cards.
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
}

} // namespace IntegrationsOnPlayedControllerTestFile
