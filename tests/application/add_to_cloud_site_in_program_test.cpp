// "Add to Remote Site..." in the running application (offscreen): the
// project's controller is played by a loopback unit on 127.0.0.1 and the
// Remote Site service by the fake service on 127.0.0.1, reached through the
// project's own logged-in connection. The start page says why a controller
// cannot be added and follows it live; a run creates the device in the site
// and hands its key to the unit over the logged-in session; a key the unit
// refuses, or one too long for its message, fails the run, and the finish
// page names the device left behind in the site.

#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "application/activated_project.h"
#include "application/modal_helper_run.h"
#include "application/project_site_on_fake_service.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/fake_cloud_service.h"
#include "controller_messages/display_settings.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/add_to_cloud_site/add_to_cloud_site_device_name_page.h"
#include "helpers/add_to_cloud_site/add_to_cloud_site_helper.h"
#include "helpers/add_to_cloud_site/add_to_cloud_site_start_page.h"
#include "helpers/helper_info_page.h"
#include "helpers/node_login_page.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_controller.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace AddToCloudSiteInProgramTestFile {

using Model = ControllerPropertyModel;

constexpr std::uint32_t SessionKey = 0x55;
const QByteArray CreatePath = QByteArrayLiteral("/logical_devices/connection_data");

QByteArray connectionAnswer(const QString& token)
{
    const QJsonObject meta{{QStringLiteral("deviceToken"), token},
                           {QStringLiteral("cognitoUsername"), QStringLiteral("user")},
                           {QStringLiteral("cognitoPassword"), QStringLiteral("secret")},
                           {QStringLiteral("userPoolId"), QStringLiteral("pool")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("meta"), meta}}).toJson(QJsonDocument::Compact);
}

class AddToCloudSiteInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        if (auto features = Archive::editObject<GuiFeatures>(2, open->db()))
            features->setState(GuiFeatureIds::RemoteSite, GuiFeatures::Enabled);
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

    void SetUp() override
    {
        fixture.handOverAnswerWaits();
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        unitAnswers();
        AppTest::connectProjectToFakeSite(*engine, service, QStringLiteral("Harbour Walk"));
    }

    // The unit grants every login and answers the device key with `keyStatus`
    // (none: it stays silent).
    void unitAnswers()
    {
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            NetMessage answer;
            if (view.type() == 10) {
                buildAuthLoginResult(answer, SecurityGroups::fromInt(0x7));
                peer.send(answer);
            } else if (view.type() == std::uint16_t(MessageType::CLOUD_DEVICE_KEY) && keyStatus) {
                buildRequestResult(answer, std::uint32_t(MessageType::CLOUD_DEVICE_KEY), *keyStatus);
                peer.send(answer);
            }
        };
    }

    // The unit answers discovery and opens its session, logged in as Admin
    // at once or with every login still to make.
    void discoverUnit(bool loggedIn)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(loggedIn ? 0x7 : 0), SessionKey);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        engine->services().nodeController().nodeDiscovered(unit, info);
        ASSERT_TRUE(waitUntil([&] { return fake.connected(); }));
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }));
        if (loggedIn) {
            ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }));
        }
    }

    Model& model() const { return engine->controllerPropertyModel(); }

    static AddToCloudSiteHelper* shownHelper() { return AppTest::shownWidget<AddToCloudSiteHelper>(); }

    // Triggers "Add to Remote Site..." of the controller page and runs the
    // steps while the modal helper is open.
    void runAdd(const std::function<void(AddToCloudSiteHelper&)>& steps)
    {
        QAction* add = model().action(Model::AddToRemoteSiteAction);
        ASSERT_TRUE(waitUntil([&] { return add->isVisible(); }));
        AppTest::runModalHelper<AddToCloudSiteHelper>(*add, steps);
    }

    // Start page, name "Lobby", Next: the run starts.
    static void startAs(AddToCloudSiteHelper& helper, const QString& name)
    {
        ASSERT_EQ(helper.getCurrentPage(), helper.startPage());
        ASSERT_TRUE(helper.nextButton()->isEnabled()) << subtitle(*helper.startPage()).toStdString();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.deviceNamePage());
        QTest::keyClicks(helper.deviceNamePage()->nameField(), name);
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    }

    std::size_t sentKeys() const { return fake.ofType(std::uint16_t(MessageType::CLOUD_DEVICE_KEY)).size(); }

    static QString subtitle(HelperInfoPage& page) { return page.header()->subtitleLabel()->text(); }
    static QString title(HelperInfoPage& page) { return page.header()->titleLabel()->text(); }

    // Start page, name "Lobby", and on to the finish page.
    static void addAs(AddToCloudSiteHelper& helper, const QString& name)
    {
        ASSERT_EQ(helper.getCurrentPage(), helper.startPage());
        ASSERT_TRUE(helper.nextButton()->isEnabled()) << subtitle(*helper.startPage()).toStdString();
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.deviceNamePage());
        EXPECT_FALSE(helper.nextButton()->isEnabled());
        QTest::keyClicks(helper.deviceNamePage()->nameField(), name);
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.finishPage(); }, 10000));
    }

    FakeController fake;
    FakeCloudService service;
    std::optional<std::uint32_t> keyStatus = 0;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(AddToCloudSiteInProgram, TheDeviceIsCreatedInTheSiteAndItsKeyReachesTheUnit)
{
    service.answer("POST", CreatePath, 200, connectionAnswer(QStringLiteral("tok")));
    discoverUnit(true);
    runAdd([&](AddToCloudSiteHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Add to Remote Site"));
        EXPECT_EQ(subtitle(*helper.startPage()), QString());
        EXPECT_EQ(title(*helper.startPage()),
                  QStringLiteral("%1 is ready to be added to a Remote Site").arg(helper.engine().watcher.typeName()));
        // Logged in already: the name page leads straight to the work.
        addAs(helper, QStringLiteral("Lobby"));
        EXPECT_EQ(helper.engine().error, QString());
        EXPECT_EQ(title(*helper.finishPage()), QStringLiteral("Kivorra Control was added to Harbour Walk"));
        EXPECT_EQ(helper.finishButton()->isVisible(), true);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    const auto created = service.requestsTo("POST", CreatePath);
    ASSERT_EQ(created.size(), 1u);
    const QJsonObject meta = created[0].json().value(QStringLiteral("meta")).toObject();
    EXPECT_EQ(meta.value(QStringLiteral("logicalDeviceName")).toString(), QStringLiteral("Lobby"));
    EXPECT_EQ(meta.value(QStringLiteral("projectId")).toString(), QStringLiteral("p1"));
    const auto keys = fake.ofType(std::uint16_t(MessageType::CLOUD_DEVICE_KEY));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(readCloudDeviceKey(NetMessageView(keys[0])), QByteArrayLiteral("tok.user.secret.pool"));
}

TEST_F(AddToCloudSiteInProgram, AKeyTheUnitCannotTakeFailsTheRunAndNamesTheDeviceLeftInTheSite)
{
    struct Case
    {
        const char* what;
        int tokenLength;
        std::uint32_t unitStatus;
        bool keySent;
    };
    // "tok.user.secret.pool" is 20 bytes with a 3-byte token: 1023 fills the
    // message's 1040 bytes, 1024 is one over.
    const Case cases[] = {
        {"refused by the unit", 3, 2, true},
        {"one byte over the message", 1024, 0, false},
    };
    discoverUnit(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keyStatus = c.unitStatus;
        fake.received.clear();
        service.answer("POST", CreatePath, 200, connectionAnswer(QString(c.tokenLength, QLatin1Char('k'))));
        runAdd([&](AddToCloudSiteHelper& helper) {
            addAs(helper, QStringLiteral("Lobby"));
            EXPECT_EQ(helper.engine().error, QStringLiteral("Failed to provision device."));
            EXPECT_EQ(title(*helper.finishPage()), QStringLiteral("Failed to add Kivorra Control to Harbour Walk"));
            EXPECT_TRUE(subtitle(*helper.finishPage()).startsWith(QStringLiteral("The device Lobby was created in "
                                                                                  "Harbour Walk")));
        });
        EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::CLOUD_DEVICE_KEY)).size(), c.keySent ? 1u : 0u);
    }
}

// The site refusing to create the device: the finish page says why, in the
// service's words or with the network's cause.
TEST_F(AddToCloudSiteInProgram, ARefusedDeviceSaysWhyOnTheFinishPage)
{
    const struct
    {
        const char* what;
        int status;
        QByteArray body;
        const char* text;
    } cases[] = {
        {"the service's reason", 422, R"({"errors":[{"detail":"Name taken"}]})", "Name taken"},
        {"no reason of its own", 500, "", "Connection error: The server failed while answering. Try again later."},
    };
    discoverUnit(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.answer("POST", CreatePath, c.status, c.body);
        runAdd([&](AddToCloudSiteHelper& helper) {
            addAs(helper, QStringLiteral("Lobby"));
            EXPECT_EQ(title(*helper.finishPage()), QStringLiteral("Failed to add Kivorra Control to Harbour Walk"));
            EXPECT_EQ(subtitle(*helper.finishPage()), QString::fromUtf8(c.text));
        });
        EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::CLOUD_DEVICE_KEY)).empty());
    }
}

