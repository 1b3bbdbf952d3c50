#pragma once

// What the schedule helper and its calendar use of the application: the
// calendar's schedule model, the tag and space lists of its filter, the
// space colours, the undo framework that takes its edits, the services its
// commands need, the city list the notes of the sun's events find the
// project's place in (asked for when a note is written) and the scene list of the page that chooses what an event
// schedules. "Today" can be fixed (tests); invalid means the computer's date. All outlive the helper.

#include "appengine/services/late_services.h"
#include "commands/command_services.h"

#include <QDate>

class SceneModel;
class ScheduleTagSetModel;
class SpaceMetaData;
class SpaceModel;
class TagModel;
class UndoFramework;
namespace Scheduling::Geo {
class CityModel;
} // namespace Scheduling::Geo

struct ScheduleHelperServices
{
    ScheduleTagSetModel& model;
    TagModel& tags;
    SpaceModel& spaces;
    const SpaceMetaData& spaceMetaData;
    UndoFramework& undo;
    CommandServices commands;
    LateService<Scheduling::Geo::CityModel> cities;
    SceneModel& scenes;
    QDate today;

    QDate currentDay() const { return today.isValid() ? today : QDate::currentDate(); }
};
