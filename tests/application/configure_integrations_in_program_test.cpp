// "Configure Integration..." in the running application: the real engine and
// main window, offscreen, over an activated project whose change handlers
// follow every commit. The helper is opened from the main window's menu and
// driven with real clicks and keys while it runs modally: the protocol
// cards, the Simple Ethernet API page and the Ethernet Output page with its
// scene mapping grid; Finish leaves one undo step, Cancel reverts.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "application/secret_search.h"
#include "support/temp_dir.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/creation_operations.h"
#include "commands/configure_mqtt_integration_command.h"
#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"
#include "helpers/configure_integrations/configure_korv_integration_page.h"
#include "helpers/configure_integrations/korv_import_integration_report_page.h"
#include "helpers/configure_integrations/korv_integration_report_preview_widget.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "helpers/brisad_one_time_password_selection_page.h"
#include "helpers/brisad_pairing_finish_page.h"
#include "helpers/brisad_pairing_progress_page.h"
#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/brisad_processor_integration_proxy_model.h"
#include "helpers/brisad_processor_selection_page.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/korv_json.h"
#include "style/vesko_subtitle_label.h"
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include "model/output/brisad_config_data.h"
#include "style/card_button.h"
#include "style/vesko_title_label.h"
#include "helpers/configure_integrations/configure_integrations_helper.h"
#include "helpers/configure_integrations/configure_mqtt_integration_page.h"
#include "helpers/configure_integrations/ethernet_output_integration_device_editor_widget.h"
#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"
#include "model/core/mqtt_integration_settings.h"
#include "property_models/mqtt_integration_settings_editor.h"
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_editor.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_widget.h"
#include "helpers/configure_integrations/integration_protocol_button.h"
#include "helpers/configure_integrations/integration_protocols_page.h"
#include "helpers/configure_integrations/space_child_label.h"
#include "helpers/configure_integrations/space_or_tag_set_combo_box.h"
#include "helpers/configure_integrations/space_or_tag_set_combo_box_popup.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_undo_manager.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "style/vesko_header_label.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "models/integration_meta_data.h"
#include "operations/space_operations.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "plan/geometry/space_meta_data.h"
#include "style/switch_control.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "appengine/usage_tracker/usage_tracker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace ConfigureIntegrationsInProgramTestFile {

using Helper = ConfigureIntegrationsHelper;

// Fixture that drives the real helper from inside its own modal loop. run() queues the test's
// steps on a zero timer, triggers the menu action, and afterwards rejects whatever is still open.
// The static readers fetch the stored settings from the archive, so a test can compare what a page
// shows with what the project holds. Tests note appStack().count() before run() and compare it
// once run() has returned: a finished helper with edits must add one step, a cancelled one none.
class ConfigureIntegrationsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    // Tests that read grid row 0 without creating a scene of their own rely on this content
    // holding at least one scene.
    void addContent() override { addNewProjectContent(); }

    // The project's own stack. The tests compare its count after run() has returned; edits made
    // while the helper is open are counted on the helper's or the page's undo manager instead.
    QUndoStack& appStack() { return *engine->services().undoFramework().baseStack(); }
    static std::uint32_t activeProtocol() { return UsageTracker::getActiveIntegration(); }
    // Looks the settings up by the raw pair (0, 25), where the two readers below go through a
    // SingletonId. Tests that edit these settings pass the same pair to Archive::getMod(), so both
    // uses have to change together. The lookup is done on each call, which lets an expectation
    // after an undo read the state of that moment.
    static Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> outputSettings()
    {
        return Archive::ConstObjectPtr<EthernetOutputIntegrationSettings>(Archive::get(0, 25));
    }
    static Archive::ConstObjectPtr<MqttIntegrationSettings> mqttSettings()
    {
        return Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
    }
    static Archive::ConstObjectPtr<SimpleEthernetApiSettings> apiSettings()
    {
        return Archive::findObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
    }
    // Makes edits directly in the project, outside the undo framework: work() runs between opening
    // and committing one transaction. Events are processed afterwards, so that whatever follows
    // commits through queued events has reacted before the test reads anything.
    void commit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(open->db());
        work();
        transaction.commit();
        QCoreApplication::processEvents();
    }
    // Finds the open helper by type among all widgets of the application. Hidden instances are
    // skipped, so a null result means "no helper on screen", which run() uses both to end its
    // clean-up loop and to check that the helper has closed.
    static Helper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Opens the helper from the main menu and runs the steps while it is open.
    void run(const std::function<void(Helper&)>& steps)
    {
        // The action is taken from the launch actions but must also sit in the main menu, enabled
        // and visible, as a user would need it. The checks come before trigger(), because a
        // disabled QAction ignores trigger() and the steps would then have no helper to work on.
        QAction* action = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureIntegrations);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(engine->gui().mainMenu()->actions().contains(action));
        ASSERT_TRUE(action->isEnabled());
        ASSERT_TRUE(action->isVisible());
        // Stays false when the queued lambda found no helper or did not run at all. Without this
        // flag a test whose steps were skipped would pass with none of its expectations evaluated.
        bool ran = false;
        // Queued before trigger(), because trigger() returns only after the modal helper has
        // closed; the timer fires inside the helper's event loop. Capturing by reference works
        // since run() is still on the stack at that time.
        QTimer::singleShot(0, [&] {
            Helper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            // A fatal assertion inside the steps returns from the steps alone. The loop below
            // still runs then, so a failed test does not leave the modal helper open and the
            // program waiting in it.
            steps(*helper);
            // Whatever is still open is cancelled, its edits discarded.
            // (a settings page's cancel returns to the cards first).
            for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
                // The answer is queued before reject(), which may open the question and wait in
                // it. When nothing is asked, the timer finds no visible overlay and does nothing.
                // From a settings page the first round returns to the cards and the second closes
                // the helper; the bound of three keeps a helper that refuses to close from looping
                // for ever, and the check after trigger() reports it.
                answerNextMessage(QStringLiteral("Discard"));
                helper->reject();
            }
        });
        action->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }
    // Answers the next message overlay with the button of that text.
    static void answerNextMessage(const QString& button, QString* asked = nullptr)
    {
        // Call this before the click that opens the question, since that click blocks until the
        // overlay is answered. The button text is captured by value because this function returns
        // before the timer fires; the string behind asked has to live until then. The text must
        // match a button exactly, otherwise the overlay stays open.
        QTimer::singleShot(0, [button, asked] {
            for (auto* dialog : QApplication::allWidgets()) {
                auto* message = qobject_cast<VeskoMessageOverlayDialog*>(dialog);
                // Overlays that exist but are not shown are passed over, so an earlier question
                // that still lingers as a widget is not answered again.
                if (!message || !message->isVisible())
                    continue;
                if (asked)
                    *asked = message->header()->findChildren<QLabel*>().value(0)->text();
                // The question has been copied out before this point, because a click may close
                // the overlay whose label it was read from.
                for (QAbstractButton* candidate : message->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
            }
        });
    }
    // Where the card's settings action lies; null point when it has none.
    static QPoint actionPoint(const IntegrationProtocolButton& button)
    {
        // Uses the card as it is painted at this moment, so the result depends on the card's
        // current state: the same button can have an action now and none after another card was
        // chosen.
        const CardStyle card = button.paintedCard();
        const int y = button.height() / 2;
        // Scans leftwards from the right edge at half height until the card's own hit test reports
        // action 0. The returned point lies two pixels further left, so that the click is not on
        // the action's outermost column: a first hit at x = 280 gives 278.
        for (int x = button.width() - 1; x > 0; --x)
            if (cardActionAt(card, QPointF(x, y)).id == 0)
                return QPoint(x - 2, y);
        // A default QPoint is (0, 0), for which isNull() is true. A point that was found has y at
        // half the button's height, so the two cannot be confused on a button with a real height.
        return {};
    }
    static QPoint titlePoint(const IntegrationProtocolButton& button)
    {
        // A third of the way in from the left, well away from the settings action that
        // actionPoint() looks for from the right edge. A click here chooses the protocol instead
        // of asking for its settings.
        return QPoint(button.width() / 3, button.height() / 2);
    }
    static bool drawnChecked(const IntegrationProtocolButton& button)
    {
        // Compares the whole state and not just the On flag: a card painted with any further flag,
        // or without Enabled, does not count as checked.
        return button.paintedCard().state == (QStyle::State_Enabled | QStyle::State_On);
    }
    static void clickCard(IntegrationProtocolButton& button)
    {
        // Sends a press and a release to the title, so the choice has been made by the time events
        // are processed. Callers may read activeProtocol() right after this returns.
        QTest::mouseClick(&button, Qt::LeftButton, {}, titlePoint(button));
        QCoreApplication::processEvents();
    }
    static void pressAction(IntegrationProtocolButton& button)
    {
        const QPoint at = actionPoint(button);
        // A card without a settings action fails here. The assertion leaves this function alone
        // and the caller carries on, which is why callers check the page history next.
        ASSERT_FALSE(at.isNull());
        QTest::mousePress(&button, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        // Selecting everything makes the typed keys replace the old text instead of joining it.
        // Return then ends the editing, on which the scene fields store their text.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// Keeps two gestures on a card apart: a click on the title chooses the protocol, a press on the
// settings action opens that protocol's page and leaves the choice alone.
TEST_F(ConfigureIntegrationsInProgram, TheCardsShowTheActiveProtocolAndItsSettingsAction)
{
    run([&](Helper& helper) {
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        IntegrationProtocolsPage& page = *helper.protocolsPage();
        ASSERT_EQ(page.buttons().size(), 5u); // no partner-processor card outside developer mode
        EXPECT_EQ(page.button(IntegrationMetaData::BrisadConfiguration), nullptr);
        QStringList texts;
        for (auto* button : page.buttons())
            texts << button->text();
        EXPECT_EQ(texts, (QStringList{"None", "Simple Ethernet API", "DALI", "MQTT", "Ethernet Output"}));
        IntegrationProtocolButton& none = *page.button(IntegrationMetaData::NoIntegration);
        IntegrationProtocolButton& mqtt = *page.button(IntegrationMetaData::MqttIntegration);
        IntegrationProtocolButton& dali = *page.button(IntegrationMetaData::DaliIntegration);
        EXPECT_TRUE(drawnChecked(none));
        EXPECT_TRUE(none.paintedCard().actions.empty()); // None never offers settings
        EXPECT_FALSE(drawnChecked(mqtt));

        // A click on a card switches on release, as one step of the helper.
        clickCard(mqtt);
        // The choice is visible through activeProtocol() while the helper is still open, though it
        // is not final: the check after run() sees it taken back by the cancel.
        EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::MqttIntegration));
        EXPECT_TRUE(drawnChecked(mqtt));
        EXPECT_FALSE(drawnChecked(none));
        ASSERT_EQ(mqtt.paintedCard().actions.size(), 1u);
        EXPECT_EQ(mqtt.description(), "The broker is not specified.");
        EXPECT_TRUE(none.description().isEmpty());

        // The settings action asks for the settings without switching: the
        // MQTT page; its cancel without edits returns at once.
        QSignalSpy configure(&mqtt, &IntegrationProtocolButton::configureClicked);
        // Both signals are watched, so that a press on the action that also counted as a click on
        // the card would show up.
        QSignalSpy clicked(&mqtt, &IntegrationProtocolButton::clicked);
        pressAction(mqtt);
        EXPECT_EQ(configure.count(), 1);
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        helper.cancelButton()->click();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::MqttIntegration));

        // DALI becomes active; its card opens the DALI page.
        clickCard(dali);
        EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::DaliIntegration));
        EXPECT_TRUE(mqtt.description().isEmpty());
        pressAction(dali);
        EXPECT_EQ(helper.pageHistory().back().id, Helper::DaliPage);
        helper.cancelButton()->click();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        // No page belongs to "None", so the request leaves the helper on the cards.
        helper.openProtocol(IntegrationMetaData::NoIntegration);
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);

        // None active: no settings action at all.
        clickCard(none);
        EXPECT_TRUE(none.paintedCard().actions.empty());
        // Leaves a protocol other than "None" chosen when the steps end. The helper then has an
        // edit to discard, and the final expectation really tests that the choice is reverted.
        clickCard(mqtt);
    });
    // Cancelled from the cards after asking: every switch is reverted.
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::NoIntegration));
}

