#include "model/register_project_model_types.h"

#include <gtest/gtest.h>

namespace RdmTestEnvironmentFile {

// The project model's type codes are in the registry before any test runs.
class ProjectModelTypes : public ::testing::Environment
{
public:
    void SetUp() override { Tarnel::registerProjectModelTypes(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProjectModelTypes);

} // namespace RdmTestEnvironmentFile
