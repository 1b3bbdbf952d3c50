/*
 * Reads a saved project back into a map of member names and bytes, and compares two such maps by
 * name. The maps own their bytes, so a test can compare two saves without touching the files
 * again.
 */
#include "application/saved_project_members.h"

#include "pellin_core/io/file_archive.h"
#include "project_file/project_file_header.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace AppTest {

ProjectMembers membersOfSavedProject(const QString& path, const QString& unpackTo)
{
    QFile saved(path);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << path.toStdString();
    QBuffer body;
    body.setData(saved.readAll().mid(ProjectFileHeader::CurrentLength));
    body.open(QIODevice::ReadOnly);
    EXPECT_TRUE(FileArchive::extractArchive(unpackTo, body)) << path.toStdString();
    ProjectMembers members;
    // Whatever lies under the folder counts as a member, hidden files and subfolders included,
    // named by its path relative to the folder.
    QDirIterator it(unpackTo, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile member(it.next());
        EXPECT_TRUE(member.open(QIODevice::ReadOnly));
        members[QDir(unpackTo).relativeFilePath(member.fileName())] = member.readAll();
    }
    return members;
}

QStringList differingMembers(const ProjectMembers& a, const ProjectMembers& b)
{
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (auto it = b.find(name); it == b.end() || it->second != bytes)
            names << name;
    // The first loop took changed names and those only `a` holds; this one adds those only `b`
    // holds, so no name is listed twice.
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names << name;
    return names;
}

} // namespace AppTest
