#include "model/register_project_model_types.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace ProjectFileTestEnvironmentFile {

// The model's type codes are registered as before the program's first
// archive use, and working folders go to Qt's test location, never to the
// user's own data.
class ProjectFileEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        QCoreApplication::setApplicationName(QStringLiteral("kivorra_project_file_tests"));
        QStandardPaths::setTestModeEnabled(true);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProjectFileEnvironment);

} // namespace ProjectFileTestEnvironmentFile
