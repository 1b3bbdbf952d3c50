// The number, address, host and port fields of the network and integration
// helpers in the running application, one table: each field is opened where
// the user meets it (the MQTT, Simple Ethernet API and Ethernet Output pages
// of "Configure Integration...", the output settings, a KiNET supply's card
// and the Art-Net and sACN pages of "Configure outputs"), and an out-of-range, a malformed and a
// valid text are typed into it after Ctrl+A, then the user clicks elsewhere.
// What the field shows, the reason it gives at the field (its tool tip) and
// what the helper's model or the project holds afterwards are checked:
// nothing is stored until it is valid, and a refused text is never silently
// another value. A second table pastes bad texts into the line edits.

#include "appengine/app/vesko_project_initialiser.h"
#include "application/activated_project.h"
#include "application/helper_from_card.h"
#include "application/input_field_table.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"
#include "helpers/configure_integrations/configure_integrations_helper.h"
#include "helpers/configure_integrations/configure_mqtt_integration_page.h"
#include "helpers/configure_integrations/configure_simple_ethernet_api_page.h"
#include "helpers/configure_integrations/ethernet_output_integration_device_editor_widget.h"
#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"
#include "helpers/configure_outputs/configure_output_properties_helper_page.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/configure_outputs_property_widget.h"
#include "helpers/configure_outputs/create_art_net_universe_helper_page.h"
#include "helpers/configure_outputs/create_sacn_universe_helper_page.h"
#include "helpers/configure_outputs/kinet_outputs_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/helper_launch_actions.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/output/kinet_power_supply.h"
#include "models/integration_meta_data.h"
#include "models/kinet_power_supply_model.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/mqtt_integration_settings_editor.h"
#include "style/object_view_widget.h"
#include "style/switch_control.h"
#include "style/universe_range_edit.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "support/wait_until.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace InputFieldsInNetworkHelpersTestFile {

using AppTest::InputFieldTable::Place;
using AppTest::InputFieldTable::Typing;

class InputFieldsInNetworkHelpers;
using Row = AppTest::InputFieldTable::Row<InputFieldsInNetworkHelpers>;

// The settings the Simple Ethernet API page opens on: feedback on, so its
// destination shows, to 192.168.1.20:5000, listening on 4000.
constexpr std::uint32_t StoredFeedbackAddress = 0xC0A80114u;
constexpr std::uint16_t StoredFeedbackPort = 5000;
constexpr std::uint16_t StoredListenPort = 4000;
// The project's one KiNET power supply, at 10.1.1.5.
constexpr Archive::ObjectId KinetSupplyId = 1;
constexpr std::uint32_t StoredKinetAddress = 0x0A010105u;

class InputFieldsInNetworkHelpers : public AppTest::ActivatedProject
{
public:
    using Outputs = ConfigureOutputsPropertyModel;

    // ---- Configure Integration: MQTT

    void mqttBroker(const std::function<void(Place&)>& typing)
    {
        onMqttPage([&](MqttIntegrationSettingsEditorWidget& fields, MqttIntegrationSettingsEditor& editor) {
            Place place{fields.brokerField(), fields.portField(), [&] { return fields.brokerField()->text(); },
                        [&] { return editor.value(BrokerProperty).toString(); }};
            typing(place);
        });
    }

    void mqttPort(const std::function<void(Place&)>& typing)
    {
        onMqttPage([&](MqttIntegrationSettingsEditorWidget& fields, MqttIntegrationSettingsEditor& editor) {
            Place place{fields.portField(), fields.brokerField(), [&] { return fields.portField()->text(); },
                        [&] { return editor.value(PortProperty).toString(); }};
            typing(place);
        });
    }

    void mqttTopicRoot(const std::function<void(Place&)>& typing)
    {
        onMqttPage([&](MqttIntegrationSettingsEditorWidget& fields, MqttIntegrationSettingsEditor& editor) {
            Place place{fields.topicRootField(), fields.brokerField(), [&] { return fields.topicRootField()->text(); },
                        [&] { return editor.value(TopicRootProperty).toString(); }};
            typing(place);
        });
    }

    // The field's text as the MQTT settings hold it once Commit is clicked;
    // "(Commit off)" when Commit cannot be clicked.
    void mqttBrokerAndCommit(const std::function<void(Place&)>& typing)
    {
        onMqttPageCommitted(typing, [](MqttIntegrationSettingsEditorWidget& fields) {
            return Place{
                fields.brokerField(), fields.portField(), [&fields] { return fields.brokerField()->text(); }, {}};
        });
    }
    void mqttTopicRootAndCommit(const std::function<void(Place&)>& typing)
    {
        onMqttPageCommitted(typing, [](MqttIntegrationSettingsEditorWidget& fields) {
            return Place{
                fields.topicRootField(), fields.portField(), [&fields] { return fields.topicRootField()->text(); }, {}};
        });
    }

