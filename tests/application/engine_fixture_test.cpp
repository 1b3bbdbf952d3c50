#include "application/engine_fixture.h"

#include "model/output/node_key.h"
#include "node_network/unfinished_uploads.h"
#include "pellin_core/settings/versioned_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

// The tests of one process share its settings store: an upload cut in one
// test (a dropped session) records its controller there, and the next test
// whose project has a controller of that model and serial would read "The
// last upload ... did not complete" where a fresh computer says what the
// controller runs.
TEST(EngineFixture, StartsWithNoUploadLeftUnfinishedByAnEarlierTest)
{
    const NodeKey unit(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234"));
    UnfinishedUploads(&VersionedSettings::instance()).started(unit);
    AppTest::EngineFixture fixture;
    EXPECT_FALSE(fixture.make().services().nodeController().isLastUploadUnfinished(unit));
}