TEST_F(ConfigureIntegrationsInProgram, CancelWithEditsAsksAndRevertsFinishLeavesOneStep)
{
    // Read before anything is opened. The cancelled run must leave this count unchanged, and the
    // finished run further down must raise it by exactly one.
    const int steps = appStack().count();
    QString asked;
    run([&](Helper& helper) {
        // Choosing a card is already an edit, enough for Cancel to ask before it closes the
        // helper.
        clickCard(*helper.protocolsPage()->button(IntegrationMetaData::SimpleEthernetApi));
        answerNextMessage(QStringLiteral("Cancel"), &asked);
        helper.cancelButton()->click(); // declined: kept open
        EXPECT_TRUE(helper.isVisible());
        answerNextMessage(QStringLiteral("Discard"));
        helper.cancelButton()->click();
    });
    EXPECT_EQ(asked, "Discard all changes made?");
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::NoIntegration));
    EXPECT_EQ(appStack().count(), steps);

    // Ethernet Output is finished as the protocol only with a device to send to.
    commit([] {
        Archive::editObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId)
            ->setDeviceAddress(0x7F000001u);
    });
    run([&](Helper& helper) {
        // Two choices are made in one visit, to show that they end up in a single step and that
        // the last one wins.
        clickCard(*helper.protocolsPage()->button(IntegrationMetaData::SimpleEthernetApi));
        clickCard(*helper.protocolsPage()->button(IntegrationMetaData::EthernetOutput));
        helper.finishButton()->click();
    });
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::EthernetOutput));
    ASSERT_EQ(appStack().count(), steps + 1);
    EXPECT_EQ(appStack().text(steps), "Configure Integration");
    // One undo goes straight back to "None" and does not stop at the protocol that was chosen in
    // between.
    appStack().undo();
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::NoIntegration));
}

TEST_F(ConfigureIntegrationsInProgram, TheEthernetApiPageKeepsTheFeedbackDestinationWhenSwitchedOff)
{
    // Stored: feedback on to 192.168.1.20, first octet in the most significant byte.
    commit([] {
        auto api = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
        api->sendFeedback = true;
        api->feedbackAddress = 0xC0A80114u;
        api->feedbackPort = 5000;
        api->listenPort = 4000;
    });
    // Read after the commit above, so the single step expected at the end covers the choice of the
    // protocol and the page's edits, not the values prepared here.
    const int steps = appStack().count();
    run([&](Helper& helper) {
        clickCard(*helper.protocolsPage()->button(IntegrationMetaData::SimpleEthernetApi));
        pressAction(*helper.protocolsPage()->button(IntegrationMetaData::SimpleEthernetApi));
        ASSERT_EQ(helper.pageHistory().back().id, Helper::SimpleEthernetApiPage);
        ConfigureSimpleEthernetApiPage& page = *helper.simpleEthernetApiPage();
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        EXPECT_TRUE(page.findChild<QLabel*>("securityNote")->text().contains("not secured"));
        EXPECT_EQ(page.listenPortBox()->value(), 4000);
        EXPECT_TRUE(page.feedbackGroup()->isVisible());
        // The address field hands out the same number as is stored, with no change of byte order
        // between the two.
        EXPECT_EQ(page.feedbackAddressEdit()->address(), 0xC0A80114u);
        // Never below 1024.
        EXPECT_EQ(page.listenPortBox()->minimum(), 1024);
        EXPECT_EQ(page.feedbackPortBox()->minimum(), 1024);
        page.listenPortBox()->setFocus();
        page.listenPortBox()->selectAll();
        // Typed as keys instead of set through setValue(), so that the spin box's own handling of
        // unfinished input decides. "12" leaves the value at 4000, while "4100" reaches the range
        // with its last digit and is taken.
        QTest::keyClicks(page.listenPortBox(), "12");
        EXPECT_EQ(page.listenPortBox()->value(), 4000); // 12 is below the range: not taken
        page.listenPortBox()->selectAll();
        QTest::keyClicks(page.listenPortBox(), "4100");
        EXPECT_EQ(page.listenPortBox()->value(), 4100);
        // Feedback off hides the destination.
        QTest::mouseClick(page.feedbackSwitch(), Qt::LeftButton);
        EXPECT_FALSE(page.feedbackSwitch()->isChecked());
        EXPECT_FALSE(page.feedbackGroup()->isVisible());
        // Changes the port while its box is hidden. The stored port is expected to remain 5000
        // after the commit, so with feedback off the destination fields are not written.
        page.feedbackPortBox()->setValue(6000);
        helper.finishButton()->click(); // Commit: back to the cards, open
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        EXPECT_EQ(apiSettings()->listenPort, 4100);
        EXPECT_FALSE(apiSettings()->sendFeedback);
        EXPECT_EQ(apiSettings()->feedbackAddress, 0xC0A80114u);
        EXPECT_EQ(apiSettings()->feedbackPort, 5000);
        // The first finish committed the page and went back to the cards. This second one closes
        // the helper, and the project gets its one step.
        helper.finishButton()->click();
    });
    EXPECT_EQ(appStack().count(), steps + 1);
    appStack().undo();
    // The undo must restore the listening port and the feedback switch together with the protocol,
    // since all of them were changed inside the same step.
    EXPECT_EQ(apiSettings()->listenPort, 4000);
    EXPECT_TRUE(apiSettings()->sendFeedback);
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::NoIntegration));
}

TEST_F(ConfigureIntegrationsInProgram, TheEthernetOutputPageMapsScenesToMessagesAsOneStep)
{
    const int steps = appStack().count();
    // Declared outside the steps because the scene's id becomes known only inside the helper, but
    // is needed again after it has closed.
    std::uint32_t scene = 0;
    run([&](Helper& helper) {
        IntegrationProtocolButton& output = *helper.protocolsPage()->button(IntegrationMetaData::EthernetOutput);
        clickCard(output);
        pressAction(output);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::EthernetOutputPage);
        ConfigureEthernetOutputIntegrationPage& page = *helper.ethernetOutputPage();
        // No device address yet: the page opens on the device.
        EXPECT_EQ(page.segments()->currentIndex(), int(ConfigureEthernetOutputIntegrationPage::DeviceConfiguration));
        // The stack and the segments number their pages separately: the device editor is stack
        // page 1 and the scene mapping page 0, as the check after the switch shows. Compare each
        // with its own numbering.
        EXPECT_EQ(page.stack()->currentIndex(), 1);
        // This page leaves the helper's finish text as it is, unlike the Simple Ethernet API and
        // MQTT pages, whose button reads "Commit".
        EXPECT_NE(helper.finishButton()->text(), "Commit");
        EXPECT_FALSE(helper.finishButton()->isEnabled()); // nothing edited
        page.segments()->setCurrentIndex(ConfigureEthernetOutputIntegrationPage::SceneMapping);
        EXPECT_EQ(page.stack()->currentIndex(), 0);
        EthernetOutputIntegrationSceneMappingWidget& grid = *page.sceneMappingWidget();
        ASSERT_GE(grid.lineEdits().size(), 1u);
        // Row 0 of the editor belongs to the first line edit of the grid. The id is kept so that
        // the stored message can be looked up without going through the page.
        scene = std::uint32_t(page.sceneMappingEditor()->sceneId(0));
        // Letters outside ASCII are stored as their UTF-8 bytes.
        typeInto(grid.lineEdits()[0], QStringLiteral("GO \u00C4"));
        // U+00C4 takes two bytes in UTF-8, C3 and 84, so the four characters typed are stored as
        // five bytes.
        EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), QByteArray("GO \xC3\x84"));
        EXPECT_EQ(grid.lineEdits()[0]->text(), QStringLiteral("GO \u00C4"));
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        // An undo puts the previous text back without pushing.
        typeInto(grid.lineEdits()[0], QStringLiteral("STOP"));
        // Counts both texts typed so far. An undo moves the stack's index back but keeps the
        // undone command for a redo, so this number is still valid after it.
        const int pageSteps = page.undoManager()->stack().count();
        page.undoManager()->stack().undo();
        EXPECT_EQ(grid.lineEdits()[0]->text(), QStringLiteral("GO \u00C4"));
        EXPECT_EQ(page.undoManager()->stack().count(), pageSteps);
        // Return on an untouched field writes nothing.
        grid.lineEdits()[0]->setFocus();
        QTest::keyClick(grid.lineEdits()[0], Qt::Key_Return);
        // The index tells more than the count here. A push after an undo drops the undone command
        // and takes its place, which can leave the count the same, but it would move the index
        // from pageSteps - 1 to pageSteps.
        EXPECT_EQ(page.undoManager()->stack().index(), pageSteps - 1);
        // A device to send to, without which Ethernet Output is not finished
        // as the protocol.
        page.segments()->setCurrentIndex(ConfigureEthernetOutputIntegrationPage::DeviceConfiguration);
        IPAddressEdit& address = *page.deviceWidget()->addressField();
        address.setFocus();
        QTest::keyClicks(&address, QStringLiteral("192.168.1.20"));
        // Return ends the editing of the address; the page stores it then and not while the octets
        // are being typed.
        QTest::keyClick(&address, Qt::Key_Return);
        helper.finishButton()->click(); // back to the cards, open
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        helper.finishButton()->click();
    });
    EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), QByteArray("GO \xC3\x84"));
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::EthernetOutput));
    ASSERT_EQ(appStack().count(), steps + 1);
    // The protocol, the device address and the scene message all came from one visit, so a single
    // undo has to empty the message and return to "None" together.
    appStack().undo();
    EXPECT_TRUE(outputSettings()->getSceneMessage(std::int32_t(scene)).isEmpty());
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::NoIntegration));

    // With a device address the page opens on the mapping.
    commit([] {
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> settings(Archive::getMod(0, 25));
        settings->setDeviceAddress(0x0A000001u);
    });
    run([&](Helper& helper) {
        helper.openProtocol(IntegrationMetaData::EthernetOutput);
        EXPECT_EQ(helper.ethernetOutputPage()->segments()->currentIndex(),
                  int(ConfigureEthernetOutputIntegrationPage::SceneMapping));
    });
}

