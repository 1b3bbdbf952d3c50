#pragma once

// A real project with a temporary folder for the files the test writes and
// the project's resource manager, for operations that count file references.

#include "operations_project.h"

#include "media/tarnel_project_resource_manager.h"

#include <QFile>
#include <QTemporaryDir>

namespace OperationsTest {

class ResourceProjectTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // The file written into the temporary folder; its path.
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Inside an edit: the project's manager, made when missing.
    static ResourceManager& resources() { return TarnelProjectResourceManager::ensure()->resources(); }

    QTemporaryDir folder;
};

} // namespace OperationsTest
