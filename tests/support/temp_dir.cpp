/*
 * Reports a folder that could not be created as a non-fatal failure.
 */
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace TestSupport {

TempDir::TempDir()
{
    EXPECT_TRUE(m_dir.isValid()) << "cannot create a temporary folder";
}

} // namespace TestSupport