// The whole road: MQTT's broker and topic root committed on its page,
// then the Ethernet Output device and one scene message, one Finish; the
// project holds everything as one undo step, and one undo takes it all back.
TEST_F(ConfigureIntegrationsInProgram, MqttAndEthernetOutputSettingsBecomeOneStep)
{
    const int steps = appStack().count();
    std::uint32_t scene = 0;
    run([&](Helper& helper) {
        IntegrationProtocolButton& mqttCard = *helper.protocolsPage()->button(IntegrationMetaData::MqttIntegration);
        clickCard(mqttCard);
        pressAction(mqttCard);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        ConfigureMqttIntegrationPage& mqttPage = *helper.mqttPage();
        MqttIntegrationSettingsEditorWidget& fields = *mqttPage.editorWidget();
        EXPECT_EQ(helper.finishButton()->text(), "Commit");
        EXPECT_FALSE(helper.finishButton()->isEnabled()); // nothing changed yet
        EXPECT_EQ(fields.portField()->value(), 1883);
        EXPECT_TRUE(fields.changedElsewhereLabel()->isHidden());
        // The helper's stack before any edit on the page. It must stay at this count while the
        // user types and grow by one when the page is committed.
        const int helperSteps = helper.undoManager()->stack().count();
        fields.brokerField()->setFocus();
        // A name with blanks stays as typed, said to be refused, and is not
        // stored; corrected, it is.
        QTest::keyClicks(fields.brokerField(), QStringLiteral("my broker host"));
        EXPECT_EQ(fields.brokerField()->text(), QStringLiteral("my broker host"));
        EXPECT_TRUE(fields.hasRefusedInput());
        EXPECT_TRUE(fields.brokerField()->toolTip().startsWith(QStringLiteral("A broker is a host name")));
        EXPECT_TRUE(mqttPage.editor()->value(0).toString().isEmpty());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // Ctrl+A followed by typing replaces the refused name, just as a user would do it. The
        // stored value follows once the new text is acceptable.
        QTest::keyClick(fields.brokerField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fields.brokerField(), QStringLiteral("broker.local"));
        EXPECT_FALSE(fields.hasRefusedInput());
        EXPECT_EQ(mqttPage.editor()->value(0).toString(), QStringLiteral("broker.local"));
        // A fifth digit past the highest port is refused, and the field says so.
        fields.portField()->setFocus();
        QTest::keyClick(fields.portField(), Qt::Key_A, Qt::ControlModifier);
        // After the fifth digit the field still displays 70000, yet value() equals this earlier
        // port again and not 7000, the last part of the input that was within range.
        const int portBefore = fields.portField()->value();
        QTest::keyClicks(fields.portField(), QStringLiteral("70000"));
        EXPECT_EQ(fields.portField()->value(), portBefore);
        EXPECT_EQ(fields.portField()->text(), QStringLiteral("70000"));
        EXPECT_EQ(QToolTip::text(), QStringLiteral("70000 is more than 65535, the largest this field takes."));
        QTest::keyClick(fields.portField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fields.portField(), QStringLiteral("1883"));
        EXPECT_EQ(fields.portField()->value(), 1883);
        QToolTip::hideText();
        fields.topicRootField()->setFocus();
        // Slash, blank, plus and hash: kept where they were typed and refused
        // with the reason, until the user takes them out.
        QTest::keyClicks(fields.topicRootField(), QStringLiteral("ha/ +#ll"));
        EXPECT_EQ(fields.topicRootField()->text(), QStringLiteral("ha/ +#ll"));
        EXPECT_TRUE(fields.hasRefusedInput());
        EXPECT_FALSE(helper.finishButton()->isEnabled()) << "a refused text is not committed";
        // Each round starts with the cursor at the end. Two steps left put it before "ll",
        // Backspace removes the character in front of it, and End restores the starting position.
        // The rounds take away the hash, the plus, the blank and the slash in that order, which
        // leaves "hall".
        for (int removed = 0; removed < 4; ++removed) {
            QTest::keyClick(fields.topicRootField(), Qt::Key_Left);
            QTest::keyClick(fields.topicRootField(), Qt::Key_Left);
            QTest::keyClick(fields.topicRootField(), Qt::Key_Backspace);
            QTest::keyClick(fields.topicRootField(), Qt::Key_End);
        }
        EXPECT_EQ(fields.topicRootField()->text(), QStringLiteral("hall"));
        EXPECT_FALSE(fields.hasRefusedInput());
        // Edits stay in the page until Commit.
        EXPECT_TRUE(mqttSettings()->getBrokerAddress().isEmpty());
        // The page works on its own copy: neither the archive nor the helper's stack has changed
        // although two fields now hold valid new text.
        EXPECT_EQ(helper.undoManager()->stack().count(), helperSteps);
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        helper.finishButton()->click(); // Commit: one step, back to the cards, open
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        EXPECT_EQ(mqttSettings()->getBrokerAddress(), QStringLiteral("broker.local"));
        EXPECT_EQ(mqttSettings()->getTopicRoot(), QStringLiteral("hall"));
        ASSERT_EQ(helper.undoManager()->stack().count(), helperSteps + 1);
        EXPECT_EQ(helper.undoManager()->stack().text(helperSteps), "Configure MQTT integration");
        EXPECT_FALSE(mqttPage.editor()->isModified());
        EXPECT_TRUE(fields.changedElsewhereLabel()->isHidden()); // our own commit is no outside change
        // The card describes the committed settings, including the port, which ends up at the
        // value it had before the refused digits.
        EXPECT_EQ(mqttCard.description(), "Broker: broker.local:1883, Topic root: hall");

        // Ethernet Output: the device first, as no address is set.
        IntegrationProtocolButton& outputCard = *helper.protocolsPage()->button(IntegrationMetaData::EthernetOutput);
        clickCard(outputCard);
        pressAction(outputCard);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::EthernetOutputPage);
        ConfigureEthernetOutputIntegrationPage& page = *helper.ethernetOutputPage();
        // Asked by widget here instead of by index, so this check holds whatever order the stack
        // keeps its pages in.
        ASSERT_EQ(page.stack()->currentWidget(), page.deviceWidget());
        EthernetOutputIntegrationDeviceEditorWidget& device = *page.deviceWidget();
        QUndoStack& pageStack = page.undoManager()->stack();
        // The values of a device nobody has set up: address 0, port 1024 and UDP. The undo at the
        // end of the test has to bring exactly these back.
        EXPECT_EQ(device.addressField()->address(), 0u);
        EXPECT_EQ(device.portField()->value(), 1024);
        EXPECT_EQ(device.transportField()->currentText(), "UDP");
        helper.activateWindow();
        // Focus changes reach widgets properly only in the active window. The address is pushed
        // when focus leaves its field, so without waiting here the focus moves below could pass
        // unnoticed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&helper));
        device.addressField()->setFocus();
        QTest::keyClicks(device.addressField(), QStringLiteral("192.168.1.20"));
        EXPECT_EQ(outputSettings()->getDeviceAddress(), 0u); // not before editing finishes
        EXPECT_EQ(pageStack.count(), 0);
        device.portField()->setFocus(); // focus leaves the address: pushed
        // Moving the focus was enough to store the address, without Return. It is the first step
        // on the page's own stack.
        EXPECT_EQ(outputSettings()->getDeviceAddress(), 0xC0A80114u);
        ASSERT_EQ(pageStack.count(), 1);
        EXPECT_EQ(pageStack.text(0), "Set Ethernet Output Device Address");
        // Each digit is pushed; the run is one step.
        device.portField()->selectAll();
        QTest::keyClicks(device.portField(), QStringLiteral("1234"));
        EXPECT_EQ(outputSettings()->getDevicePort(), 1234);
        ASSERT_EQ(pageStack.count(), 2);
        EXPECT_EQ(pageStack.text(1), "Set Ethernet Output Device Port");
        // TCP is stored as 1; undo brings UDP back into the field, redo TCP.
        device.transportField()->setFocus();
        QTest::keyClick(device.transportField(), Qt::Key_Down);
        EXPECT_EQ(device.transportField()->currentText(), "TCP");
        EXPECT_EQ(outputSettings()->getTransportProtocol(), 1);
        ASSERT_EQ(pageStack.count(), 3);
        // The field must follow the undo without pushing anything itself. A push at this point
        // would discard the undone command, and the redo below could no longer bring TCP back.
        pageStack.undo();
        EXPECT_EQ(device.transportField()->currentText(), "UDP");
        EXPECT_EQ(outputSettings()->getTransportProtocol(), 0);
        pageStack.redo();
        EXPECT_EQ(device.transportField()->currentText(), "TCP");
        EXPECT_EQ(pageStack.count(), 3);

        // Then a scene's message.
        // "Scene mapping" is the left segment.
        QTest::mouseClick(page.segments(), Qt::LeftButton, {},
                          QPoint(page.segments()->width() / 4, page.segments()->height() / 2));
        ASSERT_EQ(page.stack()->currentWidget(), page.sceneMappingWidget());
        EthernetOutputIntegrationSceneMappingWidget& grid = *page.sceneMappingWidget();
        ASSERT_GE(grid.lineEdits().size(), 1u);
        scene = std::uint32_t(page.sceneMappingEditor()->sceneId(0));
        // Stored under the scene's id, so it can be checked again after the helper has closed and
        // the grid is gone.
        typeInto(grid.lineEdits()[0], QStringLiteral("LOBBY ON"));
        EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), QByteArray("LOBBY ON"));
        EXPECT_NE(helper.finishButton()->text(), "Commit"); // the helper's own text
        // The page held four kinds of edits on its own stack: address, port, transport and
        // message. Finishing the page hands them on, and the card's description already shows the
        // new device.
        helper.finishButton()->click(); // the page's edits: one step, back to the cards
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        EXPECT_EQ(outputCard.description(), "Address: 192.168.1.20:1234 Protocol: TCP");
        helper.finishButton()->click();
    });
    // Everything is read from the archive again after the helper has closed, so these checks cover
    // what the project holds and not what the widgets remember.
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::EthernetOutput));
    EXPECT_EQ(mqttSettings()->getBrokerAddress(), QStringLiteral("broker.local"));
    EXPECT_EQ(mqttSettings()->getTopicRoot(), QStringLiteral("hall"));
    EXPECT_EQ(outputSettings()->getDeviceAddress(), 0xC0A80114u);
    EXPECT_EQ(outputSettings()->getDevicePort(), 1234);
    EXPECT_EQ(outputSettings()->getTransportProtocol(), 1);
    EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), QByteArray("LOBBY ON"));
    ASSERT_EQ(appStack().count(), steps + 1);
    EXPECT_EQ(appStack().text(steps), "Configure Integration");
    // One undo has to reach through both pages and the choice of the protocol. The expectations
    // below therefore go through each changed setting and compare it with its starting value, such
    // as port 1024.
    appStack().undo();
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::NoIntegration));
    EXPECT_TRUE(mqttSettings()->getBrokerAddress().isEmpty());
    EXPECT_TRUE(mqttSettings()->getTopicRoot().isEmpty());
    EXPECT_EQ(outputSettings()->getDeviceAddress(), 0u);
    EXPECT_EQ(outputSettings()->getDevicePort(), 1024);
    EXPECT_EQ(outputSettings()->getTransportProtocol(), 0);
    EXPECT_TRUE(outputSettings()->getSceneMessage(std::int32_t(scene)).isEmpty());
}

