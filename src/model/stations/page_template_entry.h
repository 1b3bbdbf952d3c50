#pragma once

// One page of a page set: its template and the template's options. Stream
// form: the type as uint8, then, from archive version 371, the options as uint32.

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Touch {

// The template of a page, stored as one byte.
enum class PageTemplateType : std::uint8_t {
    SceneRecall = 0,
    FirstFixtureTemplate = SceneRecall,
    IntensityMaster = 1,
    IntensityOverride = 2,
    ColourTemperatureOverride = 3,
    ColourOverride = 4,
    FixtureTemplatesEnd = 5,
    Tags = 200,
    FirstProjectTemplate = Tags,
    Schedule = 201,
    Spaces = 202,
    Welcome = 203,
    Groups = 204,
    ProjectTemplatesEnd = 205,
    Invalid = 255,
};

// The options of a page template; each template has two flags of its own.
enum PageTemplateOptionFlag : std::uint32_t {
    SceneRecallShowIntensityMaster = 1,
    SceneRecallShowOffScene = 2,
    IntensityMasterIncludeChildSpaces = 1,
    IntensityMasterAlwaysShowMaster = 2,
    IntensityOverrideIncludeChildSpaces = 1,
    IntensityOverrideAlwaysShowMaster = 2,
    ColourOverrideIncludeChildSpaces = 1,
    ColourOverrideAlwaysShowMaster = 2,
    TunableWhiteOverrideIncludeChildSpaces = 1,
    TunableWhiteOverrideAlwaysShowMaster = 2,
};
using PageTemplateOptionFlags = std::uint32_t;

} // namespace Touch

struct PageTemplateEntry
{
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PageTemplateEntry&) const = default;

    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    Touch::PageTemplateOptionFlags options = 0;
};
