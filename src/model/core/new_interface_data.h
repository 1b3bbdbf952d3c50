#pragma once

// The look of a new touch interface, as the touch-interface manager remembers
// it. Stream form: string name, uint8 setting byte, two uint16 values (from
// archive version 373; older data leaves them 0), three strings, the pages
// (tag 6, uint32 count, each page framed by tag 271), the identifiers as a
// set of uint32 (tag 9). The owner frames it with tag 296.

#include "archive/record_code.h"
#include "model/core/new_interface_page_data.h"

#include <QString>

#include <cstdint>
#include <set>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class NewInterfaceData
{
public:
    ARCHIVE_RECORD_CODE(NewInterfaceData, 296)

    // One page with the page defaults.
    NewInterfaceData();

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const NewInterfaceData&) const = default;

    QString name;
    std::uint32_t settingByte = 1; // one byte in the stream
    std::uint16_t firstValue = 0;
    std::uint16_t secondValue = 0;
    QString firstText;
    QString secondText;
    QString thirdText;
    std::vector<NewInterfacePageData> pages;
    std::set<std::uint32_t> ids;
};