    // ---- Configure Integration: Simple Ethernet API (stored on Commit)

    void apiListenPort(const std::function<void(Place&)>& typing)
    {
        onApiPage(typing, [](ConfigureSimpleEthernetApiPage& page) {
            return Place{
                page.listenPortBox(), page.feedbackPortBox(), [&page] { return page.listenPortBox()->text(); }, {}};
        });
    }

    void apiFeedbackAddress(const std::function<void(Place&)>& typing)
    {
        onApiPage(typing, [](ConfigureSimpleEthernetApiPage& page) {
            return Place{page.feedbackAddressEdit(),
                         page.feedbackPortBox(),
                         [&page] { return page.feedbackAddressEdit()->text(); },
                         {}};
        });
    }

    void apiFeedbackPort(const std::function<void(Place&)>& typing)
    {
        onApiPage(typing, [](ConfigureSimpleEthernetApiPage& page) {
            return Place{
                page.feedbackPortBox(), page.listenPortBox(), [&page] { return page.feedbackPortBox()->text(); }, {}};
        });
    }

    // ---- Configure Integration: Ethernet Output device

    void outputDeviceAddress(const std::function<void(Place&)>& typing)
    {
        onOutputDevice([&](EthernetOutputIntegrationDeviceEditorWidget& device) {
            Place place{device.addressField(), device.portField(), [&] { return device.addressField()->text(); },
                        [] { return QHostAddress(outputSettings()->getDeviceAddress()).toString(); }};
            typing(place);
        });
    }

    void outputDevicePort(const std::function<void(Place&)>& typing)
    {
        onOutputDevice([&](EthernetOutputIntegrationDeviceEditorWidget& device) {
            Place place{device.portField(), device.addressField(), [&] { return device.portField()->text(); },
                        [] { return QString::number(outputSettings()->getDevicePort()); }};
            typing(place);
        });
    }

    // ---- Configure outputs: the sACN settings' alternate address

    void alternateAddress(const std::function<void(Place&)>& typing)
    {
        onAlternateAddress([&](ConfigureOutputsPropertyWidget& widget) {
            IPAddressEdit* address = addressEdits(widget).value(AddressRow);
            ASSERT_NE(address, nullptr);
            Place place{address, widget.vlanTag(), [address] { return address->text(); },
                        [this] { return heldAddress(Outputs::IpAddress); }};
            typing(place);
        });
    }

    void vlanTag(const std::function<void(Place&)>& typing)
    {
        onAlternateAddress([&](ConfigureOutputsPropertyWidget& widget) {
            IPAddressEdit* address = addressEdits(widget).value(AddressRow);
            ASSERT_NE(address, nullptr);
            Place place{widget.vlanTag(), address, [&widget] { return widget.vlanTag()->text(); },
                        [this] { return outputsModel().value(Outputs::VlanTag).toString(); }};
            typing(place);
        });
    }

    // ---- Configure outputs: the universes to add

    void artNetRange(const std::function<void(Place&)>& typing)
    {
        onCreateArtNet([&](CreateArtNetUniverseHelperPage& page) {
            Place place{page.rangeEdit(), page.netBox(), [&page] { return page.rangeEdit()->text(); },
                        [&page] { return pending(page); }};
            typing(place);
        });
    }

    void artNetNet(const std::function<void(Place&)>& typing)
    {
        onCreateArtNet([&](CreateArtNetUniverseHelperPage& page) {
            Place place{page.netBox(), page.universeBox(), [&page] { return page.netBox()->text(); },
                        [&page] { return pending(page); }};
            typing(place);
        });
    }

    void artNetUniverse(const std::function<void(Place&)>& typing)
    {
        onCreateArtNet([&](CreateArtNetUniverseHelperPage& page) {
            Place place{page.universeBox(), page.netBox(), [&page] { return page.universeBox()->text(); },
                        [&page] { return pending(page); }};
            typing(place);
        });
    }

    void sacnRange(const std::function<void(Place&)>& typing)
    {
        runOutputs([&](ConfigureOutputsHelper& helper) {
            choose(helper, OutputProtocol::Sacn);
            helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
            CreateSacnUniverseHelperPage& page = *helper.createSacnPage();
            ASSERT_EQ(helper.getCurrentPage(), &page);
            // The page has no other field: the click goes to its title.
            Place place{page.rangeEdit(), &page, [&page] { return page.rangeEdit()->text(); },
                        [&page] { return pending(page); }};
            typing(place);
        });
    }

