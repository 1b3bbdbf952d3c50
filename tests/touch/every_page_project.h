#pragma once

// A touch station's record with every page kind of the standard theme
// turned on, over two spaces with an off scene each: what the theme's tests
// press through and its benchmark opens.

#include "model/stations/page_set.h"
#include "touch/touch_project_data.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace TouchTest {

using namespace Touch;

inline const QUuid StandardThemeUuid = QUuid::fromString(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));
// The standard theme's skins, as its manifest numbers them.
constexpr SkinId LightSkin = 0;
constexpr SkinId DarkSkin = 1;

// Group 5 "Downlights" in space 1, and one tag set (3, "Season") with the
// tags 30 "Winter" and 31 "Summer", shown on the station.
inline void addDownlightsAndSeasons(ProjectData& data)
{
    data.groups = {{5, {1, QStringLiteral("Downlights"), 0xff0000}}};
    ProjectData::TagSet season;
    season.id = 3;
    season.name = QStringLiteral("Season");
    season.tags = {{30, QStringLiteral("Winter"), 1}, {31, QStringLiteral("Summer"), 2}};
    data.tagSets = {season};
    data.tagSetSelection = Pellin::Bitvector(8);
    data.tagSetSelection.set(3);
}

inline PageTemplateEntry entry(PageTemplateType type, std::uint32_t options = 0)
{
    return PageTemplateEntry{type, options};
}

// Project Space (1) holding the Lobby (2), each with an off scene; every
// page kind turned on: scene recall with the off scene for both spaces, the
// intensity and colour pages for the Lobby, the override pages for group 5,
// and every project page.
inline std::unique_ptr<ProjectData> everyPage(SkinId skin = DarkSkin)
{
    auto data = std::make_unique<ProjectData>();
    data->rootSpaceId = 1;
    ProjectData::Space root;
    root.name = QStringLiteral("Project Space");
    root.userNumber = 1;
    root.childSpaceIds = {2};
    root.groupIds = {5};
    root.scenes = {{10, {0, QStringLiteral("Off")}}, {11, {1, QStringLiteral("Hall Red")}}};
    ProjectData::Space lobby;
    lobby.name = QStringLiteral("Lobby");
    lobby.userNumber = 2;
    lobby.scenes = {{20, {0, QStringLiteral("Off")}},
                    {21, {1, QStringLiteral("Lobby Blue")}},
                    {22, {2, QStringLiteral("Lobby Green")}}};
    data->spaces = {{1, root}, {2, lobby}};
    addDownlightsAndSeasons(*data);
    data->theme = {StandardThemeUuid, 1};
    data->defaultSkin = skin;

    PageSet pages;
    const std::uint32_t showOff = std::uint32_t(PageTemplateOptionFlag::SceneRecallShowOffScene);
    pages.fixturePages = {
        {PageObject{0, 1}, {entry(PageTemplateType::SceneRecall, showOff)}},
        {PageObject{0, 2},
         {entry(PageTemplateType::SceneRecall, showOff), entry(PageTemplateType::IntensityMaster),
          entry(PageTemplateType::IntensityOverride), entry(PageTemplateType::ColourTemperatureOverride),
          entry(PageTemplateType::ColourOverride)}},
        {PageObject{1, 5}, {entry(PageTemplateType::IntensityOverride), entry(PageTemplateType::ColourOverride)}},
    };
    pages.projectPages = {entry(PageTemplateType::Welcome), entry(PageTemplateType::Spaces),
                          entry(PageTemplateType::Groups), entry(PageTemplateType::Tags),
                          entry(PageTemplateType::Schedule)};
    pages.welcomePage.zones[0].mode = WelcomePageZoneMode::Text;
    pages.welcomePage.zones[0].value = QStringLiteral("Good morning");
    pages.welcomePage.zones[1].mode = WelcomePageZoneMode::ScenesPanel;
    data->pages = {pages};
    return data;
}

} // namespace TouchTest
