// What ships with the program is found by the program itself: the engine
// made with no library folder given lists the fixture types of the shipped
// library, and a project it activates offers the program's own touch theme.
// The build folder is laid out as an install (share/kivorra beside the
// executables' folder), so this is the lookup an installed program makes.

#include "appengine/engine/vesko_app_engine.h"
#include "application/activated_project.h"
#include "application/engine_fixture.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_types.h"
#include "support/built_path.h"
#include "touch/theme_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ShippedResourcesTestFile {

// The definitions that ship in resources/system_library, by file.
int shippedDefinitions()
{
    const QDir fixtures(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library/fixtures"));
    int count = 0;
    for (const QString& maker : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        count +=
            static_cast<int>(QDir(fixtures.filePath(maker)).entryList({QStringLiteral("*.txt")}, QDir::Files).size());
    return count;
}

QUuid standardThemeUuid()
{
    QFile manifest(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/src/touch/themes/standard/theme.json"));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    return QUuid::fromString(QJsonDocument::fromJson(manifest.readAll()).object().value(QStringLiteral("uuid")).toString());
}

TEST(ShippedResources, TheEngineFindsTheShippedFixtureLibraryWithoutBeingToldWhere)
{
    AppTest::EngineFixture fixture;
    fixture.options.systemLibraryFolder.clear();
    VeskoAppEngine& engine = fixture.make();
    const FixtureLibrary& library = engine.services().fixtureLibrary();
    const QString folder = library.getLibraryPath(FixtureLibraryTypes::SourceSystem);
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath().toStdString(),
              QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kivorra/system_library/fixtures"))
                  .canonicalFilePath()
                  .toStdString());
    int fromSystem = 0;
    for (const FixtureLibrary::Entry& entry : library.getEntries()) {
        // A converted form the library makes of a definition (mode plus 64)
        // is no file of its own.
        if (entry.key.getModeId() & 64u)
            continue;
        fromSystem += entry.definitions.count(FixtureLibraryTypes::SourceSystem) ? 1 : 0;
    }
    ASSERT_GT(shippedDefinitions(), 0);
    EXPECT_EQ(fromSystem, shippedDefinitions());
}

class ShippedThemes : public AppTest::ActivatedProject
{
};

TEST_F(ShippedThemes, AnActivatedProjectOffersTheProgramsOwnTouchTheme)
{
    const QUuid standard = standardThemeUuid();
    ASSERT_FALSE(standard.isNull());
    EXPECT_TRUE(engine->touchThemeLibrary().contains(standard));
}

} // namespace ShippedResourcesTestFile
