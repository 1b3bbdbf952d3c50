extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

namespace {

// The hostile-input sweeps make FFmpeg report every broken packet; the tests
// read results, not the library's log.
class QuietFFmpeg : public ::testing::Environment
{
public:
    void SetUp() override { av_log_set_level(AV_LOG_QUIET); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QuietFFmpeg);

} // namespace