    // ---- Configure outputs: a KiNET power supply's address, edited on its
    // card (stored on Commit)

    void kinetAddress(const std::function<void(Place&)>& typing)
    {
        // Each typing starts from the stored address: one taken before is
        // undone, unless the edits are kept.
        if (!m_keepEdits) {
            Archive::EditContext transaction(open->db());
            auto supply = Archive::editObject<KinetPowerSupply>(KinetSupplyId, open->db());
            ASSERT_TRUE(supply);
            supply->setIpAddress(StoredKinetAddress);
            transaction.commit();
        }
        settle();
        // An address the command refuses at Commit is also said in a message,
        // answered here so that the typing goes on.
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, &answerer, [] {
            if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                message->close();
        });
        answerer.start(10);
        runOutputs([&](ConfigureOutputsHelper& helper) {
            choose(helper, OutputProtocol::Kinet);
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.kinetPage()));
            QAbstractItemView& view = *helper.kinetPage()->objectView()->view();
            const QPersistentModelIndex card = view.model()->index(0, KinetPowerSupplyModel::IpAddressColumn);
            ASSERT_TRUE(card.isValid());
            // A click selects the card, a second one opens its address.
            const QPoint middle = view.visualRect(card).center();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, middle);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, middle);
            ASSERT_TRUE(
                TestSupport::waitUntil([&] { return view.findChild<IPAddressEdit*>(QStringLiteral("kinetAddressEditor")); }, 5000));
            QPointer<IPAddressEdit> editor = view.findChild<IPAddressEdit*>(QStringLiteral("kinetAddressEditor"));
            // The click on Commit closes the editor: the card then shows the
            // address.
            Place place{editor,
                        helper.finishButton(),
                        [editor, card] { return editor ? editor->text() : card.data().toString(); },
                        {}};
            typing(place);
            settle();
            const auto supply = Archive::findObject<KinetPowerSupply>(KinetSupplyId);
            m_afterClose = supply ? QHostAddress(supply->getIpAddress()).toString() : QStringLiteral("(no supply)");
        });
    }

    // What the owner holds after the helper closed, for helpers that store
    // only then.
    QString m_afterClose;
    // The helpers finish with what their pages committed, rather than being
    // cancelled.
    bool m_keepEdits = false;

