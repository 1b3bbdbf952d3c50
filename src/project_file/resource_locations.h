#pragma once

// Where the program finds its installed resources: the share folder of the
// install prefix beside the executable ("<prefix>/bin/../share/kivorra"),
// with the source tree as the fallback of a program started from its build
// folder. An installed program reads its prefix alone, whatever lies where
// it was built.

#include <QString>
#include <QStringList>

// Points the "firmware:" search prefix at the installed firmware folder.
void setFirmwareSearchPath();
// The installed file or folder of that name, else the source tree's; empty when neither exists.
QString resourceFilePath(const QString& name);
// The installed resource folder, else the source tree's "resources"; empty when neither exists.
QString resourcesFolder();
// The canonical path of the installed folder of that name, else of the source
// tree's "resources/" + name (the fixture library "system_library" lies
// there); empty when neither exists.
QString resourceFolderPath(const QString& name);
// The installed themes folder, whether it exists or not.
QString themesFolder();

// The installed data folder ("<appdir>/../share/kivorra"), whether it exists or not.
QString installedResourcesFolder();
// True for a program started from the build folder it was built in, which
// may fall back to the source tree's resources.
bool runsFromBuildFolder();
// Words for an installed program whose data folder is missing or lacks, or
// holds unreadable, what every start needs (the fixture library, the
// program's touch theme, the help); empty when all is there, and for a
// program started from its build folder.
QString installedResourcesProblem();

// Where the program's documents lie (the offline help, the release notes and
// the notes on what is new), in the order they are searched: the install's
// data folder ("<appdir>/../share/kivorra"), the development tree's
// "resources/data", then the folder KIVORRA_DATA_DIR names, when it is set.
QStringList bundleResourceRoots();
// The path of the file or folder of that relative name under the first root
// that holds it; empty when none does, and for a name that is absolute or
// climbs out of the roots.
QString bundleResourcePath(const QString& name);
QString bundleResourcePath(const QString& name, const QStringList& roots);
