// New Project's device page finding a controller by an address the user
// types (the find card, the address typed, Return), over the real engine's
// node table and the played controller started as a process: at a port
// where nothing listens (the played unit's discovery port typed for its
// session's) and at one that drops every connection attempt, the page says
// within the attempt's wait that no controller is found there, why and what
// to check, instead of "Looking for ..." for as long as it is open; nothing
// is chosen. A unit that names itself seconds late is still listed and
// chosen while the user waits, and the words come only for what is known.

#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "helpers/find_device_button.h"
#include "helpers/find_device_page.h"
#include "helpers/new_project/new_project_controller_page.h"
#include "helpers/new_project/new_project_helper.h"
#include "model/core/gui_feature_ids.h"
#include "models/discovered_devices_model.h"
#include "node_network/node_answer_timeouts.h"
#include "node_network/node_controller.h"
#include "node_network/started_played_controller.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/peer_answer_timeout.h"
#include "support/wait_until.h"
#include "tools/fake_controller/played_options.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace NewProjectTypedAddressTestFile {

using TestSupport::waitUntil;

constexpr int AnswerTimeoutMs = TestSupport::PeerAnswerTimeoutMs;

class PlainFlavour : public FlavourDefinition
{
public:
    PlainFlavour()
        : FlavourDefinition(nullptr, nullptr, QUrl(), QUrl(QStringLiteral("https://support.example.com/")), QUrl(),
                            QUrl(), QUrl(), QUrl())
    {
    }
    std::uint8_t edition() const override { return 1; }
    void applyFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(GuiFeatureIds::Scheduling, GuiFeatures::Disabled);
        features.setState(GuiFeatureIds::RemoteSite, GuiFeatures::Disabled);
    }
};

// A TCP socket of 127.0.0.1, closed with the object.
struct HeldSocket
{
    HeldSocket() : fd(::socket(AF_INET, SOCK_STREAM, 0)) {}
    ~HeldSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    HeldSocket(const HeldSocket&) = delete;
    HeldSocket& operator=(const HeldSocket&) = delete;

    bool bind(std::uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    std::uint16_t port() const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    bool connectTo(std::uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    int fd;
};

class NewProjectTypedAddress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1100, 760);
        engine->gui().show();
        const NewProjectHelperServices services{flavour,
                                                engine->services().preferences(),
                                                VersionedSettings::instance(),
                                                {engine->services().fixtureLibrary(), engine->onlineFixtureLibrary(),
                                                 engine->fixtureLibraryErrorsModel(), VersionedSettings::instance()},
                                                engine->services().cityModel(),
                                                engine->timeZoneModel(),
                                                engine->services().nodeController(),
                                                engine->nodeBeacon(),
                                                engine->discoveredDevicesModel(),
                                                nullptr,
                                                250};
        helper = std::make_unique<NewProjectHelper>(services, ShellTest::app().dialogs());
        helper->show();
        QCoreApplication::processEvents();
        helper->goToPage(NewProjectHelper::DevicePage);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper->getCurrentPage(), static_cast<HelperPage*>(helper->devicePage()));
    }
    void TearDown() override { helper.reset(); }

    NewProjectControllerPage& page() const { return *helper->devicePage(); }

    // The find card clicked, the address typed, Return.
    void typeAddress(const QString& address)
    {
        FindDeviceButton* find = page().findButton();
        ASSERT_NE(find, nullptr);
        QTest::mouseClick(find, Qt::LeftButton);
        ASSERT_TRUE(helper->addressDialog()->isVisible());
        QLineEdit* edit = helper->addressDialog()->edit();
        QTest::keyClicks(edit, address);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_FALSE(helper->addressDialog()->isVisible());
    }

    bool saysUnreached() const { return page().unreachedLabel()->isVisible(); }
    std::string shown() const
    {
        return "title \"" + page().title().toStdString() + "\", below \"" + page().unreachedLabel()->text().toStdString()
               + "\"";
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    PlainFlavour flavour;
    std::unique_ptr<NewProjectHelper> helper;
};

