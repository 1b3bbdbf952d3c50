#pragma once

// The touch runtime's own enumerations, shared by the station records, the
// runtime and the desktop simulation: graphics quality, orientation, page
// templates and their two options, welcome-zone content, scene state and
// tag-set presentation. The namespace's meta-object names each value in
// debug output and registers each type under "Touch::<name>". The byte-wide
// ones are stored as one byte; the option flags as a plain 32-bit value.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_object.h"
#endif

#include <QFlags>
#include <QObject>

#include <cstdint>

namespace Touch {

Q_NAMESPACE

enum class GraphicsQuality : std::uint8_t {
    Low = 0,
    High = 1,
};
Q_ENUM_NS(GraphicsQuality)

// How the desktop simulation shows a station.
enum class Orientation : std::uint8_t {
    Landscape = 0,
    Portrait = 1,
    Unspecified = 2,
};
Q_ENUM_NS(Orientation)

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
Q_ENUM_NS(PageTemplateType)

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
Q_ENUM_NS(PageTemplateOptionFlag)
Q_DECLARE_FLAGS(PageTemplateOptionFlags, PageTemplateOptionFlag)
Q_FLAG_NS(PageTemplateOptionFlags)

// What a zone of the welcome page shows, stored as one byte.
enum class WelcomePageZoneMode : std::uint8_t {
    Nothing = 0,
    Text = 1,
    TextAndTime = 2,
    Image = 3,
    ScenesPanel = 4,
    TagsPanel = 5,
};
Q_ENUM_NS(WelcomePageZoneMode)

enum class SceneState : std::uint8_t {
    Inactive = 0,
    Active = 1,
    Modified = 2,
    Overridden = 3,
    Disabled = 4,
};
Q_ENUM_NS(SceneState)

// How a station offers its visible tag sets.
enum class TagSetDisplayMode : std::int32_t {
    Popover = 0,
    Paginated = 1,
};
Q_ENUM_NS(TagSetDisplayMode)

// Registers GraphicsQuality, PageTemplateOptionFlag, PageTemplateOptionFlags
// and WelcomePageZoneMode by their "Touch::" names, so that they can be found
// by name (queued connections, QVariant conversions). Only the first call
// registers.
void registerEnumerationMetaTypes();

#ifndef Q_MOC_RUN
// The space (kind 0) or group (kind 1) that owns fixture pages; id
// 0xFFFFFFFF (-1) for none, which orders after every real id of its kind.
using FixturePageKey = PageObject;
#endif

} // namespace Touch

Q_DECLARE_OPERATORS_FOR_FLAGS(Touch::PageTemplateOptionFlags)