// The MQTT page refuses incomplete credentials, asks before discarding, and
// says so when a change made elsewhere replaced the edits on it.
TEST_F(ConfigureIntegrationsInProgram, TheMqttPageGuardsItsEdits)
{
    run([&](Helper& helper) {
        helper.openProtocol(IntegrationMetaData::MqttIntegration);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        ConfigureMqttIntegrationPage& page = *helper.mqttPage();
        MqttIntegrationSettingsEditorWidget& fields = *page.editorWidget();
        // Taken before the first key press, to show that the refused finish below adds nothing to
        // the helper's stack.
        const int helperSteps = helper.undoManager()->stack().count();

        // A password needs a user name: Commit is disabled and a finish refused.
        fields.passwordField()->setFocus();
        QTest::keyClicks(fields.passwordField(), QStringLiteral("s3cret"));
        EXPECT_EQ(fields.usernameField()->placeholderText(), "Required");
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // Called directly, because click() on a disabled button does nothing. This exercises the
        // page's own refusal, which also has to hold when the helper is accepted in some other
        // way, such as through the keyboard.
        helper.accept();
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        EXPECT_EQ(helper.undoManager()->stack().count(), helperSteps);
        fields.usernameField()->setFocus();
        QTest::keyClicks(fields.usernameField(), QStringLiteral("site"));
        EXPECT_TRUE(helper.finishButton()->isEnabled());

        // Cancel with edits asks; declined keeps them, agreed discards them.
        QString asked;
        // The first answer declines, so the page must still show what was typed; the second one
        // agrees. Each answer is queued just before the click that leads to the question.
        answerNextMessage(QStringLiteral("Cancel"), &asked);
        helper.cancelButton()->click();
        EXPECT_EQ(asked, "Discard all changes made?");
        EXPECT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        EXPECT_EQ(fields.usernameField()->text(), "site");
        answerNextMessage(QStringLiteral("Discard"));
        helper.cancelButton()->click();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        // The page and its fields live on while the cards are shown, so they can be examined after
        // the cancel. They must be back at the stored values, which are empty here.
        EXPECT_TRUE(fields.usernameField()->text().isEmpty());
        EXPECT_TRUE(fields.passwordField()->text().isEmpty());
        EXPECT_FALSE(page.editor()->isModified());
        EXPECT_TRUE(mqttSettings()->getPassword().isEmpty());

        // A change from elsewhere while the page holds edits: they are
        // replaced, the page says so, and there is nothing left to commit.
        helper.openProtocol(IntegrationMetaData::MqttIntegration);
        fields.topicRootField()->setFocus();
        QTest::keyClicks(fields.topicRootField(), QStringLiteral("hall"));
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        // Stands for a change made by some other part of the program. It goes through the undo
        // framework and not through the page, and while the helper is open it lands on the
        // helper's stack, where it is undone further down.
        auto outside = std::make_unique<ConfigureMqttIntegrationCommand>();
        outside->setBrokerAddress(QStringLiteral("elsewhere.local"));
        ASSERT_TRUE(engine->services().undoFramework().push(outside));
        EXPECT_EQ(fields.brokerField()->text(), "elsewhere.local");
        // The unsaved topic root is lost on purpose: the page takes over the stored settings as a
        // whole, and "hall" had not been committed. The note on the page tells the user about it.
        EXPECT_TRUE(fields.topicRootField()->text().isEmpty());
        EXPECT_FALSE(page.editor()->isModified());
        EXPECT_FALSE(fields.changedElsewhereLabel()->isHidden());
        EXPECT_TRUE(fields.changedElsewhereLabel()->text().contains("changed elsewhere"));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // Undone from elsewhere too: the field follows without a push.
        const int afterOutside = helper.undoManager()->stack().count();
        // The field empties because the settings changed under it. The page has to take the old
        // value over without recording an edit of its own.
        helper.undoManager()->stack().undo();
        EXPECT_TRUE(fields.brokerField()->text().isEmpty());
        EXPECT_EQ(helper.undoManager()->stack().count(), afterOutside);
        helper.cancelButton()->click(); // nothing to discard: straight back
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        // The next visit starts without the note.
        helper.openProtocol(IntegrationMetaData::MqttIntegration);
        EXPECT_TRUE(fields.changedElsewhereLabel()->isHidden());
    });
    // The command pushed from outside was undone within the helper, and the helper was then
    // cancelled, so no broker may remain in the project.
    EXPECT_TRUE(mqttSettings()->getBrokerAddress().isEmpty());
}

// At 1024 x 768 the MQTT page's fields keep the height their text needs
// (the page scrolls instead), so no text is cut at its foot.
TEST_F(ConfigureIntegrationsInProgram, TheMqttFieldsKeepTheirHeightOnASmallScreen)
{
    // The window is made small before the helper opens, so the page is laid out for this size from
    // the start.
    engine->gui().resize(1024, 768);
    QCoreApplication::processEvents();
    run([&](Helper& helper) {
        helper.openProtocol(IntegrationMetaData::MqttIntegration);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::MqttPage);
        MqttIntegrationSettingsEditorWidget& fields = *helper.mqttPage()->editorWidget();
        QCoreApplication::processEvents();
        // Each field is compared with its own size hint, the height it asks for with its font and
        // frame. A layout that squeezes the fields to fit the window would fall below it.
        const QWidget* const shown[] = {fields.brokerField(), fields.portField(), fields.usernameField(),
                                        fields.passwordField(), fields.topicRootField()};
        for (const QWidget* field : shown) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_GE(field->height(), field->sizeHint().height());
        }
    });
}

TEST_F(ConfigureIntegrationsInProgram, AMessageThatIsNotTextIsShownEscapedAndKeptUntilEdited)
{
    std::uint32_t scene = 0;
    {
        // next() moves the iterator onto the first object and reports whether there is one; the id
        // may be read only after that.
        auto first = Archive::ObjectIterator<Scene>::begin();
        ASSERT_TRUE(first.next());
        scene = std::uint32_t(first.getObjectId());
    }
    // The literal is split because a hex escape takes all the hex digits that follow it: written
    // in one piece, the "a" would become part of the escape. The five bytes are 01, FF, "a", a
    // backslash and "b"; the length is given explicitly, so the data does not depend on how a
    // string literal ends.
    const QByteArray binary("\x01\xFF" "a\\b", 5);
    commit([&] {
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> settings(Archive::getMod(0, 25));
        settings->setSceneMessage(std::int32_t(scene), binary);
    });
    run([&](Helper& helper) {
        helper.openProtocol(IntegrationMetaData::EthernetOutput);
        ConfigureEthernetOutputIntegrationPage& page = *helper.ethernetOutputPage();
        EthernetOutputIntegrationSceneMappingWidget& grid = *page.sceneMappingWidget();
        // The scene found first in the archive must also be the first row, otherwise the field
        // examined below would belong to another scene.
        ASSERT_EQ(page.sceneMappingEditor()->sceneId(0), std::int64_t(scene));
        QLineEdit* field = grid.lineEdits()[0];
        // Bytes that are not text appear as \x with two lower-case hex digits, and a real
        // backslash is doubled so that it cannot be taken for the start of an escape. The five
        // stored bytes therefore show as twelve characters.
        EXPECT_EQ(field->text(), QStringLiteral("\\x01\\xffa\\\\b"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // Return on the untouched field pushes nothing, so looking at a binary message cannot
        // alter it through a round trip over its displayed form.
        EXPECT_FALSE(page.undoManager()->canUndo());
        EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), binary);
        // Edited, the escapes stand for their bytes.
        field->end(false);
        // The four typed characters stand for one zero byte, which makes the message six bytes
        // long. The expectation builds that byte with a count, because a string literal would end
        // at it.
        QTest::keyClicks(field, "\\x00");
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), binary + QByteArray(1, '\0'));
    });
    // The edit was discarded along with the helper, so the five original bytes are back.
    EXPECT_EQ(outputSettings()->getSceneMessage(std::int32_t(scene)), binary);
}

// The rows in space order, then user number; the row cards carry the space
// colours: two enclosing spaces give two bars and a card 16 pixels in.
TEST_F(ConfigureIntegrationsInProgram, TheGridIsOrderedBySpaceAndDrawsTheEnclosingSpaces)
{
    std::uint32_t outer = 0, middle = 0, inner = 0;
    std::vector<std::uint32_t> scenes;
    commit([&] {
        // The last argument is the enclosing space: outer is created under 0, middle inside outer
        // and inner inside middle.
        outer = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 800, 800)), 0);
        middle = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 400, 400)), outer);
        inner = TarnelOperations::createSpace(QPointF(20, 20), QPolygonF(QRectF(0, 0, 100, 100)), middle);
        // Made deliberately out of order: scenes[0] is number 5 and scenes[1] number 1 in the
        // middle space, scenes[2] is number 2 in the outer one. The right order is therefore
        // scenes[2], scenes[1], scenes[0]: the outer space first, then 1 before 5.
        for (auto [space, number] : {std::pair(middle, 5u), std::pair(middle, 1u), std::pair(outer, 2u)}) {
            auto made = VeskoOperations::createScene();
            SpaceLocation location = made->getLocation();
            location.spaceId = space;
            made->setLocation(location);
            made->setUserNumber(number);
            scenes.push_back(std::uint32_t(made->getObjectId()));
        }
    });
    SpaceMetaData& spaces = engine->spaceMetaData();
    // The spaces were created directly in the archive, so the engine's space data is brought up to
    // date by hand before the order and the colours are read from it. The two assertions on it
    // make sure that the grid has something definite to be compared with.
    spaces.rebuild();
    spaces.updateOrder();
    spaces.refreshAncestorColours();
    ASSERT_LT(spaces.sortOrder(outer), spaces.sortOrder(middle));
    // The project's space and the outer one enclose the middle one.
    ASSERT_EQ(spaces.ancestorColours(middle).size(), 2);
    ASSERT_EQ(spaces.ancestorColours(inner).size(), 3);
    run([&](Helper& helper) {
        // A second editor over the same project, separate from the page's. New projects bring
        // scenes of their own, so the loop keeps just the three made here and compares their
        // relative order.
        EthernetOutputIntegrationSceneMappingEditor editor(engine->services().undoFramework(), spaces);
        std::vector<std::int64_t> ours;
        for (std::size_t row = 0; row < editor.rowCount(); ++row)
            for (std::uint32_t scene : scenes)
                if (editor.sceneId(row) == std::int64_t(scene))
                    ours.push_back(scene);
        EXPECT_EQ(ours, (std::vector<std::int64_t>{scenes[2], scenes[1], scenes[0]}));

        helper.openProtocol(IntegrationMetaData::EthernetOutput);
        EthernetOutputIntegrationSceneMappingWidget& grid = *helper.ethernetOutputPage()->sceneMappingWidget();
        const auto* editorRows = helper.ethernetOutputPage()->sceneMappingEditor();
        std::size_t row = 0;
        // Looks for the row of scene number 1 in the middle space, the space with two enclosing
        // ones. The rows of the grid and of the editor run in parallel, so the index found serves
        // for both.
        while (row < editorRows->rowCount() && editorRows->sceneId(row) != std::int64_t(scenes[1]))
            ++row;
        ASSERT_LT(row, editorRows->rowCount());
        auto* label = qobject_cast<SpaceChildLabel*>(grid.grid()->itemAtPosition(int(row), 0)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->ancestorColours().size(), 2);
        // Two enclosing spaces move the card in by 16 pixels, 8 for each bar. The pixels examined
        // below, x = 5 and x = 13, therefore lie in the first and in the second bar.
        EXPECT_EQ(label->paintedCard().rect.left(), 16.0);
        EXPECT_EQ(label->colour(), spaces.colour(middle));
        const QImage drawn = label->grab().toImage();
        const QList<QColor> bars = spaces.ancestorColours(middle);
        EXPECT_EQ(drawn.pixelColor(5, drawn.height() / 2).rgb(), bars[0].rgb());
        EXPECT_EQ(drawn.pixelColor(13, drawn.height() / 2).rgb(), bars[1].rgb());
        // The stretch row keeps the rows at the top.
        EXPECT_EQ(grid.grid()->rowStretch(int(editorRows->rowCount())), 1);
    });
}

