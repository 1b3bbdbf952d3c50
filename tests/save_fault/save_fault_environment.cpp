#include "model/register_project_model_types.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace SaveFaultEnvironmentFile {

// The model's type codes are registered as before the program's first archive
// use. The working folders and the project files go below a home folder of
// this run's own: the children leave folders and locks behind by design, and
// neither they nor the number of file calls an opening makes (it looks at
// every folder there) may depend on what other test runs left.
class SaveFaultEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        // In memory where the system has such a folder: the children make
        // thousands of saves, each syncing its files to the disk.
        const QString memory = QStringLiteral("/dev/shm");
        home = std::make_unique<QTemporaryDir>(
            (QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath())
            + QStringLiteral("/save_fault_injection-XXXXXX"));
        ASSERT_TRUE(home->isValid());
        qputenv("HOME", QFile::encodeName(home->path()));
        // The tests' own temporary folders go there too.
        qputenv("TMPDIR", QFile::encodeName(home->path()));
        QCoreApplication::setApplicationName(QStringLiteral("kivorra_save_fault_injection"));
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override { home.reset(); }

    std::unique_ptr<QTemporaryDir> home;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SaveFaultEnvironment);

} // namespace SaveFaultEnvironmentFile
