// The Ethernet output device editor and the MQTT settings editor with their
// widgets on a project activated by the real engine: keys typed into the
// real fields, commands pushed through the real undo framework, and a second
// command pushed from outside the editors to stand for an edit elsewhere.

#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/configure_mqtt_integration_command.h"
#include "commands/set_property_command.h"
#include "helpers/configure_integrations/ethernet_output_integration_device_editor_widget.h"
#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"
#include "interactions/mqtt_topic_root.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "property_models/ethernet_output_integration_device_editor.h"
#include "property_models/mqtt_integration_settings_editor.h"
#include "style/switch_control.h"
#include "support/temp_dir.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

namespace IntegrationEditorsTestFile {

auto output()
{
    return Archive::findObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId);
}
auto mqtt()
{
    return Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
}

class IntegrationEditors : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    QUndoStack& stack() { return *engine->services().undoFramework().activeStack(); }
};

TEST_F(IntegrationEditors, TheDeviceEditorPushesEachEditAndFollowsUndo)
{
    EthernetOutputIntegrationDeviceEditor editor(engine->services().undoFramework());
    EthernetOutputIntegrationDeviceEditorWidget widget(&editor);
    widget.show();
    EXPECT_EQ(widget.addressField()->address(), 0u);
    EXPECT_EQ(widget.portField()->value(), 1024);
    EXPECT_EQ(widget.transportField()->currentText(), QStringLiteral("UDP"));

    // Typing a port: one push per key, merged into one undo step.
    QSignalSpy values(&editor, &AbstractPropertyModel::valueChanged);
    widget.portField()->setFocus();
    widget.portField()->selectAll();
    QTest::keyClicks(widget.portField(), QStringLiteral("1234"));
    QList<int> ports;
    for (const QList<QVariant>& change : values)
        if (change.at(0).toUInt() == EthernetOutputIntegrationDeviceEditor::Port)
            ports.push_back(change.at(1).toInt());
    EXPECT_EQ(ports, (QList<int>{1, 12, 123, 1234}));
    EXPECT_EQ(output()->getDevicePort(), 1234);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Ethernet Output Device Port"));
    stack().undo();
    EXPECT_EQ(output()->getDevicePort(), 1024);
    EXPECT_EQ(widget.portField()->value(), 1024);
    stack().clear();

    // The address reaches the project only when editing finishes.
    // Focus selects the first field, as a click into it would.
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    widget.addressField()->setFocus();
    QTest::keyClicks(widget.addressField(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(widget.addressField()->address(), 0xC0A80114u);
    EXPECT_EQ(output()->getDeviceAddress(), 0u);
    EXPECT_EQ(stack().count(), 0);
    QTest::keyClick(widget.addressField(), Qt::Key_Return);
    EXPECT_EQ(output()->getDeviceAddress(), 0xC0A80114u);
    EXPECT_EQ(stack().count(), 1);
    // Return again on the same address pushes nothing.
    QTest::keyClick(widget.addressField(), Qt::Key_Return);
    EXPECT_EQ(stack().count(), 1);

    // TCP is stored as 1; undo brings UDP back into the combo box.
    widget.transportField()->setCurrentIndex(1);
    EXPECT_EQ(output()->getTransportProtocol(), 1);
    stack().undo();
    EXPECT_EQ(output()->getTransportProtocol(), 0);
    EXPECT_EQ(widget.transportField()->currentText(), QStringLiteral("UDP"));
    stack().clear();

    // An edit from elsewhere, and its undo, update the field without a push.
    using SetAddress = SetPropertyCommand<EthernetOutputIntegrationSettings, std::uint32_t, std::uint32_t>;
    auto outside = std::make_unique<SetAddress>(
        EthernetOutputIntegrationSettings::SingletonId, 0x0A000005u, &EthernetOutputIntegrationSettings::getDeviceAddress,
        QStringLiteral("outside"), &EthernetOutputIntegrationSettings::setDeviceAddress,
        [](const EthernetOutputIntegrationSettings*) { return 0u; }, false, -1);
    ASSERT_TRUE(engine->services().undoFramework().push(outside));
    EXPECT_EQ(widget.addressField()->address(), 0x0A000005u);
    stack().undo();
    EXPECT_EQ(widget.addressField()->address(), 0xC0A80114u);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().index(), 0);
    EXPECT_FALSE(editor.setValue(7, 1));
}

TEST_F(IntegrationEditors, TheMqttEditorKeepsEditsUntilCommitted)
{
    MqttIntegrationSettingsEditor editor(engine->services().undoFramework());
    MqttIntegrationSettingsEditorWidget widget(&editor);
    widget.show();
    EXPECT_EQ(widget.portField()->value(), 1883);
    EXPECT_FALSE(widget.sslSwitch()->isChecked());
    EXPECT_FALSE(widget.certificateSwitch()->isEnabled());
    EXPECT_TRUE(widget.brokerField()->text().isEmpty());
    EXPECT_TRUE(widget.usernameField()->text().isEmpty());
    EXPECT_TRUE(widget.passwordField()->text().isEmpty());
    EXPECT_TRUE(widget.topicRootField()->text().isEmpty());
    EXPECT_EQ(widget.passwordField()->echoMode(), QLineEdit::Password);
    // An empty topic root stands for the default one.
    EXPECT_EQ(widget.topicRootField()->placeholderText(), defaultMqttTopicRoot());
    EXPECT_FALSE(editor.isModified());
    // A clean editor commits nothing.
    EXPECT_TRUE(editor.commit());
    EXPECT_EQ(stack().count(), 0);

    // Switching SSL/TLS on turns certificate validation on; off disables the
    // switch and keeps its value.
    editor.setValue(MqttIntegrationSettingsEditor::ValidateCertificates, false);
    QTest::mouseClick(widget.sslSwitch(), Qt::LeftButton);
    EXPECT_TRUE(editor.value(MqttIntegrationSettingsEditor::UseSsl).toBool());
    EXPECT_TRUE(widget.certificateSwitch()->isEnabled());
    EXPECT_TRUE(widget.certificateSwitch()->isChecked());
    QTest::mouseClick(widget.sslSwitch(), Qt::LeftButton);
    EXPECT_FALSE(widget.certificateSwitch()->isEnabled());
    EXPECT_TRUE(editor.value(MqttIntegrationSettingsEditor::ValidateCertificates).toBool());

    // A password needs a user name.
    QTest::keyClicks(widget.passwordField(), QStringLiteral("s3cret"));
    EXPECT_EQ(widget.usernameField()->placeholderText(), QStringLiteral("Required"));
    EXPECT_FALSE(editor.isValid());
    EXPECT_FALSE(editor.commit());
    EXPECT_EQ(stack().count(), 0);
    widget.passwordField()->clear();
    EXPECT_EQ(widget.usernameField()->placeholderText(), QStringLiteral("Optional"));
    EXPECT_TRUE(editor.isValid());

    QTest::keyClicks(widget.brokerField(), QStringLiteral("broker.local"));
    EXPECT_TRUE(editor.isModified());
    EXPECT_TRUE(editor.commit());
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(mqtt()->getBrokerAddress(), QStringLiteral("broker.local"));
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(widget.changedElsewhereLabel()->isHidden());

    // A change of letter case is an edit; typing a character and deleting
    // it leaves the editor modified, and a commit of equal values is refused.
    widget.brokerField()->setText(QStringLiteral("Broker.local"));
    EXPECT_TRUE(editor.isModified());
    widget.brokerField()->setText(QStringLiteral("broker.local"));
    EXPECT_TRUE(editor.isModified());
    EXPECT_FALSE(editor.commit());
    EXPECT_EQ(stack().count(), 1);

    // An undo elsewhere replaces the uncommitted edits, and the widget says so.
    QTest::keyClicks(widget.topicRootField(), QStringLiteral("hall"));
    EXPECT_TRUE(editor.isModified());
    stack().undo();
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(widget.brokerField()->text().isEmpty());
    EXPECT_TRUE(widget.topicRootField()->text().isEmpty());
    EXPECT_FALSE(widget.changedElsewhereLabel()->isHidden());

    // A port beyond 16 bits, zero, a negative one or one that is no number is
    // refused and the port stays as it was; it is never cut to another port.
    ASSERT_TRUE(editor.setValue(MqttIntegrationSettingsEditor::BrokerPort, 8883));
    for (const QVariant& refused : {QVariant(65536), QVariant(0), QVariant(-1), QVariant(QStringLiteral("port"))}) {
        EXPECT_FALSE(editor.setValue(MqttIntegrationSettingsEditor::BrokerPort, refused))
            << refused.toString().toStdString();
        EXPECT_EQ(editor.value(MqttIntegrationSettingsEditor::BrokerPort).toInt(), 8883);
    }
    EXPECT_TRUE(editor.setValue(MqttIntegrationSettingsEditor::BrokerPort, 65535));
    EXPECT_EQ(editor.value(MqttIntegrationSettingsEditor::BrokerPort).toInt(), 65535);
}

// Pasted into the broker and the topic root: text with control characters
// or a line break, 10,000 characters, right-to-left letters, a hidden
// direction mark. A broker takes only a host name or address, so each stays
// in the field with its reason and nothing is stored; a topic root takes what
// the integration's own cleaning keeps (any letters, also right-to-left, at
// any length), so only the control characters are refused there. Correcting
// by keys is taken and committed.
TEST_F(IntegrationEditors, PastedTextTheMqttSettingsCannotTakeIsKeptWithItsReasonAndNotStored)
{
    MqttIntegrationSettingsEditor editor(engine->services().undoFramework());
    MqttIntegrationSettingsEditorWidget widget(&editor);
    widget.show();
    struct Paste
    {
        QString text;
        bool brokerTakes;
        bool topicRootTakes;
    };
    const Paste pastes[] = {
        {QStringLiteral("broker\tlocal"), false, false},
        {QStringLiteral("broker.local\n"), false, false},
        {QStringLiteral("bro\x01ker.local"), false, false},
        {QString(10000, QLatin1Char('a')) + QStringLiteral(".local"), false, true},
        {QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd.local"), false, true},
        {QString::fromUtf8("\u202ebroker.local"), false, true},
        {QStringLiteral("broker.local"), true, true},
    };
    const std::pair<QLineEdit*, QString> fields[] = {{widget.brokerField(), QStringLiteral("broker.local")},
                                                     {widget.topicRootField(), QStringLiteral("hall")}};
    for (const auto& [field, correct] : fields) {
        const bool broker = field == widget.brokerField();
        for (const Paste& paste : pastes) {
            QGuiApplication::clipboard()->setText(paste.text);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            const bool takes = broker ? paste.brokerTakes : paste.topicRootTakes;
            const std::string what = field->objectName().toStdString() + ": " + paste.text.left(20).toStdString();
            EXPECT_EQ(field->text(), paste.text) << what;
            EXPECT_EQ(widget.hasRefusedInput(), !takes) << what;
            EXPECT_EQ(field->toolTip().isEmpty(), takes) << what;
            const QString stored = editor
                                       .value(broker ? MqttIntegrationSettingsEditor::BrokerAddress
                                                     : MqttIntegrationSettingsEditor::TopicRoot)
                                       .toString();
            if (!takes)
                EXPECT_NE(stored, paste.text) << what;
        }
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, correct);
        EXPECT_FALSE(widget.hasRefusedInput()) << correct.toStdString();
    }
    EXPECT_TRUE(editor.commit());
    EXPECT_EQ(mqtt()->getBrokerAddress(), QStringLiteral("broker.local"));
    EXPECT_EQ(mqtt()->getTopicRoot(), QStringLiteral("hall"));
}

// Started by the picture test below on a virtual display: both editors side
// by side, grabbed from the screen, with the places of their fields.
TEST_F(IntegrationEditors, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_INTEGRATION_EDITORS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by IntegrationEditorsPicture.BothEditorsDrawTheirFields";
    MqttIntegrationSettingsEditor mqttEditor(engine->services().undoFramework());
    EthernetOutputIntegrationDeviceEditor deviceEditor(engine->services().undoFramework());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* mqttWidget = new MqttIntegrationSettingsEditorWidget(&mqttEditor, &window);
    auto* deviceWidget = new EthernetOutputIntegrationDeviceEditorWidget(&deviceEditor, &window);
    layout->addWidget(mqttWidget);
    layout->addWidget(deviceWidget);
    mqttEditor.setValue(MqttIntegrationSettingsEditor::BrokerAddress, QStringLiteral("broker.example"));
    mqttEditor.setValue(MqttIntegrationSettingsEditor::UseSsl, true);
    window.resize(900, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(500);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* field : std::initializer_list<QWidget*>{mqttWidget->brokerField(), mqttWidget->sslSwitch(),
                                                          deviceWidget->addressField(), deviceWidget->transportField()}) {
        const QRect rect(field->mapTo(&window, QPoint(0, 0)), field->size());
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                         .toLatin1());
    }
}

TEST(IntegrationEditorsPicture, BothEditorsDrawTheirFields)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_INTEGRATION_EDITORS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("integration-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_INTEGRATION_EDITORS_PICTURE"),
                                            prefix, QStringLiteral("IntegrationEditors.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 4u);
    for (QRect& place : places) {
        place = place.intersected(picture.rect());
        ASSERT_FALSE(place.isEmpty());
        // A field drawn with its frame and text, not a blank area.
        EXPECT_GT(TestSupport::colourCount(picture, place), 2);
    }
}

} // namespace IntegrationEditorsTestFile
