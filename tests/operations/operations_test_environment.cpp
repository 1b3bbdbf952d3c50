#include "model/register_project_model_types.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The operations reach code of the program's GUI application (the timeline
// builder's wait cursor, the slot manager's pixmaps): a GUI application, as
// in the program; no widgets.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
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