// Every row reads its own scene's message, and a change of the settings
// reports exactly the rows whose message changed, with the new bytes.
TEST_F(ConfigureIntegrationsInProgram, ARefreshReportsOnlyTheRowsWhoseMessageChanged)
{
    constexpr int SceneCount = 12;
    std::vector<std::uint32_t> scenes;
    commit([&] {
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> settings(Archive::getMod(0, 25));
        for (int i = 0; i < SceneCount; ++i) {
            auto made = VeskoOperations::createScene();
            // The numbers rise with the index, so the scenes have a definite order that differs
            // from the order in which their messages are stored below.
            made->setUserNumber(std::uint32_t(100 + i));
            scenes.push_back(std::uint32_t(made->getObjectId()));
        }
        // Every third scene without a message; the others stored in reverse
        // order, so that the store's order is not the rows'.
        for (int i = SceneCount - 1; i >= 0; --i)
            if (i % 3 != 0)
                settings->setSceneMessage(std::int32_t(scenes[std::size_t(i)]), "M" + QByteArray::number(i));
    });
    SpaceMetaData& spaces = engine->spaceMetaData();
    spaces.rebuild();
    spaces.updateOrder();
    EthernetOutputIntegrationSceneMappingEditor editor(engine->services().undoFramework(), spaces);
    // Works the message out from the scene's index instead of asking the editor: index 4 gives
    // "M4", index 6 gives an empty one. Scenes that came with the project are not in the list, so
    // theirs is read from the settings. It describes the state before the steps; the edited row is
    // compared with the step's own message.
    const auto expected = [&](std::size_t row) {
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (editor.sceneId(row) == std::int64_t(scenes[i]))
                return i % 3 == 0 ? QByteArray() : "M" + QByteArray::number(qsizetype(i));
        return outputSettings()->getSceneMessage(std::int32_t(editor.sceneId(row)));
    };
    for (std::size_t row = 0; row < editor.rowCount(); ++row)
        EXPECT_EQ(editor.message(row), expected(row)) << "row " << row;

    std::size_t edited = 0;
    // Index 4 is not divisible by 3, so this scene starts with the message "M4", and the last undo
    // has something to return to.
    while (edited < editor.rowCount() && editor.sceneId(edited) != std::int64_t(scenes[4]))
        ++edited;
    ASSERT_LT(edited, editor.rowCount());
    QSignalSpy changed(&editor, &EthernetOutputIntegrationSceneMappingEditor::messageChanged);
    // One change of the settings, with the message that the edited row must hold after it.
    struct Step
    {
        const char* what;
        std::function<void()> run;
        QByteArray message;
    };
    // The steps build on each other and have to run in this order. The message goes from "M4" to
    // "NEW" to empty; the first undo returns to "NEW" and the second to "M4". No helper is open,
    // so the framework's active stack receives the edits.
    const std::vector<Step> steps = {
        {"edited", [&] { ASSERT_TRUE(editor.setMessage(edited, "NEW")); }, "NEW"},
        {"emptied", [&] { ASSERT_TRUE(editor.setMessage(edited, QByteArray())); }, QByteArray()},
        {"undone", [&] { engine->services().undoFramework().activeStack()->undo(); }, "NEW"},
        {"undone again", [&] { engine->services().undoFramework().activeStack()->undo(); }, "M4"},
    };
    for (const Step& step : steps) {
        changed.clear();
        step.run();
        // The report may arrive through the event loop, so events are processed before the signals
        // are counted. Exactly one is expected: a second one would mean that an unchanged row was
        // reported or the same change twice.
        QCoreApplication::processEvents();
        ASSERT_EQ(changed.count(), 1) << step.what;
        EXPECT_EQ(changed[0][0].value<std::size_t>(), edited) << step.what;
        EXPECT_EQ(changed[0][1].toByteArray(), step.message) << step.what;
        // Every row is read again after each step, so a refresh that shifted the messages by a row
        // would be caught even though the single signal was right.
        for (std::size_t row = 0; row < editor.rowCount(); ++row)
            EXPECT_EQ(editor.message(row), row == edited ? step.message : expected(row)) << step.what << " row " << row;
    }
}

// The space-or-tag-set chooser over the engine's space and tag models.
TEST_F(ConfigureIntegrationsInProgram, TheTargetChooserOpensOnTheChoiceAndReportsOnlyChoices)
{
    std::uint32_t hall = 0, stage = 0;
    commit([&] {
        hall = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 300, 300)), 0);
        stage = TarnelOperations::createSpace(QPointF(400, 0), QPolygonF(QRectF(0, 0, 300, 300)), 0);
    });
    // The chooser is put on a child of the main window together with a button further down, which
    // later serves as the place of a press outside the popup.
    QWidget host(&engine->gui());
    host.setGeometry(0, 0, 400, 500);
    auto* below = new QPushButton(QStringLiteral("Below"), &host);
    below->setGeometry(0, 300, 400, 150);
    auto* combo = new SpaceOrTagSetComboBox(engine->spaceModel(), engine->tagModel(), &host);
    combo->setGeometry(10, 10, 300, 30);
    host.show();
    QCoreApplication::processEvents();
    SpaceOrTagSetComboBox::Popup& popup = *combo->popup();
    // With no objects in this array the chooser offers two segments and has no tag set view. The
    // segment positions used further down depend on that.
    ASSERT_EQ(Archive::getArrayObjectCount(46, 0), 0u);
    ASSERT_EQ(popup.segments()->count(), 2); // no tag sets: "Ignore" and "Spaces"
    EXPECT_EQ(popup.segments()->segments()[0].text, "Ignore");
    EXPECT_EQ(popup.segments()->segments()[1].text, "Spaces");
    EXPECT_EQ(popup.tagSetsView(), nullptr);
    QStyleOptionComboBox option;
    // Reads the text the closed box would paint, as the choice is not kept as an ordinary combo
    // box item.
    combo->initStyleOption(&option);
    EXPECT_EQ(option.currentText, "Ignore");

    // QComboBox has an activated signal of its own that carries one index. qOverload picks the one
    // with two numbers that this class adds.
    QSignalSpy activated(combo, qOverload<std::int32_t, std::int32_t>(&SpaceOrTagSetComboBox::activated));
    // Setting the choice from the program must not be reported, otherwise code that fills the box
    // from stored data would cause an edit. The count is still 0 after the popup has opened.
    combo->setCurrent(45, std::int32_t(stage));
    combo->showPopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(popup.mode(), 1);
    EXPECT_EQ(popup.segments()->currentIndex(), 1);
    // Role 257 is Qt::UserRole + 1, under which the model hands out the object's id; the popup has
    // to open with the chosen space as its current row.
    EXPECT_EQ(popup.spacesView()->currentIndex().data(257).toUInt(), stage);
    EXPECT_TRUE(popup.spacesView()->selectionModel()->isSelected(popup.spacesView()->currentIndex()));

    // Return in the list reports its current item.
    const QModelIndex hallIndex = ArchiveObjectModel::indexOfObject(popup.spacesView()->model(), hall);
    // Moving the current row reports nothing by itself. It takes Return to turn it into a choice,
    // which then closes the popup and is kept by the box.
    popup.spacesView()->setCurrentIndex(hallIndex);
    QTest::keyClick(popup.spacesView(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 45);
    EXPECT_EQ(activated[0][1].toInt(), std::int32_t(hall));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(combo->objectId(), std::int32_t(hall));

    // "Ignore" while "Spaces" is current: (-1, -1) at once.
    combo->showPopup();
    // The segment is found by its data and not by its position. Choosing it is complete in itself,
    // with no list to pick from, so the popup reports (-1, -1) and closes without waiting for
    // another key.
    popup.segments()->setCurrentIndex(popup.segments()->findData(0));
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated[1][0].toInt(), -1);
    EXPECT_EQ(activated[1][1].toInt(), -1);
    EXPECT_FALSE(popup.isVisible());

    // A list without a current item reports nothing.
    popup.setMode(1);
    // With the current row taken away there is no object to report, so the request to report the
    // selection must leave the count at 2 and must not send an invalid id.
    popup.spacesView()->setCurrentIndex(QModelIndex());
    popup.emitSelection();
    EXPECT_EQ(activated.count(), 2);

    // A press outside closes it without a choice, and nothing below is clicked.
    combo->setCurrent(45, std::int32_t(stage));
    combo->showPopup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(popup.isVisible());
    QSignalSpy clicked(below, &QPushButton::clicked);
    // A spot over the button, expressed in the popup's coordinates: an open popup receives the
    // mouse events that fall outside it as well. The assertion below makes sure the spot does not
    // lie within the popup, where the click would be a choice.
    const QPoint outside = popup.mapFromGlobal(below->mapToGlobal(QPoint(200, 100)));
    ASSERT_FALSE(popup.rect().contains(outside));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, outside);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(activated.count(), 2);
    // The box keeps the choice it had before the popup was opened.
    EXPECT_EQ(combo->objectId(), std::int32_t(stage));
}

// A project whose active protocol is the partner processor's: its card is
// offered outside developer mode and opens the partner page.
class KorvIntegrationInProgram : public ConfigureIntegrationsInProgram
{
protected:
    // The base content comes first, and the partner's settings are then enabled in a transaction
    // of their own. The project thus opens with the partner's protocol active, which is what makes
    // its card appear in all tests built on this class.
    void addContent() override
    {
        ConfigureIntegrationsInProgram::addContent();
        Archive::EditContext edit(open->db());
        auto config = Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId, open->db());
        ASSERT_TRUE(config);
        config->setEnabled(true);
        edit.commit();
    }
    // Opens the partner page through its card's settings action.
    static ConfigureKorvIntegrationPage& openKorvPage(Helper& helper)
    {
        IntegrationProtocolButton* card = helper.protocolsPage()->button(IntegrationMetaData::BrisadConfiguration);
        // Not a fatal assertion, because those can be used only in functions that return nothing,
        // and this one returns the page.
        EXPECT_NE(card, nullptr);
        pressAction(*card);
        EXPECT_EQ(helper.pageHistory().back().id, Helper::KorvPage);
        return *helper.korvPage();
    }
};

// The two cards send a signal and leave the project alone. The test also follows the connection
// card into the processor list and back, and checks that the page's texts are read again when the
// language changes.
TEST_F(KorvIntegrationInProgram, ThePartnerCardOpensItsPageWhoseCardsOnlyAnnounceTheChoice)
{
    ASSERT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::BrisadConfiguration));
    const int steps = appStack().count();
    run([&](Helper& helper) {
        ConfigureKorvIntegrationPage& page = openKorvPage(helper);
        ASSERT_TRUE(page.isVisible());
        EXPECT_EQ(page.findChild<VeskoTitleLabel*>()->text(), "Configure the KORV integration");
        EXPECT_EQ(page.importButton()->text(), "Refresh KORV configuration");
        EXPECT_EQ(page.importButton()->card.subtitle, "Import a Brisad KORV integration report from a file");
        EXPECT_EQ(page.connectButton()->text(), "Connect Processor");
        EXPECT_TRUE(page.connectButton()->card.subtitle.startsWith("Connect a Brisad KORV processor to "));
        // The subtitle has a place to be filled in at run time; an unreplaced "%1" would otherwise
        // reach the user.
        EXPECT_FALSE(page.connectButton()->card.subtitle.contains("%1"));
        EXPECT_EQ(helper.finishButton()->text(), "Commit");

        QSignalSpy imports(&page, &ConfigureKorvIntegrationPage::importRequested);
        QSignalSpy connects(&page, &ConfigureKorvIntegrationPage::connectRequested);
        // Counted on the active stack, which receives the edits while the helper is open. It must
        // be the same after both clicks.
        const int pageSteps = engine->services().undoFramework().activeStack()->count();
        QTest::mouseClick(page.importButton(), Qt::LeftButton);
        EXPECT_EQ(imports.count(), 1);
        EXPECT_EQ(connects.count(), 0);
        QTest::mouseClick(page.connectButton(), Qt::LeftButton);
        EXPECT_EQ(imports.count(), 1);
        EXPECT_EQ(connects.count(), 1);
        EXPECT_EQ(engine->services().undoFramework().activeStack()->count(), pageSteps);
        // Connect opened the processor list; its Cancel returns here.
        ASSERT_EQ(helper.pageHistory().back().id, Helper::ProcessorSelectionPage);
        helper.cancelButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::KorvPage);

        // A language change reads every text again.
        page.importButton()->setText(QString());
        page.connectButton()->card.subtitle.clear();
        page.findChild<VeskoTitleLabel*>()->clear();
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&page, &change);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.importButton()->text(), "Refresh KORV configuration");
        EXPECT_TRUE(page.connectButton()->card.subtitle.startsWith("Connect a Brisad KORV processor to "));
        EXPECT_EQ(page.findChild<VeskoTitleLabel*>()->text(), "Configure the KORV integration");

        // Its finish returns to the cards, the dialog stays open.
        helper.finishButton()->click();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        EXPECT_TRUE(helper.isVisible());
    });
    // The visit changed nothing, so neither finishing the page nor closing the helper may leave a
    // step on the project's stack.
    EXPECT_EQ(appStack().count(), steps);
    EXPECT_EQ(activeProtocol(), std::uint32_t(IntegrationMetaData::BrisadConfiguration));
}

