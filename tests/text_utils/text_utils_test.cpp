/*
 * Checks that TextUtils turns log codes and trigger scripts into names, and that a code or id
 * without a name gives an empty text, while a script with a blank name shows its number.
 */
#include "text_utils/text_utils.h"

#include "model/core/trigger_script.h"
#include "pellin_core/log_message.h"

#include <gtest/gtest.h>

namespace TextUtilsTestFile {

TEST(TextUtils, LogCategoryAndLevelNamesFollowTheCodes)
{
    EXPECT_EQ(TextUtils::logCategoryName(static_cast<std::uint32_t>(LogCategory::System)), "System");
    EXPECT_EQ(TextUtils::logCategoryName(static_cast<std::uint32_t>(LogCategory::ControllerApi)), "Controller API");
    EXPECT_EQ(TextUtils::logCategoryName(static_cast<std::uint32_t>(LogCategory::Dali)), "DALI");
    // QString equality treats null and empty alike, so an empty but non-null text would pass here
    // too.
    EXPECT_EQ(TextUtils::logCategoryName(8), QString());
    EXPECT_EQ(TextUtils::logLevelName(static_cast<std::uint32_t>(LogLevel::Critical)), "Critical");
    EXPECT_EQ(TextUtils::logLevelName(static_cast<std::uint32_t>(LogLevel::Debug)), "Debug");
    EXPECT_EQ(TextUtils::logLevelName(6), QString());
}

TEST(TextUtils, TriggerScriptNamesFallBackToTheirNumber)
{
    TriggerScript script;
    // The percent sign must come through unchanged, not be taken for a placeholder.
    script.setUserId(UserObjectId(12, "Lobby 50%"));
    EXPECT_EQ(TextUtils::triggerScriptName(script), "Lobby 50%");
    script.setUserId(UserObjectId(12, ""));
    EXPECT_EQ(TextUtils::triggerScriptName(script), "Trigger Script 12");
    EXPECT_EQ(TextUtils::triggerScriptName(0xFFFFFFFFu), QString());
    // No project open: no name rather than an archive error.
    EXPECT_EQ(TextUtils::triggerScriptName(1, nullptr, 4242), QString());
}

} // namespace TextUtilsTestFile
