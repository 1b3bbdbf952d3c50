#pragma once

// The objects every project must hold (singletons, the built-in groups and
// folders, the view states, a cue list per timeline, the built-in curves and
// tables), and the initial content of a new project.

#include "archive/archive_error.h"
#include "archive/archive_project_initialiser.h"
#include "model/core/locale_location.h"

#include <QString>
#include <QUuid>

#include <cstdint>

// What a new project starts from; the new-project wizard fills it in.
class TarnelProjectInitialiser : public ArchiveProjectInitialiser
{
public:
    TarnelProjectInitialiser();

    QUuid projectUuid;
    QString projectName;
    QString author;
    QString notes;
    LocationData location;
    // The tz zone of the place ("Europe/London"): its country's date and
    // clock formats become the project's. Empty, or a zone of no country,
    // leaves them to the computer's locale.
    QString zone;
    // Centimetres.
    std::uint16_t planUnits = 2;
};

// Creates whatever default object is missing, in a fixed order; on a complete
// project it changes nothing. Runs inside the caller's transaction; archive
// errors pass through.
void ensureDefaultObjects(Archive::DatabaseId databaseId);

// The new project's fixture functions, playback groups and settings.
void initialiseNewProject(Archive::DatabaseId databaseId, const TarnelProjectInitialiser& initialiser);
// The 28 built-in fixture functions under their own ids.
void createDefaultFunctions(Archive::DatabaseId databaseId);
// Playback groups "A" to "H" numbered 1 to 8.
void createPlaybackGroups(Archive::DatabaseId databaseId);
// Profile, location, plan units and locale of the project's properties; the
// locale comes from the system's short date and time formats.
void applyNewProjectSettings(Archive::DatabaseId databaseId, const TarnelProjectInitialiser& initialiser,
                             const QString& shortDateFormat, const QString& shortTimeFormat);
void applyNewProjectSettings(Archive::DatabaseId databaseId, const TarnelProjectInitialiser& initialiser);