// The partner proxy on a free loopback port: keeps what the client sent and
// sends the JSON lines a test gives it.
class LineProxy
{
public:
    // Port 0 lets the system pick a free port, so runs side by side do not collide; port() tells
    // which one it was. The listener is bound to loopback and cannot be reached from other
    // computers.
    LineProxy()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        // The newest connection becomes the peer that send() writes to, while the received bytes
        // of all connections are collected in one buffer. Everything runs on the test's own
        // thread, so nothing arrives here unless events are processed, as runUntil() does.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            ++m_connections;
            m_peer = m_server.nextPendingConnection();
            QObject::connect(m_peer, &QTcpSocket::readyRead, [this] { m_received += m_peer->readAll(); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool hasPeer() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }
    // One compact JSON object per line, ended by CR and LF; the compact form puts no line breaks
    // inside the object. Without a peer the message is dropped silently, so a test has to wait for
    // hasPeer() first.
    void send(const QJsonObject& json)
    {
        if (m_peer)
            m_peer->write(QJsonDocument(json).toJson(QJsonDocument::Compact) + "\r\n");
    }
    const QByteArray& received() const { return m_received; }
    // Counts all connections ever accepted, not those open now. It can only grow, which lets a
    // caller tell a new connection from an older one.
    int connections() const { return m_connections; }

private:
    int m_connections = 0;
    QTcpServer m_server;
    // A QPointer, because the socket belongs to Qt's object tree: it becomes null when the socket
    // is deleted, and hasPeer() is then false without touching freed memory.
    QPointer<QTcpSocket> m_peer;
    QByteArray m_received;
};

// Waits by running the event loop, at most 20 ms at a time, because the helper's client and the
// test's own server share this thread and a plain sleep would stop both. Returns false on a
// timeout, which the caller has to assert.
bool runUntil(const std::function<bool()>& condition, int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    // The condition is tested before the deadline, so one that became true during the last turn
    // still counts as met.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Credentials as a processor's pairing makes them: a key and a self-signed
// certificate made with openssl for this run.
KorvAuthentication pairingCredentials()
{
    // The files vanish with this folder when the function returns; the key and the certificate
    // have been read into memory by then.
    TestSupport::TempDir dir;
    QProcess openssl;
    // An elliptic curve key is asked for, to match QSsl::Ec in the reading below, and "-nodes"
    // writes it without a passphrase, so that it can be read without one. If openssl cannot be
    // started, the files do not exist and the key stays null, which the caller has to check.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), dir.file(QStringLiteral("key.pem")), QStringLiteral("-out"),
                   dir.file(QStringLiteral("cert.pem")), QStringLiteral("-subj"), QStringLiteral("/CN=processor"),
                   QStringLiteral("-days"), QStringLiteral("2")});
    openssl.waitForFinished(30000);
    QFile keyFile(dir.file(QStringLiteral("key.pem")));
    QFile certFile(dir.file(QStringLiteral("cert.pem")));
    KorvAuthentication auth;
    if (keyFile.open(QIODevice::ReadOnly))
        auth.clientPrivateKey = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (certFile.open(QIODevice::ReadOnly)) {
        auth.clientCertificates = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
        // One certificate serves as the client's and as the server's, which is enough for
        // comparing what was sent with what was stored.
        auth.serverCertificates = auth.clientCertificates;
    }
    return auth;
}

// The partner project with controller 0 found on loopback, whose proxy is the
// line proxy above.
class KorvPairingInProgram : public KorvIntegrationInProgram
{
protected:
    void addContent() override
    {
        KorvIntegrationInProgram::addContent();
        Archive::EditContext transaction(open->db());
        // The object is added only if the content does not have it yet, and it is then edited in
        // either case. The serial number set here must be the one findController() announces, or
        // the node found on loopback would not belong to the project's controller.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
    }
    // Tells the node table that the project's controller was found on loopback and points the
    // partner connection at the proxy's port, which differs from run to run. A test may call it
    // again to bring a lost controller back.
    void findController()
    {
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = 1;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        engine->services().nodeController().nodeDiscovered(NodeKey(std::uint8_t(7), QStringLiteral("K1234")), info);
        engine->brisadCommsManager().setProxyPort(proxy.port());
    }
    // The proxy's answer with a single processor, "P-7". The type decides where Next leads: in
    // these tests 7 asks for a password, 1 goes on without one, and 3 returns to the partner page.
    static QJsonObject processorsLine(std::int32_t type)
    {
        Korv::ProcessorMap map;
        map[QStringLiteral("P-7")] =
            Korv::Processor{QStringLiteral("P-7"), QStringLiteral("00:11"), QStringLiteral("10.0.0.7"),
                            {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Korv::NodeDeviceType(type)};
        return {{QStringLiteral("id"), 7}, {QStringLiteral("processors"), Korv::processorsToJson(map)}};
    }
    // A progress report of the pairing; the state's name selects the step that the progress page
    // shows.
    static QJsonObject stateLine(const char* state)
    {
        return {{QStringLiteral("id"), 10}, {QStringLiteral("state"), QLatin1String(state)}};
    }
    // Opens "Connect Processor" and checks the listed processor with a click.
    void chooseProcessor(Helper& helper, std::int32_t type)
    {
        // A test may call this more than once. If the helper is on the partner page already, its
        // card on the protocols page must not be pressed again.
        if (helper.pageHistory().back().id != Helper::KorvPage)
            openKorvPage(helper);
        ConfigureKorvIntegrationPage& korv = *helper.korvPage();
        // Taken before the click. An earlier peer could still be connected, so the wait below asks
        // for a higher count as well as a live peer; otherwise the answer might go to the old
        // connection.
        const int connections = proxy.connections();
        QTest::mouseClick(korv.connectButton(), Qt::LeftButton);
        ASSERT_EQ(helper.pageHistory().back().id, Helper::ProcessorSelectionPage);
        ASSERT_TRUE(runUntil([&] { return proxy.connections() > connections && proxy.hasPeer(); }));
        proxy.send(processorsLine(type));
        BrisadProcessorSelectionPage& page = *helper.processorSelectionPage();
        ASSERT_TRUE(runUntil([&] { return page.list()->model()->rowCount() == 1; }));
        ASSERT_TRUE(page.showsList());
        QListView* list = page.list();
        // The row's rectangle is in the coordinates of the list's viewport, so the click has to be
        // sent to the viewport and not to the list itself.
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_EQ(page.checkedProcessorSerial(), "P-7");
        ASSERT_TRUE(helper.nextButton()->isEnabled());
    }
    static QString finishText(Helper& helper)
    {
        return helper.pairingFinishPage()->header()->subtitleLabel()->text();
    }

    // Belongs to the fixture and therefore outlives the helper, so that a test can still watch the
    // connection end after the helper has closed.
    LineProxy proxy;
};

TEST_F(KorvPairingInProgram, AProcessorIsPairedWithItsPasswordAndStoredAsOneStep)
{
    const KorvAuthentication auth = pairingCredentials();
    // Stops here if no key could be made, before the helper opens and waits for a pairing that
    // could not be compared with anything.
    ASSERT_FALSE(auth.clientPrivateKey.isNull());
    findController();
    const int steps = appStack().count();
    run([&](Helper& helper) {
        // A fatal assertion inside chooseProcessor() ends just that function. This wrapper passes
        // the failure on, so that the steps do not continue on the wrong page.
        ASSERT_NO_FATAL_FAILURE(chooseProcessor(helper, 7));
        helper.nextButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::OneTimePasswordPage);
        BrisadOneTimePasswordSelectionPage& password = *helper.oneTimePasswordPage();
        password.passwordEdit()->setFocus();
        // A letter stays as typed and Next waits until it is taken away.
        QTest::keyClicks(password.passwordEdit(), QStringLiteral("12a"));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        // Backspace takes the refused letter away and leaves "12"; the four further digits
        // complete "123456", the text the proxy has to receive.
        QTest::keyClick(password.passwordEdit(), Qt::Key_Backspace);
        QTest::keyClicks(password.passwordEdit(), QStringLiteral("3456"));
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        helper.nextButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::PairingProgressPage);
        // The password went to the proxy, and only there; its field is empty.
        ASSERT_TRUE(runUntil([&] { return proxy.received().contains("123456"); }));
        EXPECT_TRUE(password.passwordEdit()->text().isEmpty());

        BrisadPairingProgressPage& progress = *helper.pairingProgressPage();
        // The states are sent in the order of a real pairing, each with the number of the step the
        // page must then show. Step 4 has no state in this list.
        const std::pair<const char*, int> states[] = {
            {"connect_kvp_server", 1}, {"confirm_phys_access", 2}, {"perform_otp_validation", 3}, {"perform_pairing", 5}};
        for (const auto& [state, step] : states) {
            proxy.send(stateLine(state));
            // The step is copied into the lambda under its own name because the language, in
            // C++17, does not let a lambda capture a structured binding directly.
            ASSERT_TRUE(runUntil([&, step = step] { return progress.step() == step; })) << state;
        }
        // The result carries the processor's key together with the credentials. It completes the
        // pairing and makes the helper move on by itself, without a click.
        proxy.send({{QStringLiteral("id"), 8},
                    {QStringLiteral("pairing_result"), Korv::pairingInfoToJson(KorvPairingInfo{"P-7", auth})}});
        ASSERT_TRUE(runUntil([&] { return helper.pageHistory().back().id == Helper::PairingFinishPage; }));
        EXPECT_EQ(finishText(helper), "Connection established successfully");
        EXPECT_EQ(helper.pairingFinishPage()->header()->titleLabel()->text(), "Processor (P-7)");
        // Stored at once.
        const auto stored = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
        EXPECT_EQ(stored->getProcessorKey(), QByteArray("P-7"));
        helper.finishButton()->click(); // back to the partner page
        ASSERT_EQ(helper.pageHistory().back().id, Helper::KorvPage);
        helper.finishButton()->click(); // back to the cards
        ASSERT_EQ(helper.pageHistory().back().id, Helper::ProtocolsPage);
        helper.finishButton()->click(); // closes, keeping the edits
    });
    const auto stored = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getProcessorKey(), QByteArray("P-7"));
    // The serial number stored with the pairing is the controller's, "K1234" from the project,
    // while the processor is identified by its key "P-7".
    EXPECT_EQ(stored->getProcessorSerialNumber(), QStringLiteral("K1234"));
    KorvAuthentication read;
    ASSERT_TRUE(Korv::readAuthentication(stored->getPairingInfo(), read));
    // The credentials are read back through the partner format and compared as a whole, so a part
    // lost on the way to the archive and back would show.
    EXPECT_TRUE(read == auth);
    // The pairing was stored at once inside the helper, yet the project sees it as part of the one
    // step that closing the helper leaves.
    EXPECT_EQ(appStack().count(), steps + 1);
    // The proxy connection ends with the helper.
    EXPECT_TRUE(runUntil([&] { return !proxy.hasPeer(); }));
}