protected:
    // The MQTT settings editor's properties, in the order its page shows them.
    static constexpr unsigned BrokerProperty = 0;
    static constexpr unsigned PortProperty = 1;
    static constexpr unsigned TopicRootProperty = 6;
    // The rows of the alternate address form: its first address edit.
    static constexpr int AddressRow = 0;

    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override
    {
        addNewProjectContent();
        Archive::EditContext transaction(open->db());
        auto api = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId, open->db());
        ASSERT_TRUE(api);
        api->sendFeedback = true;
        api->feedbackAddress = StoredFeedbackAddress;
        api->feedbackPort = StoredFeedbackPort;
        api->listenPort = StoredListenPort;
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setUserNumber(1);
        supply->setPortCount(2);
        supply->setTypeName(QStringLiteral("PDS-150e"));
        supply->setIpAddress(StoredKinetAddress);
        Archive::ObjectId supplyId = KinetSupplyId;
        Archive::addObject(KinetPowerSupply::_getArrayId(), supplyId, Archive::PointerBase(supply), open->db());
        transaction.commit();
    }

    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    template <class Helper>
    static Helper* shown()
    {
        return AppTest::shownHelper<Helper>();
    }
    // Answers the next message overlay with the button of that text.
    static void answerNextMessage(const QString& button) { AppTest::answerNextMessage(button); }
    // Runs the helper of the launch action while it is shown modally; what
    // is still open afterwards is cancelled and its edits discarded.
    template <typename Helper>
    void runHelper(int launchAction, const std::function<void(Helper&)>& steps)
    {
        QAction* action = engine->helperLaunchActions().action(launchAction);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            Helper* helper = shown<Helper>();
            ASSERT_NE(helper, nullptr);
            ran = true;
            helper->activateWindow();
            steps(*helper);
            QToolTip::hideText();
            // Kept: what the pages committed is stored as the helper finishes.
            for (int tries = 0; m_keepEdits && tries < 4 && shown<Helper>() && helper->finishButton()->isEnabled();
                 ++tries) {
                // A page that cannot be finished says why in a notice.
                answerNextMessage(QStringLiteral("Ok"));
                helper->finishButton()->click();
                settle();
            }
            // A settings page's cancel returns to the page before it first.
            for (int tries = 0; tries < 4 && shown<Helper>(); ++tries) {
                answerNextMessage(QStringLiteral("Discard"));
                helper->reject();
            }
        });
        action->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shown<Helper>(), nullptr);
        settle();
    }
    void runIntegrations(const std::function<void(ConfigureIntegrationsHelper&)>& steps)
    {
        runHelper<ConfigureIntegrationsHelper>(ConfigureIntegrationsAction, steps);
    }
    void runOutputs(const std::function<void(ConfigureOutputsHelper&)>& steps)
    {
        runHelper<ConfigureOutputsHelper>(ConfigureOutputsAction, steps);
    }

    void
    onMqttPage(const std::function<void(MqttIntegrationSettingsEditorWidget&, MqttIntegrationSettingsEditor&)>& work)
    {
        runIntegrations([&](ConfigureIntegrationsHelper& helper) {
            helper.openProtocol(IntegrationMetaData::MqttIntegration);
            ASSERT_EQ(helper.pageHistory().back().id, ConfigureIntegrationsHelper::MqttPage);
            ConfigureMqttIntegrationPage& page = *helper.mqttPage();
            work(*page.editorWidget(), *page.editor());
        });
    }

    void onMqttPageCommitted(const std::function<void(Place&)>& typing,
                             const std::function<Place(MqttIntegrationSettingsEditorWidget&)>& field)
    {
        runIntegrations([&](ConfigureIntegrationsHelper& helper) {
            helper.openProtocol(IntegrationMetaData::MqttIntegration);
            ASSERT_EQ(helper.pageHistory().back().id, ConfigureIntegrationsHelper::MqttPage);
            MqttIntegrationSettingsEditorWidget& fields = *helper.mqttPage()->editorWidget();
            Place place = field(fields);
            typing(place);
            if (!helper.finishButton()->isEnabled()) {
                m_afterClose = QStringLiteral("(Commit off)");
                return;
            }
            helper.finishButton()->click();
            settle();
            const auto mqtt = Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
            m_afterClose = place.typedInto == fields.brokerField() ? mqtt->getBrokerAddress() : mqtt->getTopicRoot();
        });
    }

    void onApiPage(const std::function<void(Place&)>& typing,
                   const std::function<Place(ConfigureSimpleEthernetApiPage&)>& field)
    {
        runIntegrations([&](ConfigureIntegrationsHelper& helper) {
            helper.openProtocol(IntegrationMetaData::SimpleEthernetApi);
            ASSERT_EQ(helper.pageHistory().back().id, ConfigureIntegrationsHelper::SimpleEthernetApiPage);
            ConfigureSimpleEthernetApiPage& page = *helper.simpleEthernetApiPage();
            ASSERT_TRUE(page.feedbackGroup()->isVisible());
            Place place = field(page);
            typing(place);
            // Commit: what the page takes is stored, and the helper goes back
            // to the cards.
            helper.finishButton()->click();
            settle();
            m_afterClose = storedApiValue(place.typedInto, page);
        });
    }
    static QString storedApiValue(const QWidget* field, const ConfigureSimpleEthernetApiPage& page)
    {
        const auto api = Archive::findObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
        if (field == page.listenPortBox())
            return QString::number(api->listenPort);
        if (field == page.feedbackPortBox())
            return QString::number(api->feedbackPort);
        return QHostAddress(std::uint32_t(api->feedbackAddress)).toString();
    }

    void onOutputDevice(const std::function<void(EthernetOutputIntegrationDeviceEditorWidget&)>& work)
    {
        runIntegrations([&](ConfigureIntegrationsHelper& helper) {
            helper.openProtocol(IntegrationMetaData::EthernetOutput);
            ASSERT_EQ(helper.pageHistory().back().id, ConfigureIntegrationsHelper::EthernetOutputPage);
            ConfigureEthernetOutputIntegrationPage& page = *helper.ethernetOutputPage();
            // No device address yet: the page opens on the device. Once one
            // is kept, on the mapping, and the user turns to the device.
            if (m_keepEdits && page.stack()->currentWidget() != page.deviceWidget()) {
                VeskoSegmentedControl& segments = *page.segments();
                const QPoint device(segments.width() * 3 / 4, segments.height() / 2);
                QTest::mouseClick(&segments, Qt::LeftButton, {}, device);
                settle();
            }
            ASSERT_EQ(page.stack()->currentWidget(), page.deviceWidget());
            work(*page.deviceWidget());
        });
    }
    static Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> outputSettings()
    {
        return Archive::findObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId);
    }

    static void choose(ConfigureOutputsHelper& helper, OutputProtocol protocol)
    {
        QAbstractButton* card = helper.protocolPage()->itemWidget(int(protocol));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
    }
    void onAlternateAddress(const std::function<void(ConfigureOutputsPropertyWidget&)>& work)
    {
        runOutputs([&](ConfigureOutputsHelper& helper) {
            choose(helper, OutputProtocol::Sacn);
            helper.sacnPage()->objectView()->action(ObjectViewWidget::SettingsAction)->trigger();
            ASSERT_EQ(helper.getCurrentPage(), helper.propertiesPage());
            ConfigureOutputsPropertyWidget& widget = *helper.propertiesPage()->propertyWidget();
            // Switched on, unless an earlier address was kept with it on.
            if (!widget.alternateIpSwitch()->isChecked())
                QTest::mouseClick(widget.alternateIpSwitch(), Qt::LeftButton);
            settle();
            ASSERT_TRUE(widget.alternateIpRows()->isVisible());
            work(widget);
        });
    }
    static QList<IPAddressEdit*> addressEdits(const ConfigureOutputsPropertyWidget& widget)
    {
        return widget.ipConfiguration()->findChildren<IPAddressEdit*>();
    }
    ConfigureOutputsPropertyModel& outputsModel() { return engine->configureOutputsPropertyModel(); }
    QString heldAddress(unsigned property) { return outputsModel().value(property).value<QHostAddress>().toString(); }

    void onCreateArtNet(const std::function<void(CreateArtNetUniverseHelperPage&)>& work)
    {
        runOutputs([&](ConfigureOutputsHelper& helper) {
            choose(helper, OutputProtocol::ArtNet);
            helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
            CreateArtNetUniverseHelperPage& page = *helper.createArtNetPage();
            ASSERT_EQ(helper.getCurrentPage(), &page);
            work(page);
        });
    }
    // The universes the page would add, as their stored numbers.
    static QString pending(const CreateUniverseHelperPage& page)
    {
        QStringList numbers;
        for (const Universe::Address& address : page.pendingAddresses())
            numbers << QString::number(address.number);
        return numbers.isEmpty() ? QStringLiteral("none") : numbers.join(QLatin1Char(','));
    }

    static constexpr int ConfigureOutputsAction = HelperLaunchActions::ConfigureOutputs;
    static constexpr int ConfigureIntegrationsAction = HelperLaunchActions::ConfigureIntegrations;
};

