#pragma once

// Stations and touch stations with their models, page sets, welcome pages and themes.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <cstdint>

// The class of a station model, stored as one byte.
enum class StationModelClass : std::uint8_t {
    TouchPanel = 0,
    MobileTouchDevice = 1,
    None = 255,
};

// A station model.
class StationModel
{
public:
    ARCHIVE_RECORD_CODE(StationModel, 450)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A station, object array 50.
class Station : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(451)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Station>(*this); }
};

// A touch station.
class TouchStation : public Station
{
public:
    ARCHIVE_TYPE_CODE(454)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TouchStation>(*this);
    }
};

// One resource entry of a touch station.
class TouchStationResource
{
public:
    ARCHIVE_RECORD_CODE(TouchStationResource, 571)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A theme of touch stations.
class Theme : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(461)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Theme>(*this); }
};

namespace Touch {

// The template of a page, stored as one byte.
enum class PageTemplateType : std::uint8_t {
    SceneRecall = 0,
    IntensityMaster = 1,
    IntensityOverride = 2,
    ColourTemperatureOverride = 3,
    ColourOverride = 4,
    Tags = 200,
    Schedule = 201,
    Spaces = 202,
    Welcome = 203,
    Groups = 204,
    Invalid = 255,
};

// The two zones of the welcome page.
class WelcomePageSettings
{
public:
    ARCHIVE_RECORD_CODE(WelcomePageSettings, 554)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

} // namespace Touch

// The pages of one station interface.
class PageSet
{
public:
    ARCHIVE_RECORD_CODE(PageSet, 453)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A page of a panel.
class PageIdentifier
{
public:
    ARCHIVE_RECORD_CODE(PageIdentifier, 550)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One zone of the welcome page.
class WelcomePageZoneSettings
{
public:
    ARCHIVE_RECORD_CODE(WelcomePageZoneSettings, 555)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
