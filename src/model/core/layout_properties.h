#pragma once

// The size, colours, grid and background-image list of a layout (and of the
// project's own plan). Owners frame it with tag 169.

#include "archive/record_code.h"
#include "model/core/user_identified.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class LayoutProperties
{
public:
    ARCHIVE_RECORD_CODE(LayoutProperties, 169)

    // Reads the form of the stream's archive version. Background images of
    // retired forms (versions 13 to 302) are handed to the load's legacy-data
    // record under the array and object id being loaded; the element list then
    // stays empty.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Every field but the asymmetric-grid flag.
    bool operator==(const LayoutProperties& other) const;
    bool operator!=(const LayoutProperties& other) const { return !(*this == other); }

    QSize size{8000, 6000};
    std::uint32_t backgroundColour = 0xFFFFFFFFu;
    // Ids of the layout's background elements (object array 51), bottom first.
    std::vector<std::uint32_t> backgroundElements;
    bool gridVisible = true;
    std::uint32_t gridColour = 0xFFA0A0A4u;
    QPoint gridSpacing{240, 240};
    QPoint gridSubdivisions{4, 4};
    bool asymmetricGrid = false;
};
