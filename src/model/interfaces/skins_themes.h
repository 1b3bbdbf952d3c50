#pragma once

// Skins and themes of touch interfaces: skin properties, skins and skin sets, theme images and
// interface themes.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The transition values every skin carries.
class SkinTransition
{
public:
    ARCHIVE_RECORD_CODE(SkinTransition, 147)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A skin: named properties of one item type.
class InterfaceSkin
{
public:
    ARCHIVE_RECORD_CODE(InterfaceSkin, 148)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The skins of one item type.
class InterfaceSkinSet
{
public:
    ARCHIVE_RECORD_CODE(InterfaceSkinSet, 149)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The key of a skin property: item type and property key.
class SkinPropertyKey
{
public:
    ARCHIVE_RECORD_CODE(SkinPropertyKey, 150)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The root of the skin properties, a family of its own. Nothing is made from
// its own code.
class SkinProperty
{
public:
    using ArchiveRoot = SkinProperty;
    static constexpr std::uint32_t _getClassTag() { return 151; }

    virtual void load(Archive::InStream&) {}
    virtual void save(Archive::OutStream&) const {}
    virtual std::uint32_t getInstanceTag() const { return 151; }
    virtual ~SkinProperty() = default;
};

class IntSkinProperty : public SkinProperty
{
public:
    ARCHIVE_TYPE_CODE(152)
};

class DoubleSkinProperty : public SkinProperty
{
public:
    ARCHIVE_TYPE_CODE(153)
};

class BoolSkinProperty : public SkinProperty
{
public:
    ARCHIVE_TYPE_CODE(154)
};

class StringSkinProperty : public SkinProperty
{
public:
    ARCHIVE_TYPE_CODE(155)
};

class ColourSkinProperty : public SkinProperty
{
public:
    ARCHIVE_TYPE_CODE(156)
};

class ImageSkinProperty : public SkinProperty
{
public:
    ARCHIVE_TYPE_CODE(157)
};

// The content of an image file.
class ImageData
{
public:
    ARCHIVE_RECORD_CODE(ImageData, 158)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// An image shared between its holders.
class SharedImageData
{
public:
    ARCHIVE_RECORD_CODE(SharedImageData, 159)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A theme of touch interfaces, object array 27.
class InterfaceTheme : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(160)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceTheme>(*this);
    }
};

// Where a theme image comes from.
class ThemeImageSourceLookup
{
public:
    ARCHIVE_RECORD_CODE(ThemeImageSourceLookup, 711)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