// A unit that never answers the key: the helper stays live on its progress
// page while the key is awaited, and after the time-out the finish page
// names the device left in the site, as for a refused key.
TEST_F(AddToCloudSiteInProgram, AUnitSilentOnTheKeyEndsAsARefusalAfterTheTimeOut)
{
    service.answer("POST", CreatePath, 200, connectionAnswer(QStringLiteral("tok")));
    discoverUnit(true);
    keyStatus.reset();
    runAdd([&](AddToCloudSiteHelper& helper) {
        startAs(helper, QStringLiteral("Lobby"));
        ASSERT_FALSE(HasFatalFailure());
        // Seen while the key is on its way, not only after the run.
        ASSERT_TRUE(waitUntil([&] { return sentKeys() == 1 && helper.getCurrentPage() != helper.finishPage(); }));
        EXPECT_TRUE(helper.cancelButton()->isEnabled());
        QCoreApplication::processEvents();
        EXPECT_NE(helper.getCurrentPage(), helper.finishPage());
        fixture.answerWaits.expireAll();
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.finishPage(); }));
        EXPECT_EQ(helper.engine().error, QStringLiteral("Failed to provision device."));
        EXPECT_EQ(title(*helper.finishPage()), QStringLiteral("Failed to add Kivorra Control to Harbour Walk"));
        EXPECT_EQ(subtitle(*helper.finishPage()),
                  QStringLiteral("The device Lobby was created in Harbour Walk but Kivorra Control did not take its "
                                 "key. Remove Lobby from Harbour Walk before adding Kivorra Control again."));
    });
}

// The helper closed during the run, while the site creates the device or
// while the unit holds the key: the answers arriving afterwards reach
// nothing, and no key leaves for a helper that is gone.
TEST_F(AddToCloudSiteInProgram, AHelperClosedDuringTheRunIgnoresTheLateAnswers)
{
    const struct
    {
        const char* what;
        bool siteStalls;
    } cases[] = {
        {"the site still creating the device", true},
        {"the unit holding the key", false},
    };
    discoverUnit(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.received.clear();
        keyStatus.reset();
        if (c.siteStalls)
            service.stall("POST", CreatePath);
        else
            service.answer("POST", CreatePath, 200, connectionAnswer(QStringLiteral("tok")));
        const std::size_t created = service.requestsTo("POST", CreatePath).size();
        runAdd([&](AddToCloudSiteHelper& helper) {
            startAs(helper, QStringLiteral("Lobby"));
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(waitUntil([&] {
                return service.requestsTo("POST", CreatePath).size() == created + 1
                       && (c.siteStalls || sentKeys() == 1);
            }));
            EXPECT_NE(helper.getCurrentPage(), helper.finishPage());
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        });
        // The helper is gone now; its answers come late.
        if (c.siteStalls)
            service.finishStalled(200, connectionAnswer(QStringLiteral("tok")));
        NetMessage late;
        buildRequestResult(late, std::uint32_t(MessageType::CLOUD_DEVICE_KEY), 0);
        fake.send(late);
        QTest::qWait(100);
        EXPECT_EQ(sentKeys(), c.siteStalls ? 0u : 1u);
    }
}

