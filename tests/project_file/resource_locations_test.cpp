// Where the program finds its resources: installed beside the executable,
// else in the source tree of a development build.

#include "project_file/resource_locations.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ResourceLocationsTestFile {

TEST(ResourceLocations, TheDevelopmentTreeIsTheFallback)
{
    // The test executable is not installed: files come from the source tree.
    const QString readme = resourceFilePath(QStringLiteral("README.md"));
    ASSERT_FALSE(readme.isEmpty());
    EXPECT_TRUE(QFileInfo(readme).isFile());
    EXPECT_TRUE(resourceFilePath(QStringLiteral("no/such/file.html")).isEmpty());
    EXPECT_TRUE(resourceFolderPath(QStringLiteral("no_such_library")).isEmpty());
    EXPECT_TRUE(themesFolder().endsWith(QStringLiteral("/share/kivorra/themes")));

    setFirmwareSearchPath();
    const QStringList paths = QDir::searchPaths(QStringLiteral("firmware"));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("/share/kivorra/firmware")));
}

} // namespace ResourceLocationsTestFile
