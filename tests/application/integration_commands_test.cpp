// The integration settings' undo commands and summaries on a project
// activated by the real engine, each command pushed through the real undo
// framework (asked isValid first), undone and redone on its stack: the
// active protocol's switch, the Simple Ethernet API, MQTT, the Ethernet
// output messages, the DALI group mappings and the partner-processor
// pairing. The summaries follow the commits through the engine's change
// handlers, hooked up as the shell does.

#include "application/activated_project.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/configure_mqtt_integration_command.h"
#include "commands/operations/integration_protocol_operations.h"
#include "commands/configure_simple_ethernet_api_command.h"
#include "commands/set_brisad_processor_pairing_command.h"
#include "commands/set_dali_integration_intensity_master_command.h"
#include "commands/set_dali_integration_scene_recall_command.h"
#include "commands/set_ethernet_output_integration_message_command.h"
#include "commands/set_integration_protocol_command.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/brisad_config_data.h"
#include "models/integration_meta_data.h"
#include "partner_integration/korv_pairing.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <functional>

namespace IntegrationCommandsTestFile {

using AppTest::ActivatedProject;

// Looked up by id on each call, as in the four helpers below, so an expectation reads the project
// as it stands after the latest undo or redo and holds no object across edits.
auto mqtt()
{
    return Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
}
auto output()
{
    return Archive::findObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId);
}
auto api()
{
    return Archive::findObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
}
auto dali()
{
    return Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
}
auto brisad()
{
    return Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
}

// The enabled flags of protocols 1 to 5, as digits.
QString enabledFlags()
{
    // The digit's place is the protocol's number: API first, then DALI, the pairing data, MQTT and
    // the output messages. Protocol 4 alone reads "00010", and two flags left on would show as two
    // ones.
    QString flags;
    flags += api()->enabled ? u'1' : u'0';
    flags += dali()->isEnabled() ? u'1' : u'0';
    flags += brisad()->isEnabled() ? u'1' : u'0';
    flags += mqtt()->isEnabled() ? u'1' : u'0';
    flags += output()->isEnabled() ? u'1' : u'0';
    return flags;
}

// GoogleTest builds a new fixture for each TEST_F, so the tests share nothing, while the rows of
// the table test below all run on one project.
class IntegrationCommands : public ActivatedProject
{
public:
    bool followsCommits() const override { return true; }

    Archive::DatabaseId db() const { return open->db(); }
    // The framework gets the pointer as an lvalue, so a command it does not take over is destroyed
    // with this parameter. True means accepted and already carried out; false must leave the stack
    // as it was, which the table test checks by its count.
    bool push(std::unique_ptr<ArchiveCommand> command) { return engine->services().undoFramework().push(command); }
    // Dereferenced at once, so this needs an active stack.
    QUndoStack& stack() { return *engine->services().undoFramework().activeStack(); }
    CommandServices services() { return engine->services().commandServices(); }
};

// One row of the table. The functions take the fixture as an argument because the rows are built
// outside it. An empty set-up is skipped, and a refused row leaves both checks empty because they
// are called only when valid is true; a valid row must fill in both.
struct Case
{
    const char* name;
    // Runs before the command is built; its pushes are cleared from the stack.
    std::function<void(IntegrationCommands&)> setUp;
    // Called after the set-up, so a command that reads the project while being built sees the
    // prepared state.
    std::function<std::unique_ptr<ArchiveCommand>(IntegrationCommands&)> make;
    bool valid;
    // What the project holds after the redo, and after the undo.
    std::function<void()> afterRedo;
    // Runs twice for a valid row, once after each undo, so it must describe the state the set-up
    // left, not that of a new project.
    std::function<void()> afterUndo;
};

// Returns the base pointer, so that lambdas building different commands all have the return type
// that Case::make asks for.
template <class Command, class... Args>
std::unique_ptr<ArchiveCommand> make(Args&&... args)
{
    return std::make_unique<Command>(std::forward<Args>(args)...);
}

// Changes the project in a transaction of its own, without pushing a command. The work must fetch
// its objects for editing inside the callback, between the opening of the context and its commit.
void editSettings(IntegrationCommands& test, const std::function<void()>& work)
{
    Archive::EditContext transaction(test.db());
    work();
    transaction.commit();
}

