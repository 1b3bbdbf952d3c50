/*
 * Checks the version names: 0 has a word, the current version a suffix, and numbers past it an
 * empty name.
 */
#include "script/script_api_versions.h"

#include <gtest/gtest.h>

TEST(ScriptApiVersions, NamesOfEveryVersion)
{
    EXPECT_EQ(ScriptApi::currentApiVersion(), 12);
    EXPECT_EQ(ScriptApi::apiVersionName(0), QStringLiteral("Legacy"));
    EXPECT_EQ(ScriptApi::apiVersionName(1), QStringLiteral("1.0"));
    EXPECT_EQ(ScriptApi::apiVersionName(11), QStringLiteral("11.0"));
    EXPECT_EQ(ScriptApi::apiVersionName(12), QStringLiteral("12.0 (latest)"));
    // The first number past the current version.
    EXPECT_EQ(ScriptApi::apiVersionName(13), QString());
    EXPECT_EQ(ScriptApi::apiVersionName(65535), QString());
}
