#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The report tables: per table a map of uint32 to a pair of uint32. Object 4.
class ReportWidgetState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(263)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ReportWidgetState>(*this); }

    using Table = std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>;

    const std::vector<Table>& getTables() const { return m_tables; }
    void setTables(std::vector<Table> tables) { m_tables = std::move(tables); }

    // A growable array of maps, each entry a uint32 key and a pair.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

    static void loadTables(Archive::InStream& in, std::vector<Table>& tables);
    static void saveTables(Archive::OutStream& out, const std::vector<Table>& tables);

private:
    std::vector<Table> m_tables;
};
