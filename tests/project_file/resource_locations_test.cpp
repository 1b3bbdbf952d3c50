// Where the program finds its resources: installed beside the executable,
// else in the source tree of a development build.

#include "project_file/resource_locations.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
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
    // The fixture library that ships with the program: the build folder's
    // copy (laid out as an install), else the source tree's.
    const QString library = resourceFolderPath(QStringLiteral("system_library"));
    ASSERT_FALSE(library.isEmpty());
    EXPECT_TRUE(QFileInfo(library + QStringLiteral("/fixtures/manufacturers.txt")).isFile()) << library.toStdString();
    EXPECT_TRUE(themesFolder().endsWith(QStringLiteral("/share/kivorra/themes")));
    // Started from its build folder, the program says nothing against a data
    // folder it need not have (an installed one is tested as installed).
    EXPECT_TRUE(runsFromBuildFolder());
    EXPECT_TRUE(installedResourcesProblem().isEmpty());

    setFirmwareSearchPath();
    const QStringList paths = QDir::searchPaths(QStringLiteral("firmware"));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("/share/kivorra/firmware")));
}

TEST(ResourceLocations, DocumentsComeFromTheFirstRootThatHoldsThem)
{
    TestSupport::TempDir installed;
    TestSupport::TempDir development;
    TestSupport::TempDir overridden;
    ASSERT_TRUE(QDir(development.path()).mkpath(QStringLiteral("help")));
    ASSERT_TRUE(QDir(overridden.path()).mkpath(QStringLiteral("help")));
    QFile(overridden.file(QStringLiteral("readme.html"))).open(QIODevice::WriteOnly);
    const QStringList roots{installed.path(), development.path(), overridden.path()};
    // Not installed: the development tree, then the override.
    EXPECT_EQ(bundleResourcePath(QStringLiteral("help"), roots), QDir::cleanPath(development.file(QStringLiteral("help"))));
    EXPECT_EQ(bundleResourcePath(QStringLiteral("readme.html"), roots),
              QDir::cleanPath(overridden.file(QStringLiteral("readme.html"))));
    // Installed: the install wins.
    ASSERT_TRUE(QDir(installed.path()).mkpath(QStringLiteral("help")));
    EXPECT_EQ(bundleResourcePath(QStringLiteral("help"), roots), QDir::cleanPath(installed.file(QStringLiteral("help"))));
    EXPECT_TRUE(bundleResourcePath(QStringLiteral("new_features/new_features.html"), roots).isEmpty());
    // Nothing outside the roots, whatever the name.
    for (const QString& name : {QString(), QStringLiteral(".."), QStringLiteral("../readme.html"),
                                QStringLiteral("help/../../readme.html"), overridden.file(QStringLiteral("readme.html"))})
        EXPECT_TRUE(bundleResourcePath(name, roots).isEmpty()) << name.toStdString();
}

TEST(ResourceLocations, TheDataFolderOverrideIsSearchedLast)
{
    TestSupport::TempDir overridden;
    qputenv("KIVORRA_DATA_DIR", overridden.path().toLocal8Bit());
    const QStringList roots = bundleResourceRoots();
    qunsetenv("KIVORRA_DATA_DIR");
    ASSERT_GE(roots.size(), 2);
    EXPECT_TRUE(roots.first().endsWith(QStringLiteral("/../share/kivorra")));
    EXPECT_EQ(roots.last(), overridden.path());
    // The program's own documents are found in the development tree.
    EXPECT_TRUE(QFileInfo(bundleResourcePath(QStringLiteral("help/Default.htm"))).isFile());
    EXPECT_TRUE(QFileInfo(bundleResourcePath(QStringLiteral("readme.html"))).isFile());
}

} // namespace ResourceLocationsTestFile
