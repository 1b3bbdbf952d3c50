#pragma once

// A new project with the where-used records of an activated one, for the
// schedule's kinds, colours and renderers: ready-made tag sets of every kind
// (with the events their tags switch), scenes, and events made by hand on a
// scene or a tag. Clock times are wall times: the process runs in UTC, and
// the default locale is British English, both put back at the end.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "operations/scheduling_event_creation.h"
#include "operations/space_operations.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace AppTest {

class ScheduleProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        savedZone = zone ? QByteArray(zone) : QByteArray();
        hadZone = zone != nullptr;
        qputenv("TZ", "UTC");
        tzset();
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        edit([] { UsageTracker::activateProject(); });
    }
    void TearDown() override
    {
        open.reset();
        QLocale::setDefault(savedLocale);
        if (hadZone)
            qputenv("TZ", savedZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(open->db());
        work();
        context.commit();
    }
    // A ready-made set of the kind; its id.
    std::uint32_t makeTagSet(TagSet::Type type)
    {
        std::uint32_t id = 0;
        edit([&] { id = *VeskoOperations::createTagSet(type, {}); });
        return id;
    }
    std::uint32_t firstTag(std::uint32_t tagSetId) const
    {
        return Archive::findCommittedObject<TagSet>(tagSetId)->getTagId(0);
    }
    // A top-level space of the colour (ARGB); its id.
    std::uint32_t makeSpace(std::uint32_t colour)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = TarnelOperations::createSpace(QPointF(), QPolygonF(QRectF(0, 0, 10, 10)), Space::TopLevelSpaceId);
            Archive::editObject<Space>(id)->setColour(colour);
        });
        return id;
    }
    std::uint32_t makeScene(const QString& name = {}, std::uint32_t spaceId = 0)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = VeskoOperations::createStaticKindScene(SpaceLocation{spaceId, QPointF()}, 0);
            if (!name.isEmpty())
                Archive::editObject<Scene>(id)->setUserName(name);
        });
        return id;
    }
    // An event of the object (array 47 a tag, 48 a scene) at the date and
    // time for the seconds, with the rule.
    std::uint32_t makeEvent(std::uint32_t array, std::uint32_t objectId, const QDateTime& start,
                            std::int64_t seconds, const Scheduling::RecurrenceRule& rule = {})
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            made->setDataObjectArray(array);
            made->setDataObjectId(objectId);
            if (array == Scene::_getArrayId())
                UsageTracker::addEventToScene(id, objectId);
            Scheduling::Extent extent;
            extent.setStartDate(start.date());
            extent.setStartTime(start.time());
            extent.setDuration(seconds);
            made->setFirstExtent(extent);
            made->setRule(rule);
        });
        return id;
    }

    FakeServices services;
    std::unique_ptr<OpenProject> open;
    QLocale savedLocale;
    QByteArray savedZone;
    bool hadZone = false;
};

} // namespace AppTest