// The played unit's discovery port typed where its session port is meant:
// nothing takes connections there (the port held bound, so that nothing
// else can listen on it), and the page says so with the port to check.
TEST_F(NewProjectTypedAddress, APortWhereNothingListensIsSaidWithThePortToCheck)
{
    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K3101"), playedArgument(PlayedOption::DiscoveryPort),
                              QStringLiteral("0")}))
        << played.error.toStdString();
    HeldSocket held;
    if (!held.bind(played.discoveryPort))
        GTEST_SKIP() << "something takes TCP connections at the discovery port's number";
    const QString address = QStringLiteral("127.0.0.1:%1").arg(played.discoveryPort);
    typeAddress(address);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return saysUnreached(); }, AnswerTimeoutMs)) << shown();
    EXPECT_EQ(page().title(), QStringLiteral("No Kivorra Control found at %1").arg(address));
    EXPECT_EQ(page().unreachedLabel()->text(),
              QStringLiteral("Nothing takes connections at %1: check the address and its port (38008 unless set "
                             "otherwise). It is tried again meanwhile; find it again by its address to try it now, or "
                             "type another in its place.")
                  .arg(address));
    EXPECT_EQ(page().deviceCount(), 0);
    EXPECT_TRUE(page().checkedDevice().isNull());
    EXPECT_TRUE(helper->finishButton()->isEnabled()) << "a project needs no controller";
}

// The wrong port said, the right address typed in its place: the
// controller is listed and chosen, and no line of the page speaks of the
// wrong address any more (nothing looks for it, and the project is not
// given it), since the user put it right.
TEST_F(NewProjectTypedAddress, TheRightAddressTypedInPlaceOfTheWrongOneLeavesNoWordOfTheWrongOne)
{
    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K3102"),
                              playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0")}))
        << played.error.toStdString();
    HeldSocket held;
    if (!held.bind(played.discoveryPort))
        GTEST_SKIP() << "something takes TCP connections at the discovery port's number";
    const QString wrong = QStringLiteral("127.0.0.1:%1").arg(played.discoveryPort);
    typeAddress(wrong);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return saysUnreached(); }, AnswerTimeoutMs)) << shown();
    const QString right = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
    typeAddress(right);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return helper->controllerSerialNumber() == QStringLiteral("K3102"); },
                          AnswerTimeoutMs))
        << shown() << "\n" << played.output.toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(page().deviceCount(), 1);
    EXPECT_EQ(page().title(), QStringLiteral("Online Kivorra Controls"));
    // Every line the page shows, as the user reads it.
    for (const QLabel* label : page().findChildren<QLabel*>())
        if (label->isVisible())
            EXPECT_FALSE(label->text().contains(wrong)) << label->text().toStdString();
    EXPECT_FALSE(page().stillSoughtLabel()->isVisible()) << page().stillSoughtLabel()->text().toStdString();
    EXPECT_FALSE(saysUnreached()) << shown();
    EXPECT_EQ(helper->soughtAddresses(), QStringList{right});
    EXPECT_EQ(engine->services().nodeController().addressesSoughtFor(NodeKey()), QStringList())
        << "the wrong address is looked for no more";
}

// The node table's connection waits end when the test ends them.
class SilentPortTypedAddress : public NewProjectTypedAddress
{
protected:
    SilentPortTypedAddress()
    {
        fixture.options.nodeAnswerTimeouts = fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(),
                                                                             {NodeAnswerTimeouts::Wait::Connect});
    }
};