TEST_F(KorvPairingInProgram, ThePairingsPrivateKeyIsNotReadableInTheSavedFile)
{
    const KorvAuthentication auth = pairingCredentials();
    // A line of the key's own text, as any form of storing it would hold it.
    const QString keyLine = QString::fromLatin1(auth.clientPrivateKey.toPem().split('\n').value(1));
    ASSERT_GE(keyLine.size(), 40);
    findController();
    run([&](Helper& helper) {
        ASSERT_NO_FATAL_FAILURE(chooseProcessor(helper, 7));
        helper.nextButton()->click();
        BrisadOneTimePasswordSelectionPage& password = *helper.oneTimePasswordPage();
        password.passwordEdit()->setFocus();
        QTest::keyClicks(password.passwordEdit(), QStringLiteral("123456"));
        helper.nextButton()->click();
        ASSERT_TRUE(runUntil([&] { return proxy.received().contains("123456"); }));
        proxy.send({{QStringLiteral("id"), 8},
                    {QStringLiteral("pairing_result"), Korv::pairingInfoToJson(KorvPairingInfo{"P-7", auth})}});
        ASSERT_TRUE(runUntil([&] { return helper.pageHistory().back().id == Helper::PairingFinishPage; }));
        // Three finishes, from the result page to the partner page, from there to the cards, and
        // from the cards out of the helper, which keeps the edits.
        helper.finishButton()->click();
        helper.finishButton()->click();
        helper.finishButton()->click();
    });
    // Proves that a pairing was stored at all. Otherwise a file without the key would be no
    // evidence of how it is kept.
    ASSERT_FALSE(Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId)->getPairingInfo().isEmpty());

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen());
    const QByteArray file = AppTest::contentsOf(m_savedFolder.file(QStringLiteral("Reopened.kvproj")));
    ASSERT_FALSE(file.isEmpty());
    // Searches the file as it lies on disk first and its unpacked members afterwards, because
    // compressed data would hide the key from a search of the raw bytes.
    EXPECT_FALSE(AppTest::holdsSecret(file, keyLine));
    int members = 0;
    EXPECT_EQ(AppTest::membersHolding(file, m_savedFolder.file(QStringLiteral("unpacked")), keyLine, members),
              QStringList());
    // Shows that the archive was really unpacked and several members were searched; an empty list
    // of finds would mean little if none had been opened.
    EXPECT_GT(members, 3);
    // Reopened, the project still holds the pairing whole.
    const auto stored = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getProcessorKey(), QByteArray("P-7"));
    // The protection must not cost any data: after reopening, the credentials have to equal those
    // of the pairing.
    KorvAuthentication read;
    ASSERT_TRUE(Korv::readAuthentication(stored->getPairingInfo(), read));
    EXPECT_TRUE(read == auth);
}

TEST_F(KorvPairingInProgram, AnotherTypeReturnsToThePartnerPageAndAnUnstartablePairingSaysSo)
{
    findController();
    const int steps = appStack().count();
    run([&](Helper& helper) {
        ASSERT_NO_FATAL_FAILURE(chooseProcessor(helper, 3));
        // This type cannot be paired here, so Next leads back to the partner page instead of on to
        // the password or the progress.
        helper.nextButton()->click();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::KorvPage);

        // A processor that needs no password, and a controller the node
        // table lost meanwhile: no secret may go to that address, so nothing
        // can be started.
        ASSERT_NO_FATAL_FAILURE(chooseProcessor(helper, 1));
        NodeController& nodes = engine->services().nodeController();
        // Gives the node table a time beyond its limit for silent nodes, so the controller counts
        // as lost at once and the test does not have to wait. The extra second keeps the check
        // clear of the exact limit.
        nodes.checkNodes(nodes.uptime() + NodeController::LostAfterMs + 1000);
        helper.nextButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::PairingFinishPage);
        EXPECT_EQ(finishText(helper), "Unable to connect - Error starting connection process");
        // A failure is finished only with the controller back online.
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        findController();
        // Announcing the controller again is enough to enable the button on the page that is
        // already open; no further step of the user is needed.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        helper.finishButton()->click();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::KorvPage);
    });
    // Neither the refused type nor the failed start may leave anything in the project.
    EXPECT_EQ(appStack().count(), steps);
}

// Run on a virtual display by the test below: the protocol cards, the scene
// mapping grid and the MQTT page, as the X server shows them, and where
// they lie.
TEST_F(ConfigureIntegrationsInProgram, GrabbedFromTheScreen)
{
    // The variable does two jobs: its presence says that this is the picture run, and its value is
    // the path prefix for everything written. In an ordinary run it is empty and the test is
    // skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_INTEGRATIONS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by IntegrationsPicture.TheCardsTheSceneMappingAndTheMqttPageAreDrawn";
    commit([] {
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> settings(Archive::getMod(0, 25));
        // Gives the cards and the grid something to show: an address, with which the output page
        // opens on the scene mapping, and a message in a scene's field.
        settings->setDeviceAddress(0x0A000001u);
        auto first = Archive::ObjectIterator<Scene>::begin();
        if (first.next())
            settings->setSceneMessage(std::int32_t(first.getObjectId()), QByteArray("LOBBY ON"));
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // Waits for the page to settle and be drawn, takes the whole screen, and adds one line with
    // the widget's global position and size. Each call writes one picture and one line, and the
    // reading test pairs them by order, so the calls must stay in step with its list of names.
    auto shoot = [&](QWidget* widget, const QString& name) {
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + name));
        ASSERT_TRUE(widget->isVisible());
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    };
    run([&](Helper& helper) {
        clickCard(*helper.protocolsPage()->button(IntegrationMetaData::EthernetOutput));
        shoot(helper.protocolsPage(), QStringLiteral("cards.png"));
        helper.openProtocol(IntegrationMetaData::EthernetOutput);
        shoot(helper.ethernetOutputPage()->sceneMappingWidget(), QStringLiteral("mapping.png"));
        // Back to the cards with no edits made on the page, so no question interrupts the way to
        // the next one.
        helper.cancelButton()->click();
        helper.openProtocol(IntegrationMetaData::MqttIntegration);
        MqttIntegrationSettingsEditorWidget& fields = *helper.mqttPage()->editorWidget();
        fields.brokerField()->setFocus();
        QTest::keyClicks(fields.brokerField(), QStringLiteral("broker.example"));
        QTest::mouseClick(fields.sslSwitch(), Qt::LeftButton);
        shoot(helper.mqttPage(), QStringLiteral("mqtt.png"));
    });
}

TEST(IntegrationsPicture, TheCardsTheSceneMappingAndTheMqttPageAreDrawn)
{
    // The picture run starts this same test program with the variable set. Skipping here keeps the
    // child from starting a picture run of its own.
    if (!qEnvironmentVariable("KIVORRA_TEST_INTEGRATIONS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("integrations-"));
    // Runs the named test in a process of its own on the virtual display, because the platform a
    // Qt program draws on is fixed when its application starts. The name has to be changed along
    // with the test above.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_INTEGRATIONS_PICTURE"), prefix,
                                            QStringLiteral("ConfigureIntegrationsInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One place for each picture. The count is asserted before the loop, which indexes this list
    // without any further check.
    ASSERT_EQ(places.size(), 3u);
    int index = 0;
    // The same order in which the pictures were taken, since the lines in the list of places carry
    // no names.
    for (const QString& name : {QStringLiteral("cards.png"), QStringLiteral("mapping.png"), QStringLiteral("mqtt.png")}) {
        const QImage picture(prefix + name);
        ASSERT_FALSE(picture.isNull());
        // Cut to the picture's bounds, so that a widget reaching past the screen does not lead to
        // reading pixels outside the image.
        const QRect area = places[index++].intersected(picture.rect());
        EXPECT_GT(area.height(), 40);
        // Cards, texts and fields: many colours, not a blank area.
        EXPECT_GT(TestSupport::colourCount(picture, area), 8) << name.toStdString();
    }
}

// Run on a virtual display by the test below: the partner page with its two
// cards, the processor list the loopback proxy reports and the pairing
// progress, as the X server shows them, and where they lie.
TEST_F(KorvPairingInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_KORV_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by IntegrationsPicture.ThePartnerPagesAreDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The processor list can be filled only with the controller found and the connection pointed
    // at the loopback proxy.
    findController();
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    auto shoot = [&](QWidget* widget, const QString& name) {
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + name));
        ASSERT_TRUE(widget->isVisible());
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    };
    run([&](Helper& helper) {
        ConfigureKorvIntegrationPage& page = openKorvPage(helper);
        shoot(&page, QStringLiteral("korv.png"));
        // Type 1 needs no password, so Next leads straight to the progress page that the third
        // picture shows.
        ASSERT_NO_FATAL_FAILURE(chooseProcessor(helper, 1));
        shoot(helper.processorSelectionPage()->list(), QStringLiteral("list.png"));
        helper.nextButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::PairingProgressPage);
        proxy.send(stateLine("confirm_phys_access"));
        // The picture is taken only after the page has reached this step, otherwise it might still
        // show the one before.
        ASSERT_TRUE(runUntil([&] { return helper.pairingProgressPage()->step() == 2; }));
        shoot(helper.pairingProgressPage(), QStringLiteral("progress.png"));
    });
}

