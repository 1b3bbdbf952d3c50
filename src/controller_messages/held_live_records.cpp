#include "controller_messages/held_live_records.h"

#include "controller_messages/live_output_overrides.h"
#include "controller_messages/transfer_messages.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int HeldMaskOffset = 2;
constexpr int HeldMaskBytes = 64;

bool overridesAny(const QByteArray& record)
{
    const char* mask = record.constData() + HeldMaskOffset;
    return std::any_of(mask, mask + HeldMaskBytes, [](char bits) { return bits != 0; });
}

} // namespace

QByteArray HeldLiveRecords::keyOf(const QByteArray& record)
{
    return LiveOutputOverrides::universeKey(reinterpret_cast<const std::uint8_t*>(record.constData()));
}

QByteArray HeldLiveRecords::releaseOf(const QByteArray& record)
{
    QByteArray release = record;
    if (release.size() >= HeldMaskOffset + HeldMaskBytes)
        std::memset(release.data() + HeldMaskOffset, 0, HeldMaskBytes);
    return release;
}

void HeldLiveRecords::sent(const QByteArray& record)
{
    if (record.size() != qsizetype(LiveOutputRecordSize))
        return;
    const QByteArray key = keyOf(record);
    if (!overridesAny(record)) {
        m_held.erase(key);
        m_sentInPass.erase(key);
        return;
    }
    m_held[key] = record;
    m_sentInPass.insert(key);
}

std::vector<QByteArray> HeldLiveRecords::endPass()
{
    std::vector<QByteArray> releases;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (m_sentInPass.count(it->first)) {
            ++it;
            continue;
        }
        releases.push_back(releaseOf(it->second));
        it = m_held.erase(it);
    }
    m_sentInPass.clear();
    return releases;
}

std::vector<QByteArray> HeldLiveRecords::releaseAll()
{
    m_sentInPass.clear();
    return endPass();
}

void HeldLiveRecords::clear()
{
    m_held.clear();
    m_sentInPass.clear();
}

bool HeldLiveRecords::holds(const QByteArray& record) const
{
    return record.size() == qsizetype(LiveOutputRecordSize) && m_held.count(keyOf(record)) != 0;
}
