#include "model/core/project_provenance.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/provenance_record.h"

#include <algorithm>

namespace {

// The smallest stored provenance entry: uint32 key, begin tag, the length
// words of the version bytes and the two strings, uint16 archive version.
constexpr quint64 MinStoredProvenanceEntry = 4 + 2 + 4 + 4 + 2 + 4;

} // namespace

void ProjectProvenance::load(Archive::InStream& in)
{
    m_records.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinStoredProvenanceEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        in >> key;
        ProvenanceRecord record;
        Archive::readRecord(in, record);
        m_records[key] = std::move(record);
    }
    in.endTag(Archive::TagMap);
}

void ProjectProvenance::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_records.size());
    for (const auto& [key, record] : m_records) {
        out << static_cast<quint32>(key);
        Archive::writeRecord(out, record);
    }
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> ProjectProvenance::clone() const
{
    return std::make_unique<ProjectProvenance>(*this);
}

void ProjectProvenance::addRecord(const ProvenanceRecord& record)
{
    std::uint32_t key = 1;
    if (!m_records.empty()) {
        const auto latest = std::prev(m_records.end());
        if (latest->first == 0xFFFFFFFFu) {
            // No number is left above a (crafted) highest key: the newest entry gives way.
            latest->second = record;
            return;
        }
        key = latest->first + 1;
        if (latest->second == record)
            m_records.erase(latest);
    }
    m_records.emplace(key, record);
}

std::uint32_t ProjectProvenance::getLatestRevision() const
{
    return m_records.empty() ? 0 : m_records.rbegin()->first;
}
