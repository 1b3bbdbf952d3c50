// The played controller's DALI buses changed by typed commands while a
// desktop's node table holds its session, as a technician changes a site's
// bus: a ballast removed, added (at a short address or from the box),
// replaced, powered off and on, each told in words, and the bus's answers to
// the desktop's queries following at once; a line it cannot take is refused
// in words, and the bus goes on answering.

#include "dali/dali_frame.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/node_controller.h"
#include "node_network/patient_answer_timeouts.h"
#include "node_network/started_played_controller.h"
#include "support/built_path.h"
#include "tools/fake_controller/played_options.h"

#include <QProcess>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace PlayedControllerDaliCommandsTestFile {

constexpr int AnswerTimeoutMs = TestSupport::PeerAnswerTimeoutMs;
const QString Serial = QStringLiteral("WALK-DALI");
const NodeKey Key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), Serial};
// The controller's own bus.
const DaliDeviceId OwnBus{100, 0};

// QUERY RANDOM ADDRESS (H), (M) and (L) of control gear.
constexpr std::uint8_t QueryRandomHigh = 194;
// Special commands of control gear, with their data byte.
constexpr std::uint8_t Initialise = 0xA5;
constexpr std::uint8_t Randomise = 0xA7;
constexpr std::uint8_t Compare = 0xA9;
constexpr std::uint8_t SearchHigh = 0xB1;
constexpr std::uint8_t SearchMiddle = 0xB3;
constexpr std::uint8_t SearchLow = 0xB5;
constexpr std::uint8_t Terminate = 0xA1;
// INITIALISE's data for the gear without a short address.
constexpr std::uint8_t WithoutShortAddress = 0xFF;

std::uint16_t freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

class PlayedControllerDaliCommands : public ::testing::Test
{
protected:
    // Four ballasts at short addresses 1 to 4 and one without.
    virtual QStringList busArguments() const
    {
        return {playedArgument(PlayedOption::DaliBallasts), QStringLiteral("4"),
                playedArgument(PlayedOption::NewDaliBallasts), QStringLiteral("1")};
    }

    void SetUp() override
    {
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER, QStringList{playedArgument(PlayedOption::Serial), Serial,
                                                                      playedArgument(PlayedOption::Open),
                                                                      playedArgument(PlayedOption::DiscoveryPort),
                                                                      QStringLiteral("0")}
                                                              + busArguments()))
            << played.error.toStdString();
        context.interfaces = TestSupport::loopbackOnly;
        context.answerTimeouts = TestSupport::patientAnswerTimeouts();
        context.endpoints.recordGroup = QHostAddress::LocalHost;
        context.endpoints.messageGroup = QHostAddress::LocalHost;
        context.endpoints.devicePort = played.discoveryPort;
        const std::uint16_t first = freeUdpPort();
        context.endpoints.firstMessagePort = first;
        context.endpoints.lastMessagePort = static_cast<std::uint16_t>(first + 8);
        nodes = std::make_unique<NodeController>(context);
        nodes->setDaliReceiveHandler([this](const NodeKey&, const Dali::Frame&, std::uint8_t value, bool answered,
                                            bool) { answer = std::make_pair(value, answered); });
        nodes->start();
        ASSERT_TRUE(waitUntil([&] { return nodes->isAuthenticated(Key); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }

    // The frame's answer from the bus: its value, or nothing for none.
    std::optional<std::uint8_t> ask(std::uint32_t bits)
    {
        answer.reset();
        Dali::Frame frame;
        frame.bits = bits;
        frame.answerExpected = true;
        EXPECT_TRUE(nodes->sendDaliFrame(Key, OwnBus, 0, frame, 0));
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, AnswerTimeoutMs)) << played.output.toStdString();
        if (!answer || !answer->second)
            return std::nullopt;
        return answer->first;
    }

    // The high byte of the random address of the ballast at a short address
    // as the program shows it (1 to 64); nothing when none answers.
    std::optional<std::uint8_t> randomHighAt(int shown)
    {
        return ask(std::uint32_t((shown - 1) * 2 + 1) << 8 | QueryRandomHigh);
    }

    // Whether a ballast without a short address holds a random address at
    // or below `random`, as the desktop's search asks it.
    bool unaddressedAtOrBelow(std::uint32_t random)
    {
        ask(std::uint32_t(Initialise) << 8 | WithoutShortAddress);
        ask(std::uint32_t(Randomise) << 8);
        ask(std::uint32_t(SearchHigh) << 8 | (random >> 16 & 0xFF));
        ask(std::uint32_t(SearchMiddle) << 8 | (random >> 8 & 0xFF));
        ask(std::uint32_t(SearchLow) << 8 | (random & 0xFF));
        const bool answered = ask(std::uint32_t(Compare) << 8).has_value();
        ask(std::uint32_t(Terminate) << 8);
        return answered;
    }

    // Types the line; whether it printed `told` about it.
    bool type(const QByteArray& line, const QByteArray& told)
    {
        played.process.write(line + '\n');
        return waitUntil([&] { return played.saw(told); }, AnswerTimeoutMs);
    }

    StartedPlayedController played;
    NodeControllerContext context;
    std::unique_ptr<NodeController> nodes;
    std::optional<std::pair<std::uint8_t, bool>> answer;
};

