#pragma once

// The application's side of a project file, as small as the tests need: the
// container writer behind saveContents, the product checks behind
// readFileHeader, and a serialised form of a whole database for comparing
// projects object by object.

#include "archive/access.h"
#include "archive/binary_stream.h"
#include "archive/project_database.h"
#include "project_file/project_container.h"
#include "project_file/project_session.h"
#include "project_file/tarnel_editor_project.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>

#include <map>

#include <gtest/gtest.h>
#include <utility>

namespace ProjectFileTest {

class TestProject : public TarnelEditorProject
{
public:
    explicit TestProject(bool keepFolder = false) : TarnelEditorProject(2, 1, keepFolder) {}
    ~TestProject() override { closeProject(*this); }

    int readFileHeader(QIODevice& device, QString& error) override
    {
        RunningProduct product;
        product.productName = QStringLiteral("Lumeri Kivorra");
        product.siblingProductName = QStringLiteral("Lumeri Plotwright");
        return checkProjectFileOrigin(TarnelEditorProject::readFileHeader(device, error), header(), product, error);
    }
    bool saveContents(QIODevice& device, QString& error, ProgressHandler* progress) override
    {
        return writeProjectContainer(folderPath(), device, getDatabaseId(), options, error, progress);
    }
    bool confirmBreakLock() override { return false; }
    bool clearCachedData(const QString& folder, QString& error) override
    {
        return removeCachedData(folder, {QStringLiteral("archive.tarn"), QStringLiteral("custom_certificate")}, error);
    }

    ProjectSaveOptions options;
};

// Every saved object of the database in its binary form, by (array, id).
inline std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> snapshot(Archive::DatabaseId db)
{
    std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> objects;
    for (const Archive::ArrayInitialiser* row = Tarnel::projectArrayDefinitions(); row->arrayId != Archive::NO_ID;
         ++row) {
        if ((row->storageFlags & Archive::StorageSplitMask) == Archive::StorageNeverSaved)
            continue;
        Archive::ArrayIterator it = Archive::getIterator(row->arrayId, db);
        while (it.next()) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            Archive::BinaryOutStream out;
            out.setDevice(&buffer);
            out << it.get().object()->getInstanceTag();
            it.get().object()->save(out);
            objects[{row->arrayId, it.getObjectId()}] = buffer.data();
        }
    }
    return objects;
}

// Rewrites the archive version in the stream header of every member file.
inline void setMemberVersions(const QString& databaseFolder, quint16 version)
{
    QDirIterator it(databaseFolder, {QStringLiteral("*.tarn")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(8);
        const char bytes[2] = {char(version >> 8), char(version & 0xFF)};
        file.write(bytes, 2);
    }
}

} // namespace ProjectFileTest