const std::vector<Row>& rows()
{
    using F = InputFieldsInNetworkHelpers;
    static const std::vector<Row> table = {
        {"Configure Integration, MQTT",
         "broker address (QLineEdit, host rule)",
         &F::mqttBroker,
         {{"my broker", "my broker", "A broker is a host name or an IPv4 address without blanks", ""},
          {"300.1.1.1", "300.1.1.1", "A broker is a host name or an IPv4 address", ""},
          {"-bad-", "-bad-", "A broker is a host name or an IPv4 address", ""},
          // A host on the local network, known by one label.
          {"mybroker", "mybroker", "", "mybroker"},
          {"broker.local", "broker.local", "", "broker.local"}}},
        {"Configure Integration, MQTT",
         "broker port (QSpinBox 1..65535)",
         &F::mqttPort,
         {{"70000", "70000", "70000 is more than 65535, the largest this field takes.", "1883"},
          {"0", "0", "0 is less than 1, the smallest this field takes", "1883"},
          // Not 18: the field holds what was typed, and the settings what
          // they held before the typing.
          {"18x", "18x", "\u201cx\u201d cannot be typed here", "1883"},
          {"8883", "8883", "", "8883"}}},
        // The editor takes each text the rule takes as it is typed; while the
        // field shows a refused one, Commit stays off (see the paste table).
        {"Configure Integration, MQTT",
         "topic root (QLineEdit, topic rule)",
         &F::mqttTopicRoot,
         {{"/hall", "/hall", "A topic root is one level of plain letters and digits", ""},
          {"#", "#", "A topic root is one level of plain letters and digits", ""},
          // "ha" is a root of its own: not kept on the way to a refused one.
          {"ha ll", "ha ll", "A topic root is one level of plain letters and digits", ""},
          {"hall", "hall", "", "hall"}}},
        {"Configure Integration, Simple Ethernet API",
         "UDP port to listen on (QSpinBox 1024..65535)",
         &F::apiListenPort,
         // Commit waits while the port shows a refused text: nothing but a
         // port the user typed is stored.
         {{"70000", "70000", "70000 is more than 65535, the largest this field takes.", "4000"},
          {"99999", "99999", "99999 is more than 65535, the largest this field takes.", "4000"},
          {"80", "80", "80 is less than 1024, the smallest this field takes", "4000"},
          {"4-", "4-", "\u201c-\u201d cannot be typed here", "4000"},
          {"12a", "12a", "\u201ca\u201d cannot be typed here", "4000"},
          {"4100", "4100", "", "4100"}}},
        {"Configure Integration, Simple Ethernet API",
         "feedback address (IPAddressEdit)",
         &F::apiFeedbackAddress,
         {{"300", "300", "300 is too large: each part of an address is a number from 0 to 255.", "192.168.1.20"},
          {"10.0.0.1.", "10.0.0.1.", "An address has four parts: there is none after this one.", "192.168.1.20"},
          // Ctrl+A and a digit edit the first part; the others stay.
          {"10a", "10a", "\u201ca\u201d cannot be typed into an address", "192.168.1.20"},
          {"10.0.0.7", "10.0.0.7", "", "10.0.0.7"}}},
        {"Configure Integration, Simple Ethernet API",
         "UDP port to send feedback to (QSpinBox 1024..65535)",
         &F::apiFeedbackPort,
         {{"99999", "99999", "99999 is more than 65535, the largest this field takes.", "5000"},
          {"1000", "1000", "1000 is less than 1024, the smallest this field takes", "5000"},
          {"6000", "6000", "", "6000"}}},
        {"Configure Integration, Ethernet Output",
         "device address (IPAddressEdit)",
         &F::outputDeviceAddress,
         {{"192.168.1.256", "192.168.1.256", "256 is too large: each part of an address is a number from 0 to 255.",
           "0.0.0.0"},
          // A full part goes on to the next one, as a dot would.
          {"192,168", "192,168", "\u201c,\u201d cannot be typed into an address", "0.0.0.0"},
          {"192.168.1.20", "192.168.1.20", "", "192.168.1.20"}}},
        {"Configure Integration, Ethernet Output",
         "device port (QSpinBox 1..65535)",
         &F::outputDevicePort,
         {{"70000", "70000", "70000 is more than 65535, the largest this field takes.", "1024"},
          {"0", "0", "0 is less than 1, the smallest this field takes", "1024"},
          // Not 125: what was typed, refused.
          {"12.5", "12.5", "\u201c.\u201d cannot be typed here", "1024"},
          {"1234", "1234", "", "1234"}}},
        {"Configure outputs, sACN settings",
         "alternate IP address (IPAddressEdit in IpConfigurationWidget)",
         &F::alternateAddress,
         {{"10.300", "10.300", "300 is too large: each part of an address is a number from 0 to 255.", "0.0.0.0"},
          {"10.1.2.3.", "10.1.2.3.", "An address has four parts: there is none after this one.", "0.0.0.0"},
          {"10.1.2.3", "10.1.2.3", "", "10.1.2.3"}}},
        {"Configure outputs, sACN settings",
         "VLAN tag (QSpinBox 0..4094)",
         &F::vlanTag,
         {{"5000", "5000", "5000 is more than 4094, the largest this field takes.", "0"},
          {"1-", "1-", "\u201c-\u201d cannot be typed here", "0"},
          {"12", "12", "", "12"}}},
        {"Configure outputs, KiNET outputs",
         "power supply address (IPAddressEdit on the card)",
         &F::kinetAddress,
         {{"10.1.1.6.", "10.1.1.6.", "An address has four parts: there is none after this one.", "10.1.1.5"},
          {"10a", "10a", "\u201ca\u201d cannot be typed into an address", "10.1.1.5"},
          {"300", "300", "300 is too large: each part of an address is a number from 0 to 255.", "10.1.1.5"},
          // No host part: said at the field while it is typed, before Commit
          // closes the editor (the command's own refusal stays after it).
          {"10.0.0.0", "10.1.1.5", "10.0.0.0 cannot be the address of a power supply", "10.1.1.5"},
          {"10.1.1.7", "10.1.1.7", "", "10.1.1.7"}}},
        {"Configure outputs, add Art-Net universes",
         "port addresses (UniverseRangeEdit 0..32767)",
         &F::artNetRange,
         {{"32768", "32768", "\u201c32768\u201d cannot be typed here: type universe numbers from 0 to 32767", "none"},
          // Not 4000 ready to add: the typed number, refused, and nothing.
          {"40000", "40000", "\u201c40000\u201d cannot be typed here: type universe numbers from 0 to 32767", "none"},
          {"1-x", "1-x", "\u201cx\u201d cannot be typed here", "none"},
          {"0-3", "0-3", "", "0,1,2,3"}}},
        // The boxes are empty while the text is no single address: a refused
        // digit leaves the number before, 0, and the text follows the boxes.
        {"Configure outputs, add Art-Net universes",
         "Net (QSpinBox 0..127)",
         &F::artNetNet,
         {{"200", "200", "200 is more than 127, the largest this field takes.", "0"}, {"2", "2", "", "512"}}},
        {"Configure outputs, add Art-Net universes",
         "Universe (QSpinBox 0..15)",
         &F::artNetUniverse,
         {{"16", "16", "16 is more than 15, the largest this field takes.", "0"}, {"5", "5", "", "5"}}},
        {"Configure outputs, add sACN universes",
         "universe numbers (UniverseRangeEdit 1..63999)",
         &F::sacnRange,
         {{"64000", "64000", "\u201c64000\u201d cannot be typed here: type universe numbers from 1 to 63999", "none"},
          {"70000", "70000", "\u201c70000\u201d cannot be typed here: type universe numbers from 1 to 63999", "none"},
          {"0", "0", "\u201c0\u201d cannot be typed here", "none"},
          {"1-2", "1-2", "", "0,1"}}},
    };
    return table;
}

