// Finding, addressing, de-clashing and moving DALI devices on a simulated
// bus, with time that passes only when the test lets it.

#include "application/dali_controller_fixture.h"
#include "common/appengine/dali_addressing_state.h"
#include "dali/dali_discovery_report.h"

#include <QAction>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace DaliAddressingTestFile {

using AppTest::DaliControllerFixture;

constexpr int Total = DaliController::AddressingTotal;

std::uint32_t lastProgress(const QSignalSpy& spy)
{
    return spy.isEmpty() ? 0u : spy.last().at(0).toUInt();
}

class DaliAddressing : public DaliControllerFixture
{
protected:
    // Unaddressed gear that RANDOMISE gives these random addresses.
    void addNewGear(std::initializer_list<std::uint32_t> randoms)
    {
        for (const std::uint32_t random : randoms) {
            FakeDaliBus::Gear unit;
            unit.randomise = random;
            bus().gear.push_back(unit);
        }
    }
    void findAddressed()
    {
        controller->queryAddressed(Dali::FrameType::Frame16);
        ASSERT_TRUE(run());
        transport->sent.clear();
        timing->starts.clear();
    }
    std::size_t count(std::uint32_t bits) const
    {
        return std::size_t(std::count_if(transport->sent.begin(), transport->sent.end(),
                                         [&](const Dali::Frame& frame) { return frame.bits == bits; }));
    }
    std::vector<std::uint32_t> sentBits() const
    {
        std::vector<std::uint32_t> bits;
        for (const Dali::Frame& frame : transport->sent)
            bits.push_back(frame.bits);
        return bits;
    }
};

TEST_F(DaliAddressing, FindingMarksAddressedClashingAndFreeAddresses)
{
    addGear({3, 7, 7});
    bus().gear[2].random = 0x200007;
    goOnline();
    controller->queryAddressed(Dali::FrameType::Frame16);
    ASSERT_TRUE(run());
    EXPECT_EQ(model().state(3), DaliBallastState::Addressed);
    EXPECT_EQ(model().randomAddress(3), 0x100003u);
    EXPECT_EQ(model().state(7), DaliBallastState::Clash);
    EXPECT_EQ(model().state(0), DaliBallastState::Free);
    EXPECT_EQ(model().state(63), DaliBallastState::Free);
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().data(model().index(0), Qt::DisplayRole).toString(), QStringLiteral("4"));
    EXPECT_FALSE(model().data(model().index(0), DaliBallastModel::ClashRole).toBool());
    EXPECT_EQ(model().data(model().index(1), DaliBallastModel::ShortAddressRole).toUInt(), 7u);
    EXPECT_TRUE(model().data(model().index(1), DaliBallastModel::ClashRole).toBool());
}

TEST_F(DaliAddressing, FindingOnASilentBusLeavesEveryAddressFreeAfterItsTimeOuts)
{
    bus().drop = [](const Dali::Frame&) { return true; };
    goOnline();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    controller->queryAddressed(Dali::FrameType::Frame16);
    ASSERT_TRUE(run());
    EXPECT_EQ(timing->elapsedMs, 64 * 2000);
    EXPECT_TRUE(std::all_of(timing->starts.begin(), timing->starts.end(), [](int ms) { return ms == 2000; }));
    for (int address = 0; address < 64; ++address)
        EXPECT_EQ(model().state(address), DaliBallastState::Free) << address;
    EXPECT_EQ(progress.last().at(0).toInt(), 192);
    EXPECT_EQ(progress.last().at(1).toInt(), 192);
}

