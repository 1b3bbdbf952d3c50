#pragma once

// The project database: its settings and the table of its object arrays.
// The capacities are the hard limits of the project model.

#include "archive/database.h"

#include <cstdint>

namespace Tarnel {

// The program's archive version: every stream the project writes carries it,
// and no stream newer than it is read.
constexpr quint16 archiveVersion = 791;

// The project's arrays in definition order, ended by an array id of NO_ID.
// Every array is one binary file; "cuelist" (15), "usage_tracker" (37) and
// "cuelist0" to "cuelist39" (100 + controller id: the cue lists filtered for
// each controller) hold run-time objects and are never saved into the
// project's folder: files of older versions and newer ones hold the same
// members. A controller package carries its own list, saved alone.
const Archive::ArrayInitialiser* projectArrayDefinitions();
// The cue lists filtered for controller c are array controllerCueListArrays + c,
// for c below controllerCueListCount (the controller array's capacity).
inline constexpr Archive::ArrayId controllerCueListArrays = 100;
inline constexpr std::uint32_t controllerCueListCount = 40;
// The arrays of a controller's override database: its schedule overrides.
const Archive::ArrayInitialiser* overrideArrayDefinitions();
// The arrays of a media-playback database (declared for its classes; the
// program creates no database from it).
const Archive::ArrayInitialiser* mediaArrayDefinitions();

// Names declared with the tables; only the media marker is in use.
inline constexpr const char* archiveFolderStem = "archive";
inline constexpr const char* olmaArchiveName = "archive.olma";
inline constexpr const char* wyxMarkerName = ".wyx_project";

// The settings of a project database: "Tarnel", a folder of binary array
// files ("tarn", text "tarnt") with the header file ".tarnel_project", at the
// current archive version, with the given auto-save intervals (callers pass
// Archive::AutoSaveNever for both).
Archive::DatabaseInitialiser createDatabaseInitialiser(std::int32_t idleInterval, std::int32_t maximumInterval);
// The same for a media-playback database: "Wyx" with the header file ".wyx_project".
Archive::DatabaseInitialiser createWyxDatabaseInitialiser(std::int32_t idleInterval, std::int32_t maximumInterval);

} // namespace Tarnel
