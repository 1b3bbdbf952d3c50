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

#include <QSignalSpy>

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
    EXPECT_TRUE(editor.applySettings());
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
    EXPECT_TRUE(editor.applySettings());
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
    QString five = "12345";
    QString six = "123456";
    int position = 0;
    EXPECT_EQ(validator.validate(five, position), QValidator::Intermediate);
    EXPECT_EQ(validator.validate(six, position), QValidator::Acceptable);
    EXPECT_EQ(validator.ruleText(), "The password must be at least 6 characters long.");
    validator.setPassword(six, LoginConstants::standard());
    EXPECT_TRUE(validator.hasPassword());
    EXPECT_EQ(validator.passwordDigest(), passwordDigest(LoginConstants::standard(), six));
    validator.setPassword(five, LoginConstants::standard());
    EXPECT_FALSE(validator.hasPassword());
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

    EXPECT_EQ(users.remove("boss"), 2);
    status.users = {{"boss", 7}};
    giveStatus(key, status);
    EXPECT_EQ(users.remove("boss"), 0); // the last remaining user may go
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