TEST_F(DaliAddressing, NewDevicesGetTheFreeAddressesInTheOrderOfTheirRandomAddresses)
{
    addGear({0});
    addNewGear({0x300000, 0x100000, 0x2ABCDE});
    goOnline();
    findAddressed();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    QSignalSpy errors(controller.get(), &DaliController::error);
    QSignalSpy texts(controller.get(), &DaliController::progressText);
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(texts.first().at(0).toString(), QStringLiteral("Addressing ballasts..."));
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(model().randomAddress(1), 0x100000u);
    EXPECT_EQ(model().randomAddress(2), 0x2ABCDEu);
    EXPECT_EQ(model().randomAddress(3), 0x300000u);
    EXPECT_EQ(model().state(3), DaliBallastState::Addressed);
    EXPECT_EQ(progress.last().at(0).toInt(), Total);
    // INITIALISE for devices without a short address (twice) after the bracket.
    EXPECT_EQ(sentBits()[6], 0xA5FFu);
    EXPECT_EQ(sentBits()[7], 0xA5FFu);
    const auto waits = [&](int ms) { return std::count(timing->starts.begin(), timing->starts.end(), ms); };
    EXPECT_EQ(waits(DaliController::RandomiseSettleMs), 1);
    EXPECT_EQ(waits(DaliController::ProgrammeSettleMs), 3);
    EXPECT_TRUE(std::all_of(timing->starts.begin(), timing->starts.end(), [](int ms) {
        return ms == 10000 || ms == 500 || ms == DaliController::RandomiseSettleMs
               || ms == DaliController::ProgrammeSettleMs;
    }));
}

// Short addresses kept for fixtures whose ballasts did not answer are passed
// over, for the one run they were kept for: the next gives them out again.
TEST_F(DaliAddressing, KeptShortAddressesArePassedOverForTheOneRunTheyWereKeptFor)
{
    addGear({0, 3});
    addNewGear({0x100000, 0x200000});
    goOnline();
    findAddressed();
    std::bitset<64> kept;
    kept.set(1);
    kept.set(2);
    controller->setKeptAddresses(kept);
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(model().state(1), DaliBallastState::Free);
    EXPECT_EQ(model().state(2), DaliBallastState::Free);
    EXPECT_TRUE(controller->keptAddresses().none()) << "forgotten once the run ended";
    addNewGear({0x300000});
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 3, 4, 5, 1}));
}

// Every free short address kept: nothing is given out, and the report says
// why in words.
TEST_F(DaliAddressing, WithEveryFreeShortAddressKeptNoneIsGivenAndTheReportSaysWhy)
{
    for (int address = 1; address < 64; ++address) {
        FakeDaliBus::Gear unit;
        unit.shortAddress = address;
        unit.random = 0x100000u + std::uint32_t(address);
        bus().gear.push_back(unit);
    }
    addNewGear({0x300000});
    goOnline();
    findAddressed();
    std::bitset<64> kept;
    kept.set(0);
    controller->setKeptAddresses(kept);
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(model().state(0), DaliBallastState::Free);
    EXPECT_EQ(controller->addressingReport().failure,
              QStringLiteral("every free short address of the bus is kept for a fixture whose ballast did not answer"));
}

// The ballasts' time to pick random addresses and to store a short address
// is waited for on the timer, with the thread free and nothing sent: the
// search starts only when the wait has passed.
TEST_F(DaliAddressing, SettlingWaitsRunOnTheTimerWithNothingSentMeanwhile)
{
    constexpr std::uint32_t Randomise = 0xA700;
    constexpr std::uint32_t ProgramShortAddress = 0xB703;
    addGear({0});
    addNewGear({0x300000});
    goOnline();
    findAddressed();
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    const auto answerAll = [&] {
        for (int i = 0; i < 1000 && !transport->outbox.empty(); ++i)
            QCoreApplication::sendPostedEvents(transport, QEvent::MetaCall);
    };
    answerAll();
    ASSERT_TRUE(timing->active);
    EXPECT_EQ(timing->lastStart, DaliController::RandomiseSettleMs);
    ASSERT_FALSE(transport->sent.empty());
    EXPECT_EQ(transport->sent.back().bits, Randomise);
    const std::size_t randomised = transport->sent.size();
    timing->fire();
    EXPECT_GT(transport->sent.size(), randomised);
    // On to the programming of the one new ballast, to its wait.
    for (int i = 0; i < 10000 && !(timing->active && timing->lastStart == DaliController::ProgrammeSettleMs); ++i) {
        if (!transport->outbox.empty())
            answerAll();
        else if (timing->active)
            timing->fire();
        else
            break;
    }
    ASSERT_TRUE(timing->active);
    EXPECT_EQ(timing->lastStart, DaliController::ProgrammeSettleMs);
    EXPECT_EQ(transport->sent.back().bits, ProgramShortAddress);
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 1}));
}

