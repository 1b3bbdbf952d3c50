#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/node_configuration_checklist.h"
#include "node_network/node_controller.h"
#include "node_network/node_credentials.h"
#include "node_network/node_editor.h"
#include "node_network/node_entry.h"
#include "node_network/node_user_database_model.h"
#include "node_network/node_user_editor.h"
#include "node_network/node_watcher.h"

#include "node_network/fake_controller.h"
#include "node_network/patient_answer_timeouts.h"

#include <QSignalSpy>

#include <optional>

#include <gtest/gtest.h>

namespace NodeWatcherTestFile {

NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

class NodeWatcherTest : public ::testing::Test
{
protected:
    NodeWatcherTest()
    {
        context.uptime = [this] { return now; };
        context.interfaces = [] {
            HostInterface host;
            host.index = 1;
            host.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress::LocalHost);
            entry.setPrefixLength(8);
            host.entries.append(entry);
            return QList<HostInterface>{host};
        };
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
        controller = std::make_unique<NodeController>(context);
    }

    DiscoveryInfo infoFor(std::uint8_t type, std::uint16_t port, std::array<std::uint8_t, 4> firmware = {9, 9, 9, 0})
    {
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress::LocalHost;
        info.port = port;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = firmware; // 9.9.9: no TCP attempt unless a test asks for 2.1.1
        return info;
    }

    // A status as the controller would report it, handed to the node.
    void giveStatus(const NodeKey& key, const ControllerStatus& status)
    {
        NetMessage message;
        buildStatus(message, status);
        controller->handleMessage(message.toByteArray(), controller->entry(key));
    }

    std::int64_t now = 1000;
    NodeControllerContext context;
    std::unique_ptr<NodeController> controller;
};

TEST_F(NodeWatcherTest, FollowsItsKeyOnly)
{
    const NodeKey key = keyOf(7, "W");
    NodeWatcher watcher(*controller);
    QSignalSpy keyChanged(&watcher, &NodeWatcher::nodeKeyChanged);
    QSignalSpy changed(&watcher, &NodeWatcher::nodeChanged);
    watcher.setNodeKey(key);
    watcher.setNodeKey(key);
    EXPECT_EQ(keyChanged.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(watcher.isOnline());
    EXPECT_EQ(watcher.networkSettings().httpPort, 80);

    controller->nodeDiscovered(key, infoFor(7, 4000));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(watcher.isDirectlyConnected());
    controller->nodeDiscovered(keyOf(7, "other"), infoFor(7, 4001));
    EXPECT_EQ(changed.count(), 2);

    ControllerStatus status;
    status.users = {{"admin", 7}, {"guest", 1}};
    status.statusValue1 = NodeInfo::ProjectRunningBit;
    status.projectUuid = QUuid::createUuid();
    status.utcOffsetMinutes = -90;
    status.statusByte3 = 0x80;
    giveStatus(key, status);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(watcher.userCount(), 2);
    EXPECT_EQ(watcher.adminCount(), 1);
    EXPECT_TRUE(watcher.isAdmin("admin"));
    EXPECT_TRUE(watcher.isInTestMode());
    EXPECT_TRUE(watcher.isRunningProject(status.projectUuid));
    EXPECT_TRUE(watcher.dateTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4))).endsWith(" (GMT-1.5)"));
    controller->markOverridesApplied(key);
    EXPECT_FALSE(watcher.isRunningProject(status.projectUuid));

    // Authentication changes tell the page without touching the cache; the
    // node's clock is not followed.
    const int before = changed.count();
    controller->entry(key)->info().status.users.clear();
    emit controller->nodeAuthenticated(key);
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_EQ(watcher.userCount(), 2);
    emit controller->nodeClockChanged(key, QDateTime());
    EXPECT_EQ(changed.count(), before + 1);
}

TEST_F(NodeWatcherTest, CloudOnlyNodesAndTimeTexts)
{
    const NodeKey key = keyOf(7, "cloud");
    CloudNodeRecord record{"site", "device", "", 0, 3, 0};
    controller->addCloudNode(key, 0, {2, 1, 1, 0}, 0, record);
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    EXPECT_TRUE(watcher.isOnline());
    EXPECT_FALSE(watcher.isDirectlyConnected());
    EXPECT_TRUE(watcher.isInCloudSite());
    EXPECT_EQ(watcher.cloudSiteId(), "site");

    const NodeKey local = keyOf(7, "local");
    controller->nodeDiscovered(local, infoFor(7, 4000));
    ControllerStatus status;
    status.utcOffsetMinutes = 60;
    giveStatus(local, status);
    watcher.setNodeKey(local);
    EXPECT_TRUE(watcher.dateTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4))).endsWith(" (GMT+1)"));
    status.utcOffsetMinutes = 0;
    giveStatus(local, status);
    EXPECT_TRUE(watcher.dateTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4))).endsWith(" (GMT)"));
}

