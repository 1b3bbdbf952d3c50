#include "model/programming/fixture_overrides.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/fixture.h"

namespace {

// An RDM UID is stored as one 64-bit word.
constexpr quint64 MinOverrideUidSize = 8;
constexpr quint64 MinOldEntrySize = 4 + 2 + 4;

std::vector<std::uint64_t> readUids(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinOverrideUidSize);
    std::vector<std::uint64_t> uids;
    uids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint64 uid = 0;
        in >> uid;
        uids.push_back(uid);
    }
    in.endTag(Archive::TagVector);
    return uids;
}

} // namespace

void FixtureOverrides::Entry::load(Archive::InStream& in)
{
    rdmUids = readUids(in);
    quint32 revision = 0;
    in >> revision;
    fixtureRevision = static_cast<std::int32_t>(revision);
}

void FixtureOverrides::Entry::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(rdmUids.size());
    for (std::uint64_t uid : rdmUids)
        out << static_cast<quint64>(uid);
    out.endTag(Archive::TagVector);
    out << static_cast<quint32>(fixtureRevision);
}

void FixtureOverrides::load(Archive::InStream& in)
{
    m_entries.clear();
    const bool tagged = in.version >= 658;
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinOldEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        quint32 fixtureId = 0;
        in >> fixtureId;
        Entry entry;
        if (tagged)
            Archive::readRecord(in, entry);
        else
            entry.rdmUids = readUids(in);
        m_entries[fixtureId] = std::move(entry);
    }
    in.endTag(Archive::TagMap);
}

void FixtureOverrides::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_entries.size());
    for (const auto& [fixtureId, entry] : m_entries) {
        out << static_cast<quint32>(fixtureId);
        Archive::writeRecord(out, entry);
    }
    out.endTag(Archive::TagMap);
}

Archive::ConstObjectPtr<FixtureOverrides> FixtureOverrides::getOverrides()
{
    if (!Archive::isDatabaseOpen(OverridesDatabaseId))
        return {};
    try {
        return Archive::ConstObjectPtr<FixtureOverrides>(
            Archive::get(_getArrayId(), OverridesObjectId, OverridesDatabaseId));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

std::vector<std::uint64_t> FixtureOverrides::rdmUidsFor(const Fixture& fixture, const FixtureOverrides* overrides)
{
    if (overrides) {
        if (const Entry* entry = overrides->find(fixture.getObjectId()))
            return entry->rdmUids;
    }
    return fixture.getRdmUids();
}

const FixtureOverrides::Entry* FixtureOverrides::find(Archive::ObjectId fixtureId) const
{
    const auto it = m_entries.find(fixtureId);
    return it == m_entries.end() ? nullptr : &it->second;
}

void FixtureOverrides::setRdmUids(Archive::ObjectId fixtureId, const std::vector<std::uint64_t>& uids)
{
    Entry& entry = m_entries[fixtureId];
    entry.rdmUids = uids;
    entry.fixtureRevision = -1;
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return;
    try {
        const Archive::ConstObjectPtr<Fixture> fixture(Archive::get(Fixture::_getArrayId(), fixtureId));
        if (fixture)
            entry.fixtureRevision = static_cast<std::int32_t>(fixture.getSequenceNumber());
    } catch (const Archive::archive_exception&) {
        // no fixture array in the current database: the revision stays unknown
    }
}