// Every answer to COMPARE cut short on its way: a device did answer, so the
// search takes it as yes, as a garbled answer, and still finds each new
// device in the order of its random address.
TEST_F(DaliAddressing, AnswersCutShortToCompareAreTakenAsSomeDeviceAnswering)
{
    addGear({0});
    addNewGear({0x300000, 0x100000, 0x2ABCDE});
    goOnline();
    findAddressed();
    bus().cutShort = [](const Dali::Frame& frame) { return (frame.bits >> 8) == 169; };
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 3, 1, 2}));
}

// The answer of the ballast at short address 5 cut short once in a find: the
// address is named in the report, neither listed nor taken as free, and the
// new ballast addressed afterwards gets 6, the first free one, not 5.
TEST_F(DaliAddressing, AFindAnswerCutShortKeepsItsAddressFromAddressing)
{
    addGear({0, 1, 2, 3, 4, 5});
    addNewGear({0x123456});
    goOnline();
    // The address byte of a query to short address 5: 0000101 1.
    int cuts = 0;
    bus().cutShort = [&](const Dali::Frame& frame) { return (frame.bits >> 8) == 0x0B && cuts++ == 0; };
    findAddressed();
    EXPECT_EQ(cuts, 1) << "asked once, the find goes on with address 6";
    EXPECT_EQ(controller->discoveryReport().cutShort, std::vector<int>{5});
    EXPECT_EQ(controller->discoveryReport().addressed, 5);
    EXPECT_EQ(model().state(5), DaliBallastState::Unknown);
    EXPECT_EQ(model().state(6), DaliBallastState::Free);
    EXPECT_EQ(model().rowCount(), 5);
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(controller->addressingReport().given, (std::vector<Dali::AddressingReport::Given>{{0x123456, 6}}));
}

// Equal answers that do not garble cannot tell the two apart; garbled ones
// make the shared address a clash to resolve, with the run ending as usual
// and nothing left marked free that two ballasts hold.
TEST_F(DaliAddressing, TwoDevicesWithOneRandomAddressShareTheTargetAsOneOrAsAClash)
{
    struct Case
    {
        bool collide;
        DaliBallastState state;
        std::size_t shared;
    };
    for (const Case& c : {Case{false, DaliBallastState::Addressed, 0}, Case{true, DaliBallastState::Clash, 1}}) {
        SCOPED_TRACE(c.collide);
        makeController();
        addNewGear({0x123456, 0x123456});
        bus().collideEqualAnswers = c.collide;
        goOnline();
        findAddressed();
        QSignalSpy errors(controller.get(), &DaliController::error);
        QSignalSpy progress(controller.get(), &DaliController::progress);
        controller->discoverUnaddressed(Dali::FrameType::Frame16);
        ASSERT_TRUE(run());
        // Both took PROGRAM SHORT ADDRESS.
        EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 0}));
        EXPECT_EQ(errors.count(), 0);
        EXPECT_EQ(model().state(0), c.state);
        EXPECT_EQ(controller->addressingReport().shared.size(), c.shared);
        EXPECT_EQ(controller->addressingReport().given.size(), 1u - c.shared);
        EXPECT_TRUE(controller->addressingReport().failure.isEmpty());
        EXPECT_EQ(progress.last().at(0).toInt(), Total);
        EXPECT_EQ(controller->operation(), DaliController::Idle);
    }
}

TEST_F(DaliAddressing, AddressingWithoutAFreeAddressSendsNothing)
{
    goOnline();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    controller->discoverUnaddressed(Dali::FrameType::Frame16); // every address still unknown
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.first().at(0).toInt(), Total);
    EXPECT_EQ(progress.first().at(1).toInt(), Total);
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(controller->operation(), DaliController::Idle);
}

