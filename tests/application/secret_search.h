#pragma once

// Where a typed secret stands readable in a saved project file or an upload:
// the file's bytes and every member of its container, unpacked, searched
// for the text in each form a file could hold it in.

#include "pellin_core/io/file_archive.h"
#include "project_file/project_file_header.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace AppTest {

// The forms in which a typed text could stand in a file: UTF-8, the
// archive's UTF-16 in either byte order, Latin-1.
inline std::vector<QByteArray> formsOf(const QString& secret)
{
    QByteArray big;
    QByteArray little;
    for (QChar c : secret) {
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        little.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    return {secret.toUtf8(), big, little, secret.toLatin1()};
}

inline bool holdsSecret(const QByteArray& bytes, const QString& secret)
{
    for (const QByteArray& form : formsOf(secret))
        if (bytes.contains(form))
            return true;
    return false;
}

inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The container of a file (after its header, when it has one) unpacked into
// the folder; the members (relative paths) that hold a form of the secret.
inline QStringList membersHolding(const QByteArray& file, const QString& folder, const QString& secret, int& unpacked)
{
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ProjectFileHeader header;
    QString error;
    if (header.read(&buffer, error) <= 0)
        buffer.seek(0);
    EXPECT_TRUE(FileArchive::extractArchive(folder, buffer));
    QStringList found;
    unpacked = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        ++unpacked;
        if (holdsSecret(contentsOf(path), secret))
            found.append(QDir(folder).relativeFilePath(path));
    }
    return found;
}

} // namespace AppTest
