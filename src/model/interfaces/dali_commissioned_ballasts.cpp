#include "model/interfaces/dali_commissioned_ballasts.h"

#include "archive/stream.h"

#include <algorithm>

namespace {

// An entry's bytes in a binary stream: the address and two uint32.
constexpr quint64 MinEntrySize = 9;

} // namespace

void DaliCommissionedBallasts::load(Archive::InStream& in)
{
    const quint32 count = in.readCount(MinEntrySize);
    std::vector<Entry> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        Entry entry;
        in >> entry.address >> entry.fixture >> entry.random;
        entries.push_back(entry);
    }
    m_entries = std::move(entries);
}

void DaliCommissionedBallasts::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(m_entries.size());
    for (const Entry& entry : m_entries)
        out << entry.address << entry.fixture << entry.random;
}

std::vector<DaliCommissionedBallasts::Entry> DaliCommissionedBallasts::trusted() const
{
    const auto shared = [&](const Entry& entry) {
        return std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& other) {
                   return other.address == entry.address || other.fixture == entry.fixture
                          || other.random == entry.random;
               })
               > 1;
    };
    std::vector<Entry> result;
    // A bus holds no more ballasts than addresses: a longer list is not one
    // this program wrote, and none of it is believed.
    if (m_entries.size() > std::size_t(AddressCount))
        return result;
    for (const Entry& entry : m_entries)
        if (entry.address < AddressCount && entry.random <= HighestRandom && !shared(entry))
            result.push_back(entry);
    return result;
}