TEST_F(DaliAddressing, ReaddressingASilentBusComparesNineTimesAndTerminates)
{
    goOnline();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->readdressAll(Dali::FrameType::Frame16);
    ASSERT_TRUE(run());
    EXPECT_EQ(count(0xA900), 9u); // COMPARE at 0xFFFFFF
    EXPECT_EQ(count(0xA500), 2u); // INITIALISE all
    ASSERT_GE(transport->sent.size(), 7u);
    EXPECT_EQ(transport->sent[transport->sent.size() - 7].bits, 0xA100u);
    EXPECT_EQ(progress.last().at(0).toInt(), Total);
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(DaliAddressing, ASixtyFifthDeviceIsNotGivenATakenAddress)
{
    std::vector<std::uint32_t> randoms;
    for (std::uint32_t i = 0; i < 65; ++i) {
        FakeDaliBus::Gear unit;
        unit.randomise = 0x1000 * i + 5;
        bus().gear.push_back(unit);
    }
    goOnline();
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->readdressAll(Dali::FrameType::Frame16);
    ASSERT_TRUE(run());
    std::vector<int> addresses = bus().gearAddresses();
    EXPECT_EQ(addresses.back(), -1);
    addresses.pop_back();
    EXPECT_EQ(std::set<int>(addresses.begin(), addresses.end()).size(), 64u);
    // Not an error: the run goes on to the end and says who got none.
    EXPECT_EQ(errors.count(), 0);
    EXPECT_TRUE(model().addressedSet().all());
    const Dali::AddressingReport& report = controller->addressingReport();
    EXPECT_EQ(report.given.size(), 64u);
    EXPECT_EQ(report.left, (std::vector<std::uint32_t>{0x1000 * 64 + 5}));
    EXPECT_TRUE(report.failure.isEmpty());
}

// Readdressing a bus with one ballast more than it has short addresses, the
// new one first in random order: every ballast is asked for its old short
// address before it gets its new one, and the one left over loses its old
// address instead of keeping one that another now holds.
TEST_F(DaliAddressing, ReaddressingAllNamesEachOldAddressAndGivesNoAddressTwice)
{
    for (int address = 0; address < 64; ++address) {
        FakeDaliBus::Gear unit;
        unit.shortAddress = address;
        unit.random = 0x100010u + std::uint32_t(63 - address) * 0x100u;
        unit.randomise = unit.random;
        bus().gear.push_back(unit);
    }
    addNewGear({0x000005});
    goOnline();
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->readdressAll(Dali::FrameType::Frame16);
    ASSERT_TRUE(run());
    EXPECT_EQ(errors.count(), 0);
    const std::vector<int> addresses = bus().gearAddresses();
    EXPECT_EQ(addresses[64], 0) << "the new one, lowest in random order";
    EXPECT_EQ(addresses[63], 1);
    EXPECT_EQ(addresses[1], 63);
    EXPECT_EQ(addresses[0], -1) << "left over: its old address 1 is another's now";
    std::vector<int> held;
    std::copy_if(addresses.begin(), addresses.end(), std::back_inserter(held), [](int a) { return a >= 0; });
    EXPECT_EQ(std::set<int>(held.begin(), held.end()).size(), held.size()) << "no short address twice";
    const Dali::AddressingReport& report = controller->addressingReport();
    EXPECT_TRUE(report.all);
    ASSERT_EQ(report.given.size(), 64u);
    EXPECT_EQ(report.given[0], (Dali::AddressingReport::Given{0x000005, 0, -1}));
    EXPECT_EQ(report.given[1], (Dali::AddressingReport::Given{0x100010, 1, 63}));
    EXPECT_EQ(report.left, (std::vector<std::uint32_t>{0x100010u + 63 * 0x100u}));
}

TEST_F(DaliAddressing, MissingAnswersEndTheRunWithATimeOut)
{
    struct Case
    {
        const char* name;
        int droppedFrom; // INITIALISE reports from this one on are lost
        std::vector<int> starts;
    };
    for (const Case& c : {Case{"no answer", 0, {10000}}, Case{"one of two answers", 1, {10000, 500}}}) {
        SCOPED_TRACE(c.name);
        makeController();
        int seen = 0;
        bus().drop = [&seen, &c](const Dali::Frame& frame) { return frame.bits == 0xA500 && seen++ >= c.droppedFrom; };
        goOnline();
        QSignalSpy errors(controller.get(), &DaliController::error);
        controller->readdressAll(Dali::FrameType::Frame16);
        ASSERT_TRUE(run());
        EXPECT_EQ(timing->starts, c.starts);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("Timeout during discovery process"));
        EXPECT_EQ(controller->operation(), DaliController::Idle);
        EXPECT_TRUE(controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->isEnabled());
    }
}

