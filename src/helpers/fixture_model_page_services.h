#pragma once

// What the fixture-type pages and their views use of the module that shows
// them: whether the choice is for the open project, the classes they offer,
// the installed and the online library's trees, the selection, the library's
// load errors with the action that shows them, the keys checked for download
// and the module's own work on them (clearing the checks, downloading). The
// module owns all of it and builds the pages, so everything outlives them
// and the pages never see the module itself.

#include "model/core/fixture_model_key.h"

#include <QList>

#include <functional>

class FixtureLibraryErrorsModel;
class FixtureLibraryModel;
class FixtureModelHelperModel;
class OnlineFixtureLibraryModel;
class ProgressHandler;
class QAction;

struct FixtureModelPageServices
{
    bool editsOpenProject;
    const QList<int>& allowedClasses;
    FixtureLibraryModel& library;
    OnlineFixtureLibraryModel& online;
    FixtureModelHelperModel& selection;
    FixtureLibraryErrorsModel& errors;
    QAction& libraryErrorsAction;
    // The module's keys to download; the module tells the online page when they change.
    const QList<FixtureModelKey>& keysToDownload;
    std::function<void()> clearKeysToDownload;
    // Does nothing once the module is gone.
    std::function<void(ProgressHandler&)> downloadFixtureModels;
};
