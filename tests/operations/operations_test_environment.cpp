#include "model/register_project_model_types.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The capacity guards show real message boxes: a widget application.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

namespace OperationsTestEnvironmentFile {

// The model's type codes are registered as before the program's first
// archive use; working folders go to Qt's test location.
class OperationsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        QCoreApplication::setApplicationName(QStringLiteral("kivorra_operations_tests"));
        QStandardPaths::setTestModeEnabled(true);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new OperationsEnvironment);

} // namespace OperationsTestEnvironmentFile