// The rows run in order on the same project. What a set-up leaves behind is reset by the loop's
// cleanup, which covers the active protocol, the API settings, the broker address, scene 7's
// message and DALI interface 3. A set-up that touches anything else needs its own line there, or
// later rows start from a changed project.
std::vector<Case> cases()
{
    using Mqtt = ConfigureMqttIntegrationCommand;
    using Api = ConfigureSimpleEthernetApiCommand;
    // Activates MQTT through a real command, which leaves an entry on the stack for the loop to
    // clear. A failing ASSERT returns from this lambda only, so the row itself would still go on.
    const auto activateMqtt = [](IntegrationCommands& t) {
        ASSERT_TRUE(t.push(make<SetIntegrationProtocolCommand>(4u)));
    };
    return {
        {"ActiveProtocolAgain", activateMqtt, [](IntegrationCommands&) { return make<SetIntegrationProtocolCommand>(4u); },
         false, {}, {}},
        {"SwitchToNoneClearsOnlyTheActiveFlag", activateMqtt,
         [](IntegrationCommands&) { return make<SetIntegrationProtocolCommand>(0u); }, true,
         [] {
             EXPECT_EQ(enabledFlags(), QStringLiteral("00000"));
             EXPECT_EQ(UsageTracker::getActiveIntegration(), 0u);
         },
         [] {
             // The flag and the tracker's number are checked separately: undo has to bring back
             // both.
             EXPECT_EQ(enabledFlags(), QStringLiteral("00010"));
             EXPECT_EQ(UsageTracker::getActiveIntegration(), 4u);
         }},
        {"SwitchFromNoneSetsOnlyTheNewFlag", {},
         [](IntegrationCommands&) { return make<SetIntegrationProtocolCommand>(5u); }, true,
         [] {
             EXPECT_EQ(enabledFlags(), QStringLiteral("00001"));
             EXPECT_EQ(UsageTracker::getActiveIntegration(), 5u);
         },
         [] {
             EXPECT_EQ(enabledFlags(), QStringLiteral("00000"));
             EXPECT_EQ(UsageTracker::getActiveIntegration(), 0u);
         }},
        {"SwitchMqttToDali", activateMqtt, [](IntegrationCommands&) { return make<SetIntegrationProtocolCommand>(2u); },
         true,
         [] {
             // One command has to clear digit four and set digit two. "01010" would mean that the
             // old protocol had stayed enabled.
             EXPECT_EQ(enabledFlags(), QStringLiteral("01000"));
             EXPECT_EQ(UsageTracker::getActiveIntegration(), 2u);
         },
         [] {
             EXPECT_EQ(enabledFlags(), QStringLiteral("00010"));
             EXPECT_EQ(UsageTracker::getActiveIntegration(), 4u);
         }},
        {"ListenPort1024IsAccepted", {},
         [](IntegrationCommands& t) {
             auto command = std::make_unique<Api>(t.services());
             command->setListenPort(1024);
             // Equal to the value a new settings object holds, so the port's move from 1025 to
             // 1024 is the only change here.
             command->setSendFeedback(false);
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         true, [] { EXPECT_EQ(api()->listenPort, 1024); }, [] { EXPECT_EQ(api()->listenPort, 1025); }},
        {"ListenPort1023IsRefused", {},
         [](IntegrationCommands& t) {
             auto command = std::make_unique<Api>(t.services());
             // Differs from the stored 1025, so the refusal is not for want of a change: 1024 is
             // the lowest port accepted.
             command->setListenPort(1023);
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         false, {}, {}},
        {"FeedbackPort1023IsRefused", {},
         [](IntegrationCommands& t) {
             auto command = std::make_unique<Api>(t.services());
             // Turning feedback on is already a change, so this row cannot be refused as one that
             // changes nothing.
             command->setSendFeedback(true);
             command->setFeedbackPort(1023);
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         false, {}, {}},
        {"AllApiValuesEqualAreRefused", {},
         [](IntegrationCommands& t) {
             auto command = std::make_unique<Api>(t.services());
             // The four values repeat what the untouched settings hold, so the command would
             // change nothing and must be refused.
             command->setListenPort(1025);
             command->setSendFeedback(false);
             command->setFeedbackAddress(0);
             command->setFeedbackPort(1025);
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         false, {}, {}},
        {"FeedbackOffKeepsTheDestination",
         [](IntegrationCommands& t) {
             // Stores a destination first, so that there is something to lose: the defaults of
             // address 0 and port 1025 could not show whether it was kept.
             editSettings(t, [] {
                 auto settings = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
                 settings->sendFeedback = true;
                 settings->feedbackAddress = 0xC0A80114u;
                 settings->feedbackPort = 5000;
             });
         },
         [](IntegrationCommands& t) {
             auto command = std::make_unique<Api>(t.services());
             // Address and port are left unset in the command, and unset has to mean "keep", not
             // "reset to the default".
             command->setSendFeedback(false);
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         true,
         [] {
             EXPECT_FALSE(api()->sendFeedback);
             EXPECT_EQ(api()->feedbackAddress, 0xC0A80114u);
             EXPECT_EQ(api()->feedbackPort, 5000);
         },
         [] { EXPECT_TRUE(api()->sendFeedback); }},
        {"MqttTopicRootOnly",
         [](IntegrationCommands& t) {
             editSettings(t, [] {
                 // Written under the literal id 24 but read back through mqtt(), so the row passes
                 // only while 24 equals the class's SingletonId. The same goes for 25 and output()
                 // further down.
                 Archive::editObject<MqttIntegrationSettings>(24)->setBrokerAddress(QStringLiteral("Broker.local"));
             });
         },
         [](IntegrationCommands&) {
             auto command = std::make_unique<Mqtt>();
             command->setTopicRoot(QStringLiteral("site"));
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         true,
         [] {
             EXPECT_EQ(mqtt()->getTopicRoot(), QStringLiteral("site"));
             EXPECT_EQ(mqtt()->getBrokerAddress(), QStringLiteral("Broker.local"));
             // Neither the set-up nor the command touches the port or the certificate check, so
             // these are the defaults, still in place after a partial change.
             EXPECT_EQ(mqtt()->getBrokerPort(), 1883);
             EXPECT_TRUE(mqtt()->getValidateCertificates());
         },
         [] {
             EXPECT_TRUE(mqtt()->getTopicRoot().isEmpty());
             EXPECT_EQ(mqtt()->getBrokerAddress(), QStringLiteral("Broker.local"));
         }},
        {"MqttHostInOtherCaseIsAChange",
         [](IntegrationCommands& t) {
             editSettings(t, [] {
                 Archive::editObject<MqttIntegrationSettings>(24)->setBrokerAddress(QStringLiteral("broker"));
             });
         },
         [](IntegrationCommands&) {
             auto command = std::make_unique<Mqtt>();
             command->setBrokerAddress(QStringLiteral("Broker"));
             // Repeats the stored port, which leaves the capital letter as the only difference.
             // The comparison must therefore be case-sensitive, although host names are not.
             command->setBrokerPort(1883);
             return std::unique_ptr<ArchiveCommand>(std::move(command));
         },
         true, [] { EXPECT_EQ(mqtt()->getBrokerAddress(), QStringLiteral("Broker")); },
         [] { EXPECT_EQ(mqtt()->getBrokerAddress(), QStringLiteral("broker")); }},
        {"MqttWithNothingIsRefused", {}, [](IntegrationCommands&) { return make<Mqtt>(); }, false, {}, {}},
        {"EmptyMessageRemovesTheScenesEntry",
         [](IntegrationCommands& t) {
             editSettings(t, [] {
                 // The byte 0xFF never occurs in valid UTF-8, so the message survives the undo
                 // only if it is kept as raw bytes and not passed through text.
                 Archive::editObject<EthernetOutputIntegrationSettings>(25)->setSceneMessage(7, "GO\xff");
             });
         },
         [](IntegrationCommands&) { return make<SetEthernetOutputIntegrationMessageCommand>(7u, QByteArray()); },
         true, [] { EXPECT_TRUE(output()->getSceneMessages().empty()); },
         [] {
             ASSERT_EQ(output()->getSceneMessages().size(), 1u);
             EXPECT_EQ(output()->getSceneMessage(7), QByteArray("GO\xff"));
         }},
        {"EmptyMessageForASceneWithoutOneIsRefused", {},
         [](IntegrationCommands&) { return make<SetEthernetOutputIntegrationMessageCommand>(7u, QByteArray()); },
         false, {}, {}},
        {"IntensityMasterCreatesTheInterfacesGroups", {},
         [](IntegrationCommands&) { return make<SetDaliIntegrationIntensityMasterCommand>(3, 5u, 42); }, true,
         [] {
             ASSERT_EQ(dali()->getGroupMappings().count(3), 1u);
             // Walks all 16 DALI groups of interface 3: group 5 must hold 42 and the other fifteen
             // -1, which stands for no mapping.
             for (std::uint8_t group = 0; group < 16; ++group)
                 EXPECT_EQ(dali()->intensityMaster(3, group), group == 5 ? 42 : -1);
             // The interface now has entries for its groups, but only those with a target count,
             // hence 1 and not 16.
             EXPECT_EQ(dali()->mappingCount(), 1u);
         },
         [] {
             // Undo empties the mapping but keeps the interface's entry, so the count for key 3
             // stays 1 while the mappings drop to 0. The loop's cleanup removes the entry.
             ASSERT_EQ(dali()->getGroupMappings().count(3), 1u);
             EXPECT_EQ(dali()->mappingCount(), 0u);
         }},
        {"IntensityMasterNoneOnAnEmptyInterfaceIsRefused", {},
         [](IntegrationCommands&) { return make<SetDaliIntegrationIntensityMasterCommand>(3, 5u, -1); }, false, {},
         {}},
        {"SceneRecallTarget", {},
         [](IntegrationCommands&) { return make<SetDaliIntegrationSceneRecallCommand>(3, 2u, 45, 9); }, true,
         [] { EXPECT_EQ(dali()->sceneRecallTarget(3, 2), std::make_pair(45, 9)); },
         [] { EXPECT_EQ(dali()->sceneRecallTarget(3, 2), std::make_pair(-1, -1)); }},
        {"PairingWithoutCertificatesStoresTheSerials", {},
         [](IntegrationCommands& t) {
             KorvPairingInfo info;
             info.processorSerial = "P-1";
             return make<SetBrisadProcessorPairingCommand>(info, QStringLiteral("C-9"), t.services());
         },
         true,
         [] {
             // Without certificates the serial from the pairing info, "P-1", is stored as the
             // processor key, and the separate string argument, "C-9", becomes the processor
             // serial number. The two are easily swapped.
             EXPECT_EQ(brisad()->getProcessorKey(), QByteArray("P-1"));
             EXPECT_TRUE(brisad()->getPairingInfo().isEmpty());
             EXPECT_EQ(brisad()->getProcessorSerialNumber(), QStringLiteral("C-9"));
         },
         [] {
             EXPECT_TRUE(brisad()->getProcessorKey().isEmpty());
             EXPECT_TRUE(brisad()->getProcessorSerialNumber().isEmpty());
         }},
    };
}

TEST_F(IntegrationCommands, EachCommandIsValidatedRedoneUndoneAndRedone)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        if (c.setUp)
            c.setUp(*this);
        // Clearing deletes the commands without undoing them, so the set-up's effect stays while
        // its entry goes. The counts below then concern the row's own command alone.
        stack().clear();
        ASSERT_EQ(stack().count(), 0);
        EXPECT_EQ(push(c.make(*this)), c.valid);
        EXPECT_EQ(stack().count(), c.valid ? 1 : 0);
        if (c.valid) {
            // QUndoStack runs redo() as part of push, so this checks the first execution; the
            // second call further down checks a replay after an undo.
            c.afterRedo();
            stack().undo();
            c.afterUndo();
            stack().redo();
            c.afterRedo();
            // Back to the case's start for the next one.
            stack().undo();
            c.afterUndo();
        }
        // An undone command still counts as an entry and could be redone, so it is dropped before
        // the cleanup changes the state it was recorded against.
        stack().clear();
        // Whatever the set-up pushed or edited is taken back by hand.
        editSettings(*this, [] {
            // Rows that began with activateMqtt end with protocol 4 still active, since their own
            // undo goes back only as far as the set-up.
            if (UsageTracker::getActiveIntegration() != 0)
                VeskoOperations::setIntegrationProtocol(0);
            auto a = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
            *a = SimpleEthernetApiSettings();
            auto m = Archive::editObject<MqttIntegrationSettings>(24);
            // The address is the only MQTT value a set-up writes; topic root and port are taken
            // back by the commands' undo.
            m->setBrokerAddress({});
            auto o = Archive::editObject<EthernetOutputIntegrationSettings>(25);
            // The row after the removal case expects scene 7 to have no message, yet undoing the
            // removal has just put "GO\xff" back.
            o->setSceneMessage(7, {});
            Archive::editObject<DaliIntegrationSettings>(23)->removeInterface(3);
        });
    }
}

TEST_F(IntegrationCommands, ASecondPairingMergesIntoTheFirstAndOneUndoRestoresTheOriginal)
{
    KorvPairingInfo first;
    first.processorSerial = "P-1";
    KorvPairingInfo second;
    second.processorSerial = "P-2";
    ASSERT_TRUE(push(make<SetBrisadProcessorPairingCommand>(first, QStringLiteral("C-1"), services())));
    ASSERT_TRUE(push(make<SetBrisadProcessorPairingCommand>(second, QStringLiteral("C-2"), services())));
    // The second push is folded into the first entry. The merged command must take its new values
    // from the second pairing and keep its old ones from the first, so that one undo leads to the
    // empty start and not to "P-1".
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(brisad()->getProcessorKey(), QByteArray("P-2"));
    EXPECT_EQ(brisad()->getProcessorSerialNumber(), QStringLiteral("C-2"));
    stack().undo();
    EXPECT_TRUE(brisad()->getProcessorKey().isEmpty());
    EXPECT_TRUE(brisad()->getProcessorSerialNumber().isEmpty());
}

TEST_F(IntegrationCommands, SummariesFollowTheCommittedSettings)
{
    IntegrationMetaData& meta = engine->integrationMetaData();
    // No protocol (0) and the processor pairing (3) have nothing to say on a new project, whereas
    // MQTT reports its missing broker even while inactive.
    EXPECT_TRUE(meta.summary(0).isEmpty());
    EXPECT_TRUE(meta.summary(3).isEmpty());
    EXPECT_EQ(meta.summary(4), QStringLiteral("The broker is not specified."));

    QSignalSpy changed(&meta, &IntegrationMetaData::summaryChanged);
    // The feedback address is read as the command writes it, first octet most significant.
    auto configure = std::make_unique<ConfigureSimpleEthernetApiCommand>(services());
    configure->setSendFeedback(true);
    // Read octet by octet: C0 is 192, A8 is 168, 01 is 1 and 14 is 20. The listen port is not set,
    // so the summary shows the default 1025.
    configure->setFeedbackAddress(0xC0A80114u);
    configure->setFeedbackPort(5000);
    ASSERT_TRUE(push(std::move(configure)));
    EXPECT_EQ(meta.summary(1), QStringLiteral("Listen on port 1025, Send feedback to 192.168.1.20:5000"));

    // Renaming the project drops the MQTT line though MQTT is not active.
    changed.clear();
    // This edit is no undo command, yet the signal must come: the summaries follow commits, not
    // the undo stack.
    editSettings(*this, [] {
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setUserName(QStringLiteral("Hall A"));
    });
    // Fatal on purpose, because last() on an empty list is undefined. The signal's first argument
    // is the number of the protocol whose line changed.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 4);
    auto broker = std::make_unique<ConfigureMqttIntegrationCommand>();
    broker->setBrokerAddress(QStringLiteral("10.0.0.2"));
    ASSERT_TRUE(push(std::move(broker)));
    ASSERT_TRUE(push(make<SetIntegrationProtocolCommand>(4u)));
    // The port was not set and stays 1883. No topic root was set either, so the project's name
    // stands in, with the space of "Hall A" turned into an underscore. This is why a rename
    // affects the MQTT line.
    EXPECT_EQ(meta.summary(4), QStringLiteral("Broker: 10.0.0.2:1883, Topic root: Hall_A"));

    // A DALI change while MQTT is active still announces the DALI line.
    changed.clear();
    // Interface 1, group 0 and target 7 make the project's only mapping, the 1 in the summary
    // below.
    ASSERT_TRUE(push(make<SetDaliIntegrationIntensityMasterCommand>(1, 0u, 7)));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 2);
    // Announcing the DALI line must not switch the active protocol, which is still MQTT.
    EXPECT_EQ(meta.protocol(), 4u);
    EXPECT_EQ(meta.summary(2), QStringLiteral("There are 1 mapping(s)."));
}

} // namespace IntegrationCommandsTestFile