TEST_F(PlayedControllerDaliCommands, EachChangeIsToldAndTheBusAnswersAsChanged)
{
    // Commissioned with random addresses 100000, 110307, 12060E and 130915.
    ASSERT_EQ(randomHighAt(2), std::optional<std::uint8_t>(0x11));

    ASSERT_TRUE(type("dali remove 2", "DALI ballast at short address 2 removed (random address 110307)"))
        << played.output.toStdString();
    EXPECT_EQ(randomHighAt(2), std::nullopt);

    ASSERT_TRUE(type("dali add 2 random 7A5634", "DALI ballast added at short address 2 (random address 7A5634)"))
        << played.output.toStdString();
    EXPECT_EQ(randomHighAt(2), std::optional<std::uint8_t>(0x7A));
    EXPECT_EQ(ask(0x03C3), std::optional<std::uint8_t>(0x56)); // (M)
    EXPECT_EQ(ask(0x03C4), std::optional<std::uint8_t>(0x34)); // (L)

    ASSERT_TRUE(type("dali replace 3 random ABCDEF",
                     "DALI ballast at short address 3 replaced: random address 12060E before, "
                     "ABCDEF now"))
        << played.output.toStdString();
    EXPECT_EQ(randomHighAt(3), std::optional<std::uint8_t>(0xAB));

    ASSERT_TRUE(type("dali off 1", "DALI ballast at short address 1 powered off: it answers nothing until powered on"))
        << played.output.toStdString();
    EXPECT_EQ(randomHighAt(1), std::nullopt);
    ASSERT_TRUE(type("dali on 1", "DALI ballast at short address 1 powered on")) << played.output.toStdString();
    EXPECT_EQ(randomHighAt(1), std::optional<std::uint8_t>(0x10));

    // A ballast from the box: no short address, found by the search at its
    // random address and not below it.
    EXPECT_FALSE(unaddressedAtOrBelow(0x0A0B0C));
    ASSERT_TRUE(
        type("dali add new random 0A0B0C", "DALI ballast added without a short address (random address 0A0B0C)"))
        << played.output.toStdString();
    EXPECT_TRUE(unaddressedAtOrBelow(0x0A0B0C));
    EXPECT_FALSE(unaddressedAtOrBelow(0x0A0B0B));
    // Nothing of these changes is told as the desktop's doing.
    EXPECT_FALSE(played.output.contains("DALI ballasts' short addresses")) << played.output.toStdString();
}

