#include "text_utils/text_utils.h"

#include "pellin_core/log_message.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtils, LogCategoryAndLevelNamesFollowTheCodes)
{
    EXPECT_EQ(TextUtils::logCategoryName(static_cast<std::uint32_t>(LogCategory::System)), "System");
    EXPECT_EQ(TextUtils::logCategoryName(static_cast<std::uint32_t>(LogCategory::ControllerApi)), "Controller API");
    EXPECT_EQ(TextUtils::logCategoryName(static_cast<std::uint32_t>(LogCategory::Dali)), "DALI");
    EXPECT_EQ(TextUtils::logCategoryName(8), QString());
    EXPECT_EQ(TextUtils::logLevelName(static_cast<std::uint32_t>(LogLevel::Critical)), "Critical");
    EXPECT_EQ(TextUtils::logLevelName(static_cast<std::uint32_t>(LogLevel::Debug)), "Debug");
    EXPECT_EQ(TextUtils::logLevelName(6), QString());
}

} // namespace