const std::vector<Row>& pasteRows()
{
    using F = InputFieldsInNetworkHelpers;
    static const std::vector<Row> table = {
        {"Configure Integration, MQTT",
         "broker address",
         &F::mqttBrokerAndCommit,
         {{"my broker\nhost", "my broker\nhost", "A broker is a host name or an IPv4 address", "(Commit off)"},
          {"broker.local", "broker.local", "", "broker.local"}}},
        {"Configure Integration, MQTT",
         "topic root",
         &F::mqttTopicRootAndCommit,
         {{"ha/ll", "ha/ll", "A topic root is one level of plain letters and digits", "(Commit off)"},
          {"hall", "hall", "", "hall"}}},
        {"Configure Integration, Simple Ethernet API",
         "feedback address",
         &F::apiFeedbackAddress,
         {{"10.0.0.300", "192.168.1.20", "\u201c10.0.0.300\u201d cannot be pasted into an address", "192.168.1.20"},
          {"a very long text that is no address at all", "192.168.1.20",
           "\u201ca very long tex\u2026\u201d cannot be pasted into an address", "192.168.1.20"},
          {"10.0.0.9", "10.0.0.9", "", "10.0.0.9"}}},
        {"Configure outputs, add Art-Net universes",
         "port addresses",
         &F::artNetRange,
         {{"1-4, 40000", "", "\u201c1-4, 40000\u201d cannot be typed here: type universe numbers from 0 to 32767",
           "none"},
          {"8-9", "8-9", "", "8,9"}}},
    };
    return table;
}

