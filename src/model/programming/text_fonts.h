#pragma once

// Text slots, dynamic texts, text properties and the fonts text elements are drawn with.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The values of the project's text slots.
class TextSlotValues : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(207)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TextSlotValues>(*this);
    }
};

// A text as the user wrote it and its parts.
class DynamicText
{
public:
    ARCHIVE_RECORD_CODE(DynamicText, 197)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One part of a dynamic text.
class DynamicTextPart
{
public:
    ARCHIVE_RECORD_CODE(DynamicTextPart, 198)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// How a text element draws its text.
class TextProperties
{
public:
    ARCHIVE_RECORD_CODE(TextProperties, 195)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A font of text elements, object array 11.
class FontData : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(202)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FontData>(*this); }
};

// A bitmap font.
class BitmapFont
{
public:
    // One glyph of a bitmap font.
    class Glyph
    {
    public:
        ARCHIVE_RECORD_CODE(Glyph, 335)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_RECORD_CODE(BitmapFont, 204)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The glyph strip metrics of older bitmap fonts.
class LegacyBitmapFontMetrics
{
public:
    ARCHIVE_RECORD_CODE(LegacyBitmapFontMetrics, 205)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
