// The words a DALI discovery and an addressing run are told in: counts of
// ballasts with, sharing and without a short address, the addresses given
// and the ballasts left without one, and where a run stopped.

#include "dali/dali_discovery_report.h"

#include <gtest/gtest.h>

namespace DaliDiscoveryReportTestFile {

struct DiscoveryCase
{
    const char* name;
    Dali::DiscoveryReport report;
    const char* text;
};

Dali::DiscoveryReport discovered(int addressed, std::vector<int> shared, int unaddressed)
{
    Dali::DiscoveryReport report;
    report.addressed = addressed;
    report.shared = std::move(shared);
    report.unaddressed = unaddressed;
    return report;
}

TEST(DaliDiscoveryReport, DiscoverySaysEveryCountAndWhatToDoNext)
{
    Dali::DiscoveryReport stopped = discovered(2, {}, -1);
    stopped.stopped = true;
    stopped.stoppedAt = 2;
    stopped.stopReason = QStringLiteral("The controller of the DALI interface is no longer reachable");
    Dali::DiscoveryReport stoppedCounting = discovered(5, {}, -1);
    stoppedCounting.stopped = true;
    Dali::DiscoveryReport repeated = discovered(4, {}, 0);
    repeated.repeatedAnswers = 12;
    Dali::DiscoveryReport cut = discovered(3, {}, 0);
    cut.cutShort = {4};
    const DiscoveryCase cases[] = {
        {"empty bus", discovered(0, {}, 0),
         "No ballast answers at a short address of its own. No ballast answers without a short address."},
        {"new ballasts with room", discovered(4, {}, 1),
         "4 ballast(s) answer at a short address of their own. 1 ballast(s) answer without a short address. "
         "Address ballasts gives them a short address each."},
        {"more new than free", discovered(60, {}, 8),
         "60 ballast(s) answer at a short address of their own. 8 ballast(s) answer without a short address. A "
         "DALI bus holds 64 short addresses and 4 are free: Address ballasts gives them out, the others must go "
         "on another bus."},
        {"full bus", discovered(64, {}, 3),
         "64 ballast(s) answer at a short address of their own. 3 ballast(s) answer without a short address. A "
         "DALI bus holds 64 short addresses and all are in use: they must go on another bus."},
        {"shared addresses", discovered(3, {2, 9}, 0),
         "3 ballast(s) answer at a short address of their own. 2 short address(es) answered for more than one "
         "ballast: 3, 10. Click one to resolve its clash. No ballast answers without a short address."},
        {"stopped in the middle", stopped,
         "2 ballast(s) answer at a short address of their own. Discovery stopped at short address 3. The "
         "controller of the DALI interface is no longer reachable. What was found before is kept."},
        {"stopped while counting", stoppedCounting,
         "5 ballast(s) answer at a short address of their own. Discovery stopped while the ballasts without a "
         "short address were counted. What was found before is kept."},
        {"answers twice", repeated,
         "4 ballast(s) answer at a short address of their own. No ballast answers without a short address. 12 "
         "answer(s) arrived twice and were taken once."},
        {"cut short", cut,
         "3 ballast(s) answer at a short address of their own. No ballast answers without a short address. The "
         "answer at short address(es) 5 arrived cut short and was not taken: discover again to ask once more."},
    };
    for (const DiscoveryCase& each : cases)
        EXPECT_EQ(Dali::discoveryText(each.report).toStdString(), each.text) << each.name;
}

struct AddressingCase
{
    const char* name;
    Dali::AddressingReport report;
    const char* text;
};

TEST(DaliDiscoveryReport, AddressingSaysWhoGotWhichAddressAndWhoGotNoneAndWhy)
{
    Dali::AddressingReport full;
    full.given = {{0x2A0011, 60}, {0x350C1E, 61}};
    full.left = {0x40182B, 0x4B2438};
    Dali::AddressingReport failed;
    failed.given = {{0x2A0011, 4}};
    failed.failure = QStringLiteral("Timeout during discovery process");
    Dali::AddressingReport refused;
    refused.failure = QStringLiteral("all 64 short addresses of the bus are in use");
    Dali::AddressingReport all;
    all.all = true;
    all.given = {{0x000005, 0, -1}, {0x100010, 1, 63}, {0x100110, 2, 2}};
    all.left = {0x103F10};
    Dali::AddressingReport allStopped;
    allStopped.all = true;
    allStopped.given = {{0x100010, 0, 3}};
    allStopped.failure = QStringLiteral("The controller of the DALI interface is no longer reachable");
    Dali::AddressingReport twice;
    twice.given = {{0x0000AB, 0}};
    twice.repeatedAnswers = 3;
    const AddressingCase cases[] = {
        {"nothing answered", Dali::AddressingReport{}, "No ballast without a short address answered."},
        {"bus filled up", full,
         "2 ballast(s) got a short address: 61 to ballast 0x2A0011, 62 to ballast 0x350C1E. 2 ballast(s) got "
         "none: 0x40182B, 0x4B2438. A DALI bus holds 64 short addresses and all are in use: these ballasts must "
         "go on another bus."},
        {"timed out", failed,
         "1 ballast(s) got a short address: 5 to ballast 0x2A0011. Addressing stopped early. Timeout during "
         "discovery process. The short addresses given before are kept."},
        {"no room at all", refused,
         "Addressing stopped early. All 64 short addresses of the bus are in use. The short addresses given "
         "before are kept."},
        {"answers twice", twice,
         "1 ballast(s) got a short address: 1 to ballast 0x0000AB. 3 answer(s) arrived twice and were taken "
         "once."},
        {"every ballast readdressed, one too many", all,
         "3 ballast(s) got a short address: 1 to ballast 0x000005, 2 to ballast 0x100010 (was 64), 3 to ballast "
         "0x100110. 1 ballast(s) got none and now hold no short address: 0x103F10. A DALI bus holds 64 short "
         "addresses and all were given out: these ballasts must go on another bus."},
        {"readdressing all cut off", allStopped,
         "1 ballast(s) got a short address: 1 to ballast 0x100010 (was 4). Addressing stopped early. The controller "
         "of the DALI interface is no longer reachable. The short addresses given before are kept. The ballasts not "
         "reached keep their old short address, which a ballast readdressed before may hold too: discover again to "
         "see the bus as it is. The project's patch is unchanged."},
    };
    for (const AddressingCase& each : cases)
        EXPECT_EQ(Dali::addressingText(each.report).toStdString(), each.text) << each.name;
}

} // namespace DaliDiscoveryReportTestFile