// Sixteen ballasts asked for, as a walk starts the controller with
// `--dali-ballasts 16`: the bus holds those at 1 to 16 and none without a
// short address.
class PlayedControllerWithACountOfBallasts : public PlayedControllerDaliCommands
{
protected:
    QStringList busArguments() const override
    {
        return {playedArgument(PlayedOption::DaliBallasts), QStringLiteral("16")};
    }
};

TEST_F(PlayedControllerWithACountOfBallasts, TheBusHoldsThatManyAndNoneWithoutAShortAddress)
{
    for (int shown = 1; shown <= 16; ++shown)
        EXPECT_NE(randomHighAt(shown), std::nullopt) << shown;
    EXPECT_EQ(randomHighAt(17), std::nullopt);
    EXPECT_FALSE(unaddressedAtOrBelow(0xFFFFFF)) << "a ballast without a short address answers the search";
}

TEST_F(PlayedControllerDaliCommands, ALineItCannotTakeIsRefusedInWordsAndTheBusGoesOn)
{
    const struct
    {
        const char* line;
        const char* said;
    } refused[] = {
        {"dali remove 0", "refused: \"0\" is no short address: one is 1 to 64"},
        {"dali remove 65", "refused: \"65\" is no short address: one is 1 to 64"},
        {"dali remove 9", "refused: no DALI ballast is at short address 9"},
        {"dali remove", "refused: name the unit by its short address or by \"random R\""},
        {"dali add 5 random FFFFFF", "is no random address: one is 000000 to FFFFFE"},
        {"dali add 5 random 1000000", "is no random address: one is 000000 to FFFFFE"},
        {"dali add 5 random 12G456", "is no random address: one is 000000 to FFFFFE"},
        {"dali add 1", "refused: a DALI ballast is at short address 1 already: \"dali replace 1\" exchanges it"},
        {"dali add 6 random 100000", "refused: random address 100000 is held by a unit on the bus already"},
        {"dali add new 5", "refused: a new unit holds no short address"},
        {"dali replace 9", "refused: no DALI ballast is at short address 9"},
        {"dali replace new", "refused: \"replace\" takes the short address the new unit holds (1 to 64)"},
        {"dali on 1", "refused: the DALI ballast at short address 1 is powered on already"},
        {"dali off 1 port 1", "refused: this controller has no DALI unit"},
        {"dali off 1 random", "refused: \"random\" takes a value"},
        {"dali melt 1", "refused: \"melt\" is no DALI command"},
        {"dali", "refused: type \"dali remove|add|replace|off|on ADDRESS\""},
        {"dali remove device 1", "refused: no DALI control device is at short address 1"},
    };
    for (const auto& [line, said] : refused) {
        SCOPED_TRACE(line);
        const qsizetype from = played.output.size();
        played.process.write(QByteArray(line) + '\n');
        ASSERT_TRUE(waitUntil([&] { return played.output.indexOf('\n', from) > 0; }, AnswerTimeoutMs));
        const QByteArray told = played.output.mid(from, played.output.indexOf('\n', from) - from);
        EXPECT_TRUE(told.contains(said)) << told.toStdString();
    }
    // Nothing changed, and it answers as before.
    EXPECT_EQ(randomHighAt(1), std::optional<std::uint8_t>(0x10));
    EXPECT_EQ(randomHighAt(5), std::nullopt);
    EXPECT_EQ(played.process.state(), QProcess::Running);
}

// Its help lists the typed DALI commands beside its options.
TEST(PlayedControllerDaliHelp, ItsHelpListsTheTypedDaliCommands)
{
    QProcess help;
    help.start(TestSupport::builtPath(KIVORRA_FAKE_CONTROLLER), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(StartedPlayedController::StartTimeoutMs));
    const QByteArray printed = help.readAllStandardOutput();
    for (const char* command : {"dali remove ADDRESS", "dali add ADDRESS", "dali add new", "dali replace ADDRESS",
                                "dali off ADDRESS", "dali on ADDRESS"})
        EXPECT_TRUE(printed.contains(command)) << command << "\n" << printed.toStdString();
}

} // namespace PlayedControllerDaliCommandsTestFile
