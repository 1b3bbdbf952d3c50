#pragma once

// The saves of the project, by save revision number (from 1, ascending).

#include "archive/object_base.h"
#include "model/core/layout.h"
#include "model/core/project_arrays.h"
#include "model/core/provenance_record.h"

#include <cstdint>
#include <map>

class ProjectProvenance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(365)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 15;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Adds the record under the next revision number; when the latest entry
    // holds an equal record, that entry gives way, so repeated saves by one
    // build on one system keep a single entry.
    void addRecord(const ProvenanceRecord& record);
    // The highest revision number, 0 when there is none.
    std::uint32_t getLatestRevision() const;

    const std::map<std::uint32_t, ProvenanceRecord>& getRecords() const { return m_records; }

private:
    std::map<std::uint32_t, ProvenanceRecord> m_records;
};
