#pragma once

// The leap seconds the operating system publishes with its time-zone data,
// which separate UTC from the uniform time scales the lunar series run on. The
// process reads the system's list once, on first use; tests read their own
// files through `readFile`.

#include <cstdint>
#include <map>
#include <string>

class QByteArray;

namespace Astro::TimeTypes {

class LeapSecondTable
{
public:
    // Debian's tzdata installs the list here.
    static constexpr const char* SystemPath = "/usr/share/zoneinfo/leapseconds";
    // Far more than the list will ever hold; a larger file is not a leap-second list.
    static constexpr std::int64_t MaxFileSize = 1 << 20;
    static constexpr std::size_t MaxEntries = 4096;

    LeapSecondTable() = default;

    // A file that cannot be opened (or is too large) gives the empty table,
    // which means no leap seconds at all. Lines that do not convert are skipped.
    static LeapSecondTable readFile(const std::string& path);
    static LeapSecondTable parse(const QByteArray& text);

    // The process-wide table of the system's list, read on first use (safe
    // when threads ask at once) and never reloaded.
    static const LeapSecondTable& system();

    // Entries strictly before the instant (seconds since 1970 UTC): inserted
    // seconds count +1, removed ones -1.
    int leapSecondsBefore(std::int64_t secondsSince1970) const;

    // Instant (seconds since 1970 UTC) to inserted (true) or removed (false).
    const std::map<std::int64_t, bool>& entries() const { return m_entries; }

private:
    std::map<std::int64_t, bool> m_entries;
};

} // namespace Astro::TimeTypes