class NetworkInputFieldsTable : public InputFieldsInNetworkHelpers
{
};

TEST_F(NetworkInputFieldsTable, APastedTextIsTakenWholeOrRefusedWithItsReason)
{
    AppTest::InputFieldTable::checkRows<InputFieldsInNetworkHelpers>(*this, pasteRows(), m_afterClose,
                                                                     AppTest::InputFieldTable::Entry::Pasted);
}

TEST_F(NetworkInputFieldsTable, EachFieldRefusesWithItsReasonAndStoresOnlyValidValues)
{
    AppTest::InputFieldTable::checkRows<InputFieldsInNetworkHelpers>(*this, rows(), m_afterClose);
}

// Feedback on to 0.0.0.0 would reach no one: Commit stays off, the address
// says why, and the stored destination stays until one is typed.
TEST_F(NetworkInputFieldsTable, FeedbackToNoAddressKeepsCommitOffAndSaysWhy)
{
    runIntegrations([&](ConfigureIntegrationsHelper& helper) {
        helper.openProtocol(IntegrationMetaData::SimpleEthernetApi);
        ConfigureSimpleEthernetApiPage& page = *helper.simpleEthernetApiPage();
        ASSERT_TRUE(page.feedbackGroup()->isVisible());
        IPAddressEdit& address = *page.feedbackAddressEdit();
        Place place{&address, page.feedbackPortBox(), [&address] { return address.text(); }, {}};
        QWidget* window = address.window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        address.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&address, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&address, QStringLiteral("0.0.0.0"));
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("0.0.0.0 is no address to send feedback to")))
            << QToolTip::text().toStdString();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(storedApiValue(&address, page), QStringLiteral("192.168.1.20"));

        // Switched off and on again, the page still has no destination.
        QTest::mouseClick(page.feedbackSwitch(), Qt::LeftButton);
        EXPECT_TRUE(helper.finishButton()->isEnabled()) << "off, the destination is not sent";
        QToolTip::hideText();
        QTest::mouseClick(page.feedbackSwitch(), Qt::LeftButton);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().startsWith(QStringLiteral("0.0.0.0 is no address")));

        AppTest::InputFieldTable::typeAndLeave(place, QStringLiteral("10.0.0.7"));
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(storedApiValue(&address, page), QStringLiteral("10.0.0.7"));
    });
}

