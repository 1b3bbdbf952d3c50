// The article a name takes: "an" before a vowel sound only, initialisms read
// letter by letter.

#include "text_utils/text_utils.h"

#include <gtest/gtest.h>

namespace IndefiniteArticleTestFile {

TEST(IndefiniteArticle, AnComesBeforeAVowelSoundOnly)
{
    for (const char* name : {"Orbit Spot", "Input", "M4", "RGB fixture", "SDI port", "X1", "output", "umbrella"})
        EXPECT_TRUE(TextUtils::takesAn(QString::fromLatin1(name))) << name;
    for (const char* name : {"Kivorra Control", "QVN M4", "QVN W4", "DMX port", "Lumo Driver", "unit", "user",
                             "utility", "", "  ", "4-port node"})
        EXPECT_FALSE(TextUtils::takesAn(QString::fromLatin1(name))) << name;
}

} // namespace IndefiniteArticleTestFile