TEST_F(AddToCloudSiteInProgram, TheStartPageSaysWhyAndFollowsTheUnitAndTheSiteLive)
{
    service.answer("POST", CreatePath, 200, connectionAnswer(QStringLiteral("tok")));
    discoverUnit(false);
    runAdd([&](AddToCloudSiteHelper& helper) {
        AddToCloudSiteStartPage& start = *helper.startPage();
        const QString name = helper.engine().watcher.displayName();
        const QString cannot =
            QStringLiteral("%1 cannot be added to a Remote Site").arg(helper.engine().watcher.typeName());
        EXPECT_TRUE(helper.nextButton()->isEnabled());

        // The unit reports a link of its own: already added, Next off at once.
        NetMessage state;
        buildCloudState(state, 3);
        fake.send(state);
        ASSERT_TRUE(waitUntil([&] { return !helper.nextButton()->isEnabled(); }));
        EXPECT_EQ(subtitle(start), QStringLiteral("%1 has already been added to a Remote Site.").arg(name));
        EXPECT_EQ(title(start), cannot);
        buildCloudState(state, 0);
        fake.send(state);
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }));

        // Listed by the site as one of its devices: already added as well.
        CloudNodeRecord record;
        record.siteId = QStringLiteral("p1");
        record.deviceId = QStringLiteral("D1");
        engine->services().nodeController().addCloudNode(unit, 0, {2, 1, 1, 0}, 512, record);
        ASSERT_TRUE(waitUntil([&] { return !helper.nextButton()->isEnabled(); }));
        EXPECT_EQ(subtitle(start), QStringLiteral("%1 has already been added to a Remote Site.").arg(name));
        engine->services().nodeController().removeCloudNode(QStringLiteral("p1"));
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); }));

        // Not logged in: the name page leads to the login first, and nothing
        // was created in the site.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        QTest::keyClicks(helper.deviceNamePage()->nameField(), QStringLiteral("Lobby"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
        EXPECT_TRUE(service.requestsTo("POST", CreatePath).empty());
    });
}

TEST_F(AddToCloudSiteInProgram, WithoutAControllerOrASiteNothingCanBeAdded)
{
    discoverUnit(true);
    // No unit assigned: the key has no serial number.
    const NodeKey none{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QString()};
    AddToCloudSiteHelper unassigned(engine->services().nodeController(), engine->cloudFacade(), none);
    EXPECT_EQ(subtitle(*unassigned.startPage()),
              QStringLiteral("There is no %1 assigned to the project. To assign one, choose Change controller on the %1 card "
                             "of the Network tab below the plan.").arg(unassigned.engine().watcher.typeName()));
    EXPECT_FALSE(unassigned.startPage()->isComplete());

    // The project's connection logged out of its site.
    AddToCloudSiteHelper assigned(engine->services().nodeController(), engine->cloudFacade(), unit);
    EXPECT_TRUE(assigned.startPage()->isComplete()) << subtitle(*assigned.startPage()).toStdString();
    auto loggedOut = std::make_shared<CloudConnection>();
    loggedOut->setOriginDomain("portal.test");
    auto command = std::make_unique<SetCloudConnectionCommand>(loggedOut);
    ASSERT_TRUE(engine->services().undoFramework().push(command));
    QCoreApplication::processEvents();
    EXPECT_FALSE(assigned.startPage()->isComplete());
    EXPECT_EQ(subtitle(*assigned.startPage()), QStringLiteral("Kivorra is not connected to a Remote Site."));
}

TEST_F(AddToCloudSiteInProgram, TheNodeTableSendsAKeyOnlyWholeAndOnlyOnALoggedInSession)
{
    discoverUnit(false);
    NodeController& nodes = engine->services().nodeController();
    const auto keysSent = [&] { return fake.ofType(std::uint16_t(MessageType::CLOUD_DEVICE_KEY)); };
    QObject caller;
    const auto resultOf = [&](const QByteArray& key) {
        std::optional<int> result;
        nodes.sendDeviceKeyAsync(unit, key, &caller, [&](int value) { result = value; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 5000));
        return result.value_or(-1);
    };
    // Not logged in: nothing leaves the desktop.
    EXPECT_NE(resultOf(QByteArrayLiteral("tok.user.secret.pool")), 0);
    QTest::qWait(20);
    EXPECT_TRUE(keysSent().empty());

    // The unit grants every login.
    std::optional<int> login;
    nodes.loginAsync(unit, QStringLiteral("operator"), QStringLiteral("lumen-42"), &caller,
                     [&](int result) { login = result; });
    ASSERT_TRUE(waitUntil([&] { return login.has_value(); }, 5000));
    ASSERT_EQ(*login, NodeController::LoginOk);
    ASSERT_TRUE(nodes.isAuthenticated(unit));
    struct Case
    {
        const char* what;
        QByteArray key;
        bool sent;
    };
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"one byte over", QByteArray(int(MaxCloudDeviceKeySize) + 1, 'k'), false},
        {"with a zero byte", QByteArrayLiteral("tok\0user"), false},
        {"exactly the limit", QByteArray(int(MaxCloudDeviceKeySize), 'k'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.received.clear();
        EXPECT_EQ(resultOf(c.key) == 0, c.sent);
        QTest::qWait(20);
        const auto keys = keysSent();
        ASSERT_EQ(keys.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(readCloudDeviceKey(NetMessageView(keys[0])), c.key);
        }
    }
}

} // namespace AddToCloudSiteInProgramTestFile
