#include "model/register_project_model_types.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// A conversion warns with a real message box: a widget application.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

namespace UpgradeTestEnvironmentFile {

class UpgradeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        QCoreApplication::setApplicationName(QStringLiteral("kivorra_upgrade_tests"));
        QStandardPaths::setTestModeEnabled(true);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new UpgradeEnvironment);

} // namespace UpgradeTestEnvironmentFile