// A port that drops every attempt (its listening queue full): neither taken
// nor refused, the attempt ends at its wait and the page says that nothing
// answered, with the session port to check.
TEST_F(SilentPortTypedAddress, APortThatAnswersNothingIsSaidAfterTheAttemptsWait)
{
    HeldSocket listening;
    ASSERT_TRUE(listening.bind(0));
    ASSERT_EQ(::listen(listening.fd, 0), 0);
    // The one connection the queue takes, never accepted: every later
    // attempt's first packet is dropped.
    HeldSocket filler;
    ASSERT_TRUE(filler.connectTo(listening.port()));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(listening.port());
    typeAddress(address);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return fixture.answerWaits.started(NodeAnswerTimeouts::Wait::Connect) > 0; },
                          AnswerTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(page().title(), QStringLiteral("Looking for Kivorra Control at %1...").arg(address))
        << "nothing is known before the first attempt ends";
    EXPECT_FALSE(saysUnreached()) << shown();
    fixture.answerWaits.expire(NodeAnswerTimeouts::Wait::Connect);
    ASSERT_TRUE(waitUntil([&] { return saysUnreached(); }, AnswerTimeoutMs)) << shown();
    EXPECT_EQ(page().title(), QStringLiteral("No Kivorra Control found at %1").arg(address));
    EXPECT_EQ(page().unreachedLabel()->text(),
              QStringLiteral("Nothing answered at %1: check the address and that the port is the session port "
                             "(38008 unless set otherwise), not the discovery port. It is tried again meanwhile; "
                             "find it again by its address to try it now, or type another in its place.")
                  .arg(address));
    EXPECT_EQ(page().deviceCount(), 0);
    EXPECT_TRUE(page().checkedDevice().isNull());
}

// The words are no dead end: the controller switched on at the address
// afterwards, the same address typed again finds it, and the words go.
TEST_F(NewProjectTypedAddress, TheAddressTypedAgainFindsTheControllerSwitchedOnSince)
{
    HeldSocket held;
    ASSERT_TRUE(held.bind(0));
    const std::uint16_t port = held.port();
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    typeAddress(address);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return saysUnreached(); }, AnswerTimeoutMs)) << shown();
    ::close(held.fd);
    held.fd = -1;
    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K3103"), playedArgument(PlayedOption::DiscoveryPort),
                              QStringLiteral("0"), playedArgument(PlayedOption::SessionPort), QString::number(port)}))
        << played.error.toStdString();
    typeAddress(address);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return helper->controllerSerialNumber() == QStringLiteral("K3103"); },
                          AnswerTimeoutMs))
        << shown() << "\n" << played.output.toStdString();
    EXPECT_FALSE(saysUnreached()) << shown();
    EXPECT_EQ(helper->soughtAddresses(), QStringList{address}) << "typed twice, kept once";
}

// A unit that names itself five seconds after its session came up (a busy
// one): no words against the address meanwhile, and it is listed and
// chosen once it does.
TEST_F(NewProjectTypedAddress, AUnitNamingItselfSecondsLateIsStillListedAndChosen)
{
    StartedPlayedController played;
    ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                             {playedArgument(PlayedOption::Serial), QStringLiteral("K3102"), playedArgument(PlayedOption::DiscoveryPort),
                              QStringLiteral("0"), playedArgument(PlayedOption::AnswerInfoAfter), QStringLiteral("5000")}))
        << played.error.toStdString();
    const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
    typeAddress(address);
    if (HasFatalFailure())
        return;
    bool wordsMeanwhile = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            wordsMeanwhile = wordsMeanwhile || saysUnreached();
            return helper->controllerSerialNumber() == QStringLiteral("K3102");
        },
        AnswerTimeoutMs + 5000))
        << shown() << "\n" << played.output.toStdString();
    EXPECT_TRUE(played.saw("identity answered 5000 ms late")) << played.output.toStdString();
    EXPECT_FALSE(wordsMeanwhile) << "a unit answering late was said to be unreached";
    EXPECT_FALSE(saysUnreached()) << shown();
    EXPECT_EQ(page().deviceCount(), 1);
}

} // namespace NewProjectTypedAddressTestFile
