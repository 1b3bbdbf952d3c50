#pragma once

// Everything a touch station shows, as one self-contained record: the spaces,
// scenes and groups below its root space, its tag sets, schedule events,
// theme and skins, pages, access code, date format and welcome-page images.
// A panel never reads the project database; it is handed this record (moved,
// one owner). Ids are 32-bit with all bits set for none; names are display
// names as the desktop shows them.

#include "model/stations/page_set.h"
#include "model/stations/touch_station.h"
#include "pellin_core/gui/black_body_colour.h"
#include "pellin_core/id_set.h"
#include "touch/touch_ids.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Touch {

struct ProjectData
{
    struct Scene
    {
        bool operator==(const Scene&) const = default;
        std::uint32_t userNumber = 0;
        QString name;
    };

    struct Space
    {
        bool operator==(const Space&) const = default;
        std::uint32_t userNumber = 0;
        // The space's place in the project's space order.
        std::uint32_t sortPosition = 0;
        QString name;
        std::uint32_t colour = 0;
        std::set<SpaceId> childSpaceIds;
        std::set<GroupId> groupIds;
        std::map<SceneId, Scene> scenes;
        // The kelvin of the first tunable fixture in the space or below it
        // (the standard range where none is): the tunable-white page's span.
        Pellin::ColourTemperatureRange colourTemperatureRange = Pellin::ColourTemperatureRange::standard();
    };

    struct Group
    {
        bool operator==(const Group&) const = default;
        std::uint32_t userNumber = 0;
        QString name;
        std::uint32_t colour = 0;
        // Its space's.
        Pellin::ColourTemperatureRange colourTemperatureRange = Pellin::ColourTemperatureRange::standard();
    };

    struct Tag
    {
        bool operator==(const Tag&) const = default;
        TagId id = NoId;
        QString name;
        std::uint32_t userNumber = 0;
    };

    struct TagSet
    {
        bool operator==(const TagSet&) const = default;
        TagSetId id = NoId;
        QString name;
        std::uint32_t userNumber = 0;
        std::uint32_t colour = 0;
        std::uint8_t editableByControlPanel = 0;
        std::uint8_t editableByCalendar = 0;
        std::uint8_t defaultTagVisibleOnSchedule = 0;
        std::vector<Tag> tags;
    };

    // What a schedule event drives: a scene, or (anything else) a tag.
    enum class EventTarget : std::uint32_t {
        Scene = 1,
        Tag = 2,
    };

    struct ScheduleEvent
    {
        bool operator==(const ScheduleEvent&) const = default;
        std::uint32_t eventId = NoId;
        EventTarget target = EventTarget::Tag;
        std::uint32_t targetId = NoId;
        bool recurring = false;
        // The scene the event recalls is no longer in the project: the
        // panel lists the event and says so.
        bool targetGone = false;
    };

    bool operator==(const ProjectData&) const = default;

    std::map<SpaceId, Space> spaces;
    std::map<GroupId, Group> groups;
    // Only the first is used by the runtime.
    std::vector<PageSet> pages;
    SpaceId rootSpaceId = 0;
    std::vector<TagSet> tagSets;
    TouchStation::ThemeReference theme{QUuid(), 0};
    SkinId defaultSkin = NoSkin;
    std::map<TagId, SkinId> taggedSkins;
    std::vector<ScheduleEvent> scheduleEvents;
    bool accessCodeRequired = false;
    QString accessCode;
    std::map<PageTemplateType, QString> pageNames;
    bool use12HourClock = false;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    std::map<QUuid, QByteArray> images;
    bool settingsShortcutVisible = false;
    TagSetDisplayMode tagSetDisplayMode = TagSetDisplayMode::Popover;
    Pellin::Bitvector tagSetSelection;
};

} // namespace Touch
