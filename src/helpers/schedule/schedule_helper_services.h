#pragma once

// What the schedule helper and its calendar use of the application: the
// calendar's schedule model, the tag and space lists of its filter, the
// space colours, the undo framework that takes its edits, the services its
// commands need, the application services of the event editors and the
// scene list of the page that chooses what an event schedules. "Today" can
// be fixed (tests); invalid means the computer's date. All outlive the
// helper.

#include "commands/command_services.h"

#include <QDate>

class SceneModel;
class ScheduleTagSetModel;
class SpaceMetaData;
class SpaceModel;
class TagModel;
class UndoFramework;
class VeskoServices;

struct ScheduleHelperServices
{
    ScheduleTagSetModel& model;
    TagModel& tags;
    SpaceModel& spaces;
    const SpaceMetaData& spaceMetaData;
    UndoFramework& undo;
    CommandServices commands;
    VeskoServices& app;
    SceneModel& scenes;
    QDate today;

    QDate currentDay() const { return today.isValid() ? today : QDate::currentDate(); }
};
