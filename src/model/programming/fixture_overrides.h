#pragma once

// Per-fixture replacements of the RDM device lists of fixtures, kept apart
// from the project's own objects: the one FixtureOverrides object is object 0
// of array 0 in database 2.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/project_arrays.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Fixture;

class FixtureOverrides : public Archive::ObjectBase
{
public:
    // The override of one fixture. Stream form: the UIDs (tag 6, uint32 count,
    // uint64 each) and the fixture revision as uint32.
    class Entry
    {
    public:
        ARCHIVE_RECORD_CODE(Entry, 692)

        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;
        bool operator==(const Entry&) const = default;

        std::vector<std::uint64_t> rdmUids;
        // The revision of the fixture object when the entry was stored; -1 when unknown.
        std::int32_t fixtureRevision = -1;
    };

    ARCHIVE_TYPE_CODE(670)
    static constexpr Archive::DatabaseId OverridesDatabaseId = 2;
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId OverridesObjectId = 0;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureOverrides>(*this);
    }

    // The committed overrides object of database 2; empty when that database
    // is not open or holds none.
    static Archive::ConstObjectPtr<FixtureOverrides> getOverrides();
    // The override list of the fixture when there is one, else the fixture's own list.
    static std::vector<std::uint64_t> rdmUidsFor(const Fixture& fixture, const FixtureOverrides* overrides);

    const Entry* find(Archive::ObjectId fixtureId) const;
    // Stores the list with the revision of the committed fixture of that id in
    // the current database (-1 when there is none).
    void setRdmUids(Archive::ObjectId fixtureId, const std::vector<std::uint64_t>& uids);
    // Stores the entry as given, its revision included: a controller records
    // its overrides against the fixtures of the project it runs, not the
    // current database's.
    void setEntry(Archive::ObjectId fixtureId, Entry entry) { m_entries[fixtureId] = std::move(entry); }
    const std::map<std::uint32_t, Entry>& getEntries() const { return m_entries; }

private:
    std::map<std::uint32_t, Entry> m_entries;
};
