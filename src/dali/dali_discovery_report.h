#pragma once

// What one discovery or one addressing run on a DALI bus found out, kept as
// plain counts and lists so that the installer is told all of it in words:
// how many ballasts answer at a short address of their own, at a short
// address another holds too, and without any short address; which ballast
// (by its 24-bit random address) got which short address and which got none;
// answers that came twice or could not be read; and where and why the bus
// stopped answering. Short addresses are 0 to 63 here and shown 1 to 64.

#include <QString>

#include <cstdint>
#include <vector>

namespace Dali {

// A DALI bus gives out this many short addresses; a ballast beyond them has
// to go on another bus.
constexpr int BusShortAddresses = 64;

struct DiscoveryReport
{
    // Short addresses answered by exactly one ballast.
    int addressed = 0;
    // Short addresses answered by more than one ballast at once.
    std::vector<int> shared;
    // Ballasts answering without a short address; -1 while not counted.
    int unaddressed = -1;
    // Answers that came a second time for a frame already answered.
    int repeatedAnswers = 0;
    // Short addresses whose answer arrived cut short and was not taken.
    std::vector<int> cutShort;
    // The discovery stopped before its end, at the short address being asked
    // then (-1 while counting the ballasts without a short address).
    bool stopped = false;
    int stoppedAt = -1;
    QString stopReason;
};

struct AddressingReport
{
    struct Given
    {
        std::uint32_t random = 0;
        int shortAddress = 0;
        // The short address it held before a readdressing of all; -1 none.
        int previous = -1;
        bool operator==(const Given&) const = default;
    };
    // Every ballast was readdressed, not only those without a short address.
    bool all = false;
    std::vector<Given> given;
    // Random addresses of the ballasts found that no short address was left
    // for; readdressing all took theirs off, so that no two share one.
    std::vector<std::uint32_t> left;
    // Short addresses more than one ballast answered at once it was given
    // (ballasts that drew the same random address take it together): each
    // is a clash now, for its ballasts to be told apart.
    std::vector<Given> shared;
    int repeatedAnswers = 0;
    // Why the run ended early; empty when it ended because no ballast was left.
    QString failure;
};

// The sentences a discovery's result is told in, first the counts, then what
// went wrong; translated in the context "DaliDiscoveryReport".
QString discoveryText(const DiscoveryReport& report);
// Which ballasts got which short address and which got none, and why.
QString addressingText(const AddressingReport& report);
// "0x12AB34": how a ballast without a short address is named.
QString randomAddressText(std::uint32_t random);

} // namespace Dali