TEST_F(NodeWatcherTest, UnchangedSettingsAreNotSent)
{
    FakeController fake;
    fake.greeting = [] {
        NetMessage message;
        buildAuthentication(message, SecurityGroup::Administration, 1);
        return message.toByteArray();
    }();
    const NodeKey key = keyOf(7, "E");
    controller->nodeDiscovered(key, infoFor(7, fake.port(), {2, 1, 1, 0}));
    ASSERT_TRUE(waitUntil([&] { return controller->isConnected(key); }));
    NodeEditor editor(*controller);
    editor.setNodeKey(key);
    editor.beginSettingsEdit();
    EXPECT_FALSE(editor.isSettingsModified());
    QObject caller;
    std::optional<bool> applied;
    editor.applySettingsAsync(&caller, [&](bool taken) { applied = taken; });
    ASSERT_TRUE(waitUntil([&] { return applied.has_value(); }));
    EXPECT_TRUE(*applied);
    EXPECT_TRUE(fake.ofType(34).empty());
    editor.editedSettings().ipAddress = 0x0A000009;
    EXPECT_TRUE(editor.isSettingsModified());
    fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
        if (NetMessageView(frame).type() == 34) {
            NetMessage result;
            buildRequestResult(result, 34, 0);
            peer.send(result);
        }
    };
    applied.reset();
    editor.applySettingsAsync(&caller, [&](bool taken) { applied = taken; });
    ASSERT_TRUE(waitUntil([&] { return applied.has_value(); }));
    EXPECT_TRUE(*applied);
    EXPECT_FALSE(editor.isEditing());
    EXPECT_EQ(editor.networkSettings().ipAddress, 0x0A000009u);
    ASSERT_EQ(fake.ofType(34).size(), 1u);
}

TEST(NodeCredentials, NamesAndPasswords)
{
    EXPECT_EQ(checkNodeUserName(QString(28, QLatin1Char('a'))), 0);
    EXPECT_EQ(checkNodeUserName(QString(29, QLatin1Char('a'))), 1);
    EXPECT_EQ(checkNodeUserName(QString(10, QChar(0x20AC))), 1); // 30 UTF-8 bytes
    EXPECT_EQ(checkNodeUserName(QString()), 2);
    PasswordEditValidator validator;
    EXPECT_EQ(validator.requirements(), "The password must be at least 6 characters long.");
    validator.setPassword(QStringLiteral("123456"));
    EXPECT_EQ(validator.digest(LoginConstants::standard()), passwordDigest(LoginConstants::standard(), "123456"));
    validator.clear();
    EXPECT_TRUE(validator.password().isEmpty());
}

using PasswordFlags = PasswordEditValidator::Flags;

