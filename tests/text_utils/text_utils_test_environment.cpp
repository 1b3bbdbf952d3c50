#include "model/register_project_model_types.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace TextUtilsTestEnvironmentFile {

// The model's type codes are registered as before the program's first
// archive use; the working folders of test projects go to Qt's test
// location, never to the user's own data.
class TextUtilsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        QCoreApplication::setApplicationName(QStringLiteral("kivorra_text_utils_tests"));
        QStandardPaths::setTestModeEnabled(true);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TextUtilsEnvironment);

} // namespace TextUtilsTestEnvironmentFile