TEST_F(DaliAddressing, DuplicatedAndLateAnswersChangeNothing)
{
    addNewGear({0x400000, 0x100000});
    goOnline();
    findAddressed();
    controller->discoverUnaddressed(Dali::FrameType::Frame16);
    // Every report arrives twice; the copy is stray.
    for (int i = 0; i < 100000 && controller->operation() != DaliController::Idle; ++i) {
        if (transport->outbox.empty()) {
            timing->fire();
            continue;
        }
        const auto report = transport->outbox.front().second;
        transport->deliverOne();
        transport->inject(report);
    }
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{1, 0}));
    EXPECT_EQ(model().state(0), DaliBallastState::Addressed);
    EXPECT_EQ(model().state(1), DaliBallastState::Addressed);
}

TEST_F(DaliAddressing, AClashKeepsOneDeviceAndMovesTheOthersToFreeAddresses)
{
    addGear({0, 7, 7});
    bus().gear[1].randomise = 0x100007;
    bus().gear[2].random = 0x050000;
    bus().gear[2].randomise = 0x050000;
    goOnline();
    findAddressed();
    ASSERT_EQ(model().state(7), DaliBallastState::Clash);
    controller->selectBallast(7);
    QAction* resolve = controller->action(Dali::FrameType::Frame16, DaliController::Action::ResolveClash);
    ASSERT_TRUE(resolve->isEnabled());
    resolve->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(sentBits()[6], 0xA50Fu); // INITIALISE short address 7
    // The lower random address is found first and keeps the address.
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 8, 7}));
    EXPECT_EQ(model().state(7), DaliBallastState::Addressed);
    EXPECT_EQ(model().state(8), DaliBallastState::Addressed);
    EXPECT_FALSE(model().clashSet().test(7));
    EXPECT_EQ(controller->selectedBallast(), -1);
}

TEST_F(DaliAddressing, ReaddressingMovesOntoAFreeAddressOrSwapsWithTheOccupant)
{
    addGear({3, 10});
    goOnline();
    findAddressed();
    controller->readdress(3, 20);
    EXPECT_EQ(sentBits(), (std::vector<std::uint32_t>{0xA329, 0x0780, 0x0780}));
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{20, 10}));
    EXPECT_EQ(model().state(3), DaliBallastState::Free);
    EXPECT_EQ(model().state(20), DaliBallastState::Addressed);
    EXPECT_EQ(model().randomAddress(20), 0x100003u);
    EXPECT_EQ(controller->selectedBallast(), 20);

    transport->sent.clear();
    controller->readdress(20, 10);
    EXPECT_EQ(sentBits(), (std::vector<std::uint32_t>{0xA515, 0xA515, 0xB110, 0xB300, 0xB50A, 0xB7FF, 0xA315, 0x2980,
                                                      0x2980, 0xB729, 0xA100}));
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{10, 20}));
    EXPECT_EQ(model().randomAddress(10), 0x100003u);
    EXPECT_EQ(model().randomAddress(20), 0x10000Au);
    EXPECT_EQ(model().state(10), DaliBallastState::Addressed);
    EXPECT_EQ(model().state(20), DaliBallastState::Addressed);
}

TEST_F(DaliAddressing, AReaddressThatCouldNotBeSentLeavesTheTable)
{
    addGear({3});
    goOnline();
    findAddressed();
    transport->connectionUp = false;
    QSignalSpy errors(controller.get(), &DaliController::error);
    controller->readdress(3, 20);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("Failed to readdress ballast"));
    EXPECT_EQ(model().state(3), DaliBallastState::Addressed);
    EXPECT_EQ(model().state(20), DaliBallastState::Free);
}

