#pragma once

// The pages a touch station shows: pages generated from page templates for
// fixtures and groups, project pages, and the welcome page with its two zones.

#include "archive/record_code.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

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

// What a zone of the welcome page shows, stored as one byte.
enum class WelcomePageZoneMode : std::uint8_t {
    Nothing = 0,
    Text = 1,
    TextAndTime = 2,
    Image = 3,
    ScenesPanel = 4,
    TagsPanel = 5,
};

// A fixture or a group as the page editor's selection names it.
struct PageObject
{
    auto operator<=>(const PageObject&) const = default;

    std::uint8_t kind = 0;
    std::uint32_t id = 0xFFFFFFFFu;
};

} // namespace Touch

// One page of a page set: its template and the template's options. Stream
// form: the type as uint8, then, from archive version 371, the options as uint32.
struct PageTemplateEntry
{
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PageTemplateEntry&) const = default;

    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    Touch::PageTemplateOptionFlags options = 0;
};

// A page of a panel: its template and, for fixture pages, the fixture or group.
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

// One zone of the welcome page: what it shows and its text (the image's name for Image).
class WelcomePageZoneSettings
{
public:
    ARCHIVE_RECORD_CODE(WelcomePageZoneSettings, 555)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const WelcomePageZoneSettings&) const = default;

    Touch::WelcomePageZoneMode mode = Touch::WelcomePageZoneMode::Nothing;
    QVariant value;
};

namespace Touch {

// The two zones of the welcome page. Stream form: each zone in its own tagged record.
class WelcomePageSettings
{
public:
    ARCHIVE_RECORD_CODE(WelcomePageSettings, 554)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const WelcomePageSettings&) const = default;

    std::array<WelcomePageZoneSettings, 2> zones;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::WelcomePageSettings)

// The pages of one station interface.
class PageSet
{
public:
    ARCHIVE_RECORD_CODE(PageSet, 453)

    using FixturePages = std::map<Touch::PageObject, std::vector<PageTemplateEntry>>;

    // The welcome page as the only project page; welcome zone 0 shows the
    // translated "Welcome" with the time.
    PageSet();

    // Repairs the forms of older archives: fixture pages keyed by id alone
    // (before 698), the welcome page missing from the project pages (up to
    // 441) or showing nothing (up to 463).
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PageSet&) const = default;

    // The text of each welcome zone that shows an image, by zone index.
    std::map<int, QString> imageZoneTexts() const;

    FixturePages fixturePages;
    std::vector<PageTemplateEntry> projectPages;
    Touch::WelcomePageSettings welcomePage;
    PageIdentifier pageIdentifier;
};