TEST(IntegrationsPicture, ThePartnerPagesAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_KORV_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("korv-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_KORV_PICTURE"), prefix,
                                            QStringLiteral("KorvPairingInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // Three shots were taken above, in the order of the names in the loop below.
    ASSERT_EQ(places.size(), 3u);
    int index = 0;
    for (const QString& name : {QStringLiteral("korv.png"), QStringLiteral("list.png"), QStringLiteral("progress.png")}) {
        const QImage picture(prefix + name);
        ASSERT_FALSE(picture.isNull());
        const QRect area = places[index++].intersected(picture.rect());
        EXPECT_GT(area.height(), 30) << name.toStdString();
        // Cards, texts, the pairing image and the bar: many colours.
        EXPECT_GT(TestSupport::colourCount(picture, area), 8) << name.toStdString();
    }
}

// "Refresh KORV configuration": the partner's integration report is typed
// into the path field, its errors listed live, and the file followed on
// disk, also through an editor's atomic replace.
class KorvReportInProgram : public KorvIntegrationInProgram
{
protected:
    // As a developer runs the program ("-d").
    void SetUp() override
    {
        // Set before the base class's SetUp(), which creates the engine with these options;
        // setting it later would have no effect on an engine already running. The assertion
        // afterwards confirms that the mode arrived.
        fixture.options.developerMode = true;
        KorvIntegrationInProgram::SetUp();
        ASSERT_TRUE(engine->services().developerMode());
    }
    QString reportPath() const { return folder.file(QStringLiteral("report.csv")); }
    // An area and a zone below it.
    static QByteArray validReport()
    {
        // Two sections with headers of their own, separated by a blank line. The bytes E2 80 8E
        // are U+200E, an invisible left-to-right mark behind the backslash that joins the area and
        // the zone. The literal is split after them because the "D" of "Downlights" is a hex digit
        // and would be drawn into the escape.
        return "Area Name,href\r\nHall,/area/1\r\n\r\nZone,href\r\nHall\\\xE2\x80\x8E" "Downlights,/zone/2\r\n";
    }
    // An area without its href (record 1) and a zone without its name
    // (record 4).
    static QByteArray twoErrors() { return "Area Name,href\nHall,\n\nZone,href\n,/zone/2\n"; }
    // Keeps the same file and replaces its content, so a watch on the file itself notices it. The
    // file is closed, and its bytes written out, when the function returns.
    void writeInPlace(const QByteArray& bytes) const
    {
        QFile file(reportPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // As editors save: a new file renamed over the old one.
    void replaceAtomically(const QByteArray& bytes) const
    {
        // QSaveFile writes to a temporary file, and commit() renames that over the report. The
        // path then leads to a different file, so a watch that was tied to the old one has to be
        // set up anew.
        QSaveFile file(reportPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        ASSERT_TRUE(file.commit());
    }
    static KorvImportIntegrationReportPage& openReportPage(Helper& helper)
    {
        // May be called from the cards or from the partner page, so a test can open the report
        // page repeatedly within one visit.
        if (helper.pageHistory().back().id != Helper::KorvPage)
            openKorvPage(helper);
        QTest::mouseClick(helper.korvPage()->importButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.pageHistory().back().id, Helper::ReportPage);
        return *helper.reportPage();
    }
    static QStringList errorRows(const KorvImportIntegrationReportPage& page)
    {
        QStringList rows;
        // The errors are the children of one summary item. They can be read while the item is
        // collapsed, so no test has to open it first.
        QTreeWidgetItem* summary = page.preview()->summary();
        for (int i = 0; i < summary->childCount(); ++i)
            rows.append(summary->child(i)->text(0));
        return rows;
    }
    static QString rememberedPath()
    {
        // Read from the settings and not from the page, so a test can tell the remembered path
        // from the one in the field.
        return VersionedSettings::instance().value(QString::fromLatin1(KorvImportIntegrationReportPage::settingsKey)).toString();
    }

    TestSupport::TempDir folder;
};

TEST_F(KorvReportInProgram, ATypedReportListsItsErrorsAndFinishFollowsTheFileOnDisk)
{
    writeInPlace(twoErrors());
    run([&](Helper& helper) {
        KorvImportIntegrationReportPage& page = openReportPage(helper);
        ASSERT_TRUE(page.isVisible());
        EXPECT_EQ(page.pathWidget()->caption(), "Select a report");
        EXPECT_EQ(page.pathWidget()->nameFilters(), QStringList{"CSV document (*.csv)"});
        EXPECT_TRUE(helper.finishButton()->isVisible());
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        KorvIntegrationReportPreviewWidget& preview = *page.preview();
        EXPECT_FALSE(preview.list()->isVisible());

        QLineEdit* field = page.pathWidget()->lineEdit();
        field->setFocus();
        // Typed key by key, so the page sees many incomplete paths before the real one. The result
        // has to be there right after the last key, without Return or any other confirmation.
        QTest::keyClicks(field, reportPath());
        ASSERT_EQ(preview.filePath(), reportPath());
        EXPECT_TRUE(preview.list()->isVisible());
        EXPECT_EQ(preview.summary()->text(0), "Encountered 2 error(s) when parsing the report");
        // Rows and columns count from 0, and blank lines count as rows. Row 1 is "Hall," with its
        // second column empty; row 4 is ",/zone/2" with its first column empty.
        EXPECT_EQ(errorRows(page), (QStringList{"A valid href is required for the object. row: 1 col: 1",
                                                "A valid name/path is required for the object. row: 4 col: 0"}));
        EXPECT_FALSE(preview.summary()->isExpanded());
        EXPECT_FALSE(page.isComplete());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // A language change writes the summary again; a style change of the
        // helper loads its icon again.
        preview.summary()->setText(0, QString());
        QEvent language(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&preview, &language);
        EXPECT_EQ(preview.summary()->text(0), "Encountered 2 error(s) when parsing the report");
        preview.summary()->setIcon(0, QIcon());
        QEvent style(QEvent::StyleChange);
        QCoreApplication::sendEvent(&helper, &style);
        EXPECT_FALSE(preview.summary()->icon(0).isNull());

        // Created after the broken report was parsed, so it counts a single change: from
        // incomplete to complete.
        QSignalSpy validity(&page, &HelperPage::validityChanged);
        replaceAtomically(validReport());
        ASSERT_TRUE(runUntil([&] { return page.isComplete(); }));
        EXPECT_EQ(validity.count(), 1);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_FALSE(preview.list()->isVisible());
        EXPECT_EQ(page.configuration().size(), 2u);
        // The replaced file is still watched.
        writeInPlace(twoErrors());
        // Waits for the flag and for the rows, so the checks below do not run while the page is
        // halfway through a new parse.
        ASSERT_TRUE(runUntil([&] { return !page.isComplete() && errorRows(page).size() == 2; }));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        writeInPlace(validReport());
        ASSERT_TRUE(runUntil([&] { return helper.finishButton()->isEnabled(); }));

        // Finish goes back to the partner page and remembers the report.
        helper.finishButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::KorvPage);
        EXPECT_EQ(rememberedPath(), reportPath());

        // Cancel forgets the path on the page, not the remembered one.
        KorvImportIntegrationReportPage& again = openReportPage(helper);
        EXPECT_EQ(again.path(), reportPath());
        EXPECT_TRUE(again.isComplete());
        helper.cancelButton()->click();
        ASSERT_EQ(helper.pageHistory().back().id, Helper::KorvPage);
        EXPECT_TRUE(again.path().isEmpty());
        EXPECT_FALSE(again.isComplete());
        EXPECT_EQ(rememberedPath(), reportPath());

        // Shown again, the remembered path is filled in and parsed: the
        // file is gone now, which is one row without record or column.
        ASSERT_TRUE(QFile::remove(reportPath()));
        openReportPage(helper);
        EXPECT_EQ(again.path(), reportPath());
        const QStringList rows = errorRows(again);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].startsWith("Failed to open report. Error: ")) << rows[0].toStdString();
        EXPECT_FALSE(rows[0].contains("row:"));
        EXPECT_FALSE(rows[0].contains("col:"));
        EXPECT_EQ(again.preview()->summary()->text(0), "Encountered 1 error(s) when parsing the report");
        EXPECT_FALSE(helper.finishButton()->isEnabled());

        // Written again, the folder's watch finds it.
        writeInPlace(validReport());
        ASSERT_TRUE(runUntil([&] { return again.isComplete(); }));
        helper.cancelButton()->click();
    });
}

TEST_F(KorvReportInProgram, HostileFilesKeepThePageResponsive)
{
    run([&](Helper& helper) {
        KorvImportIntegrationReportPage& page = openReportPage(helper);
        // Each of these zones lacks its name and gives one error, 50000 in all, far more than the
        // list is meant to show.
        QByteArray rows = "Zone,href\n";
        for (int i = 0; i < 50000; ++i)
            rows += ",/zone/" + QByteArray::number(i) + "\n";
        QByteArray binary;
        // 131 is odd, so the sequence runs through all 256 byte values before it repeats, zero
        // bytes and invalid UTF-8 included. The data is the same in every run, which keeps a
        // failure repeatable.
        for (int i = 0; i < 300000; ++i)
            binary.append(char((i * 131 + 7) % 256));
        // Each entry holds a file's bytes and the number of error rows expected, with -1 where the
        // number is left open. The last one allows for the listed errors and one closing row that
        // sums up the rest.
        const std::vector<std::pair<QByteArray, int>> files{
            {binary, -1},
            {"Area,href\n\"unterminated,/area/1\n" + QByteArray(10000, 'x'), 2},
            {"Area,href\n" + QByteArray(2 * 1024 * 1024, 'a'), 2},
            {rows, int(ReportParser::maximumListedErrors) + 1},
        };
        int index = 0;
        for (const auto& [bytes, rowCount] : files) {
            // Every case gets a file of its own, so that setPath() is given a new path each time
            // and no result is left over from the case before.
            const QString path = folder.file(QStringLiteral("hostile%1.csv").arg(index++));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            page.setPath(path);
            // Random bytes may or may not form a report; the rest are broken.
            if (rowCount >= 0) {
                EXPECT_FALSE(page.isComplete()) << index;
                EXPECT_EQ(errorRows(page).size(), rowCount) << index;
            }
            // The window still answers.
            QTest::keyClick(page.pathWidget()->lineEdit(), Qt::Key_End);
            QCoreApplication::processEvents();
        }
        // Both texts belong to the last file. The summary counts all 50000 errors, while the list
        // stops after 1000 and its closing row names the other 49000.
        EXPECT_EQ(page.preview()->summary()->text(0), "Encountered 50000 error(s) when parsing the report");
        EXPECT_EQ(errorRows(page).back(), "49000 more error(s) not listed");
        helper.cancelButton()->click();
    });
}

// Run on a virtual display by the test below: the report page with its
// opened error list, as the X server shows it, and where it lies.
TEST_F(KorvReportInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_KORV_REPORT_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by IntegrationsPicture.TheReportPageWithItsErrorsIsDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The broken report is the one worth drawing, because its two errors give the list something
    // to show.
    writeInPlace(twoErrors());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    run([&](Helper& helper) {
        KorvImportIntegrationReportPage& page = openReportPage(helper);
        page.setPath(reportPath());
        // The summary starts collapsed, so its rows have to be opened before the picture is taken.
        page.preview()->summary()->setExpanded(true);
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("report.png")));
        // Both places are taken from one picture, the page first and the list second; the reading
        // test relies on this order.
        for (QWidget* widget : {static_cast<QWidget*>(&page), static_cast<QWidget*>(page.preview()->list())}) {
            ASSERT_TRUE(widget->isVisible());
            const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        }
    });
}

TEST(IntegrationsPicture, TheReportPageWithItsErrorsIsDrawn)
{
    // Set only in the child process that draws the page, where this test must not start another
    // one.
    if (!qEnvironmentVariable("KIVORRA_TEST_KORV_REPORT_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("report-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_KORV_REPORT_PICTURE"), prefix,
                                            QStringLiteral("KorvReportInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // Two places for one picture: the whole page and the error list inside it.
    ASSERT_EQ(places.size(), 2u);
    const QImage picture(prefix + QStringLiteral("report.png"));
    ASSERT_FALSE(picture.isNull());
    const QRect page = places[0].intersected(picture.rect());
    const QRect list = places[1].intersected(picture.rect());
    EXPECT_GT(page.height(), 100);
    // A collapsed or empty list would be lower than this, so the height already tells whether the
    // rows were opened.
    EXPECT_GT(list.height(), 40);
    // Header, field, icon and error texts: many colours on the page.
    EXPECT_GT(TestSupport::colourCount(picture, page), 8);
    // The opened list draws its rows' text, not an empty area.
    EXPECT_GT(TestSupport::colourCount(picture, list), 4);
}

} // namespace ConfigureIntegrationsInProgramTestFile
