#pragma once

// The members of a saved project file, unpacked from its archive past the
// file's header, by name with their contents; and which members two saves
// hold differently, for tests that a save writes what it should and nothing
// else.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace AppTest {

using ProjectMembers = std::map<QString, QByteArray>;

// Unpacks the project file at `path` into the folder `unpackTo` (made if it
// is not there) and reads every member back.
ProjectMembers membersOfSavedProject(const QString& path, const QString& unpackTo);

// The names of the members whose contents differ, or that only one holds.
QStringList differingMembers(const ProjectMembers& a, const ProjectMembers& b);

} // namespace AppTest
