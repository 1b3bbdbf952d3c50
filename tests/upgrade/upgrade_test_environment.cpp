#include "model/register_project_model_types.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The conversions run over the model operations, which reach code of the
// program's GUI application: a GUI application, as in the program; no widgets.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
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