TEST(NodeCredentials, APasswordIsCheckedOnlyOnceValidationIsOn)
{
    struct Case
    {
        QString password;
        QString confirmation;
        PasswordFlags expected;
    };
    const auto all = PasswordFlags(PasswordEditValidator::NotEmpty | PasswordEditValidator::Validated
                                   | PasswordEditValidator::MeetsRequirements | PasswordEditValidator::Matches);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const Case cases[] = {
        {"12345", "12345", all & ~PasswordFlags(PasswordEditValidator::MeetsRequirements)},
        {"123456", "123456", all},
        {"123456", "123457", all & ~PasswordFlags(PasswordEditValidator::Matches)},
        {"Secret", "secret", all & ~PasswordFlags(PasswordEditValidator::Matches)},
        {emoji + emoji + emoji, emoji + emoji + emoji, all},
        {emoji + emoji + "a", emoji + emoji + "a", all & ~PasswordFlags(PasswordEditValidator::MeetsRequirements)},
        // Both empty: they match, only the rule fails.
        {"", "", PasswordFlags(PasswordEditValidator::Validated | PasswordEditValidator::Matches)},
    };
    for (const Case& c : cases) {
        PasswordEditValidator validator;
        QSignalSpy changed(&validator, &PasswordEditValidator::flagsChanged);
        validator.setPassword(c.password);
        validator.setConfirmation(c.confirmation);
        EXPECT_FALSE(validator.flags().testFlag(PasswordEditValidator::Validated));
        EXPECT_FALSE(validator.flags().testFlag(PasswordEditValidator::MeetsRequirements));
        EXPECT_EQ(changed.count(), 2); // every text change is told, even an unchanged one
        validator.validate();
        EXPECT_EQ(validator.flags(), c.expected) << c.password.toStdString();
        EXPECT_EQ(validator.isValid(), c.expected == all);
        validator.validate(); // a second time tells nothing
        EXPECT_EQ(changed.count(), 3);
    }
    // Once on, every keystroke checks again.
    PasswordEditValidator validator;
    validator.setPassword("abc");
    validator.validate();
    EXPECT_FALSE(validator.flags().testFlag(PasswordEditValidator::MeetsRequirements));
    validator.setPassword("abcdef");
    EXPECT_TRUE(validator.flags().testFlag(PasswordEditValidator::MeetsRequirements));
    QSignalSpy cleared(&validator, &PasswordEditValidator::flagsChanged);
    validator.clear();
    ASSERT_EQ(cleared.count(), 1);
    EXPECT_EQ(cleared.at(0).at(0).value<PasswordFlags>(), PasswordFlags());
}

TEST_F(NodeWatcherTest, AUserNameIsAvailableUnlessAnotherAccountHasItExactly)
{
    const NodeKey key = keyOf(7, "N");
    controller->nodeDiscovered(key, infoFor(7, 4000));
    ControllerStatus status;
    status.users = {{QStringLiteral("Operator"), 0x3}};
    giveStatus(key, status);
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    ASSERT_TRUE(watcher.hasUser(QStringLiteral("Operator")));
    using Flags = UsernameEditValidator::Flags;
    struct Case
    {
        QString initial;
        QString typed;
        bool meets;
        bool available;
    };
    const Case cases[] = {
        {"", "Operator", true, false},
        {"", "operator", true, true},          // a change of case is another name
        {"Operator", "Operator", true, true},  // the edited user's own name
        {"Operator", "OPERATOR", true, true},
        {"", QString(28, QLatin1Char('a')), true, true},
        {"", QString(29, QLatin1Char('a')), false, true},
        {"", QString(10, QChar(0x20AC)), false, true}, // ten three-byte characters
        {"", "", false, true},
    };
    for (const Case& c : cases) {
        UsernameEditValidator validator(&watcher);
        validator.setUsername(c.initial);
        EXPECT_FALSE(validator.flags().testFlag(UsernameEditValidator::Validated));
        validator.setText(c.typed);
        validator.validate();
        const Flags flags = validator.flags();
        EXPECT_EQ(flags.testFlag(UsernameEditValidator::MeetsRequirements), c.meets) << c.typed.toStdString();
        EXPECT_EQ(flags.testFlag(UsernameEditValidator::Available), c.available) << c.typed.toStdString();
        EXPECT_EQ(flags.testFlag(UsernameEditValidator::NotEmpty), !c.typed.isEmpty());
        // Setting a name ends checking again.
        validator.setUsername(QStringLiteral("x"));
        EXPECT_EQ(validator.flags(), Flags(UsernameEditValidator::NotEmpty));
    }
    // A controller missing from the node table has no users.
    NodeWatcher elsewhere(*controller);
    UsernameEditValidator validator(&elsewhere);
    validator.setText("Operator");
    validator.validate();
    EXPECT_TRUE(validator.flags().testFlag(UsernameEditValidator::Available));
}

