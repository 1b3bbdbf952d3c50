#pragma once

// A font that text elements are drawn with, object array 11: what the user
// calls it, the settings it was made with and its bitmap glyphs.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_object_id.h"
#include "model/programming/bitmap_font.h"

#include <QString>

#include <cstdint>

class FontData : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(202)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::DynamicTextFont; }

    // The user object id between tags 441, string font text, uint32 font
    // number, uint8 flags 1 and 2, the bitmap font between tags 204. Before
    // archive version 300 the id was a string name and a uint32 number;
    // before 137 there was no second flag (it reads as 1).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FontData>(*this); }

    // Gives the fallback character an empty glyph when it has none, so that
    // every glyph lookup finds one.
    void ensureFallbackGlyph();

    UserObjectId userObjectId;
    QString fontText;
    std::uint32_t fontNumber = 16;
    std::uint8_t fontFlag1 = 0;
    std::uint8_t fontFlag2 = 1;
    BitmapFont bitmapFont;
};
