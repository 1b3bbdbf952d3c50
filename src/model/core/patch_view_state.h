#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"

#include <cstdint>
#include <map>

// The column widths of the patch view. Object 11.
class PatchViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(334)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<PatchViewState>(*this); }

    static constexpr std::int32_t DefaultColumnWidth = 200;

    // 200 for a column without an entry.
    std::int32_t getColumnWidth(std::uint16_t column) const;
    void setColumnWidth(std::uint16_t column, std::int32_t width);
    const std::map<std::uint16_t, std::int32_t>& getColumnWidths() const { return m_columnWidths; }

    // A map of uint16 column to int32 width.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::map<std::uint16_t, std::int32_t> m_columnWidths{{1, 150}, {3, 150}, {4, 150}, {6, 175}, {7, 150}};
};