TEST_F(NodeWatcherTest, UserEditorRules)
{
    const NodeKey key = keyOf(7, "U");
    controller->nodeDiscovered(key, infoFor(7, 4000));
    NodeEditor editor(*controller);
    editor.setNodeKey(key);
    NodeUserEditor users(editor);

    EXPECT_EQ(users.beginAdd(), 0);
    EXPECT_EQ(users.groups(), NodeUserEditor::Status | NodeUserEditor::Control | NodeUserEditor::Admin);
    users.setGroup(NodeUserEditor::Admin, false);
    EXPECT_TRUE(users.groups() & NodeUserEditor::Admin); // the first account stays an administrator
    users.cancel();

    ControllerStatus status;
    for (int i = 0; i < 16; ++i)
        status.users[QStringLiteral("user%1").arg(i)] = 1;
    giveStatus(key, status);
    EXPECT_EQ(users.beginAdd(), 1);

    status.users = {{"boss", 7}, {"tech", 3}};
    giveStatus(key, status);
    ASSERT_EQ(users.beginAdd(), 0);
    users.setGroup(NodeUserEditor::Admin, true);
    EXPECT_EQ(users.groups(), 7u);
    EXPECT_EQ(users.editable() & (NodeUserEditor::Control | NodeUserEditor::Status), 0u);
    users.setGroup(NodeUserEditor::Admin, false);
    EXPECT_TRUE(users.editable() & NodeUserEditor::Control);
    users.cancel();

    QObject caller;
    EXPECT_EQ(users.removeAsync("boss", &caller, [](int) {}), 2);
    status.users = {{"boss", 7}};
    giveStatus(key, status);
    EXPECT_EQ(users.removeAsync("boss", &caller, [](int) {}), 0); // the last remaining user may go
}

TEST_F(NodeWatcherTest, ChecklistOfAControllerWithoutProject)
{
    const NodeKey key = keyOf(7, "C");
    DiscoveryInfo info = infoFor(7, 4000, {2, 1, 1, 0});
    info.initialised = 0;
    info.port = 9; // nothing listens: the TCP attempt fails quietly
    controller->nodeDiscovered(key, info);
    NodeWatcher watcher(*controller);
    NodeConfigurationChecklist checklist(watcher);
    watcher.setNodeKey(key);
    EXPECT_EQ(checklist.required(), 0x1u);
    EXPECT_EQ(checklist.remaining(), 0x1u);
    EXPECT_EQ(checklist.currentItem(), 0x1u);
    EXPECT_FALSE(checklist.isComplete());
    checklist.setCurrentItem(0x1);
    info.initialised = 1;
    controller->nodeDiscovered(key, info);
    EXPECT_EQ(checklist.remaining(), 0u);
    EXPECT_TRUE(checklist.isComplete());
}

TEST_F(NodeWatcherTest, AStatusClaimingMoreUsersThanItCarriesIsRefused)
{
    const NodeKey key = keyOf(7, "S");
    controller->nodeDiscovered(key, infoFor(7, 4000));
    ControllerStatus status;
    status.users = {{"a", 1}, {"b", 2}, {"c", 4}};
    NetMessage message;
    buildStatus(message, status);
    QByteArray cut = message.toByteArray().left(232 + 32 * 2);
    cut[6] = char(cut.size() >> 8);
    cut[7] = char(cut.size() & 0xFF);
    QSignalSpy config(controller.get(), &NodeController::nodeConfigChanged);
    controller->handleMessage(cut, controller->entry(key));
    EXPECT_EQ(config.count(), 0);
    EXPECT_TRUE(controller->nodeInfo(key).status.users.empty());
    controller->handleMessage(message.toByteArray(), controller->entry(key));
    EXPECT_EQ(controller->nodeInfo(key).status.users.size(), 3u);
}

TEST_F(NodeWatcherTest, UserListFollowsTheStatus)
{
    const NodeKey key = keyOf(7, "U");
    controller->nodeDiscovered(key, infoFor(7, 4000));
    NodeWatcher watcher(*controller);
    watcher.setNodeKey(key);
    NodeUserDatabaseModel users(watcher);
    EXPECT_EQ(users.rowCount(), 0);

    QSignalSpy reset(&users, &QAbstractItemModel::modelReset);
    ControllerStatus status;
    status.users = {{"zoe", 1}, {"operator", 5}, {"admin", 7}};
    giveStatus(key, status);
    EXPECT_GE(reset.count(), 1);
    ASSERT_EQ(users.rowCount(), 3);
    EXPECT_EQ(users.data(users.index(0)).toString(), "admin");
    EXPECT_EQ(users.data(users.index(1)).toString(), "operator");
    const auto groups = users.data(users.index(1), NodeUserDatabaseModel::GroupsRole).value<SecurityGroups>();
    EXPECT_EQ(groups, SecurityGroup::Status | SecurityGroup::Administration);
    EXPECT_FALSE(users.data(users.index(1), Qt::DecorationRole).isValid());
    EXPECT_FALSE(users.data(users.index(3)).isValid());
    EXPECT_FALSE(users.data(QModelIndex()).isValid());

    status.users.clear();
    giveStatus(key, status);
    EXPECT_EQ(users.rowCount(), 0);
}

} // namespace NodeWatcherTestFile