TEST_F(DaliAddressing, ControlDevicesAreAddressedWithTheirOwnFrames)
{
    for (const std::uint32_t random : {0x200000u, 0x100000u}) {
        FakeDaliBus::Device unit;
        unit.randomise = random;
        bus().devices.push_back(unit);
    }
    goOnline(Dali::FrameType::Frame24);
    controller->readdressAll(Dali::FrameType::Frame24);
    // Only the addressing, not the chained group and instance queries.
    for (int i = 0; i < 100000 && controller->operation() == DaliController::AddressControls; ++i) {
        if (!transport->outbox.empty())
            transport->deliverOne();
        else
            timing->fire();
    }
    EXPECT_EQ(controller->operation(), DaliController::QueryControlGroups);
    EXPECT_EQ(bus().deviceAddresses(), (std::vector<int>{1, 0}));
    EXPECT_EQ(sentBits()[6], 0xC101FFu); // INITIALISE all control devices
    EXPECT_EQ(model().randomAddress(0), 0x100000u);
    EXPECT_EQ(controller->ballastModel(OnController, Dali::FrameType::Frame16)->rowCount(), 0);
    // Cancelling ends the group discovery without going on to the instances.
    controller->cancel();
    EXPECT_EQ(controller->operation(), DaliController::Idle);
}

// The search address the bus holds, as the controller's SEARCHADDRH/M/L
// frames set it, so that a case can spoil the answers at one place.
struct SearchWatch
{
    std::uint32_t search = 0xFFFFFF;
    void see(const Dali::Frame& frame)
    {
        const std::uint32_t opcode = frame.bits >> 8;
        const std::uint32_t byte = frame.bits & 0xFF;
        const int shift = opcode == 0xB1 ? 16 : opcode == 0xB3 ? 8 : opcode == 0xB5 ? 0 : -1;
        if (frame.size == Dali::FrameType::Frame16 && shift >= 0)
            search = (search & ~(0xFFu << shift)) | (byte << shift);
    }
};

bool isCompare(const Dali::Frame& frame)
{
    return frame.size == Dali::FrameType::Frame16 && (frame.bits >> 8) == 0xA9;
}