// Universes typed as a list ("1-4") are no one Net, Sub-Net and Universe:
// the three boxes wait, saying why, so typing into them never rewrites the
// typed range, and Add would add the range as typed.
TEST_F(NetworkInputFieldsTable, TheNetBoxesNeverRewriteATypedRange)
{
    onCreateArtNet([&](CreateArtNetUniverseHelperPage& page) {
        Place range{page.rangeEdit(), page.netBox(), [&page] { return page.rangeEdit()->text(); }, {}};
        AppTest::InputFieldTable::typeAndLeave(range, QStringLiteral("1-4"));
        EXPECT_EQ(page.rangeEdit()->text(), QStringLiteral("1-4"));
        for (QSpinBox* part : {page.netBox(), page.subNetBox(), page.universeBox()}) {
            EXPECT_FALSE(part->isEnabled());
            EXPECT_TRUE(part->toolTip().startsWith(QStringLiteral("The universes typed above are not one Net")));
        }
        // Keys sent to the waiting Net change nothing.
        QTest::keyClicks(page.netBox(), QStringLiteral("200"));
        EXPECT_EQ(page.rangeEdit()->text(), QStringLiteral("1-4"));
        EXPECT_EQ(pending(page), QStringLiteral("1,2,3,4"));
        // Cleared, the boxes choose the universe again.
        AppTest::InputFieldTable::typeAndLeave(range, QStringLiteral("\b"));
        ASSERT_TRUE(page.netBox()->isEnabled());
        Place net{page.netBox(), page.universeBox(), [&page] { return page.netBox()->text(); }, {}};
        AppTest::InputFieldTable::typeAndLeave(net, QStringLiteral("2"));
        bool single = false;
        const int number = page.rangeEdit()->text().toInt(&single);
        EXPECT_TRUE(single) << page.rangeEdit()->text().toStdString();
        EXPECT_EQ(number >> 8, 2) << "the universe of Net 2";
    });
}

// The secure sACN password takes at most 32 characters: a pasted text of
// 10,000 is refused whole with the limit, nothing of it kept cut short; one
// that fits is taken.
TEST_F(NetworkInputFieldsTable, APastedPasswordLongerThanTheFieldTakesIsRefusedWhole)
{
    runOutputs([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        helper.sacnPage()->objectView()->action(ObjectViewWidget::SettingsAction)->trigger();
        ASSERT_EQ(helper.getCurrentPage(), helper.propertiesPage());
        ConfigureOutputsPropertyWidget& widget = *helper.propertiesPage()->propertyWidget();
        QLineEdit& password = *widget.password();
        ASSERT_TRUE(password.isVisible());
        Place place{&password, widget.vlanTag(), [&password] { return password.text(); }, {}};
        const QStringList reasons = AppTest::InputFieldTable::typeAndLeave(place, QString(10000, QLatin1Char('k')),
                                                                           AppTest::InputFieldTable::Entry::Pasted);
        EXPECT_TRUE(password.text().isEmpty()) << password.text().size();
        EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [](const QString& reason) {
            return reason.startsWith(
                QStringLiteral("The pasted text has 10000 characters: this field takes at most 32"));
        })) << reasons.join(QStringLiteral(" | ")).toStdString();
        AppTest::InputFieldTable::typeAndLeave(place, QStringLiteral("a long but fitting secret"),
                                               AppTest::InputFieldTable::Entry::Pasted);
        EXPECT_EQ(password.text(), QStringLiteral("a long but fitting secret"));
    });
}

// What each field of the integrations and outputs took is what the project
// keeps: committed, the helper finished, the project saved, closed and opened
// again, the field shows what was typed (the Simple Ethernet API's port, the
// Ethernet Output device, a KiNET power supply's address among them). Not
// the sACN settings' alternate address and VLAN tag, whose rows type no
// whole alternate configuration (its mask), so the page rightly refuses to
// finish; nor the universes to add, whose page opens empty each time.
TEST_F(NetworkInputFieldsTable, WhatEachFieldTookIsShownAgainAfterASaveAndAReopen)
{
    using F = InputFieldsInNetworkHelpers;
    m_keepEdits = true;
    const std::vector<Row> kept = AppTest::InputFieldTable::rowsWithout<F>(
        rows(), {&F::alternateAddress, &F::vlanTag, &F::artNetRange, &F::artNetNet, &F::artNetUniverse, &F::sacnRange});
    ASSERT_GE(kept.size(), 9u);
    AppTest::InputFieldTable::checkRows<F>(*this, kept, m_afterClose, AppTest::InputFieldTable::Entry::Typed,
                                           [this] { saveCloseAndReopen(); });
}

} // namespace InputFieldsInNetworkHelpersTestFile
