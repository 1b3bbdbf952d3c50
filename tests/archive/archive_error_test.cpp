/*
 * Checks the text and fields of archive_exception and the lookup from error code to message. The
 * exception is caught once through std::runtime_error, so its formatted text has to be available
 * from the base class.
 */
#include "archive/archive_error.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ArchiveErrorTestFile {

using Archive::archive_exception;

TEST(ArchiveError, WhatNamesCodeAndIdsUnsigned)
{
    try {
        throw archive_exception(Archive::DatabaseNotPresent, Archive::NO_ID, Archive::NO_ID, 7);
    } catch (const std::runtime_error& e) {
        // Ids are printed unsigned, so NO_ID appears as 4294967295 and not as -1.
        EXPECT_STREQ(e.what(), "Archive error 3 (ObjId 4294967295, ArrayId 4294967295, dbId 7)");
    }
    const archive_exception full(Archive::SequenceMismatchOnRemove, 12, 45, 1);
    EXPECT_STREQ(full.what(), "Archive error 20 (ObjId 12, ArrayId 45, dbId 1)");
    EXPECT_EQ(full.code(), Archive::SequenceMismatchOnRemove);
    EXPECT_EQ(full.objectId(), 12u);
    EXPECT_EQ(full.arrayId(), 45u);
    EXPECT_EQ(full.databaseId(), 1u);
}

TEST(ArchiveError, ErrorStringsWithSharedAndMissingEntries)
{
    struct Case
    {
        int code;
        const char* text;
    };
    // Codes 23 and 29 share a text, as do 28 and 30. The last two entries, 34 and -1, have no
    // message of their own and must fall back to the unknown error instead of reading outside the
    // table.
    const Case cases[] = {
        {0, "Internal error"},
        {1, "Commit failure"},
        {15, "Edit transaction calling transponders"},
        {23, "Restored invalid object"},
        {29, "Restored invalid object"},
        {28, "Directory number already used"},
        {30, "Directory number already used"},
        {33, "Not recording edits"},
        {34, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Archive::getErrorString(c.code), QString::fromLatin1(c.text)) << c.code;
}

} // namespace ArchiveErrorTestFile