// Lost and garbled answers during every kind of search, as a fuzzer of the
// bus's replies gives them: each search ends within its bound of frames, and
// either finds every ballast or says what it could not count or address.
TEST_F(DaliAddressing, LostAndGarbledAnswersEndEverySearchWithinItsBoundAndSayWhatWasMissed)
{
    enum class Run { Count, Address, ReaddressAll };
    // Whether the bus answers this frame with a report other than its own:
    // silent (reason 7) or garbled (a collision).
    using Spoil = std::function<std::optional<std::uint8_t>(const Dali::Frame&, const SearchWatch&, std::mt19937&)>;
    struct Case
    {
        const char* name;
        Spoil spoil;
        // The run must still find every ballast (lost answers it can
        // recover), or must stop and say so (answers never given), or may do
        // either.
        enum Outcome { Whole, Either, Stops } outcome;
    };
    const std::vector<std::uint32_t> randoms{0x123456, 0x2F0000, 0x400001, 0x6A0000, 0x7FFFF0, 0x9ABCDE};
    int atHalf = 0;
    const std::vector<Case> cases{
        {"nine silent answers to the compare at 0x7FFFFF",
         [&atHalf](const Dali::Frame& f, const SearchWatch& w, std::mt19937&) -> std::optional<std::uint8_t> {
             if (isCompare(f) && w.search == 0x7FFFFF && atHalf++ < 9)
                 return 7;
             return std::nullopt;
         },
         Case::Whole},
        {"a third of the compares silent",
         [](const Dali::Frame& f, const SearchWatch&, std::mt19937& r) -> std::optional<std::uint8_t> {
             if (isCompare(f) && r() % 3 == 0)
                 return 7;
             return std::nullopt;
         },
         Case::Either},
        {"a fifth of the compares garbled",
         [](const Dali::Frame& f, const SearchWatch&, std::mt19937& r) -> std::optional<std::uint8_t> {
             if (isCompare(f) && r() % 5 == 0)
                 return Dali::BackwardsMessage::Collision;
             return std::nullopt;
         },
         Case::Either},
        {"every compare below 0x800000 silent",
         [](const Dali::Frame& f, const SearchWatch& w, std::mt19937&) -> std::optional<std::uint8_t> {
             if (isCompare(f) && w.search < 0x800000)
                 return 7;
             return std::nullopt;
         },
         Case::Stops},
        {"every compare garbled",
         [](const Dali::Frame& f, const SearchWatch&, std::mt19937&) -> std::optional<std::uint8_t> {
             if (isCompare(f))
                 return Dali::BackwardsMessage::Collision;
             return std::nullopt;
         },
         Case::Stops},
        {"half of all answers silent or garbled",
         [](const Dali::Frame& f, const SearchWatch&, std::mt19937& r) -> std::optional<std::uint8_t> {
             const auto roll = r() % 4;
             if (f.size != Dali::FrameType::Frame16 || roll > 1)
                 return std::nullopt;
             return roll == 0 ? std::uint8_t(7) : Dali::BackwardsMessage::Collision;
         },
         Case::Either},
    };
    for (const Run run : {Run::Count, Run::Address, Run::ReaddressAll}) {
        for (const Case& c : cases) {
            for (const unsigned seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(::testing::Message() << c.name << ", run " << int(run) << ", seed " << seed);
                makeController();
                for (const std::uint32_t random : randoms) {
                    FakeDaliBus::Gear unit;
                    unit.randomise = random;
                    bus().gear.push_back(unit);
                }
                goOnline();
                findAddressed();
                atHalf = 0;
                SearchWatch watch;
                std::mt19937 rolls(seed);
                bool spoiling = false;
                bus().silence = [&](const Dali::Frame& frame) {
                    watch.see(frame);
                    const auto reason = spoiling ? c.spoil(frame, watch, rolls) : std::nullopt;
                    if (reason)
                        bus().silenceReason = *reason;
                    return reason.has_value();
                };
                spoiling = true;
                if (run == Run::Count)
                    controller->countUnaddressed(Dali::FrameType::Frame16);
                else if (run == Run::Address)
                    controller->discoverUnaddressed(Dali::FrameType::Frame16);
                else
                    controller->readdressAll(Dali::FrameType::Frame16);
                const auto searching = controller->operation();
                ASSERT_EQ(searching, DaliController::AddressBallasts);
                for (int i = 0; i < 200000 && controller->operation() == searching; ++i) {
                    if (!transport->outbox.empty())
                        transport->deliverOne();
                    else if (timing->active)
                        timing->fire();
                    else
                        break;
                }
                spoiling = false;
                ASSERT_NE(controller->operation(), searching) << "the search never ended";
                EXPECT_LE(int(transport->sent.size()), DaliAddressingState::FrameBound);
                if (run == Run::Count) {
                    const Dali::DiscoveryReport& report = controller->discoveryReport();
                    if (c.outcome == Case::Whole || !report.stopped)
                        EXPECT_EQ(report.unaddressed, int(randoms.size()));
                    EXPECT_EQ(report.stopped, c.outcome == Case::Stops || (c.outcome == Case::Either && report.stopped));
                    if (report.stopped)
                        EXPECT_TRUE(Dali::discoveryText(report).contains(
                            QStringLiteral("without a short address were counted before, and more may be")))
                            << Dali::discoveryText(report).toStdString();
                    EXPECT_FALSE(c.outcome == Case::Whole && report.stopped) << report.stopReason.toStdString();
                } else {
                    const Dali::AddressingReport& report = controller->addressingReport();
                    std::vector<int> held;
                    for (const int address : bus().gearAddresses())
                        if (address >= 0)
                            held.push_back(address);
                    EXPECT_EQ(std::set<int>(held.begin(), held.end()).size(), held.size()) << "no address twice";
                    if (c.outcome == Case::Whole || report.failure.isEmpty())
                        EXPECT_EQ(held.size(), randoms.size()) << Dali::addressingText(report).toStdString();
                    EXPECT_FALSE(c.outcome == Case::Whole && !report.failure.isEmpty()) << report.failure.toStdString();
                    EXPECT_FALSE(c.outcome == Case::Stops && report.failure.isEmpty());
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

// Levels already sent to the bus take it a while: the frames of an
// operation started meanwhile wait on a timer, go out in their order once
// the time is up, and their time-out counts from then.
TEST_F(DaliAddressing, FramesHeldForLevelsOnTheBusGoOutInOrderOnceTheBusIsFree)
{
    // Long enough that no load of the machine uses it up before the run
    // has started its time-out.
    constexpr int HoldMs = 1000;
    addGear({0, 5});
    goOnline();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    controller->holdFrames(HoldMs);
    controller->queryAddressed(Dali::FrameType::Frame16);
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_GT(timing->lastStart, DaliController::QueryTimeoutMs);
    EXPECT_LE(timing->lastStart, DaliController::QueryTimeoutMs + HoldMs);
    ASSERT_TRUE(progress.wait(HoldMs + 20000));
    ASSERT_FALSE(transport->sent.empty());
    ASSERT_TRUE(run());
    EXPECT_EQ(model().state(0), DaliBallastState::Addressed);
    EXPECT_EQ(model().state(5), DaliBallastState::Addressed);
    EXPECT_EQ(model().state(1), DaliBallastState::Free);
}

// The controller lost while frames are held: they go with the ended run,
// and a run started once it is back sends at once, nothing of the old one
// before it.
TEST_F(DaliAddressing, FramesHeldWhenTheControllerIsLostGoWithTheEndedRun)
{
    addGear({0});
    goOnline();
    controller->holdFrames(60000);
    controller->queryAddressed(Dali::FrameType::Frame16);
    EXPECT_TRUE(transport->sent.empty());
    transport->present = false;
    transport->announce();
    ASSERT_EQ(controller->operation(), DaliController::Idle);
    transport->present = true;
    transport->announce();
    transport->sent.clear();
    controller->queryAddressed(Dali::FrameType::Frame16);
    ASSERT_FALSE(transport->sent.empty()) << "sent at once, not held";
    ASSERT_TRUE(run());
    EXPECT_EQ(model().state(0), DaliBallastState::Addressed);
}

// Nothing on the bus: nothing is held.
TEST_F(DaliAddressing, NoHoldSendsAtOnce)
{
    addGear({0});
    goOnline();
    controller->holdFrames(0);
    controller->queryAddressed(Dali::FrameType::Frame16);
    EXPECT_FALSE(transport->sent.empty());
    ASSERT_FALSE(timing->starts.empty());
    EXPECT_EQ(timing->starts.front(), DaliController::QueryTimeoutMs);
}

// Two new ballasts drew the same random address: both take the short
// address the search closed on, and their answers to it garble. The address
// becomes a clash, the report says so in words, and the run goes on to give
// the next ballast the next address instead of stopping or giving the shared
// one out again.
TEST_F(DaliAddressing, BallastsSharingARandomAddressTakeTheirShortAddressAsAClashAndTheRunGoesOn)
{
    addGear({0});
    addNewGear({0x300000, 0x100000, 0x100000});
    bus().collideEqualAnswers = true;
    goOnline();
    findAddressed();
    controller->action(Dali::FrameType::Frame16, DaliController::Action::Address)->trigger();
    ASSERT_TRUE(run());
    EXPECT_EQ(bus().gearAddresses(), (std::vector<int>{0, 2, 1, 1}));
    EXPECT_EQ(model().state(1), DaliBallastState::Clash);
    EXPECT_EQ(model().state(2), DaliBallastState::Addressed);
    const Dali::AddressingReport& report = controller->addressingReport();
    EXPECT_TRUE(report.failure.isEmpty()) << report.failure.toStdString();
    const QString text = Dali::addressingText(report);
    EXPECT_TRUE(text.contains(QStringLiteral("Short address 2 was given to ballast 0x100000, and the answers to it "
                                             "garbled: more than one ballast drew that random address")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 ballast(s) got a short address: 3 to ballast 0x300000."))
                || text.contains(QStringLiteral("got a short address: 3 to ballast 0x300000")))
        << text.toStdString();
}

} // namespace DaliAddressingTestFile
