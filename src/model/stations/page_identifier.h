#pragma once

// A page of a panel: its template and, for fixture pages, the fixture or group.

#include "archive/record_code.h"
#include "model/stations/page_object.h"
#include "model/stations/page_template_entry.h"

#include <optional>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class PageIdentifier
{
public:
    ARCHIVE_RECORD_CODE(PageIdentifier, 550)

    // Archives up to version 700 hold a plain object id instead of the optional object.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PageIdentifier&) const = default;

    Touch::PageTemplateType templateType = Touch::PageTemplateType::Invalid;
    std::optional<Touch::PageObject> object;
};
