#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/record_code.h"

#include <cstdint>

// The scroll position and cursor of one script editor. Stream form: three
// int32; the owner frames it with tag 285.
class SourceCodeEditorData
{
public:
    ARCHIVE_RECORD_CODE(SourceCodeEditorData, 285)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SourceCodeEditorData&) const = default;

    std::int32_t scrollValue = 0;
    std::int32_t cursorLine = -1;
    std::int32_t cursorColumn = -1;
};
